#pragma once
// The platform calls of the output folders: publishing a finished file under its final name
// without ever replacing a file of that name (also when another process publishes the same name
// at the same moment), and reading a folder's names cheaply.

#include <QString>
#include <QStringView>
#include <chrono>
#include <functional>

namespace vantrel {

enum class PublishResult {
    Published,  // the file now has the final name; the temporary name is gone
    Exists,     // a file of that name exists and stays unchanged; the temporary file is kept
    Failed,     // any other failure; the temporary file is kept
};

// Gives the closed file `from` the name `to` in the same folder, as one no-replace operation.
PublishResult PublishNoReplace(const QString& from, const QString& to);

// Gives `from` the name `to` in a folder of the converter's own where it has claimed that name
// (TempData, a new Kept folder): no other process writes the name, so a look for it followed by
// a plain rename is as safe as a no-replace operation, and needs none (a file system or sandbox
// may refuse both hard links and no-replace renames). False when the name is taken or the
// rename failed; nothing is replaced.
bool RenameOntoClaimedName(const QString& from, const QString& to);

#ifndef _WIN32
// The two calls that publish without replacing (0, or -1 with errno), as PublishNoReplace makes
// them; tests put refusing ones in their place.
struct NoReplaceCalls {
    int (*link)(const char* from, const char* to);
    int (*renameNoReplace)(const char* from, const char* to);
};
NoReplaceCalls& PublishingCalls();
#endif

// Which file a name stands for: its volume and its number there. Taken from a file before it is
// published, to recognise it again under its final name.
struct FileIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    bool known = false;
};
// The identity of the file path names (a link itself, not its target); not known on failure.
FileIdentity IdentityOf(const QString& path);
// Removes path when it names the file of that identity, and nothing else: the withdrawal of a
// file that was published after its copy had been given up. False when nothing was removed.
bool RemoveIfSameFile(const QString& path, const FileIdentity& identity);

// Calls visit with the name of every entry of the folder ("." and ".." left out), from one
// directory listing and without a status call per entry; a folder of thousands of value files
// is read in a few milliseconds. The view is valid during the call only. False when the folder
// cannot be listed.
bool ForEachEntryName(const QString& folder, const std::function<void(QStringView)>& visit);

// Removes the converter's own temporary files (see IsOwnTemporaryName) from the folder when they
// were last written more than StaleTemporarySeconds ago: what an interrupted copy or write left
// (a killed process). Links and folders of such a name and every other entry stay.
void RemoveStaleTemporaries(const QString& folder);

// Removes a temporary file of this converter that could not be removed when its copy failed (the
// share did not answer): tries again after pause, doubling it, until the file is gone or the
// attempts are used up. Blocks meanwhile: for a thread of its own.
void RemoveWhenPossible(const QString& path, std::chrono::milliseconds pause, int attempts);

}  // namespace vantrel
