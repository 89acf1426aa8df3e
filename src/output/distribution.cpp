#include "output/distribution.h"

#include "config/quotedlist.h"
#include "config/codepagesetting.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "output/distributionplan.h"
#include "output/filenaming.h"
#include "output/nameclaim.h"
#include "output/noreplace.h"
#include "output/outputcontext.h"
#include "output/safename.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/stagedfile.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

PublishResult copyNoReplace(const QString& sourcePath, const QString& targetFolder,
                            const QString& targetName) {
    if (!fctFolderExists(targetFolder)) return PublishResult::Failed;
    RemoveStaleTemporaries(targetFolder);
    StagedFile temp(targetFolder);
    if (!stageCopy(sourcePath, temp)) return PublishResult::Failed;
    const PublishResult result = PublishNoReplace(temp.path(), JoinPath(targetFolder, targetName));
    if (result == PublishResult::Published) temp.release();
    return result;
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
    Upload(OutputContext& ctx, const QString& outputRoot)
        : ctx_(ctx), root_(InternalPath(outputRoot)), tempFolder_(TempDataFolder()),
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
    void deleteTemp(const QString& file, bool logFailure);
    const MonitoringFolder& monitoringFolder();
    void monitorDescription(const QString& file);
    void monitorValues(const QString& file);

    OutputContext& ctx_;
    QString root_;
    QString tempFolder_;
    QString logPath_;
    QStringList log_;
    bool error_ = false;
    std::optional<MonitoringFolder> monitoring_;
};

void Upload::walk(std::span<const plan::Step> steps, bool partOK, bool reworked, const QString& baseName) {
    // Read once for every file: one call distributes into one layout.
    const bool useFolders = ctx_.settings.switchOr(setting::UseFolders, false);
    QString file;
    for (const plan::Step& step : steps) {
        if (!plan::Applies(step, useFolders, partOK, reworked)) continue;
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
    const QString text = QStringLiteral("Copy of ") + source + QStringLiteral(" to ") + shownTarget +
                         QStringLiteral(" in progress...");
    status(text);
    if (how == plan::StatusMessage) log(QStringLiteral("Status Message: ") + text);
    if (how == plan::StatusText) log(text);
    if (fctCopyFile(file, target, tempFolder_)) return;
    log(QStringLiteral("fctCopyFile(") + file + u',' + shownTarget + u',' +
        NativePath(ProgramFolder()) + u' ' + QDir::separator() + QStringLiteral(" TempData; ) = False"));
    ctx_.prompts.message(QStringLiteral("Copy of ") + source + QStringLiteral("\nto\n") + shownTarget +
                             QStringLiteral("\nfailed. Please upload the file manually."),
                         MessageIcon::Critical);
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
        // Without a monitoring root the folder would land at the top of the drive: refuse it.
        monitoring_ = MonitoringFolder{Trim(root).isEmpty() ? QString() : composed,
                                       NativePath(composed)};
    }
    return *monitoring_;
}

void Upload::monitorDescription(const QString& file) {
    const MonitoringFolder& mon = monitoringFolder();
    // Another converter may create the folder between the test and the creation: then it exists.
    const bool ready = fctFolderExists(mon.path) || fctCreateFolder(mon.path) ||
                       fctFolderExists(mon.path);
    if (!ready) {
        ctx_.prompts.message(
            QStringLiteral("System can't create the folder for the Q-DAS Moitoring file."),
            MessageIcon::Critical);
        error_ = true;
    }
    const QString description = QStringLiteral("00000001.dfd");
    if (fctFileExists(description, mon.path)) return;
    // A description file that another converter placed in the meantime stays as it is, as one
    // that was there before.
    if (copyNoReplace(tempPath(file), mon.path, description) == PublishResult::Failed) {
        ctx_.prompts.message(QStringLiteral("Copy of Monitoring file ") + file + QStringLiteral(" to ") +
                                 mon.shown + QStringLiteral(" failed."),
                             MessageIcon::Critical);
        error_ = true;
    }
}

void Upload::monitorValues(const QString& file) {
    const MonitoringFolder& mon = monitoringFolder();
    if (!mon.path.isEmpty() && CopyAsNextMonitoringNumber(tempPath(file), mon.path)) return;
    ctx_.prompts.message(QStringLiteral("Copy of Monitoring file \n") + file + QStringLiteral("\nto\n") +
                             mon.shown + QStringLiteral(" failed."),
                         MessageIcon::Critical);
    error_ = true;
}

bool Upload::run(bool partOK, bool reworked, bool dfd, const QString& baseName, const QStringList& notes,
                 NameClaim* claim) {
    // The log of the last run goes at once; the new one appears complete when the call ends.
    QFile::remove(logPath_);
    log(QStringLiteral("Upload Debug File"));
    for (const QString& note : notes) log(note);
    const QString started = ctx_.texts(TextUploadStarted);
    status(started);
    log(QStringLiteral("Status Message: ") + started);
    walk(plan::For(dfd), partOK, reworked, baseName);
    // TempData is done with: whoever sees the end announced sees no claim left there.
    if (claim) claim->release();
    const bool result = !error_;
    status(ctx_.texts(TextUploadFinished));
    log(QStringLiteral("End of Upload"));
    log(QStringLiteral("fctUploadFiles= ") + (result ? QStringLiteral("True") : QStringLiteral("False")));
    WriteTextFileAtomic(logPath_, log_, TransferCodePage(ctx_.settings));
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

bool fctUploadFiles(OutputContext& ctx, const QString& outputRoot, bool blnPartOK,
                    bool blnReworkedPart, bool dfd, const QString& baseName, const QStringList& notes,
                    NameClaim* claim) {
    return Upload(ctx, outputRoot).run(blnPartOK, blnReworkedPart, dfd, baseName, notes, claim);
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
    const QString target = InternalPath(folder);
    if (!fctFolderExists(target)) return std::nullopt;
    const std::vector<bool> taken = TakenMonitoringNumbers(target);
    int number = 1;
    while (number <= MaxMonitoringNumber && taken[size_t(number)]) ++number;
    if (number > MaxMonitoringNumber) return std::nullopt;
    RemoveStaleTemporaries(target);
    StagedFile temp(target);
    if (!stageCopy(InternalPath(sourcePath), temp)) return std::nullopt;
    for (; number <= MaxMonitoringNumber; ++number) {
        if (taken[size_t(number)]) continue;
        const QString name = MonitoringValueFileName(number);
        const PublishResult result = PublishNoReplace(temp.path(), JoinPath(target, name));
        if (result == PublishResult::Published) {
            temp.release();
            return name;
        }
        if (result == PublishResult::Failed) break;
        // Exists: another converter took this number after the listing; try the next one.
    }
    return std::nullopt;
}

}  // namespace modUploadFiles
}  // namespace vantrel
