#pragma once
// At start-up, what killed runs left behind goes from every folder the converter writes into
// (with the folders of its kept runs and of its parts' monitoring files):
// its own temporary files older than an hour (runtime/stagedfile.h) and, in its own folders, the
// claims that no living converter holds (output/nameclaim.h). Only names of those patterns, never
// another file, and never a link of such a name; each folder is read with one listing.

#include <QString>
#include <QStringList>
#include <future>

namespace vantrel {

class Settings;

struct WrittenFolders {
    // The program folder, TempData, TempData\Kept, PartData and the settings file's folder.
    QStringList own;
    // The output folder (DIR, and a folder given on the command line) with its result
    // subfolders, and the monitoring root (DIR_MONITOR).
    QStringList shared;
    // Folders each of whose subfolders (a folder itself, never a link to one) is written into
    // as well: TempData\Kept with a folder per kept run, among the own ones, and the monitoring
    // root with a folder per part, among the shared ones.
    QStringList ownParents;
    QStringList sharedParents;
};

// The folders, as the settings name them now. settingsFile is the settings file, or empty when
// the settings live in the registry; commandLineFolder is the output folder given on the command
// line, or empty.
WrittenFolders FoldersWrittenInto(const Settings& settings, const QString& settingsFile,
                                  const QString& commandLineFolder = {});

// Cleans the converter's own folders at once. The output and monitoring folders are mostly file
// shares that may answer slowly or not at all: they are cleaned on a thread of their own that
// start-up does not wait for; the future tells when that ended (the program does not wait for it).
std::future<void> CleanUpAtStartUp(const Settings& settings, const QString& settingsFile,
                                   const QString& commandLineFolder = {});

}  // namespace vantrel
