#include "output/transferfilewriter.h"

#include "capture/characteristictable.h"
#include "config/codepagesetting.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "host/hostinterface.h"
#include "output/distribution.h"
#include "output/distributionplan.h"
#include "output/filecounter.h"
#include "output/filenaming.h"
#include "output/folders.h"
#include "output/nameclaim.h"
#include "output/noreplace.h"
#include "output/outputcontext.h"
#include "output/tempdata.h"
#include "output/writtenfilecheck.h"
#include "runtime/boundedwork.h"
#include "runtime/clock.h"
#include "runtime/codepage.h"
#include "runtime/commandargs.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <variant>

namespace vantrel {
inline namespace mdlQdasOutput {

using namespace Qt::Literals::StringLiterals;

namespace {

// A key written from the header: as written ("/0" included for the value defaults) and the slot
// of its Q-DAS key.
struct HeaderKey {
    QLatin1StringView key;
    int slot;
};

consteval HeaderKey Written(QLatin1StringView key) { return {key, QdasKeyOf(key).slot}; }

template <size_t N>
consteval std::array<HeaderKey, N> WrittenKeys(const QLatin1StringView (&keys)[N]) {
    std::array<HeaderKey, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = Written(keys[i]);
    return out;
}

int RowCount(const CharacteristicTable& table, const QdasWriteOptions& options) {
    // The list and the table agree after a run; records past the table do not exist.
    return std::clamp(options.rowCount, 0, int(table.CharCount));
}

const QString& CommentOf(const CharacteristicTable& table, const Characteristic& c) {
    static const QString none;
    if (c.CommentIndex < 1 || c.CommentIndex > table.CommentCount) return none;
    return table.commentBlock(c.CommentIndex).lines[1];
}

// With the name taken from the comment, a comment beginning "<<#" keeps its characteristic out
// of the file; the written ones are numbered without gaps.
bool IsSkipped(const CharacteristicTable& table, const Characteristic& c) {
    return table.NameFromComment && c.CommentIndex != 0 && CommentOf(table, c).startsWith(u"<<#");
}

// Calls write(index, characteristic, skipped so far) for every written characteristic, with its
// line number set.
template <typename Table, typename Write>
void ForEachWritten(Table& table, int rows, QdasLines& out, Write write) {
    int skipped = 0;
    for (int i = 1; i <= rows; ++i) {
        auto& c = table.characteristic(i);
        if (IsSkipped(table, c)) {
            ++skipped;
            continue;
        }
        out.setNumber(i - skipped);
        write(i, c, skipped);
    }
}

// A characteristic's own value of a key, else the header's.
const QString& OwnOrHeader(const CharacteristicTable& table, int index, int slot) {
    const QString& own = table.charKField(index, slot);
    return own.isEmpty() ? table.header()[slot] : own;
}

// "If set": something other than blanks.
bool IsSet(QStringView text) {
    for (QChar c : text)
        if (c != u' ') return true;
    return false;
}

// ---- Header ----

// Part keys written when set, in file order (K1082 before K1081, K1103 before K1104).
constexpr auto kPartKeys = WrittenKeys({
    "K1007"_L1, "K1008"_L1, "K1009"_L1, "K1010"_L1, "K1011"_L1, "K1014"_L1, "K1021"_L1,
    "K1022"_L1, "K1031"_L1, "K1032"_L1, "K1041"_L1, "K1042"_L1, "K1052"_L1, "K1053"_L1,
    "K1061"_L1, "K1062"_L1, "K1072"_L1, "K1082"_L1, "K1081"_L1, "K1085"_L1, "K1086"_L1,
    "K1087"_L1, "K1100"_L1, "K1101"_L1, "K1103"_L1, "K1104"_L1, "K1202"_L1, "K1203"_L1,
    "K1209"_L1, "K1222"_L1, "K1231"_L1, "K1232"_L1, "K1303"_L1, "K1344"_L1, "K1802"_L1,
    "K1812"_L1, "K1822"_L1, "K1832"_L1, "K1842"_L1, "K1852"_L1, "K1860"_L1, "K1862"_L1,
    "K1900"_L1});

// Characteristic defaults for all characteristics ("/0"), written when set.
constexpr auto kDefaultKeys =
    WrittenKeys({"K2320/0"_L1, "K2401/0"_L1, "K2402/0"_L1, "K2404/0"_L1, "K8500/0"_L1, "K8501/0"_L1});

void WriteHeader(const CharacteristicTable& table, int rows, QdasLines& out) {
    const KFieldRecord& h = table.header();
    int count = rows;
    if (table.NameFromComment) {
        count = 0;
        for (int i = 1; i <= rows; ++i)
            if (!IsSkipped(table, table.characteristic(i))) ++count;
    }
    out.line("K0100"_L1, DecimalText(count));
    out.line("K1001"_L1, h[QdasSlot(u"K1001")]);
    out.line("K1002"_L1, h[QdasSlot(u"K1002")]);
    out.line("K1004"_L1, h[QdasSlot(u"K1004")]);
    for (const HeaderKey& k : kPartKeys)
        if (IsSet(h[k.slot])) out.line(k.key, h[k.slot]);
    out.line("K2004/0"_L1, u"0");
    out.line("K2060/0"_L1, u"0");
    out.line("K2061/0"_L1, u"0");
    for (const HeaderKey& k : kDefaultKeys)
        if (IsSet(h[k.slot])) out.line(k.key, h[k.slot]);
}

// ---- Characteristics ----

inline constexpr QStringView MissingCommentText = u"Kommentar mit Merkmalsbezeichnung fehlt im Messprogramm";
inline constexpr qsizetype CommentMaxLength = 80;

QString CleanComment(QString text) {
    if (text.startsWith(u"<<#")) text = Trim(QStringView(text).mid(3));
    if (text.startsWith(u"<<")) text = Trim(QStringView(text).mid(2));
    if (!IsSet(text)) text = MissingCommentText.toString();
    if (text.size() > CommentMaxLength) text.truncate(CommentMaxLength);
    return text;
}

// ".F1", ".F1.F2" or ".F1.F2.F3": references count only from the first one on, without gaps.
void AppendFeatures(QdasLines& out, const Characteristic& c) {
    if (c.Feature1.isEmpty()) return;
    if (c.Feature2.isEmpty()) {
        if (c.Feature3.isEmpty()) {
            out.append(u".");
            out.append(c.Feature1);
        }
        return;
    }
    out.append(u".");
    out.append(c.Feature1);
    out.append(u".");
    out.append(c.Feature2);
    if (!c.Feature3.isEmpty()) {
        out.append(u".");
        out.append(c.Feature3);
    }
}

// K2001 and K2002.
void WriteNames(CharacteristicTable& table, const QdasWriteOptions& options, Characteristic& c, int skipped,
                QdasLines& out) {
    const qsizetype dot = c.Name.indexOf(u'.');

    // K2001. A name without "." has no part before a point: the whole name stands for it.
    if (options.AxisLetter) {
        out.numbered("K2001"_L1, dot >= 0 ? QStringView(c.Name).left(dot) : QStringView(c.Name));
    } else if (table.NumberByCounter) {
        // A number that does not convert cannot give a line; the line is left out.
        if (const auto number = CInt(c.Number)) out.numbered("K2001"_L1, DecimalText(qint64(*number) - skipped));
    } else {
        out.numbered("K2001"_L1, c.Name);
    }

    // K2002
    if (options.AxisLetter) {
        out.beginNumbered("K2002"_L1);
        out.append(dot >= 0 ? QStringView(c.Name).mid(dot + 1) : QStringView(c.Name));
        AppendFeatures(out, c);
        out.endLine();
    } else if (table.NameFromComment) {
        const QString cleaned = CleanComment(CommentOf(table, c));
        // Later readers of the block (the list, a second axis of the dimension) see the cleaned text.
        if (c.CommentIndex >= 1 && c.CommentIndex <= table.CommentCount)
            table.commentBlock(c.CommentIndex).lines[1] = cleaned;
        out.numbered("K2002"_L1, cleaned);
    } else {
        out.beginNumbered("K2002"_L1);
        out.append(c.Name);
        AppendFeatures(out, c);
        out.endLine();
    }
}

void WriteCharacteristic(CharacteristicTable& table, const QdasWriteOptions& options, int i, Characteristic& c,
                         int skipped, QdasLines& out) {
    WriteNames(table, options, c, skipped, out);
    out.numbered("K2005"_L1, OwnOrHeader(table, i, QdasSlot(u"K2005")));
    const QString& k2006 = OwnOrHeader(table, i, QdasSlot(u"K2006"));
    if (!k2006.isEmpty()) out.numbered("K2006"_L1, k2006);
    if (options.UseQPos) {
        if (c.AxisCount == 2) out.numbered("K2008"_L1, u"2");
        if (c.PositionGroup != 0) out.numbered("K2030"_L1, DecimalText(c.PositionGroup));
        if (c.PositionLink != 0) out.numbered("K2031"_L1, DecimalText(c.PositionLink));
    }
    out.numbered("K2022"_L1, c.Decimals);
    if (!table.charKField(i, QdasSlot(u"K2060")).isEmpty()) out.numbered("K2060"_L1, u"0");
    out.numbered("K2101"_L1, c.Nominal);
    out.numbered("K2110"_L1, c.LowerLimit);
    out.numbered("K2111"_L1, c.UpperLimit);
    out.numbered("K2112"_L1, c.LowerTol);
    out.numbered("K2113"_L1, c.UpperTol);
    out.numbered("K2120"_L1, c.NaturalLower != 0 ? u"2" : u"1");
    out.numbered("K2121"_L1, u"1");
    out.numbered("K2142"_L1, c.Unit);
    const QString& k2404 = table.charKField(i, QdasSlot(u"K2404"));
    if (!k2404.isEmpty()) out.numbered("K2404"_L1, k2404);
    if (!table.NameFromComment && c.CommentIndex != 0) out.numbered("K2900"_L1, CommentOf(table, c));
}

}  // namespace

bool WriteQdasDescription(CharacteristicTable& table, const QdasWriteOptions& options, QdasLines& out) {
    const int rows = RowCount(table, options);
    WriteHeader(table, rows, out);
    ForEachWritten(table, rows, out, [&](int i, Characteristic& c, int skipped) {
        WriteCharacteristic(table, options, i, c, skipped, out);
    });
    return out.ok();
}

// ---- Values ----

bool WriteQdasValues(const CharacteristicTable& table, const QdasWriteOptions& options,
                     const Clock& clock, QdasLines& out) {
    const KFieldRecord& h = table.header();
    StampText stamp;
    // A value key that every characteristic shares, written when set.
    auto shared = [&](HeaderKey k) {
        if (!h[k.slot].isEmpty()) out.numbered(k.key, h[k.slot]);
    };
    // A characteristic's own value of a key, else the header's, written when set.
    auto own = [&](int i, HeaderKey k) {
        const QString& value = OwnOrHeader(table, i, k.slot);
        if (!value.isEmpty()) out.numbered(k.key, value);
    };

    ForEachWritten(table, RowCount(table, options), out, [&](int i, const Characteristic& c, int) {
        out.numbered("K0001"_L1, c.Measured);
        out.numbered("K0002"_L1, c.Attribute);
        out.numbered("K0004"_L1, stamp.at(clock.now()));
        own(i, Written("K0005"_L1));
        shared(Written("K0006"_L1));
        shared(Written("K0007"_L1));
        shared(Written("K0008"_L1));
        own(i, Written("K0009"_L1));
        shared(Written("K0010"_L1));
        // "[]" is an empty process-parameter list.
        if (h[QdasSlot(u"K0011")] != u"[]") shared(Written("K0011"_L1));
        shared(Written("K0012"_L1));
        shared(Written("K0053"_L1));
    });
    return out.ok();
}

// ---- The output run ----

namespace qdasmsg {
QString CannotCreateFolder(const QString& folder) {
    return QStringLiteral("Software can't create the output folder ") + NativePath(folder) +
           QStringLiteral(". Please check your system privilegs");
}
QString CannotWriteFile(const InterfaceTexts& texts, const QString& path) {
    return texts(added::QdasFileNotWritten).arg(NativePath(path));
}
QString KeptFileMoved(const QString& from, const QString& to) {
    return QStringLiteral("The file ") + NativePath(from) +
           QStringLiteral(", kept from an earlier run for manual upload, was moved to ") + NativePath(to) +
           QStringLiteral(".");
}
QString KeptFileNotMoved(const InterfaceTexts& texts, const QString& path) {
    return texts(added::KeptFileNotMoved).arg(NativePath(path));
}
QString WrittenToKeptInstead(const InterfaceTexts& texts, const QString& path, const QString& kept) {
    return texts(added::WrittenByAnotherConverter).arg(NativePath(path), NativePath(kept));
}
QString StaleClaimInTheWay(const InterfaceTexts& texts, const QString& lockFile) {
    return texts(added::StaleClaimInTheWay).arg(NativePath(lockFile));
}
QString WrittenInsteadTo(const InterfaceTexts& texts, const QString& kept) {
    return texts(added::WrittenInsteadTo).arg(NativePath(kept));
}
QString CharactersReplaced(int codePage, const QString& path) {
    return QStringLiteral("characters not held by code page %1 replaced in %2").arg(codePage).arg(NativePath(path));
}
}  // namespace qdasmsg

namespace {

bool EnsureFolder(OutputContext& ctx, const QString& folder) {
    if (FolderReady(folder)) return true;
    ctx.prompts.message(qdasmsg::CannotCreateFolder(folder));
    return false;
}

// A look into the output folders, which are mostly on a file server, waited for at most as long
// as a copy there: a server that stopped answering holds the look, never the window and the
// host. A folder that does not answer in time is remembered for the run: the run is written into
// TempData as usual and its copies there fail at once, so that it is kept for the manual upload.
enum class Look { Yes, No, NoAnswer };

Look LookWithinCopyBound(OutputContext& ctx, const QString& folder, std::function<bool()> look) {
    if (ctx.unanswered.covers(folder)) return Look::NoAnswer;
    auto answer = std::make_shared<std::atomic<bool>>(false);
    const bool finished = RunBounded(CopyBound, [answer, look = std::move(look)](const WorkTicket&) {
        answer->store(look());
    });
    if (!finished) {
        ctx.unanswered.add(folder);
        return Look::NoAnswer;
    }
    return answer->load() ? Look::Yes : Look::No;
}

// Whether an output folder is there; one that does not answer is taken to be (its copies fail).
bool OutputFolderExists(OutputContext& ctx, const QString& folder) {
    return LookWithinCopyBound(ctx, folder, [folder] { return fctFolderExists(folder); }) != Look::No;
}

bool EnsureOutputFolder(OutputContext& ctx, const QString& folder) {
    if (LookWithinCopyBound(ctx, folder, [folder] { return FolderReady(folder); }) != Look::No) return true;
    ctx.prompts.message(qdasmsg::CannotCreateFolder(folder));
    return false;
}

// A new file in one write, given its name only when complete: a full disk leaves no truncated
// file under the name, and an entry already there (a link included) is never written through.
bool WriteWholeFile(const QString& path, QByteArrayView bytes) { return WriteNewFile(path, bytes); }

// The value file that belongs to a DFD file of this name.
QString ValueFileName(const QString& descriptionFile) {
    return descriptionFile.left(descriptionFile.size() - 3) + QStringLiteral("dfx");
}

// Room for a typical line set, so that the buffer rarely grows while it is filled.
qsizetype DescriptionBytes(int rows) { return 4096 + qsizetype(rows) * 400; }
qsizetype ValueBytes(int rows) { return qsizetype(rows) * 200; }

}  // namespace

QdasFileFault WriteQdasFiles(CharacteristicTable& table, const QdasWriteOptions& options,
                             const Clock& clock, const QString& path, bool dfd, QStringList* replacedIn) {
    auto written = [&](const QString& file, const QdasLines& lines) {
        if (!WriteWholeFile(file, lines.bytes())) return false;
        if (lines.replaced() && replacedIn) replacedIn->append(file);
        return true;
    };
    const int rows = RowCount(table, options);
    QdasLines description(options.codePage);
    description.reserve(DescriptionBytes(rows) + (dfd ? 0 : ValueBytes(rows)));
    if (!WriteQdasDescription(table, options, description)) return QdasFileFault::File;
    if (!dfd) {
        if (!WriteQdasValues(table, options, clock, description)) return QdasFileFault::Values;
        return written(path, description) ? QdasFileFault::None : QdasFileFault::File;
    }
    if (!written(path, description)) return QdasFileFault::File;
    QdasLines values(options.codePage);
    values.reserve(ValueBytes(rows));
    if (!WriteQdasValues(table, options, clock, values)) return QdasFileFault::Values;
    return written(ValueFileName(path), values) ? QdasFileFault::None : QdasFileFault::Values;
}

namespace {

// The output run's settings, read once at its start and passed on to its steps: the ones it
// cannot go without, and the code page of every file it writes and reads back.
struct RunSettings {
    qint16 fileName1 = 0, fileName2 = 0, fileName3 = 0, fileName4 = 0, fileName5 = 0;
    qint16 separator = 0;
    QString dir;
    bool fileCounter = false;
    bool selectFolder = false;
    bool partProgFolder = false;
    bool useFolders = false;
    int codePage = DefaultCodePage;  // transfer file(s), counter file, upload log, check log
};

struct RequiredSetting {
    QStringView name;
    std::variant<qint16 RunSettings::*, QString RunSettings::*, bool RunSettings::*> into;
};

// Any of these missing cancels the run; all are read first, in this order.
constexpr RequiredSetting RequiredSettings[] = {
    {setting::FileName1, &RunSettings::fileName1},
    {setting::FileName2, &RunSettings::fileName2},
    {setting::FileName3, &RunSettings::fileName3},
    {setting::FileName4, &RunSettings::fileName4},
    {setting::FileName5, &RunSettings::fileName5},
    {setting::SEPERATOR, &RunSettings::separator},
    {setting::DIR, &RunSettings::dir},
    {setting::FileCounter, &RunSettings::fileCounter},
    {setting::SelectFolder, &RunSettings::selectFolder},
    {setting::PartProgFolder, &RunSettings::partProgFolder},
    {setting::UseFolders, &RunSettings::useFolders},
};

std::optional<qint16> ReadAs(const Settings& settings, QStringView name, qint16) { return settings.readInt(name); }
std::optional<QString> ReadAs(const Settings& settings, QStringView name, const QString&) {
    return settings.readText(name);
}
std::optional<bool> ReadAs(const Settings& settings, QStringView name, bool) { return settings.readSwitch(name); }

std::optional<RunSettings> ReadRunSettings(OutputContext& ctx) {
    RunSettings run;
    bool complete = true;
    for (const RequiredSetting& required : RequiredSettings) {
        std::visit([&](auto member) {
            if (const auto value = ReadAs(ctx.settings, required.name, run.*member)) {
                run.*member = *value;
            } else {
                complete = false;
            }
        }, required.into);
    }
    if (!complete) {
        ctx.prompts.message(qdasmsg::SettingsMissing.toString(), MessageIcon::Critical);
        return std::nullopt;
    }
    run.codePage = TransferCodePage(ctx.settings);
    return run;
}

// The output root: DIR, or the folder chosen in the path panel, or the part program's folder;
// a folder on the command line above all. Nothing, after a message, when it cannot be used.
std::optional<QString> TargetFolder(OutputContext& ctx, const RunSettings& run) {
    QString base = run.dir;
    if (run.selectFolder) {
        base = ctx.view.pathLabel();
        if (base.isEmpty()) {
            ctx.prompts.message(qdasmsg::NoPathSelected.toString());
            return std::nullopt;
        }
        if (!OutputFolderExists(ctx, base)) {
            ctx.prompts.message(qdasmsg::SelectedFolderMissing.toString());
            return std::nullopt;
        }
    } else if (run.partProgFolder) {
        // A refused read counts as empty.
        base = host::ReadOr([&] {
            const auto program = ctx.host.ActivePartProgram();
            return program ? program->ProgramFolder() : QString();
        }, QString());
    }
    if (ctx.commandArgs.NumArgs() == 2) {
        const QString folder = Trim(ctx.commandArgs.at(2));
        if (!folder.isEmpty()) {
            if (!OutputFolderExists(ctx, folder)) {
                ctx.prompts.message(qdasmsg::CommandLineFolderMissing.toString());
                return std::nullopt;
            }
            base = folder;
        }
    }
    return InternalPath(base);
}

// No listed characteristic out of tolerance.
bool PartIsOK(const CharacteristicTable& table, int rows) {
    const int listed = std::min(rows, int(table.CharCount));
    bool partOK = true;
    for (int i = 1; i <= listed; ++i)
        if (Val(table.characteristic(i).OutOfTol) != 0) partOK = false;
    return partOK;
}

// The result subfolders that the distribution of this part copies into.
bool MakeResultFolders(OutputContext& ctx, const QString& root, bool partOK, bool reworked) {
    if (!EnsureOutputFolder(ctx, JoinPath(root, partOK ? resultfolder::PartOK : resultfolder::PartOOT)))
        return false;
    return reworked || EnsureOutputFolder(ctx, JoinPath(root, resultfolder::FirstParts));
}

// Clears the way in TempData for the run's file(s): what a killed run left goes; a file that
// waits for its manual upload is moved aside, never overwritten, and the run says where it went
// (also in notes, for the upload log). False after a message when one cannot be moved.
bool ClearTheWay(OutputContext& ctx, const QString& work, const QString& fileName, bool dfd, QStringList& notes) {
    RemoveStaleTemporaries(work);
    QStringList names{fileName};
    if (dfd) names.append(ValueFileName(fileName));
    const KeptFiles kept = MoveKeptFilesAside(work, names);
    for (const MovedFile& moved : kept.moved) {
        notes.append(qdasmsg::KeptFileMoved(moved.from, moved.to));
        ctx.prompts.message(notes.last(), MessageIcon::Information);
    }
    if (kept.notMoved.isEmpty()) return true;
    ctx.prompts.message(qdasmsg::KeptFileNotMoved(ctx.texts, kept.notMoved), MessageIcon::Exclamation);
    return false;
}

// "Use Q-DAS Position Calculation" enables the position-group keys when it holds the tick, 1, or a
// Boolean true, as text or as its number -1; any other number (2) leaves them out, and so does a
// value that cannot be read.
bool PositionGroupsOn(const Settings& settings) {
    const auto text = settings.readText(setting::UseQPos);
    if (!text) return false;
    if (const auto number = CInt(*text)) return *number == 1 || *number == -1;
    return CBool(*text).value_or(false);
}

// Writes the file(s) with the output settings; false after a message. A file that is not
// complete is never distributed; it stays in TempData to be looked at.
bool WriteTheFiles(OutputContext& ctx, int rows, const QString& path, bool dfd, int codePage, QStringList& notes) {
    QdasWriteOptions options;
    options.rowCount = rows;
    options.AxisLetter = ctx.settings.switchOr(setting::AxisLetter, false);
    options.UseQPos = PositionGroupsOn(ctx.settings);
    options.codePage = codePage;

    QStringList replacedIn;
    const QdasFileFault fault = WriteQdasFiles(ctx.table, options, ctx.clock, path, dfd, &replacedIn);
    for (const QString& file : replacedIn) notes.append(qdasmsg::CharactersReplaced(options.codePage, file));
    switch (fault) {
    case QdasFileFault::None:
        return true;
    case QdasFileFault::File:
        ctx.prompts.message(qdasmsg::CannotWriteFile(ctx.texts, path));
        return false;
    case QdasFileFault::Values:
        ctx.prompts.message(qdasmsg::ValueSectionFailed.toString());
        return false;
    }
    return false;
}

// Another converter held the run's TempData name for the whole wait (its copy is stuck, or it
// hangs): the run is not given up but written into a Kept folder of its own, for its manual
// upload, and not distributed. False after the message.
bool KeepAside(OutputContext& ctx, int rows, const QString& work, bool dfd, int codePage,
               const QString& stuckClaim) {
    const QString path = JoinPath(work, ctx.table.OutputFileName);
    const QString kept = NewKeptFolder(work);
    if (kept.isEmpty()) {
        ctx.prompts.message(qdasmsg::CannotWriteFile(ctx.texts, path));
        return false;
    }
    QStringList notes;
    const QString keptPath = JoinPath(kept, ctx.table.OutputFileName);
    if (WriteTheFiles(ctx, rows, keptPath, dfd, codePage, notes))
        ctx.prompts.message(stuckClaim.isEmpty() ? qdasmsg::WrittenToKeptInstead(ctx.texts, path, keptPath)
                                                 : qdasmsg::StaleClaimInTheWay(ctx.texts, stuckClaim) + u'\n' +
                                                       qdasmsg::WrittenInsteadTo(ctx.texts, keptPath),
                            MessageIcon::Exclamation);
    return false;
}

}  // namespace

bool CreateQdasFile(OutputContext& ctx) {
    CharacteristicTable& table = ctx.table;
    ctx.unanswered.clear();  // a server that did not answer last time may answer now

    const int rows = ctx.view.listRowCount();
    if (rows <= 0) {
        ctx.prompts.message(qdasmsg::NoCharacteristics.toString());
        return false;
    }
    ctx.view.selectAllRows();

    const std::optional<RunSettings> run = ReadRunSettings(ctx);
    if (!run) return false;
    const QString counterText = run->fileCounter ? TakeFileCounter(ctx, run->codePage) : QString();

    const std::optional<QString> root = TargetFolder(ctx, *run);
    if (!root) return false;
    bool partOK = false;
    if (run->useFolders) {
        partOK = PartIsOK(table, rows);
        // Without an output folder the result folders would land at the top of the drive; the
        // distribution says that no folder is set and keeps the run.
        if (!Trim(*root).isEmpty() && !MakeResultFolders(ctx, *root, partOK, table.blnReworkedPart)) return false;
    }

    const bool dfd = ctx.settings.switchOr(setting::DFD, false);
    const QString work = TempDataFolder();
    if (!EnsureFolder(ctx, work)) return false;
    table.OutputFileName = fctGenerateFileName(ctx, run->fileName1, run->fileName2, run->fileName3, run->fileName4,
                                               run->fileName5, run->separator, counterText,
                                               dfd ? QStringLiteral("dfd") : QStringLiteral("dfq"));
    QStringList notes;
    // The TempData name is this run's from before it is cleared until its distribution ended:
    // no other converter moves the file aside, writes it or deletes it meanwhile.
    NameClaim claim(work, table.OutputFileName);
    switch (claim.claim(ctx.claimWait)) {
    case NameClaim::Result::Busy: return KeepAside(ctx, rows, work, dfd, run->codePage, {});
    case NameClaim::Result::Stuck: return KeepAside(ctx, rows, work, dfd, run->codePage, claim.blocker());
    case NameClaim::Result::Claimed:
    case NameClaim::Result::Unusable: break;
    }
    if (!ClearTheWay(ctx, work, table.OutputFileName, dfd, notes)) return false;

    if (!WriteTheFiles(ctx, rows, JoinPath(work, table.OutputFileName), dfd, run->codePage, notes)) return false;

    // Checked as written, before the delivery removes it from TempData; the findings only report
    // (after the delivery, whose status texts would hide them), the file stays as it is.
    const std::vector<QdasFinding> findings =
        CheckWrittenFiles(JoinPath(work, table.OutputFileName), dfd, run->codePage);
    const bool delivered = fctUploadFiles(ctx, UploadSettings{run->useFolders, run->codePage}, *root, partOK,
                                          table.blnReworkedPart, dfd,
                                          table.OutputFileName.left(table.OutputFileName.size() - 4), notes, &claim);
    ReportWrittenFileCheck(ctx, table.OutputFileName, findings, run->codePage);
    return delivered;
}

}  // namespace mdlQdasOutput
}  // namespace vantrel
