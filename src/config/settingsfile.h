#pragma once
// Settings kept in a text file where there is no registry: one "full name=value" per line, UTF-8.
// Every write replaces the file atomically; every read notices another process's write.

#include "config/settingsstore.h"
#include "runtime/filestamp.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>

namespace vantrel {

// The lines of a settings file's bytes (CR LF, CR or LF end a line), each decoded on its own: a
// valid UTF-8 line as UTF-8, any other as Windows-1252, so one stray byte cannot change how the
// other lines read. Byte-order marks at the start of a line are dropped.
QStringList DecodeSettingsLines(QByteArrayView bytes);

// A settings file's bytes as lines (comments and odd lines included) and the values they give,
// by case-folded full name (the last line of a name wins). Pure, so that it can be tested and
// fuzzed on a buffer.
struct SettingsText {
    QStringList lines;
    QHash<QString, QString> values;
};
SettingsText ParseSettingsText(QByteArrayView bytes);
// Settings value names do not depend on letter case: the key a full name is kept under.
QString SettingsKeyOf(QStringView fullName);

class SettingsFile final : public SettingsStore {
public:
    // The file named by VANTREL_REGISTRY, else registry.ini in the program folder.
    static QString DefaultPath();

    explicit SettingsFile(QString path = DefaultPath());

    std::optional<QString> read(const QString& fullName) override;
    bool write(const QString& fullName, const QString& value) override;

    const QString& path() const { return path_; }

private:
    bool refresh(bool force = false);  // false when the file exists but cannot be read

    QString path_;
    FileStamp stamp_;
    bool readable_ = true;
    QStringList lines_;              // the file as read, comments and odd lines included
    QHash<QString, QString> values_;  // case-folded full name -> value (last line wins)
};

}  // namespace vantrel
