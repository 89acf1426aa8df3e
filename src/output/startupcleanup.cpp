/*
 * Gathers every folder the converter writes into, from its fixed folders and the settings, and
 * removes what killed runs left there. Its own folders are cleaned at once on the calling thread,
 * losing stale temporaries and stale claims alike. The shared output and monitoring folders only
 * lose temporaries, on a detached thread. A parent folder is cleaned one level down: each real
 * subfolder, never a link, is listed and cleaned. addFolder keeps blank entries and duplicates out
 * of each list.
 */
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
    // A blank or whitespace-only folder is skipped, and duplicates are compared in their
    // InternalPath form.
    if (Trim(folder).isEmpty()) return;
    const QString path = InternalPath(folder);
    if (!list.contains(path)) list.append(path);
}

// Every subfolder of the parent that is a folder itself, not a link (or junction) to one.
QStringList realSubfolders(const QString& parent) {
    QStringList names;
    // Names are collected first and checked with QFileInfo only after the listing ends. A parent
    // that cannot be listed yields no subfolders.
    ForEachEntryName(parent, [&names](QStringView name) { names.append(name.toString()); });
    QStringList folders;
    for (const QString& name : std::as_const(names)) {
        const QString path = JoinPath(parent, name);
        const QFileInfo entry(path);
        if (entry.isDir() && !entry.isSymLink() && !entry.isJunction()) folders.append(path);
    }
    return folders;
}

void removeStaleTemporariesBelow(const QStringList& parents) {
    for (const QString& parent : parents)
        for (const QString& folder : realSubfolders(parent)) RemoveStaleTemporaries(folder);
}

}  // namespace

WrittenFolders FoldersWrittenInto(const Settings& settings, const QString& settingsFile,
                                  const QString& commandLineFolder) {
    WrittenFolders folders;
    addFolder(folders.own, ProgramFolder());
    addFolder(folders.own, TempDataFolder());
    // Kept is never written through a link, so never cleaned through one either.
    const QString kept = JoinPath(TempDataFolder(), subfolder::Kept);
    if (!QFileInfo(kept).isSymLink()) {
        addFolder(folders.own, kept);
        addFolder(folders.ownParents, kept);
    }
    addFolder(folders.own, PartDataFolder());
    if (!settingsFile.isEmpty()) addFolder(folders.own, QFileInfo(settingsFile).absolutePath());

    // The DIR setting and the command-line folder each add their PartOK, PartOOT and FirstParts
    // subfolders; an empty one adds nothing.
    for (const QString& output : {settings.textOr(setting::DIR, QString()), commandLineFolder}) {
        if (Trim(output).isEmpty()) continue;
        addFolder(folders.shared, output);
        for (QLatin1StringView sub : {resultfolder::PartOK, resultfolder::PartOOT, resultfolder::FirstParts})
            addFolder(folders.shared, JoinPath(InternalPath(output), sub));
    }
    const QString monitoring = settings.textOr(setting::DIR_MONITOR, QString());
    // An empty DIR_MONITOR is dropped by addFolder, so neither shared nor sharedParents gains it.
    addFolder(folders.shared, monitoring);
    addFolder(folders.sharedParents, monitoring);
    return folders;
}

std::future<void> CleanUpAtStartUp(const Settings& settings, const QString& settingsFile,
                                   const QString& commandLineFolder) {
    const WrittenFolders folders = FoldersWrittenInto(settings, settingsFile, commandLineFolder);
    for (const QString& folder : folders.own) {
        RemoveStaleTemporaries(folder);
        RemoveStaleClaims(folder);
    }
    removeStaleTemporariesBelow(folders.ownParents);
    // The task captures copies of both lists, because it runs after this call has returned.
    std::packaged_task<void()> shared([list = folders.shared, parents = folders.sharedParents] {
        for (const QString& folder : list) RemoveStaleTemporaries(folder);
        removeStaleTemporariesBelow(parents);
    });
    // The future must be taken before the task moves into the thread.
    std::future<void> done = shared.get_future();
    // Detached: a share that hangs holds this thread, never the window or the program's end.
    std::thread(std::move(shared)).detach();
    return done;
}

}  // namespace vantrel
