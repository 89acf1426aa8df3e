/*
 * Sets up a per-user program folder on first start. It creates the folder, copies the installed
 * Languages and Catalogs folders into it, and writes a settings file when none exists, collecting
 * each failure as a line of text.
 */
#include "app/firststart.h"

#include "config/defaultsettings.h"
#include "config/settingsfile.h"
#include "config/settingslocation.h"
#include "runtime/installedfolder.h"
#include "runtime/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel {

QStringList PrepareProgramFolder() {
    const ProgramFolderChoice choice = ChooseProgramFolder(CurrentProgramFolderFacts());
    if (choice.source != ProgramFolderSource::PerUser) return {};

    QStringList problems;
    // Without the folder nothing else can be seeded, so this is the only problem reported.
    if (!QDir().mkpath(choice.folder)) return {QStringLiteral("cannot create the program folder ") + NativePath(choice.folder)};
    const QString shared = InstalledDataFolder();
    if (shared.isEmpty()) {
        problems.append(QStringLiteral("no installed Languages/ and Catalogs/ found to seed ") + NativePath(choice.folder));
    } else {
        for (const QString& file : SeedFolder(shared, choice.folder, {subfolder::Languages, subfolder::Catalogs}))
            problems.append(QStringLiteral("cannot copy ") + NativePath(file));
    }

    // Registry settings are the installation's (or an earlier installation's): nothing to seed.
    const QString settingsPath = SettingsFile::DefaultPath();
    if (!SettingsInRegistry() && !QFileInfo::exists(settingsPath)) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Without a documents folder, the Q-DAS folder goes under the program folder.
        if (documents.isEmpty()) documents = choice.folder;
        // A failed write counts only when no settings file exists afterwards.
        if (!SeedSettingsFile(settingsPath, choice.folder, JoinPath(documents, QStringLiteral("Q-DAS"))) &&
            !QFileInfo::exists(settingsPath))
            problems.append(QStringLiteral("cannot write the settings file ") + NativePath(settingsPath));
    }
    return problems;
}

}  // namespace vantrel
