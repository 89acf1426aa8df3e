#include "output/startupcleanup.h"

#include "config/settingnames.h"
#include "config/settings.h"
#include "output/distributionplan.h"
#include "output/nameclaim.h"
#include "output/noreplace.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"

#include <QFileInfo>
#include <thread>

namespace vantrel {

namespace {

void addFolder(QStringList& list, const QString& folder) {
    if (Trim(folder).isEmpty()) return;
    const QString path = InternalPath(folder);
    if (!list.contains(path)) list.append(path);
}

}  // namespace

WrittenFolders FoldersWrittenInto(const Settings& settings, const QString& settingsFile,
                                  const QString& commandLineFolder) {
    WrittenFolders folders;
    addFolder(folders.own, ProgramFolder());
    addFolder(folders.own, TempDataFolder());
    // Kept is never written through a link, so never cleaned through one either.
    const QString kept = JoinPath(TempDataFolder(), subfolder::Kept);
    if (!QFileInfo(kept).isSymLink()) addFolder(folders.own, kept);
    addFolder(folders.own, PartDataFolder());
    if (!settingsFile.isEmpty()) addFolder(folders.own, QFileInfo(settingsFile).absolutePath());

    for (const QString& output : {settings.textOr(setting::DIR, QString()), commandLineFolder}) {
        if (Trim(output).isEmpty()) continue;
        addFolder(folders.shared, output);
        for (QLatin1StringView sub : {resultfolder::PartOK, resultfolder::PartOOT, resultfolder::FirstParts})
            addFolder(folders.shared, JoinPath(InternalPath(output), sub));
    }
    addFolder(folders.shared, settings.textOr(setting::DIR_MONITOR, QString()));
    return folders;
}

std::future<void> CleanUpAtStartUp(const Settings& settings, const QString& settingsFile,
                                   const QString& commandLineFolder) {
    const WrittenFolders folders = FoldersWrittenInto(settings, settingsFile, commandLineFolder);
    for (const QString& folder : folders.own) {
        RemoveStaleTemporaries(folder);
        RemoveStaleClaims(folder);
    }
    std::packaged_task<void()> shared([list = folders.shared] {
        for (const QString& folder : list) RemoveStaleTemporaries(folder);
    });
    std::future<void> done = shared.get_future();
    // Detached: a share that hangs holds this thread, never the window or the program's end.
    std::thread(std::move(shared)).detach();
    return done;
}

}  // namespace vantrel
