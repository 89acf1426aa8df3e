#include "output/distribution.h"

#include "config/quotedlist.h"
#include "config/codepagesetting.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "output/distributionplan.h"
#include "output/folders.h"
#include "output/nameclaim.h"
#include "output/noreplace.h"
#include "output/outputcontext.h"
#include "output/partidentity.h"
#include "output/safename.h"
#include "output/uploadlog.h"
#include "runtime/boundedwork.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/stagedfile.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <span>

namespace vantrel {
inline namespace modUploadFiles {

namespace {

// A copy of the source under a fresh temporary name in the target folder, written through to
// the disk. The temporary name does not end in a Q-DAS extension, so no reader picks it up; it
// is removed again unless the caller releases it.
bool stageCopy(const QString& sourcePath, StagedFile& temp) {
    QFile source;
    if (!temp.isOpen() || !OpenRegularFile(source, sourcePath)) return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) break;
        if (!temp.write(QByteArrayView(buffer, n))) return false;
    }
    return temp.finish();
}

// What a copy left in its target folder: the file it published, and a temporary file it could
// not remove (its folder did not answer).
struct Placed {
    PublishResult result = PublishResult::Failed;
    QString published;      // the final path, when published
    FileIdentity identity;  // of the published file, to withdraw it when it came too late
    QString leftover;
};

// Stages the source in the folder and publishes it under the first of the names that is free
// (next: the name after the one given, or nothing). Once the caller has given the copy up,
// nothing is published any more.
template <class Next>
Placed placeNoReplace(const QString& sourcePath, const QString& targetFolder, QString name, Next next,
                      const CopyWork& work, const WorkTicket* ticket) {
    Placed placed;
    RemoveStaleTemporaries(targetFolder);
    StagedFile temp(targetFolder);
    const QString tempPath = temp.path();
    if (stageCopy(sourcePath, temp)) {
        placed.identity = IdentityOf(tempPath);
        while (!name.isEmpty() && !(ticket && ticket->abandoned())) {
            const QString target = JoinPath(targetFolder, name);
            placed.result = work.publish(tempPath, target);
            if (placed.result == PublishResult::Published) {
                temp.release();
                placed.published = target;
                return placed;
            }
            // Exists: another converter took the name; the caller says whether to try another.
            if (placed.result == PublishResult::Failed) break;
            name = next(name);
        }
    }
    if (!temp.discard()) placed.leftover = tempPath;
    return placed;
}

PublishResult copyNoReplace(const QString& sourcePath, const QString& targetFolder, const QString& targetName,
                            const CopyWork& work = {}, const WorkTicket* ticket = nullptr) {
    if (!fctFolderExists(targetFolder)) return PublishResult::Failed;
    return placeNoReplace(sourcePath, targetFolder, targetName, [](const QString&) { return QString(); }, work,
                          ticket)
        .result;
}

// The next free monitoring number. The number is taken by the no-replace publish itself: when
// another process took it after the listing, the next free one is tried.
Placed placeAsNextNumber(const QString& sourcePath, const QString& folder, const CopyWork& work,
                         const WorkTicket* ticket) {
    if (!fctFolderExists(folder)) return {};
    const std::vector<bool> taken = TakenMonitoringNumbers(folder);
    auto freeFrom = [&taken](int number) {
        while (number <= MaxMonitoringNumber && taken[size_t(number)]) ++number;
        return number > MaxMonitoringNumber ? QString() : MonitoringValueFileName(number);
    };
    const QString first = freeFrom(1);
    if (first.isEmpty()) return {};
    return placeNoReplace(sourcePath, folder, first,
                          [&freeFrom](const QString& name) { return freeFrom(name.left(8).toInt() + 1); }, work,
                          ticket);
}

bool allDigits(QStringView text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

// The monitoring folder of the active part program.
struct MonitoringFolder {
    QString path;   // empty when there is no monitoring root to place it in
    QString shown;  // as messages name it
};

// One call of fctUploadFiles: its error flag, its log and its status texts.
class Upload {
public:
    Upload(OutputContext& ctx, const UploadSettings& settings, const QString& outputRoot, const CopyWork& work)
        : ctx_(ctx), settings_(settings), work_(work), root_(InternalPath(outputRoot)), tempFolder_(TempDataFolder()),
          logPath_(ProgramPath(QStringLiteral("\\UploadDebug.txt"))) {}

    bool run(bool partOK, bool reworked, bool dfd, const QString& baseName, const QStringList& notes,
             NameClaim* claim);

private:
    void log(const QString& entry) { log_.append(QuoteText(entry)); }
    void status(const QString& text) { ctx_.view.setStatusPanel1(text); }
    QString tempPath(const QString& file) const { return JoinPath(tempFolder_, file); }
    QString folder(QLatin1StringView sub) const {
        return sub == resultfolder::OutputRoot ? root_ : JoinPath(root_, sub);
    }
    bool monitorOn() const { return ctx_.settings.switchOr(setting::MONITOR, false); }

    void walk(std::span<const plan::Step> steps, bool partOK, bool reworked, const QString& baseName);
    void copyStep(const QString& file, const QString& target, plan::CopyLog how);
    void copyFailed(const QString& file, const QString& shownTarget);
    void deleteTemp(const QString& file, bool logFailure);
    const MonitoringFolder& monitoringFolder();
    // False, after the message, when monitoring is on but no monitoring folder is set.
    bool monitoringRootSet(const QString& file);
    void monitorDescription(const QString& file);
    void monitorValues(const QString& file);
    bool bounded(const QString& folder, std::function<void(const WorkTicket&)> work,
                 std::function<void(bool taken)> after = {});
    using Place = std::function<Placed(const WorkTicket&)>;
    // What the copy did; nothing when it did not finish in time.
    std::optional<PublishResult> place(const QString& folder, Place how);

    OutputContext& ctx_;
    const UploadSettings& settings_;
    const CopyWork& work_;
    QString root_;
    QString tempFolder_;
    QString logPath_;
    QStringList log_;
    bool error_ = false;
    std::optional<MonitoringFolder> monitoring_;
    bool noOutputFolderShown_ = false;
    bool noMonitoringFolderShown_ = false;
};

bool Upload::bounded(const QString& folder, std::function<void(const WorkTicket&)> work,
                     std::function<void(bool taken)> after) {
    if (ctx_.unanswered.covers(folder)) return false;
    if (RunBounded(work_.bound, std::move(work), std::move(after))) return true;
    ctx_.unanswered.add(folder);
    return false;
}

std::optional<PublishResult> Upload::place(const QString& folder, Place how) {
    // Shared with the copy's thread, which may outlive this call.
    auto placed = std::make_shared<Placed>();
    const bool inTime = bounded(
        folder, [placed, how = std::move(how)](const WorkTicket& ticket) { *placed = how(ticket); },
        [placed, pause = work_.removalPause, attempts = work_.removalAttempts](bool taken) {
            // Published after the copy was reported as failed (and the run kept): withdrawn, so
            // that the file does not arrive twice once the operator has copied it.
            if (!taken && placed->result == PublishResult::Published)
                RemoveIfSameFile(placed->published, placed->identity);
            if (!placed->leftover.isEmpty()) RemoveWhenPossible(placed->leftover, pause, attempts);
        });
    if (!inTime) return std::nullopt;
    return placed->result;
}

void Upload::walk(std::span<const plan::Step> steps, bool partOK, bool reworked, const QString& baseName) {
    QString file;
    for (const plan::Step& step : steps) {
        if (!plan::Applies(step, settings_.useFolders, partOK, reworked)) continue;
        switch (step.act) {
        case plan::Log:
            log(step.text);
            break;
        case plan::Take:
            file = baseName + step.text;
            break;
        case plan::Announce: {
            const QString upload = QStringLiteral("Upload of ") + file + QStringLiteral(" in progress ...");
            status(upload);
            log(upload);
            break;
        }
        case plan::Copy:
            copyStep(file, folder(step.text), step.copyLog);
            break;
        case plan::Delete:
            if (error_) break;
            log(step.text);
            deleteTemp(file, true);
            break;
        case plan::DeleteQuietly:
            if (!error_) deleteTemp(file, false);
            break;
        case plan::MonitorDescription:
        case plan::MonitorValues:
            if (!monitorOn()) {
                if (!step.otherwise.isEmpty()) log(step.otherwise);
                break;
            }
            log(step.text);
            if (step.act == plan::MonitorDescription) {
                monitorDescription(file);
            } else {
                monitorValues(file);
            }
            break;
        }
    }
}

void Upload::copyStep(const QString& file, const QString& target, plan::CopyLog how) {
    const QString source = NativePath(tempPath(file));
    const QString shownTarget = NativePath(target);
    if (Trim(root_).isEmpty()) {
        // No copy is announced to nowhere. One message says it for every file of the run: no copy
        // can succeed.
        copyFailed(file, shownTarget);
        if (!noOutputFolderShown_)
            ctx_.prompts.message(ctx_.texts(added::NoOutputFolder).arg(source), MessageIcon::Exclamation);
        noOutputFolderShown_ = true;
        return;
    }
    const QString text = QStringLiteral("Copy of ") + source + QStringLiteral(" to ") + shownTarget +
                         QStringLiteral(" in progress...");
    status(text);
    if (how == plan::StatusMessage) log(QStringLiteral("Status Message: ") + text);
    if (how == plan::StatusText) log(text);
    const QString from = JoinPath(InternalPath(tempFolder_), file);
    const QString to = InternalPath(target);
    const CopyWork& work = work_;
    const std::optional<PublishResult> copied = place(to, [from, to, file, work](const WorkTicket& ticket) {
        if (!fctFolderExists(to)) return Placed{};
        return placeNoReplace(from, to, file, [](const QString&) { return QString(); }, work, &ticket);
    });
    if (copied == PublishResult::Published) return;
    copyFailed(file, shownTarget);
    ctx_.prompts.message(QStringLiteral("Copy of ") + source + QStringLiteral("\nto\n") + shownTarget +
                             QStringLiteral("\nfailed. Please upload the file manually."),
                         MessageIcon::Critical);
}

void Upload::copyFailed(const QString& file, const QString& shownTarget) {
    log(QStringLiteral("fctCopyFile(") + file + u',' + shownTarget + u',' +
        NativePath(ProgramFolder()) + u' ' + QDir::separator() + QStringLiteral(" TempData; ) = False"));
    error_ = true;
}

void Upload::deleteTemp(const QString& file, bool logFailure) {
    if (!QFile::remove(tempPath(file)) && logFailure) {
        log(QStringLiteral("Error during Kill of ") + NativePath(tempPath(file)));
    }
}

const MonitoringFolder& Upload::monitoringFolder() {
    if (!monitoring_) {
        // Read at this moment; every part is made safe, so the folder stays inside the root.
        const PartIdentity id = ReadPartIdentity(ctx_.host);
        const QString name = BoundedFileName({{SafeFileNamePart(id.PartName), true},
                                              {QStringLiteral("_")},
                                              {SafeFileNamePart(id.RevisionNumber), true},
                                              {QStringLiteral("_")},
                                              {SafeFileNamePart(id.SerialNumber), true}});
        const QString root = InternalPath(ctx_.settings.textOr(setting::DIR_MONITOR, QString()));
        const QString composed = JoinPath(root, name);
        // Without a monitoring root the folder would land at the top of the drive: none.
        monitoring_ = MonitoringFolder{Trim(root).isEmpty() ? QString() : composed,
                                       NativePath(composed)};
    }
    return *monitoring_;
}

bool Upload::monitoringRootSet(const QString& file) {
    if (!monitoringFolder().path.isEmpty()) return true;
    // Without a monitoring root the folder would land at the top of the drive: one message says
    // what is missing, for both files of the run.
    if (!noMonitoringFolderShown_)
        ctx_.prompts.message(ctx_.texts(added::NoMonitoringFolder).arg(NativePath(tempPath(file))),
                             MessageIcon::Critical);
    noMonitoringFolderShown_ = true;
    error_ = true;
    return false;
}

void Upload::monitorDescription(const QString& file) {
    if (!monitoringRootSet(file)) return;
    const MonitoringFolder& mon = monitoringFolder();
    const QString path = mon.path;
    const QString from = tempPath(file);
    const CopyWork& work = work_;
    // The folder and the description file are one step in the folder: a share that does not
    // answer costs one bound, and both faults are reported in their order afterwards.
    auto ready = std::make_shared<bool>(false);
    const std::optional<PublishResult> copied = place(path, [from, path, work, ready](const WorkTicket& ticket) {
        // Another converter may create the folder between the test and the creation: then it exists.
        *ready = FolderReady(path);
        if (!*ready) return Placed{};
        // Present already: it stays as it is, and so does one that another converter placed in
        // the meantime.
        const QString description = QStringLiteral("00000001.dfd");
        if (fctFileExists(description, path)) {
            Placed present;
            present.result = PublishResult::Exists;
            return present;
        }
        return placeNoReplace(from, path, description, [](const QString&) { return QString(); }, work, &ticket);
    });
    if (!copied || !*ready) {
        ctx_.prompts.message(
            QStringLiteral("System can't create the folder for the Q-DAS Moitoring file."),
            MessageIcon::Critical);
        error_ = true;
    }
    if (copied.value_or(PublishResult::Failed) == PublishResult::Failed) {
        ctx_.prompts.message(QStringLiteral("Copy of Monitoring file ") + file + QStringLiteral(" to ") +
                                 mon.shown + QStringLiteral(" failed."),
                             MessageIcon::Critical);
        error_ = true;
    }
}

void Upload::monitorValues(const QString& file) {
    if (!monitoringRootSet(file)) return;
    const MonitoringFolder& mon = monitoringFolder();
    const QString from = InternalPath(tempPath(file));
    const QString path = InternalPath(mon.path);
    const CopyWork& work = work_;
    if (place(path, [from, path, work](const WorkTicket& ticket) {
            return placeAsNextNumber(from, path, work, &ticket);
        }) == PublishResult::Published)
        return;
    ctx_.prompts.message(QStringLiteral("Copy of Monitoring file \n") + file + QStringLiteral("\nto\n") +
                             mon.shown + QStringLiteral(" failed."),
                         MessageIcon::Critical);
    error_ = true;
}

bool Upload::run(bool partOK, bool reworked, bool dfd, const QString& baseName, const QStringList& notes,
                 NameClaim* claim) {
    // The log of the last run goes at once; the new one appears complete when the call ends.
    BeginUploadLog(logPath_);
    log(QStringLiteral("Upload Debug File"));
    for (const QString& note : notes) log(note);
    const QString started = ctx_.texts(TextUploadStarted);
    status(started);
    log(QStringLiteral("Status Message: ") + started);
    walk(plan::For(dfd), partOK, reworked, baseName);
    // TempData is done with: whoever sees the end announced sees no claim left there.
    if (claim) claim->release();
    const bool result = !error_;
    // A distribution that failed does not say it finished.
    status(result ? ctx_.texts(TextUploadFinished) : ctx_.texts(added::UploadFailed));
    log(QStringLiteral("End of Upload"));
    log(QStringLiteral("fctUploadFiles= ") + (result ? QStringLiteral("True") : QStringLiteral("False")));
    FinishUploadLog(logPath_, log_, settings_.codePage);
    return result;
}

}  // namespace

bool fctFileExists(const QString& fileName, const QString& folder) {
    if (folder.isEmpty()) return false;
    return QFileInfo(JoinPath(InternalPath(folder), fileName)).isFile();
}

bool fctCopyFile(const QString& fileName, const QString& targetFolder, const QString& sourceFolder) {
    return fctCopyFileAs(fileName, fileName, targetFolder, sourceFolder);
}

bool fctCopyFileAs(const QString& sourceFileName, const QString& targetFileName,
                   const QString& targetFolder, const QString& sourceFolder) {
    return copyNoReplace(JoinPath(InternalPath(sourceFolder), sourceFileName), InternalPath(targetFolder),
                         targetFileName) == PublishResult::Published;
}

UploadSettings ReadUploadSettings(const Settings& settings) {
    return {settings.switchOr(setting::UseFolders, false), TransferCodePage(settings)};
}

bool fctUploadFiles(OutputContext& ctx, const UploadSettings& settings, const QString& outputRoot, bool blnPartOK,
                    bool blnReworkedPart, bool dfd, const QString& baseName, const QStringList& notes,
                    NameClaim* claim, const CopyWork& work) {
    const bool delivered =
        Upload(ctx, settings, outputRoot, work).run(blnPartOK, blnReworkedPart, dfd, baseName, notes, claim);
    ctx.unanswered.clear();  // the output run is over: the next one looks again
    return delivered;
}

bool fctUploadFiles(OutputContext& ctx, const QString& outputRoot, bool blnPartOK,
                    bool blnReworkedPart, bool dfd, const QString& baseName, const QStringList& notes,
                    NameClaim* claim, const CopyWork& work) {
    return fctUploadFiles(ctx, ReadUploadSettings(ctx.settings), outputRoot, blnPartOK, blnReworkedPart, dfd,
                          baseName, notes, claim, work);
}

QString MonitoringValueFileName(int number) {
    return QStringLiteral("%1.dfx").arg(number, 8, 10, QChar(u'0'));
}

std::vector<bool> TakenMonitoringNumbers(const QString& folder) {
    std::vector<bool> taken(MaxMonitoringNumber + 1, false);
    // One listing; the names decide, no entry is examined on its own. Any kind of entry blocks
    // its number, since no file can be published under that name. The extension is compared
    // without letter case, as Windows names are.
    ForEachEntryName(InternalPath(folder), [&taken](QStringView name) {
        if (name.size() != 12 || !name.endsWith(u".dfx", Qt::CaseInsensitive)) return;
        const QStringView digits = name.left(8);
        if (!allDigits(digits)) return;
        const int number = digits.toInt();
        if (number >= 1 && number <= MaxMonitoringNumber) taken[size_t(number)] = true;
    });
    return taken;
}

std::optional<QString> CopyAsNextMonitoringNumber(const QString& sourcePath, const QString& folder) {
    const Placed placed = placeAsNextNumber(InternalPath(sourcePath), InternalPath(folder), CopyWork{}, nullptr);
    if (placed.result != PublishResult::Published) return std::nullopt;
    return QFileInfo(placed.published).fileName();
}

}  // namespace modUploadFiles
}  // namespace vantrel
