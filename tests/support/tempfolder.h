#pragma once
// A fresh program folder for one test: VANTREL_HOME and VANTREL_REGISTRY point into it while
// the object lives.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vantrel::test {

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }
    QString registry() const { return file(QStringLiteral("registry.ini")); }

    // Writes raw bytes to a file below the folder, creating its parent folders.
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldRegistry_;
};

// Path of a file in the source tree (VANTREL_SOURCE_DIR, set by ctest).
QString SourcePath(const QString& relative);

}  // namespace vantrel::test
