#pragma once
// Settings kept in a text file where there is no registry: one "full name=value" per line, UTF-8.
// Every write replaces the file atomically; every read notices another process's write.

#include "config/settingsstore.h"
#include "runtime/filestamp.h"

#include <QHash>
#include <QStringList>

namespace vantrel {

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
    static QString keyOf(QStringView fullName);

    QString path_;
    FileStamp stamp_;
    bool readable_ = true;
    QStringList lines_;              // the file as read, comments and odd lines included
    QHash<QString, QString> values_;  // case-folded full name -> value (last line wins)
};

}  // namespace vantrel
