#pragma once
// A file created new under a temporary name in its target's folder, written completely and only
// then given its name. Nothing is ever written through an entry that exists already: the
// temporary name is created exclusively (a link or file placed under it is refused), and giving
// the file its name replaces the entry of that name itself, never what a link there points to.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringView>

namespace vantrel {

// The converter's own temporary names: ".~vantrel-" + 16 hexadecimal digits + ".tmp". They do
// not end in an extension that any reader of the folders picks up.
bool IsOwnTemporaryName(QStringView name);

// Whether name is prefix, 16 lower-case hexadecimal digits and suffix: the form of every name the
// converter gives its own passing files (temporary files, claims).
bool IsOwnHexName(QStringView name, QStringView prefix, QStringView suffix);

// How old a temporary file of the converter must be before a later run may take it for the
// remains of an interrupted one.
inline constexpr qint64 StaleTemporarySeconds = 60 * 60;

class StagedFile {
public:
    // Creates the temporary file in folder; isOpen() tells whether that worked.
    explicit StagedFile(const QString& folder);
    ~StagedFile();  // removes the temporary file unless it has been given its name
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return path_; }

    // False when not every byte was written (disk full, size limit); every later step fails too.
    bool write(QByteArrayView bytes);
    // Writes the data through to the disk and closes the file; false when anything failed.
    bool finish();
    // After finish(): gives the file the name target, replacing the entry of that name (a link
    // is replaced itself). False when that failed; the temporary file is then removed.
    bool replace(const QString& target);
    // The caller gave the file its name itself (a no-replace publish): nothing is left to remove.
    void release() { path_.clear(); }
    // Gives the file up at once: closes and removes it. False when it could not be removed (its
    // folder did not answer); it is then the caller's to remove.
    bool discard();

private:
    QFile file_;
    QString path_;
    bool ok_ = false;
};

}  // namespace vantrel
