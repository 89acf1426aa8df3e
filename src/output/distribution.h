#pragma once
// modUploadFiles: copies the files of an output run from TempData to their targets (output
// folder or result subfolders, Q-DAS monitoring folder), deletes the temporary files when every
// copy succeeded, and logs each step to UploadDebug.txt in the program folder. The steps of each
// format are the tables of output/distributionplan.h.
//
// Every copy appears complete or not at all and never replaces an existing file, also when
// another converter copies into the same folder at the same moment: the data is written under a
// temporary name in the target folder and then published with a no-replace operation.
//
// The folders are file shares at most sites, and a share that stops answering holds every call
// into it in the kernel for as long as the outage lasts. So the distribution does its work in the
// target folders on threads of their own and waits for each step at most CopyBound, the window
// and the host connection being served meanwhile; a step that has not finished by then failed
// (the run stays in TempData). Such a step is abandoned: when it returns, it removes its
// temporary file and withdraws a file it published after all, so that nothing appears late under
// a final name for a run that was reported as not copied.

#include "output/noreplace.h"
#include "runtime/codepage.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace vantrel {

class NameClaim;
class Settings;
struct OutputContext;

inline namespace modUploadFiles {

// Status texts of the distribution (lines of the interface text table).
inline constexpr int TextUploadStarted = 240;
inline constexpr int TextUploadFinished = 241;

// How long one step of the distribution in an output or monitoring folder (a copy, the creation
// of the monitoring folder) may take before it counts as failed.
inline constexpr std::chrono::milliseconds CopyBound{30'000};

// How the distribution works in the target folders. Tests give it a bound and a publish of their
// own (one that blocks as a share that stopped answering does).
struct CopyWork {
    std::chrono::milliseconds bound = CopyBound;
    std::function<PublishResult(const QString& from, const QString& to)> publish = PublishNoReplace;
    // A temporary file that could not be removed when its copy failed is tried again after this
    // pause, doubling it each time (on the copy's own thread).
    std::chrono::milliseconds removalPause{1000};
    int removalAttempts = 9;
};

// Does folder\fileName exist; false on any error.
bool fctFileExists(const QString& fileName, const QString& folder);
// Copies sourceFolder\fileName to targetFolder\fileName, on the calling thread (the upload bounds
// its copies itself). False at once when the target folder
// does not exist, and false when a file of that name exists there (it stays unchanged).
bool fctCopyFile(const QString& fileName, const QString& targetFolder, const QString& sourceFolder);
// The same, the copy getting targetFileName.
bool fctCopyFileAs(const QString& sourceFileName, const QString& targetFileName,
                   const QString& targetFolder, const QString& sourceFolder);

// What the distribution follows of the output run's settings.
struct UploadSettings {
    bool useFolders = false;         // UseFolders: copies go into the result subfolders
    int codePage = DefaultCodePage;  // of the transfer files, in which the log is written
};
// The same read from the settings (UseFolders missing: off), for a distribution of its own.
UploadSettings ReadUploadSettings(const Settings& settings);

// Distributes TempData\baseName.dfq, or baseName.dfd and baseName.dfx when dfd is set.
// outputRoot is the folder resolved by the output run (without result subfolder). True when no
// copy and no monitoring step failed. notes are what the output run did before (kept files moved
// aside); the log gives them after its first line. claim, the output run's claim of its TempData
// name, is released once the TempData files are done with, before the end is announced.
// settings are the output run's, as it read them at its start.
bool fctUploadFiles(OutputContext& ctx, const UploadSettings& settings, const QString& outputRoot,
                    bool blnPartOK, bool blnReworkedPart, bool dfd, const QString& baseName,
                    const QStringList& notes = {}, NameClaim* claim = nullptr, const CopyWork& work = {});
// The same, reading its settings first.
bool fctUploadFiles(OutputContext& ctx, const QString& outputRoot, bool blnPartOK,
                    bool blnReworkedPart, bool dfd, const QString& baseName,
                    const QStringList& notes = {}, NameClaim* claim = nullptr,
                    const CopyWork& work = {});

// ---- Q-DAS monitoring value files: 00000001.dfx ... 00009999.dfx ----
inline constexpr int MaxMonitoringNumber = 9999;
QString MonitoringValueFileName(int number);
// Which numbers 1..MaxMonitoringNumber are taken in the folder (index = number), from one
// directory listing.
std::vector<bool> TakenMonitoringNumbers(const QString& folder);
// Copies the file into the folder under the first free number. The number is taken by the
// no-replace publish itself: when another process took it first, the next free one is tried.
// The file name used, or nothing when no number is free or the copy failed. On the calling thread.
std::optional<QString> CopyAsNextMonitoringNumber(const QString& sourcePath, const QString& folder);

}  // namespace modUploadFiles
}  // namespace vantrel
