#include "output/filenaming.h"

#include "capture/characteristictable.h"
#include "config/codepagesetting.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "output/outputcontext.h"
#include "output/safename.h"
#include "qdas/qdaskeys.h"
#include "runtime/clock.h"
#include "runtime/codepage.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cstdlib>

namespace vantrel {
inline namespace mdl_Generate_File_Name {

namespace {

QString separatorText(qint16 code) {
    switch (code) {
    case 1: return QStringLiteral("__");
    case 2: return QStringLiteral("_");
    case 3: return QStringLiteral("---");
    case 4: return QStringLiteral("--");
    case 5: return QStringLiteral("-");
    default: return QStringLiteral("___");
    }
}

// A component by the codes of component 1; components 2 to 5 use the same list shifted by one.
// Texts from the host or the part program are made safe here, so no name leaves its folder, and
// only they may be cut to keep the name within what the file system holds.
NamePiece componentText(OutputContext& ctx, int code) {
    switch (code) {
    case 0: return {SafeFileNamePart(ctx.view.partNameLabel()), true};
    case 1: return {SafeFileNamePart(ctx.view.serialNumberLabel()), true};
    case 2: return {SafeFileNamePart(ctx.view.revisionNumberLabel()), true};
    case 3: return {ctx.clock.now().date().toString(QStringLiteral("yyyy-MM-dd"))};
    case 4: return {TimeTextHyphens(ctx.clock)};
    case 5: return {SafeFileNamePart(ctx.table.OutputFileNameOverride), true};
    default: return {};
    }
}

QString applicationRuleName(OutputContext& ctx, const std::array<qint16, 5>& codes,
                            qint16 separator, const QString& counterText,
                            const QString& extension) {
    std::array<NamePiece, 5> parts;
    parts[0] = componentText(ctx, codes[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (codes[i] >= 1) parts[i] = componentText(ctx, codes[i] - 1);
    }
    const QString s = separatorText(separator);
    // Empty components are dropped from the end only; those in the middle keep their separators.
    size_t last = parts.size() - 1;
    while (last > 0 && parts[last].text.isEmpty()) --last;
    std::vector<NamePiece> name{parts[0]};
    for (size_t i = 1; i <= last; ++i) {
        name.push_back({s});
        name.push_back(parts[i]);
    }
    if (!counterText.isEmpty()) name.push_back({s + counterText});
    name.push_back({u'.' + extension});
    return BoundedFileName(name);
}

QString fixedRuleName(OutputContext& ctx, const QString& extension) {
    const QString stamp = ctx.clock.now().date().toString(QStringLiteral("MMdd")) +
                          TimeTextCompact(ctx.clock);
    const QString& override = ctx.table.OutputFileNameOverride;
    if (!Trim(override).isEmpty())
        return BoundedFileName({{SafeFileNamePart(override), true}, {u'_' + stamp + u'.' + extension}});
    return stamp + u'.' + extension;
}

// Four digits with leading zeros, a minus sign before them for a negative value.
QString fourDigits(int value) {
    const QString digits = QString::number(std::abs(value)).rightJustified(4, u'0');
    return value < 0 ? u'-' + digits : digits;
}

}  // namespace

QString TimeTextHyphens(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HH-mm-ss"));
}

QString TimeTextCompact(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HHmmss"));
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

QString fctFileCounter(OutputContext& ctx, const QString& counterFilePath, CounterWrite how) {
    QString counter = QStringLiteral("0001");
    const int codePage = TransferCodePage(ctx.settings);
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

QString fctGenerateFileName(OutputContext& ctx, qint16 c1, qint16 c2, qint16 c3, qint16 c4,
                            qint16 c5, qint16 separator, const QString& counterText,
                            const QString& extension) {
    // A missing rule counts as the application rule, the setup dialog's initial choice.
    const bool applicationRule = ctx.settings.switchOr(setting::FileNameRule0, true);
    if (applicationRule) {
        return applicationRuleName(ctx, {c1, c2, c3, c4, c5}, separator, counterText, extension);
    }
    return fixedRuleName(ctx, extension);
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

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
