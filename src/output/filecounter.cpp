#include "output/filecounter.h"

#include "lang/interfacetexts.h"
#include "output/folders.h"
#include "output/nameclaim.h"
#include "output/outputcontext.h"
#include "output/safename.h"
#include "output/transferfilewriter.h"
#include "qdas/qdaskeys.h"
#include "runtime/codepage.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QFileInfo>
#include <cstdlib>

namespace vantrel {
inline namespace mdl_Generate_File_Name {

namespace {

// Four digits with leading zeros, a minus sign before them for a negative value.
QString fourDigits(int value) {
    const QString digits = QString::number(std::abs(value)).rightJustified(4, u'0');
    return value < 0 ? u'-' + digits : digits;
}

// Counter files used to be named by the identity exactly as the host delivers it (untrimmed, not
// cut). When that file exists for the part program shown in the window and counterFilePath does
// not, its lines are carried over, so the counter goes on; the old file stays.
void CarryOverCounterFile(OutputContext& ctx, const QString& counterFilePath) {
    const PartIdentity delivered = ReadPartIdentity(ctx.host);
    const QString earlier = FileCounterPath(delivered);
    if (earlier == counterFilePath) return;
    // Only the same part program: the window shows the delivered identity trimmed and cut.
    auto shown = [](const QString& value, const QdasKey& key) { return Trim(value).left(key.cutLength); };
    if (shown(delivered.PartName, QdasKeyOf(u"K1002")) != ctx.view.partNameLabel() ||
        shown(delivered.RevisionNumber, QdasKeyOf(u"K1004")) != ctx.view.revisionNumberLabel() ||
        shown(delivered.SerialNumber, QdasKeyOf(u"K1001")) != ctx.view.serialNumberLabel())
        return;
    const QFileInfo now(counterFilePath);
    if (now.exists() || now.isSymLink() || !QFileInfo(earlier).isFile()) return;
    const FileBytes old = ReadRegularFile(earlier, readlimit::FileCounter);
    if (old.ok()) WriteBytesAtomic(counterFilePath, old.bytes);
}

}  // namespace

QString TakeFileCounter(OutputContext& ctx, int codePage) {
    const QString partData = PartDataFolder();
    // Not reported here: fctFileCounter reports a counter file that it cannot write.
    if (!fctFolderExists(partData)) fctCreateFolder(partData);
    // The counter belongs to the identity that the file name shows.
    const QString counterFile = FileCounterPath(ctx);
    // Read, count and write while no other converter can: no two runs get one counter. Where
    // no claim can be made at all (a folder that cannot be written) the write fails and says so.
    NameClaim claim(partData, QFileInfo(counterFile).fileName());
    const NameClaim::Result claimed = claim.claim(ctx.claimWait);
    if (claimed == NameClaim::Result::Stuck)
        ctx.prompts.message(qdasmsg::StaleClaimInTheWay(ctx.texts, claim.blocker()), MessageIcon::Exclamation);
    if (claimed == NameClaim::Result::Busy || claimed == NameClaim::Result::Stuck)
        return fctFileCounter(ctx, counterFile, codePage, CounterWrite::Withheld);
    CarryOverCounterFile(ctx, counterFile);
    return fctFileCounter(ctx, counterFile, codePage);
}

NextCounter NextFileCounter(QByteArrayView bytes, int codePage) {
    NextCounter next;
    const QStringList lines = SplitLines(DecodeOwnText(bytes, codePage));
    if (const auto number = CInt(lines.isEmpty() ? QString() : lines.last())) next.value = int(*number) + 1;
    if (next.value > 9999) {
        next.tooHigh = true;
        next.value = 0;
    }
    // A hand-edited file may lack its final line end; the new line must stand alone.
    next.endsWithLineEnd = bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r');
    return next;
}

QString fctFileCounter(OutputContext& ctx, const QString& counterFilePath, int codePage, CounterWrite how) {
    QString counter = QStringLiteral("0001");
    QByteArray bytes;
    const QFileInfo entry(counterFilePath);
    // A counter file that is there but cannot be read keeps what it holds; only a missing one is
    // started anew. A link under its name is not a counter file: it is replaced, never read.
    bool writable = entry.isSymLink() || !entry.exists();
    if (!entry.isSymLink()) {
        FileBytes file = ReadRegularFile(counterFilePath, readlimit::FileCounter);
        if (file.ok()) {
            bytes = std::move(file.bytes);
            writable = true;
            const NextCounter next = NextFileCounter(bytes, codePage);
            if (next.tooHigh) {
                ctx.prompts.message(QStringLiteral(
                    "File counter is higher then 9999. Please reset the file counter for this "
                    "part program.\nFor the actual file the system will use 0000 as file counter."));
            }
            counter = fourDigits(next.value);
            // A hand-edited file may lack its final line end; the new line must stand alone.
            if (!next.endsWithLineEnd) bytes += "\r\n";
        }
    }
    // The file is written anew beside the old one and then takes its place: a link placed under
    // its name is replaced, never written through, and a failed write keeps the old counter.
    if (how == CounterWrite::Withheld) writable = false;
    if (!writable || !WriteBytesAtomic(counterFilePath, bytes + EncodeInCodePage(counter, codePage) + "\r\n")) {
        ctx.prompts.message(ctx.texts(added::CounterNotWritten1).arg(NativePath(counterFilePath)) + u'\n' +
                                ctx.texts(added::CounterNotWritten2).arg(counter),
                            MessageIcon::Exclamation);
    }
    return counter;
}

QString FileCounterPath(const PartIdentity& id) {
    return JoinPath(PartDataFolder(),
                    BoundedFileName({{QStringLiteral("FileCounter__")},
                                     {SafeFileNamePart(id.PartName), true},
                                     {QStringLiteral("__")},
                                     {SafeFileNamePart(id.RevisionNumber), true},
                                     {QStringLiteral("__")},
                                     {SafeFileNamePart(id.SerialNumber), true},
                                     {QStringLiteral(".dat")}}));
}

QString FileCounterPath(OutputContext& ctx) {
    return FileCounterPath(
        PartIdentity{ctx.view.partNameLabel(), ctx.view.revisionNumberLabel(), ctx.view.serialNumberLabel()});
}

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
