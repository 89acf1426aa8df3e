/*
 * Derives output file names and keeps a counter of output files for each part. FileCounterPath
 * names a counter file in the PartData folder after the active part program's name, revision and
 * serial number. fctFileCounter reads that file's last line, returns the next four-digit value and
 * appends it, so each call moves the count on; callers pass that value to fctGenerateFileName as
 * counterText. The FileNameRule0 switch picks the rule: either up to five coded components joined
 * by a coded separator, or a month-day-time stamp after an optional override name.
 */
#include "output/mdl_generate_file_name.h"

#include "capture/characteristictable.h"
#include "config/settings.h"
#include "host/hostinterface.h"
#include "output/outputcontext.h"
#include "output/safename.h"
#include "runtime/clock.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdlib>

namespace vantrel {

namespace {

// Codes 1 to 5 each pick a separator; 0 and any other code give three underscores.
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
// Texts from the host or the part program are made safe here, so no name leaves its folder.
QString componentText(OutputContext& ctx, int code) {
    // For component 1, code 0 gives the part name. For components 2 to 5, code 1 gives it and code
    // 0 leaves the component empty. Codes past the list give an empty text.
    switch (code) {
    case 0: return SafeFileNamePart(ctx.view.partNameLabel());
    case 1: return SafeFileNamePart(ctx.view.serialNumberLabel());
    case 2: return SafeFileNamePart(ctx.view.revisionNumberLabel());
    case 3: return ctx.clock.now().date().toString(QStringLiteral("yyyy-MM-dd"));
    case 4: return TimeTextHyphens(ctx.clock);
    case 5: return SafeFileNamePart(ctx.table.OutputFileNameOverride);
    default: return QString();
    }
}

QString applicationRuleName(OutputContext& ctx, const std::array<qint16, 5>& codes,
                            qint16 separator, const QString& counterText,
                            const QString& extension) {
    std::array<QString, 5> parts;
    parts[0] = componentText(ctx, codes[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (codes[i] >= 1) parts[i] = componentText(ctx, codes[i] - 1);
    }
    const QString s = separatorText(separator);
    // Empty components are dropped from the end only; those in the middle keep their separators.
    size_t last = parts.size() - 1;
    while (last > 0 && parts[last].isEmpty()) --last;
    // Example: codes {0,0,6,0,0}, separator 5, part name "P", override "X" and counter "0007" give
    // the parts "P", "", "X", so last stops at 2 and the name is "P--X-0007.dfq".
    QString name = parts[0];
    for (size_t i = 1; i <= last; ++i) name += s + parts[i];
    if (!counterText.isEmpty()) name += s + counterText;
    return name + u'.' + extension;
}

QString fixedRuleName(OutputContext& ctx, const QString& extension) {
    const QString stamp = ctx.clock.now().date().toString(QStringLiteral("MMdd")) +
                          TimeTextCompact(ctx.clock);
    const QString& override = ctx.table.OutputFileNameOverride;
    // The override is trimmed only for this test, so a blank one gives the bare ten-digit
    // MMddHHmmss stamp; a non-blank "X" gives "X_" before the stamp.
    if (!Trim(override).isEmpty()) return SafeFileNamePart(override) + u'_' + stamp + u'.' + extension;
    return stamp + u'.' + extension;
}

// Four digits with leading zeros, a minus sign before them for a negative value.
QString fourDigits(int value) {
    // rightJustified pads but does not cut, so a value above 9999 keeps all its digits; -5 gives
    // "-0005".
    const QString digits = QString::number(std::abs(value)).rightJustified(4, u'0');
    return value < 0 ? u'-' + digits : digits;
}

}  // namespace

bool fctFolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// mkdir makes one level only and fails when the folder already exists; an empty path fails without
// a call.
bool fctCreateFolder(const QString& path) {
    return !path.isEmpty() && QDir().mkdir(path);
}

QString TimeTextHyphens(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HH-mm-ss"));
}

QString TimeTextCompact(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HHmmss"));
}

QString fctFileCounter(OutputContext& ctx, const QString& counterFilePath) {
    // This is the value when the file cannot be opened or read. A missing counter file gives 0001,
    // and the append below creates the file.
    QString counter = QStringLiteral("0001");
    bool endsWithLineEnd = true;
    QFile file(counterFilePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const bool readable = file.error() == QFileDevice::NoError;
        file.close();
        if (readable) {
            const QStringList lines = SplitLines(DecodeText(bytes));
            int value = 1;
            // Only the last line counts: an empty file, or a last line that CInt does not convert,
            // restarts the count at 1.
            if (const auto number = CInt(lines.isEmpty() ? QString() : lines.last())) {
                value = int(*number) + 1;
            }
            // Example: a last line of 9999 gives 10000, so the user is told and 0000 is used and
            // appended; the next call then reads 0 and gives 0001.
            if (value > 9999) {
                ctx.prompts.message(QStringLiteral(
                    "File counter is higher then 9999. Please reset the file counter for this "
                    "part program.\nFor the actual file the system will use 0000 as file counter."));
                value = 0;
            }
            counter = fourDigits(value);
            // A hand-edited file may lack its final line end; the new line must stand alone.
            endsWithLineEnd = bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r');
        }
    }
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // One write, so the line is added whole; a failure still leaves the counter in the name.
        file.write((endsWithLineEnd ? QByteArray() : QByteArray("\r\n")) + EncodeCp1252(counter) +
                   "\r\n");
    }
    return counter;
}

QString fctGenerateFileName(OutputContext& ctx, qint16 c1, qint16 c2, qint16 c3, qint16 c4,
                            qint16 c5, qint16 separator, const QString& counterText,
                            const QString& extension) {
    // A missing rule counts as the application rule, the setup dialog's initial choice.
    const bool applicationRule = ctx.settings.readSwitch(setting::FileNameRule0).value_or(true);
    if (applicationRule) {
        return applicationRuleName(ctx, {c1, c2, c3, c4, c5}, separator, counterText, extension);
    }
    return fixedRuleName(ctx, extension);
}

PartIdentity ReadPartIdentity(host::Application& host) {
    // Without an active part program the identity is empty; each field is read through ReadOr with
    // an empty text as fallback.
    const auto program = host::ReadOr([&] { return host.ActivePartProgram(); }, std::shared_ptr<host::PartProgram>());
    if (!program) return {};
    return {host::ReadOr([&] { return program->PartName(); }, QString()),
            host::ReadOr([&] { return program->RevisionNumber(); }, QString()),
            host::ReadOr([&] { return program->SerialNumber(); }, QString())};
}

QString FileCounterPath(OutputContext& ctx) {
    const PartIdentity id = ReadPartIdentity(ctx.host);
    // There is one counter file per part name, revision and serial number, e.g.
    // FileCounter__P__A__7.dat; three empty fields give FileCounter______.dat.
    return JoinPath(ProgramPath(QStringLiteral("\\PartData")),
                    QStringLiteral("FileCounter__") + SafeFileNamePart(id.PartName) + QStringLiteral("__") +
                        SafeFileNamePart(id.RevisionNumber) + QStringLiteral("__") +
                        SafeFileNamePart(id.SerialNumber) + QStringLiteral(".dat"));
}

}  // namespace vantrel
