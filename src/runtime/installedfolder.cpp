/*
 * Decides where the program folder lies and fills it from installed data.
 * CurrentProgramFolderFacts gathers the environment variable, the executable's folder and the
 * per-user data folder. ChooseProgramFolder turns those facts into a choice without touching the
 * file system, so any set of facts can be fed to it. InstalledDataFolder finds shared data holding
 * Languages/, which SeedFolder can then copy into a folder without overwriting what is already
 * there.
 */
#include "runtime/installedfolder.h"

#include "runtime/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef VANTREL_DATA_FROM_BIN
#define VANTREL_DATA_FROM_BIN "../share/vantrel"
#endif

namespace vantrel {

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderFacts& facts) {
    // A set variable wins even when its folder does not exist; nothing here checks it.
    if (!facts.variable.isEmpty()) return {facts.variable, ProgramFolderSource::Variable};
    const bool programFolder = facts.executableHasLanguages && facts.executableWritable;
    // The executable's folder is also the fallback when the system names no per-user folder, even
    // if it is read-only or lacks Languages/.
    if (programFolder || facts.perUserFolder.isEmpty()) return {facts.executableFolder, ProgramFolderSource::Executable};
    return {facts.perUserFolder, ProgramFolderSource::PerUser};
}

ProgramFolderFacts CurrentProgramFolderFacts() {
    ProgramFolderFacts facts;
    facts.variable = qEnvironmentVariable("VANTREL_HOME");
    facts.executableFolder = QCoreApplication::applicationDirPath();
    facts.executableHasLanguages = QFileInfo(JoinPath(facts.executableFolder, subfolder::Languages)).isDir();
    facts.executableWritable = QFileInfo(facts.executableFolder).isWritable();
    // The local (not roaming) data folder: runs, counters and settings belong to this PC.
    facts.perUserFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return facts;
}

QString InstalledDataFolder() {
    auto holdsLanguages = [](const QString& folder) {
        return QFileInfo(JoinPath(folder, subfolder::Languages)).isDir();
    };
    // With the default relative path, an executable in /usr/bin looks in /usr/share/vantrel once
    // cleanPath has resolved the "..".
    const QString beside =
        QDir::cleanPath(JoinPath(QCoreApplication::applicationDirPath(), QStringLiteral(VANTREL_DATA_FROM_BIN)));
    if (holdsLanguages(beside)) return beside;
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QStringList candidates =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("vantrel"),
                                  QStandardPaths::LocateDirectory);
    for (const QString& folder : candidates) {
        // The per-user folder is skipped because it is the place that gets seeded, not installed
        // data. Both sides are cleaned so that a trailing "/" or ".." cannot hide a match.
        if (QDir::cleanPath(folder) != QDir::cleanPath(perUser) && holdsLanguages(folder)) return folder;
    }
    return {};
}

QStringList SeedFolder(const QString& from, const QString& to, const QStringList& subfolders) {
    QStringList failed;
    const QDir source(from);
    for (const QString& sub : subfolders) {
        const QString top = JoinPath(from, sub);
        if (!QFileInfo(top).isDir()) continue;
        QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path relative to from keeps the subfolder name, so from/Languages/de.lng lands
            // at to/Languages/de.lng.
            const QString target = JoinPath(to, source.relativeFilePath(file));
            // A file the user already has stays as it is, whatever it holds.
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
            // A failed folder creation or copy is recorded, and the loop goes on with the next
            // file.
            if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) {
                failed.append(target);
                continue;
            }
            // Installed files are read-only; the user's copies are theirs to change.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
    return failed;
}

}  // namespace vantrel
