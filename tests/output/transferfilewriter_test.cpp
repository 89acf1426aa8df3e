// The transfer file writer: golden DFQ and DFD/DFX files through the whole output run, the
// K2001/K2002 naming rules, the refusals and a failed write.
#include "output/transferfilewriter.h"

#include "capture/characteristictable.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "outputrig.h"
#include "output/nameclaim.h"
#include "output/noreplace.h"
#include "output/outputcontext.h"
#include "recordingstore.h"
#include "runtime/clock.h"
#include "runtime/codepage.h"
#include "runtime/commandargs.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// One second later at every reading: shows that each characteristic reads the clock anew.
class TickingClock : public Clock {
public:
    QDateTime now() const override { return start.addSecs(ticks++); }
    QDateTime start{QDate(2024, 3, 5), QTime(14, 5, 9)};
    mutable int ticks = 0;
};

int AddComment(CharacteristicTable& t, const QString& line1) {
    const int k = *t.appendCommentBlock();
    t.commentBlock(k).lines[1] = line1;
    return k;
}

// A measured characteristic with plausible numbers; tests change what they need.
Characteristic& AddCharacteristic(CharacteristicTable& t, const QString& name) {
    Characteristic& c = t.characteristic(*t.appendCharacteristic());
    c.Name = name;
    c.Unit = u"MM"_s;
    c.Measured = u"12.01340"_s;
    c.Nominal = u"12.00000"_s;
    c.UpperTol = u"0.02000"_s;
    c.LowerTol = u"-0.01000"_s;
    c.UpperLimit = u"12.02"_s;
    c.LowerLimit = u"11.99"_s;
    c.Deviation = u"0.01340"_s;
    c.OutOfTol = u"0.00000"_s;
    c.Attribute = u"0"_s;
    c.Decimals = u"4"_s;
    c.AxisCount = 1;
    return c;
}

void SetHeader(CharacteristicTable& t, QStringView key, const QString& value) {
    t.header()[*KFieldSlotOf(key)] = value;
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Transfer files in a folder (a test may have put other files there on purpose).
QStringList TransferFilesIn(const QString& folder) {
    return QDir(folder).entryList({u"*.dfq"_s, u"*.dfd"_s, u"*.dfx"_s}, QDir::Files | QDir::Hidden, QDir::Name);
}

// The output rig with its settings in memory (a value can be missing, which a file store cannot
// show as easily), over a program folder of its own.
class OutputWriterTest : public ::testing::Test, public test::BasicOutputRig<test::RecordingStore> {
public:
    test::TempProgramFolder folder;
    QString out = folder.file(u"out"_s);
    QString tempData = folder.file(u"TempData"_s);

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(out));
        view.partName = u"COVER-7731"_s;
        view.serialNumber = u"SN0042"_s;
        view.revisionNumber = u"C"_s;
        host.openJson(QStringLiteral(R"({"ProgramName": "COVER_OP20", "PartName": "COVER-7731",
            "RevisionNumber": "C", "SerialNumber": "SN0042", "ProgramFolder": "%1", "Commands": []})")
                          .arg(folder.file(u"program"_s))
                          .toUtf8());
        // Name = part name label + extension; the output goes to `out`.
        for (QStringView name : {setting::FileName1, setting::FileName2, setting::FileName3,
                                 setting::FileName4, setting::FileName5, setting::SEPERATOR})
            settings.writeInt(name, 0);
        settings.writeText(setting::DIR, out);
        settings.writeInt(setting::FileCounter, 0);
        settings.writeBool(setting::SelectFolder, false);
        settings.writeBool(setting::PartProgFolder, false);
        settings.writeInt(setting::UseFolders, 0);
        settings.writeBool(setting::DFD, false);
        settings.writeBool(setting::FileNameRule0, true);
        settings.writeInt(setting::MONITOR, 0);
    }

    bool run() {
        view.rows = table.CharCount;
        return CreateQdasFile(ctx);
    }

    static QByteArray Golden(const QString& name) {
        QFile f(test::SourcePath(u"tests/output/golden/"_s + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << S(f.fileName());
        return f.readAll();
    }
    // Compares a written file with its golden file; a difference leaves the file beside the test.
    static void ExpectGolden(const QString& path, const QString& golden) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << S(path);
        const QByteArray actual = f.readAll();
        if (actual != Golden(golden)) {
            QFile dump(golden + u".actual"_s);
            if (dump.open(QIODevice::WriteOnly)) dump.write(actual);
            ADD_FAILURE() << S(path) << " differs from " << S(golden) << " (see "
                          << S(QFileInfo(dump).absoluteFilePath()) << ")";
        }
    }
};

// ---- Golden files ----

// Comment names, skip numbering, counter numbers, position groups, every header rule, the value
// keys with their overrides, code page and line-break rule; result subfolders for a part out of
// tolerance.
TEST_F(OutputWriterTest, DfqGolden) {
    table.NameFromComment = true;
    table.NumberByCounter = true;
    settings.writeInt(setting::UseQPos, 1);
    settings.writeInt(setting::UseFolders, 1);

    SetHeader(table, u"K1001", u"COVER-7731"_s);
    SetHeader(table, u"K1004", u"C"_s);               // K1002 stays empty: written all the same
    SetHeader(table, u"K1007", u"   "_s);             // blanks only: not written
    SetHeader(table, u"K1081", u"Line 4"_s);          // slot order K1081, K1082; file order reversed
    SetHeader(table, u"K1082", u"Cell B"_s);
    SetHeader(table, u"K1086", u"Op\r\n20"_s);        // a line break never breaks the line
    SetHeader(table, u"K1101", u"Messraum Süd "_s);   // Windows-1252, trailing blank kept
    SetHeader(table, u"K1104", u"Sub 2"_s);
    SetHeader(table, u"K1103", u"Order 7"_s);
    SetHeader(table, u"K1900", u"Ω probe"_s);         // not in the code page
    SetHeader(table, u"K2320", u"CUST-1"_s);
    SetHeader(table, u"K2401", u"  "_s);
    SetHeader(table, u"K2404", u"0.001"_s);
    SetHeader(table, u"K8500", u"5"_s);
    SetHeader(table, u"K0006", u"LOT-17"_s);
    SetHeader(table, u"K0008", u"42"_s);
    SetHeader(table, u"K0009", u"H9"_s);
    SetHeader(table, u"K0011", u"[]"_s);              // empty parameter list: not written
    SetHeader(table, u"K0053", u"ORD-5"_s);

    AddCharacteristic(table, u"PLN1.F"_s).CommentIndex = AddComment(table, u"<<#not for statistics"_s);

    Characteristic& bore = AddCharacteristic(table, u"DIAM1.D"_s);
    bore.CommentIndex = AddComment(table, u"<< Bore A"_s);
    bore.Feature1 = u"CIR1"_s;
    bore.AxisCount = 2;
    bore.PositionGroup = 1;
    bore.PositionLink = 2;
    bore.NaturalLower = -1;
    table.charKFields(2)[QdasSlot(u"K2060")] = u"1"_s;
    table.charKFields(2)[QdasSlot(u"K2404")] = u"0.005"_s;
    table.charKFields(2)[QdasSlot(u"K0005")] = u"7"_s;

    Characteristic& loose = AddCharacteristic(table, u"CIR2.X"_s);  // no comment: never skipped
    loose.Unit = u"INCH"_s;
    loose.OutOfTol = u"0.00310"_s;
    loose.Attribute = u"255"_s;
    table.charKFields(3)[QdasSlot(u"K2006")] = u"7"_s;
    table.charKFields(3)[QdasSlot(u"K0009")] = u"C9"_s;

    AddCharacteristic(table, u"PT1.Z"_s).CommentIndex = AddComment(table, u"<<#"_s);

    const QString longName = u"Bore "_s + QString(95, u'x');
    Characteristic& last = AddCharacteristic(table, u"DIAM2.D"_s);
    last.CommentIndex = AddComment(table, u"<<"_s + longName);
    last.Number = u"10"_s;  // K2001 comes from the number, less the two skipped

    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(view.allSelected);
    EXPECT_EQ(table.OutputFileName, u"COVER-7731.dfq");
    ExpectGolden(out + u"/PartOOT/COVER-7731.dfq"_s, u"writer.dfq"_s);
    ExpectGolden(out + u"/FirstParts/COVER-7731.dfq"_s, u"writer.dfq"_s);
    EXPECT_FALSE(QFileInfo::exists(out + u"/PartOK"_s));
    EXPECT_TRUE(FilesIn(tempData).isEmpty());
    // Cleaned comments are kept for later readers; the skipped ones stay as they were.
    EXPECT_EQ(table.commentBlock(1).lines[1], u"<<#not for statistics");
    EXPECT_EQ(table.commentBlock(2).lines[1], u"Bore A");
    EXPECT_EQ(table.commentBlock(4).lines[1], longName.left(80));
}

// Axis-letter names with feature references, K2900 from the comment, header fallbacks of K2005
// and K2006, position groups suppressed by UseQPos other than 1, a clock read per characteristic.
TEST_F(OutputWriterTest, DfdDfxGolden) {
    TickingClock ticking;
    OutputContext tickingCtx{table, settings, prompts, view, args, host, ticking, texts};
    settings.writeBool(setting::DFD, true);
    settings.writeInt(setting::AxisLetter, 1);
    settings.writeInt(setting::UseQPos, 2);

    SetHeader(table, u"K2005", u"H5"_s);
    SetHeader(table, u"K2006", u"H6"_s);
    SetHeader(table, u"K2401", u"Gauge 3"_s);
    SetHeader(table, u"K0005", u"3"_s);
    SetHeader(table, u"K0007", u"Shift 2"_s);
    SetHeader(table, u"K0010", u"M1"_s);
    SetHeader(table, u"K0011", u"[1;4]"_s);
    SetHeader(table, u"K0012", u"77"_s);

    const int bore = AddComment(table, u"Bore main"_s);
    Characteristic& x = AddCharacteristic(table, u"LOC1.X"_s);
    x.Feature1 = u"CIR1"_s;
    x.CommentIndex = bore;
    x.AxisCount = 2;
    x.PositionGroup = 3;
    x.PositionLink = 1;
    Characteristic& y = AddCharacteristic(table, u"LOC1.Y"_s);
    y.Feature1 = u"CIR1"_s;
    y.Feature2 = u"PLN1"_s;
    y.Feature3 = u"LIN1"_s;
    y.CommentIndex = bore;
    y.AxisCount = 2;
    y.PositionGroup = 3;
    table.charKFields(2)[QdasSlot(u"K2005")] = u"F5"_s;
    table.charKFields(2)[QdasSlot(u"K0005")] = u"8"_s;
    AddCharacteristic(table, u"DIAM1"_s).Feature2 = u"CIR2"_s;  // no "." and a reference gap

    view.rows = table.CharCount;
    ASSERT_TRUE(CreateQdasFile(tickingCtx)) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(table.OutputFileName, u"COVER-7731.dfd");
    ExpectGolden(out + u"/COVER-7731.dfd"_s, u"writer.dfd"_s);
    ExpectGolden(out + u"/COVER-7731.dfx"_s, u"writer.dfx"_s);
    EXPECT_TRUE(FilesIn(tempData).isEmpty());
}

// "Use Q-DAS Position Calculation" is a check box another writer may have stored as a Boolean or
// as the Boolean's number: every form that means ticked writes the position-group keys, another
// number does not.
TEST_F(OutputWriterTest, PositionGroupKeysFollowUseQPosInEveryStoredForm) {
    Characteristic& x = AddCharacteristic(table, u"LOC1.X"_s);
    x.AxisCount = 2;
    x.PositionGroup = 1;
    const struct {
        const char* stored;
        bool on;
    } forms[] = {{"1", true}, {"-1", true}, {"True", true}, {"tRUE", true}, {"0", false}, {"2", false}, {"False", false}, {"FALSE", false}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.stored);
        settings.writeText(setting::UseQPos, QString::fromLatin1(f.stored));
        ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
        EXPECT_EQ(folder.readFile(u"out/COVER-7731.dfq"_s).contains("\nK2008/1 2\r"), f.on);
        QFile::remove(out + u"/COVER-7731.dfq"_s);
    }
}

// ---- The check of the written file ----

// A value that does not fit the format is delivered as written and reported: in QdasCheck.txt,
// in the status bar after the delivery's own texts, and on the window's echo.
TEST_F(OutputWriterTest, TheCheckAfterTheRunReportsAValueThatDoesNotFitAndDeliversTheFileAsWritten) {
    SetHeader(table, u"K1001", u"COVER-7731"_s);
    SetHeader(table, u"K0010", u"M1"_s);
    AddCharacteristic(table, u"DIAM1.D"_s);
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));

    QFile written(out + u"/COVER-7731.dfq"_s);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    const qsizetype at = lines.indexOf("K0010/1 M1\r");
    ASSERT_GE(at, 0) << "the value is delivered as written";
    const QString finding = u"COVER-7731.dfq:%1: K0010/1: not an integer: \"M1\""_s.arg(at + 1);

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(view.checkEcho, QStringList{finding});
    ASSERT_GE(view.status.size(), 2);
    EXPECT_EQ(view.status[view.status.size() - 2], u"Upload finished"_s);
    EXPECT_EQ(view.status.last(), u"1 value does not fit the Q-DAS format \u2013 see QdasCheck.txt"_s);
    EXPECT_EQ(folder.readFile(u"QdasCheck.txt"_s),
              "Check of COVER-7731.dfq, 05.03.2024 14:05:09: 1 finding\r\n" + finding.toLatin1() + "\r\n");
}

TEST_F(OutputWriterTest, ACleanFileLeavesNoCheckLogAndNoStatusLineOfItsOwn) {
    SetHeader(table, u"K0010", u"3"_s);
    AddCharacteristic(table, u"DIAM1.D"_s);
    ASSERT_TRUE(run());
    EXPECT_TRUE(view.checkEcho.isEmpty());
    EXPECT_EQ(view.status.last(), u"Upload finished"_s);
    EXPECT_FALSE(QFileInfo::exists(folder.file(u"QdasCheck.txt"_s)));
}

// ---- Names ----

struct NameCase {
    const char* label;
    bool axisLetter;
    const char16_t* name;
    const char16_t* f1;
    const char16_t* f2;
    const char16_t* f3;
    const char* k2001;
    const char* k2002;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class OutputWriterNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputWriterNames, K2001AndK2002) {
    const NameCase& p = GetParam();
    CharacteristicTable table;
    Characteristic& c = AddCharacteristic(table, QString::fromUtf16(p.name));
    c.Feature1 = QString::fromUtf16(p.f1);
    c.Feature2 = QString::fromUtf16(p.f2);
    c.Feature3 = QString::fromUtf16(p.f3);
    QdasLines lines;
    ASSERT_TRUE(WriteQdasDescription(table, {.rowCount = 1, .AxisLetter = p.axisLetter}, lines));
    const QByteArray bytes = lines.bytes().toByteArray();
    EXPECT_TRUE(bytes.contains("\r\nK2001/1 " + QByteArray(p.k2001) + "\r\nK2002/1 " +
                               QByteArray(p.k2002) + "\r\n"))
        << bytes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Output, OutputWriterNames,
    ::testing::Values(
        NameCase{"AllThreeReferences", false, u"PT1.X", u"A", u"B", u"C", "PT1.X", "PT1.X.A.B.C"},
        NameCase{"FirstTwo", false, u"PT1.X", u"A", u"B", u"", "PT1.X", "PT1.X.A.B"},
        NameCase{"FirstOnly", false, u"PT1.X", u"A", u"", u"", "PT1.X", "PT1.X.A"},
        NameCase{"GapAfterFirst", false, u"PT1.X", u"A", u"", u"C", "PT1.X", "PT1.X"},
        NameCase{"NoFirst", false, u"PT1.X", u"", u"B", u"C", "PT1.X", "PT1.X"},
        NameCase{"AxisLetterFirstPointOnly", true, u"A.B.C", u"F", u"", u"", "A", "B.C.F"},
        NameCase{"AxisLetterLeadingPoint", true, u".X", u"", u"", u"", "", "X"},
        NameCase{"AxisLetterNoPoint", true, u"DIAM1", u"CIR1", u"", u"", "DIAM1", "DIAM1.CIR1"}),
    [](const auto& info) { return std::string(info.param.label); });

// Control characters from the host (NUL, tab, VT, FF, ESC, DEL, the C1 controls) become blanks,
// as CR and LF do, whether the value is plain ASCII or goes through the code page: a NUL in K1002
// would break a reader.
TEST(OutputWriterLines, ControlCharactersInValuesBecomeBlanks) {
    const struct {
        QString value;
        QByteArray written;
    } cases[] = {
        {u"Op\r\n20"_s, "Op  20"},
        {u"a\0b"_s, "a b"},
        {u"\t\v\f\x1b[2J\x7f|\x1f"_s, "    [2J | "},
        {u"S\u00fcd\u0085\u009b\u0081\0\u20ac"_s, "S\xFC" "d    \x80"},
        {u"\u0080\u009f\u00a0"_s, "  \xA0"},
    };
    for (const auto& c : cases) {
        QdasLines lines;
        lines.line("K1002"_L1, c.value);
        lines.setNumber(1);
        lines.numbered("K2002"_L1, c.value);
        lines.beginLine("K1001"_L1);
        lines.append(c.value);
        lines.append(c.value);
        lines.endLine();
        EXPECT_EQ(lines.bytes().toByteArray(), "K1002 " + c.written + "\r\nK2002/1 " + c.written + "\r\nK1001 " +
                                                   c.written + c.written + "\r\n")
            << c.written.toHex(' ').toStdString();
    }
}

// Every characteristic marked "<<#": the count is 0 and only the header is written.
TEST(OutputWriterSections, AllSkippedLeavesTheHeaderOnly) {
    CharacteristicTable table;
    table.NameFromComment = true;
    for (int i = 0; i < 2; ++i) AddCharacteristic(table, u"A.X"_s).CommentIndex = AddComment(table, u"<<# off"_s);
    QdasLines lines;
    ASSERT_TRUE(WriteQdasDescription(table, {.rowCount = 2}, lines));
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9))};
    ASSERT_TRUE(WriteQdasValues(table, {.rowCount = 2}, clock, lines));
    EXPECT_EQ(lines.bytes().toByteArray(),
              "K0100 0\r\nK1001 \r\nK1002 \r\nK1004 \r\nK2004/0 0\r\nK2060/0 0\r\nK2061/0 0\r\n");
}

}  // namespace

// ---- Refusals: a message, false, and no file anywhere ----

static void OneCharacteristic(OutputWriterTest& t) { AddCharacteristic(t.table, u"DIAM1.D"_s); }

struct RefusalCase {
    const char* label;
    std::function<void(OutputWriterTest&)> arrange;
    std::function<QString(OutputWriterTest&)> message;
    MessageIcon icon = MessageIcon::None;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class OutputWriterRefusals : public OutputWriterTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OutputWriterRefusals, ShowsItsMessageAndWritesNothing) {
    const RefusalCase& p = GetParam();
    p.arrange(*this);
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.messages.size(), 1u) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(prompts.messages[0].text, p.message(*this));
    EXPECT_EQ(prompts.messages[0].icon, p.icon);
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(TransferFilesIn(tempData).isEmpty());
    for (const QString& sub : {u""_s, u"/PartOK"_s, u"/PartOOT"_s, u"/FirstParts"_s})
        EXPECT_TRUE(TransferFilesIn(out + sub).isEmpty()) << S(sub);
}

INSTANTIATE_TEST_SUITE_P(
    Output, OutputWriterRefusals,
    ::testing::Values(
        RefusalCase{"EmptyList", [](OutputWriterTest&) {},
                    [](OutputWriterTest&) { return qdasmsg::NoCharacteristics.toString(); }},
        RefusalCase{"MissingSetting",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.store.values.remove(Settings::FullName(setting::SEPERATOR));
                    },
                    [](OutputWriterTest&) { return qdasmsg::SettingsMissing.toString(); },
                    MessageIcon::Critical},
        RefusalCase{"SelectFolderWithoutPath",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.settings.writeBool(setting::SelectFolder, true);
                    },
                    [](OutputWriterTest&) { return qdasmsg::NoPathSelected.toString(); }},
        RefusalCase{"SelectedFolderMissing",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.settings.writeBool(setting::SelectFolder, true);
                        t.view.path = t.folder.file(u"nowhere"_s);
                    },
                    [](OutputWriterTest&) { return qdasmsg::SelectedFolderMissing.toString(); }},
        RefusalCase{"CommandLineFolderMissing",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.args = CommandArgs(QStringList{u"I"_s, t.folder.file(u"nowhere"_s)});
                    },
                    [](OutputWriterTest&) { return qdasmsg::CommandLineFolderMissing.toString(); }},
        RefusalCase{"ResultFolderUnderAFile",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.folder.writeFile(u"blocker"_s, "x");
                        t.settings.writeText(setting::DIR, t.folder.file(u"blocker"_s));
                        t.settings.writeInt(setting::UseFolders, 1);
                    },
                    [](OutputWriterTest& t) {
                        return qdasmsg::CannotCreateFolder(t.folder.file(u"blocker/PartOK"_s));
                    }},
        RefusalCase{"FirstPartsTakenByAFile",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.folder.writeFile(u"out/FirstParts"_s, "x");
                        t.settings.writeInt(setting::UseFolders, 1);
                    },
                    [](OutputWriterTest& t) { return qdasmsg::CannotCreateFolder(t.out + u"/FirstParts"_s); }},
        RefusalCase{"TempDataTakenByAFile",
                    [](OutputWriterTest& t) {
                        OneCharacteristic(t);
                        t.folder.writeFile(u"TempData"_s, "x");
                    },
                    [](OutputWriterTest& t) { return qdasmsg::CannotCreateFolder(t.tempData); }}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Where the file goes ----

struct TargetCase {
    const char* label;
    std::function<QString(OutputWriterTest&)> arrange;  // returns the folder the file must land in
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.label; }

class OutputWriterTargets : public OutputWriterTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(OutputWriterTargets, FileLandsInTheResolvedFolder) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    const QString expected = GetParam().arrange(*this);
    ASSERT_TRUE(QDir().mkpath(expected));
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(FilesIn(expected), QStringList{u"COVER-7731.dfq"_s});
    if (expected != out) {
        EXPECT_TRUE(FilesIn(out).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Output, OutputWriterTargets,
    ::testing::Values(
        TargetCase{"SelectedFolder",
                   [](OutputWriterTest& t) {
                       t.settings.writeBool(setting::SelectFolder, true);
                       t.view.path = t.folder.file(u"chosen"_s);
                       QDir().mkpath(t.view.path);
                       return t.view.path;
                   }},
        TargetCase{"PartProgramFolder",
                   [](OutputWriterTest& t) {
                       t.settings.writeBool(setting::PartProgFolder, true);
                       return t.folder.file(u"program"_s);
                   }},
        TargetCase{"CommandLineOverridesSelectedFolder",
                   [](OutputWriterTest& t) {
                       t.settings.writeBool(setting::SelectFolder, true);
                       t.view.path = t.folder.path();
                       const QString given = t.folder.file(u"given"_s);
                       QDir().mkpath(given);
                       t.args = CommandArgs(QStringList{u"I"_s, u"  "_s + given + u" "_s});
                       return given;
                   }},
        TargetCase{"BlankCommandLineFolderIgnored",
                   [](OutputWriterTest& t) {
                       t.args = CommandArgs(QStringList{u"I"_s, u"  "_s});
                       return t.out;
                   }}),
    [](const auto& info) { return std::string(info.param.label); });

// A part within tolerance that is marked reworked: PartOK only, FirstParts is not even created.
TEST_F(OutputWriterTest, ReworkedPartWithinToleranceGoesToPartOkOnly) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    table.blnReworkedPart = true;
    settings.writeInt(setting::UseFolders, 1);
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(FilesIn(out + u"/PartOK"_s), QStringList{u"COVER-7731.dfq"_s});
    EXPECT_FALSE(QFileInfo::exists(out + u"/PartOOT"_s));
    EXPECT_FALSE(QFileInfo::exists(out + u"/FirstParts"_s));
}

// The transfer file is written in the code page of the setting "CodePage"; a character it cannot
// hold becomes "?" and the upload log says so once per file.
TEST_F(OutputWriterTest, TheCodePageSettingWritesCzechTextsOrMarksWhatItCannotHold) {
    const QString czech = u"Šroub M8 – délka ů"_s;
    const struct {
        const char* codePage;
        QByteArray line;
        bool logged;
    } cases[] = {
        {"1250", "K1101 \x8Aroub M8 \x96 d\xE9lka \xF9\r\n", false},
        {"1252", "K1101 \x8Aroub M8 \x96 d\xE9lka ?\r\n", true},
    };
    for (const auto& c : cases) {
        QFile::remove(out + u"/COVER-7731.dfq"_s);
        settings.writeText(setting::CodePage, QString::fromLatin1(c.codePage));
        AddCharacteristic(table, u"DIAM1.D"_s);
        SetHeader(table, u"K1101", czech);
        ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
        const QByteArray file = folder.readFile(u"out/COVER-7731.dfq"_s);
        EXPECT_TRUE(file.contains(c.line)) << c.codePage;
        if (!c.logged) {
            const qsizetype at = file.indexOf("K1101 ") + 6;
            EXPECT_EQ(DecodeFromCodePage(file.mid(at, file.indexOf("\r\n", at) - at), 1250), czech);
        }
        const QByteArray log = folder.readFile(u"UploadDebug.txt"_s);
        const QByteArray note = "\"characters not held by code page " + QByteArray(c.codePage) + " replaced in " +
                                NativePath(tempData + u"/COVER-7731.dfq"_s).toUtf8() + "\"\r\n";
        EXPECT_EQ(log.count(note), c.logged ? 1 : 0) << log.toStdString();
        table.resetRun();
    }
}

// The counter of the part program's identity ends the name; PartData is created for it.
TEST_F(OutputWriterTest, FileCounterEndsTheName) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeInt(setting::FileCounter, 1);
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(table.OutputFileName, u"COVER-7731___0001.dfq");
    EXPECT_TRUE(QFileInfo::exists(out + u"/COVER-7731___0001.dfq"_s));
    EXPECT_EQ(folder.readFile(u"PartData/FileCounter__COVER-7731__C__SN0042.dat"_s), "0001\r\n");
}

// ---- A transfer file that cannot be written is not distributed ----

#ifdef Q_OS_UNIX
// The disk runs full while the file is written (here the file size limit stands in for it): the
// run fails, nothing is distributed, and TempData holds no truncated file under the final name,
// where a manual upload would take it for a good one.
TEST_F(OutputWriterTest, FullDiskFailsTheRunAndDistributesNothing) {
    for (int i = 0; i < 200; ++i) AddCharacteristic(table, u"DIAM%1.D"_s.arg(i));
    ASSERT_TRUE(QDir().mkpath(tempData));
    const QString target = tempData + u"/COVER-7731.dfq"_s;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = run();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(prompts.texts(), QStringList{u"The Q-DAS file "_s + NativePath(target) + u" could not be written."_s});
    EXPECT_TRUE(FilesIn(out).isEmpty());
    EXPECT_TRUE(FilesIn(tempData).isEmpty());  // neither the truncated file nor its temporary
    EXPECT_FALSE(QFileInfo::exists(folder.file(u"UploadDebug.txt"_s)));  // distribution never ran
}
#endif

TEST_F(OutputWriterTest, ValueFileThatCannotBeCreatedFailsTheRun) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeBool(setting::DFD, true);
    ASSERT_TRUE(QDir().mkpath(tempData + u"/COVER-7731.dfx"_s));  // a folder where the file belongs
    EXPECT_FALSE(run());
    EXPECT_EQ(prompts.texts(), QStringList{u"Error during generation of the DFX file."_s});
    EXPECT_TRUE(FilesIn(out).isEmpty());
    EXPECT_EQ(FilesIn(tempData), QStringList{u"COVER-7731.dfd"_s});  // kept for inspection
    EXPECT_FALSE(QFileInfo::exists(folder.file(u"UploadDebug.txt"_s)));
}

// ---- Nothing lost: kept runs, counters, long names, links, stale temporaries ----

// A run whose copy was refused stays in TempData for its manual upload; the next run of the same
// name moves it aside, says where in its message and its log, and keeps its own refused file.
TEST_F(OutputWriterTest, AFileKeptForManualUploadIsMovedAsideNotOverwritten) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    for (const char* serial : {"run 1", "run 2", "run 3"}) {
        SetHeader(table, u"K1001", QString::fromLatin1(serial));
        run();
    }
    auto holds = [](const QString& path, const char* serial) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("K1001 " + QByteArray(serial) + "\r\n");
    };
    EXPECT_TRUE(holds(out + u"/COVER-7731.dfq"_s, "run 1"));
    const QString kept = tempData + u"/Kept/1/COVER-7731.dfq"_s;
    EXPECT_TRUE(holds(kept, "run 2"));
    EXPECT_TRUE(holds(tempData + u"/COVER-7731.dfq"_s, "run 3"));
    const QString moved = u"The file "_s + NativePath(tempData + u"/COVER-7731.dfq"_s) +
                          u", kept from an earlier run for manual upload, was moved to "_s + NativePath(kept) + u"."_s;
    ASSERT_EQ(prompts.messages.size(), 3u);  // two refused copies, one move
    EXPECT_EQ(prompts.messages[1].text, moved);
    EXPECT_EQ(prompts.messages[1].icon, MessageIcon::Information);
    EXPECT_TRUE(folder.readFile(u"UploadDebug.txt"_s).startsWith("\"Upload Debug File\"\r\n\"" + moved.toLatin1() + "\"\r\n"));
}

// The counter file is named by the same (cut) identity as the file: a part name longer than a
// file name can hold still counts on, and a counter kept under the identity as the host delivers
// it goes on there.
TEST_F(OutputWriterTest, TheCounterFileUsesTheIdentityThatNamesTheFile) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeInt(setting::FileCounter, 1);
    const QString longName(300, u'P');
    host.openJson(QStringLiteral(R"({"PartName": "%1", "RevisionNumber": "C", "SerialNumber": "SN0042",
                                     "Commands": []})").arg(longName).toUtf8());
    view.partName = longName.left(80);  // as start-up cuts it
    EXPECT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(FilesIn(out), (QStringList{view.partName + u"___0001.dfq"_s, view.partName + u"___0002.dfq"_s}));
    EXPECT_EQ(folder.readFile(u"PartData/FileCounter__"_s + view.partName + u"__C__SN0042.dat"_s), "0001\r\n0002\r\n");

    host.openJson(R"({"PartName": " COVER-7731 ", "RevisionNumber": "C", "SerialNumber": "SN0042", "Commands": []})");
    view.partName = u"COVER-7731"_s;
    folder.writeFile(u"PartData/FileCounter__ COVER-7731 __C__SN0042.dat"_s, "0041\r\n");
    EXPECT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(table.OutputFileName, u"COVER-7731___0042.dfq");
    EXPECT_EQ(folder.readFile(u"PartData/FileCounter__COVER-7731__C__SN0042.dat"_s), "0041\r\n0042\r\n");
    EXPECT_EQ(folder.readFile(u"PartData/FileCounter__ COVER-7731 __C__SN0042.dat"_s), "0041\r\n");
}

// A 10,000-character trace "FileName", and a part name of 80 Chinese characters (240 bytes of
// UTF-8) with date, time and counter, give names the file system holds: the host texts are cut,
// counter, separators and extension stay; the monitoring folder is bounded the same way.
TEST_F(OutputWriterTest, LongHostTextsAreCutToANameTheFileSystemHolds) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeInt(setting::FileCounter, 1);
    settings.writeInt(setting::FileName1, 5);
    table.OutputFileNameOverride = QString(10000, u'F');
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(table.OutputFileName, QString(244, u'F') + u"___0001.dfq"_s);

    const QString chinese(80, QChar(0x4E2D));
    host.openJson(QStringLiteral(R"({"PartName": "%1", "RevisionNumber": "C", "SerialNumber": "SN0042",
                                     "Commands": []})").arg(chinese).toUtf8());
    view.partName = chinese;
    settings.writeInt(setting::FileName1, 0);
    settings.writeInt(setting::FileName2, 4);  // date
    settings.writeInt(setting::FileName3, 5);  // time
    settings.writeBool(setting::DFD, true);
    settings.writeInt(setting::MONITOR, 1);
    settings.writeText(setting::DIR_MONITOR, folder.file(u"monitor"_s));
    ASSERT_TRUE(QDir().mkpath(folder.file(u"monitor"_s)));
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    // 255 bytes of UTF-8 on every system: a Windows share may be a Linux file system.
    const QString cut = chinese.left(73);
    EXPECT_EQ(table.OutputFileName, cut + u"___2024-03-05___14-05-09___0001.dfd"_s);
    EXPECT_TRUE(QFileInfo::exists(out + u"/"_s + cut + u"___2024-03-05___14-05-09___0001.dfx"_s));
    EXPECT_EQ(QDir(folder.file(u"monitor"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{chinese + u"_C_SN0042"_s});
    EXPECT_EQ(QDir(folder.file(u"PartData"_s)).entryList({u"*"_s + chinese.left(10) + u"*"_s}, QDir::Files).size(), 1);
}

#ifdef Q_OS_UNIX
// Links placed under the names that the next run writes (its transfer file in TempData, its
// counter file, the log) are never written through: what they point to stays unchanged.
TEST_F(OutputWriterTest, LinksUnderTheNextRunsNamesAreNeverWrittenThrough) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeInt(setting::FileCounter, 1);
    folder.writeFile(u"victim.txt"_s, "precious");
    const QString links[] = {u"TempData/COVER-7731___0001.dfq"_s, u"PartData/FileCounter__COVER-7731__C__SN0042.dat"_s,
                             u"UploadDebug.txt"_s};
    for (const QString& link : links) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.file(link)).path()));
        ASSERT_TRUE(QFile::link(folder.file(u"victim.txt"_s), folder.file(link))) << S(link);
    }
    EXPECT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(folder.readFile(u"victim.txt"_s), "precious");
    EXPECT_TRUE(QFileInfo::exists(out + u"/COVER-7731___0001.dfq"_s));
    EXPECT_FALSE(QFileInfo(folder.file(u"UploadDebug.txt"_s)).isSymLink());
    EXPECT_FALSE(QFileInfo(folder.file(links[1])).isSymLink());
    EXPECT_TRUE(QFileInfo(tempData + u"/Kept/1/COVER-7731___0001.dfq"_s).isSymLink());  // moved aside, not followed
}

// Kept, where files waiting for their manual upload are moved aside, is never a way out of
// TempData: with a link under its name, the waiting file stays where it is and the run stops.
// With the default folder and none set, nothing goes to the top of the drive: one message says
// why the run was not copied, the run waits in TempData, and the status bar neither announces a
// copy to nowhere nor says that the upload finished.
TEST_F(OutputWriterTest, WithoutAnOutputFolderTheRunIsKeptAndOneMessageSaysNoFolderIsSet) {
    for (const bool dfd : {false, true}) {
        SCOPED_TRACE(dfd ? "DFD" : "DFQ");
        QDir(tempData).removeRecursively();
        prompts.messages.clear();
        view.status.clear();
        settings.writeText(setting::DIR, QString());
        settings.writeBool(setting::DefaultFolder, true);
        settings.writeInt(setting::UseFolders, 1);
        settings.writeBool(setting::DFD, dfd);
        table.OutputFileName.clear();
        ASSERT_TRUE(table.appendCharacteristic());
        table.characteristic(1).Name = u"DIAM1"_s;

        EXPECT_FALSE(run());
        const QString shown = QDir::toNativeSeparators(tempData) + (dfd ? u"/COVER-7731.dfd"_s : u"/COVER-7731.dfq"_s);
        ASSERT_EQ(prompts.texts(), QStringList{u"No output folder is set, so "_s + shown +
                                               u" was not copied. Please set the output folder and upload the file manually."_s});
        EXPECT_EQ(QDir(tempData).entryList(QDir::Files).size(), dfd ? 2 : 1);
        for (const char* sub : {"/PartOK", "/PartOOT", "/FirstParts"}) EXPECT_FALSE(QFileInfo::exists(sub)) << sub;
        EXPECT_EQ(view.status.filter(u"Copy of"_s), QStringList{});
        ASSERT_FALSE(view.status.isEmpty());
        EXPECT_EQ(view.status.last(), u"Upload of the Q-DAS files failed."_s);
    }
}

TEST_F(OutputWriterTest, AKeptFolderThatIsALinkIsNotFollowed) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    folder.writeFile(u"TempData/COVER-7731.dfq"_s, "waiting for its upload");
    ASSERT_TRUE(QDir().mkpath(folder.file(u"elsewhere"_s)));
    ASSERT_TRUE(QFile::link(folder.file(u"elsewhere"_s), tempData + u"/Kept"_s));

    EXPECT_FALSE(run());
    EXPECT_EQ(QDir(folder.file(u"elsewhere"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_EQ(folder.readFile(u"TempData/COVER-7731.dfq"_s), "waiting for its upload");
    EXPECT_EQ(prompts.texts(), QStringList{qdasmsg::KeptFileNotMoved(InterfaceTexts{}, tempData + u"/COVER-7731.dfq"_s)});
}
#endif

// Temporary files that a killed run left (the converter's own name pattern, older than an hour)
// are removed from TempData, the output folder and the monitoring folder by the next run that
// delivers there; fresh ones, and names that only look similar, stay.
TEST_F(OutputWriterTest, StaleTemporariesGoWhenTheNextRunDelivers) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeBool(setting::DFD, true);
    settings.writeInt(setting::MONITOR, 1);
    settings.writeText(setting::DIR_MONITOR, folder.file(u"monitor"_s));
    const QString monitor = u"monitor/COVER-7731_C_SN0042/"_s;
    const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
    for (const QString& dir : {u"TempData/"_s, u"out/"_s, monitor}) {
        for (const QString& name : {u".~vantrel-0123456789abcdef.tmp"_s, u".~vantrel-partial.tmp"_s, u"other.tmp"_s}) {
            folder.writeFile(dir + name, "left over");
            QFile f(folder.file(dir + name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
        }
        folder.writeFile(dir + u".~vantrel-fedcba9876543210.tmp"_s, "still being written");
    }
    ASSERT_TRUE(run()) << S(prompts.texts().join(u" | "));
    for (const QString& dir : {u"TempData"_s, u"out"_s, monitor}) {
        EXPECT_EQ(QDir(folder.file(dir)).entryList({u"*.tmp"_s}, QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{u".~vantrel-fedcba9876543210.tmp"_s, u".~vantrel-partial.tmp"_s, u"other.tmp"_s}))
            << S(dir);
    }
}

// ---- Converters sharing one program folder ----

// A TempData file that another converter's run holds (written, not yet distributed) is neither
// moved aside nor written over: the run waits for it, and when the wait runs out, writes itself
// into a Kept folder of its own for its manual upload and says so.
TEST_F(OutputWriterTest, ANameAnotherRunHoldsIsWaitedForThenTheRunIsKeptAside) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    SetHeader(table, u"K1001", u"this run"_s);
    folder.writeFile(u"TempData/COVER-7731.dfq"_s, "the other run, in flight");
    NameClaim other(tempData, u"COVER-7731.dfq"_s);
    ASSERT_EQ(other.claim(std::chrono::milliseconds(0)), NameClaim::Result::Claimed);
    ctx.claimWait = std::chrono::milliseconds(50);

    EXPECT_FALSE(run());
    EXPECT_EQ(folder.readFile(u"TempData/COVER-7731.dfq"_s), "the other run, in flight");
    const QString kept = tempData + u"/Kept/1/COVER-7731.dfq"_s;
    EXPECT_TRUE(folder.readFile(u"TempData/Kept/1/COVER-7731.dfq"_s).contains("K1001 this run\r\n"));
    EXPECT_EQ(prompts.texts(), QStringList{u"The Q-DAS file "_s + NativePath(tempData + u"/COVER-7731.dfq"_s) +
                                           u" is being written by another converter. This run was written to "_s +
                                           NativePath(kept) + u" instead; please upload it manually."_s});
    EXPECT_TRUE(FilesIn(out).isEmpty());
}

// A part's counter file that another converter counts in for longer than the wait is not
// written over: the run uses the counter it read and says that the file was not written.
TEST_F(OutputWriterTest, ACounterFileAnotherRunHoldsIsNotWrittenOver) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeInt(setting::FileCounter, 1);
    folder.writeFile(u"PartData/FileCounter__COVER-7731__C__SN0042.dat"_s, "0006\r\n");
    NameClaim other(folder.file(u"PartData"_s), u"FileCounter__COVER-7731__C__SN0042.dat"_s);
    ASSERT_EQ(other.claim(std::chrono::milliseconds(0)), NameClaim::Result::Claimed);
    ctx.claimWait = std::chrono::milliseconds(50);

    EXPECT_TRUE(run());
    EXPECT_EQ(FilesIn(out), QStringList{u"COVER-7731___0007.dfq"_s});
    EXPECT_EQ(folder.readFile(u"PartData/FileCounter__COVER-7731__C__SN0042.dat"_s), "0006\r\n");
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith(u"File counter file "_s)) << S(prompts.texts()[0]);
}

#ifdef Q_OS_UNIX
// A converter killed while it held a name (its TempData file, its counter file) leaves its claim
// behind; the next run takes it over at once, without waiting, and leaves no claim behind itself.
TEST_F(OutputWriterTest, AClaimOfAKilledConverterIsTakenOverAtOnce) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    settings.writeInt(setting::FileCounter, 1);
    ASSERT_TRUE(QDir().mkpath(tempData));
    ASSERT_TRUE(QDir().mkpath(folder.file(u"PartData"_s)));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Claims both names and dies without releasing them.
        NameClaim counter(folder.file(u"PartData"_s), u"FileCounter__COVER-7731__C__SN0042.dat"_s);
        NameClaim file(tempData, u"COVER-7731___0001.dfq"_s);
        const bool claimed = counter.claim(std::chrono::milliseconds(0)) == NameClaim::Result::Claimed &&
                             file.claim(std::chrono::milliseconds(0)) == NameClaim::Result::Claimed;
        ::_exit(claimed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(QDir(tempData).entryList({u".~vantrel-*.lock"_s}, QDir::Files | QDir::Hidden).size(), 1);

    ctx.claimWait = std::chrono::milliseconds(0);
    EXPECT_TRUE(run()) << S(prompts.texts().join(u" | "));
    EXPECT_EQ(FilesIn(out), QStringList{u"COVER-7731___0001.dfq"_s});
    EXPECT_EQ(folder.readFile(u"PartData/FileCounter__COVER-7731__C__SN0042.dat"_s), "0001\r\n");
    EXPECT_EQ(FilesIn(tempData), QStringList{});
    EXPECT_EQ(QDir(folder.file(u"PartData"_s)).entryList({u".~vantrel-*"_s}, QDir::Files | QDir::Hidden), QStringList{});
}

// A folder under the name of a claim's lock file is no claim and cannot be taken over: the run
// does not wait for it, is kept aside, and the message names what to remove, once.
TEST_F(OutputWriterTest, WhatStandsInAClaimsWayIsNamedOnceAndTheRunKeptAside) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    ASSERT_TRUE(QDir().mkpath(tempData));
    QString lockFile;
    {
        NameClaim probe(tempData, u"COVER-7731.dfq"_s);
        ASSERT_EQ(probe.claim(std::chrono::milliseconds(0)), NameClaim::Result::Claimed);
        const QStringList locks = QDir(tempData).entryList({u".~vantrel-*.lock"_s}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(locks.size(), 1);
        lockFile = tempData + u'/' + locks[0];
    }
    ASSERT_TRUE(QDir().mkdir(lockFile));
    ctx.claimWait = std::chrono::seconds(5);

    EXPECT_FALSE(run());
    const QString kept = tempData + u"/Kept/1/COVER-7731.dfq"_s;
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(prompts.texts(), QStringList{u"The lock file "_s + NativePath(lockFile) +
                                           u" was left by a converter that has ended, and this converter cannot "
                                           u"remove it. Please remove it.\nThis run was written to "_s +
                                           NativePath(kept) + u" instead; please upload it manually."_s});
}

// Where hard links and no-replace renames are both refused (a container profile answering
// EPERM), TempData, whose names the converter has claimed, is still written: the run is kept
// there for its manual upload (its copy is what cannot be published), and the next run of the
// name moves it aside as any kept file.
TEST_F(OutputWriterTest, TempDataIsWrittenWhereNoReplaceCallsAreRefused) {
    AddCharacteristic(table, u"DIAM1.D"_s);
    NoReplaceCalls& calls = PublishingCalls();
    const NoReplaceCalls system = calls;
    const auto refused = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    calls = {refused, refused};
    SetHeader(table, u"K1001", u"run 1"_s);
    const bool first = run();
    SetHeader(table, u"K1001", u"run 2"_s);
    const bool second = run();
    calls = system;

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(FilesIn(out).isEmpty());
    EXPECT_TRUE(folder.readFile(u"TempData/Kept/1/COVER-7731.dfq"_s).contains("K1001 run 1\r\n"));
    EXPECT_TRUE(folder.readFile(u"TempData/COVER-7731.dfq"_s).contains("K1001 run 2\r\n"));
    for (const QString& text : prompts.texts()) EXPECT_FALSE(text.contains(u"could not be written"_s)) << S(text);
}
#endif
