/*
 * Points the program's folder and its settings file at a fresh temporary folder for one test, and
 * puts both environment variables back as they were when the object ends. Files below that folder
 * are written and read by relative path, and SourcePath finds files in the source tree.
 */
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vantrel::test {

TempProgramFolder::TempProgramFolder()
    : oldHome_(qgetenv("VANTREL_HOME")), oldRegistry_(qgetenv("VANTREL_REGISTRY")) {
    // Set in the body, after dir_ has been built: members are initialised in declaration order,
    // and dir_ is declared first.
    qputenv("VANTREL_HOME", QFile::encodeName(dir_.path()));
    qputenv("VANTREL_REGISTRY", QFile::encodeName(registry()));
}

TempProgramFolder::~TempProgramFolder() {
    auto restore = [](const char* name, const QByteArray& value) {
        // A variable that was empty or unset before is removed rather than set to empty, since
        // qgetenv gives an empty array in both cases.
        if (value.isEmpty()) qunsetenv(name); else qputenv(name, value);
    };
    restore("VANTREL_HOME", oldHome_);
    restore("VANTREL_REGISTRY", oldRegistry_);
}

void TempProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    // ASSERT in a void function returns from this function only; the test is marked failed and
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
    f.write(bytes);
}

QByteArray TempProgramFolder::readFile(const QString& relative) const {
    QFile f(file(relative));
    // A file that is missing or cannot be opened reads as empty bytes.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString SourcePath(const QString& relative) {
    return QString::fromLocal8Bit(qgetenv("VANTREL_SOURCE_DIR")) + u'/' + relative;
}

}  // namespace vantrel::test
