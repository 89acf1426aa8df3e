// End to end: the converter (`vantrel`, headless) beside the replacement host (`orvane-sim`),
// both real processes. What the converter shows is read from its standard error: message boxes
// as "MESSAGE: " lines, status bar changes as "STATUS1: " / "STATUS2: " lines.
#include "e2eprocess.h"
#include "e2eprogram.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iostream>
#include <memory>

using namespace vantrel;
using namespace vantrel::e2e;

namespace {

const QString kHostLost = QStringLiteral("MESSAGE: The connection to Orvane was lost. ");
const QString kCancelQuestion = QStringLiteral("MESSAGE: Part program was canceld. | Would you close the Vantrel?");

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The date and time of the value lines differ from run to run.
QByteArray MaskTimes(QByteArray dfq) {
    static const QRegularExpression stamp(QStringLiteral(R"(^(K0004/\d+ )\d\d\.\d\d\.\d{4}/\d\d:\d\d:\d\d\r$)"),
                                          QRegularExpression::MultilineOption);
    return QString::fromLatin1(dfq).replace(stamp, QStringLiteral("\\1dd.mm.yyyy/hh:mm:ss\r")).toLatin1();
}

// "" when the files are the same bytes, else where they first differ.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual) return {};
    const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QByteArray x = i < e.size() ? e[i] : "<end of file>", y = i < a.size() ? a[i] : "<end of file>";
        if (x != y) return "line " + std::to_string(i + 1) + ": expected \"" + x.toStdString() + "\", written \"" +
                           y.toStdString() + '"';
    }
    return "same lines, different bytes";
}

// The lines of a file that start with a prefix.
QStringList LinesStartingWith(const QByteArray& file, const QString& prefix) {
    QStringList out;
    for (const QString& line : QString::fromLatin1(file).split(QStringLiteral("\r\n")))
        if (line.startsWith(prefix)) out.append(line);
    return out;
}

// A sample program with some of its members changed.
QByteArray ChangedSample(const QString& sample, const std::function<void(QJsonObject&)>& change) {
    QJsonObject program = QJsonDocument::fromJson(ReadFile(SourcePath(QStringLiteral("samples/") + sample))).object();
    change(program);
    return QJsonDocument(program).toJson();
}

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.valid()) << "program folder " << home.path().toStdString(); }

    void TearDown() override {
        // Every transfer file a test produced passes `vantrel --check`, or gives exactly the
        // findings the test names.
        if (!HasFailure()) checkTransferFiles();
        if (HasFailure()) {
            if (vantrel) std::cerr << "--- vantrel output ---\n" << vantrel->output().toStdString() << '\n';
            if (sim) std::cerr << "--- orvane-sim standard error ---\n" << sim->standardError().toStdString() << '\n';
        }
        vantrel.reset();
        sim.reset();
    }

    // orvane-sim on the test's socket and settings file; true when it is ready.
    bool startSim(const QStringList& arguments) {
        sim = std::make_unique<HostProcess>(home.environment(), arguments);
        return sim->waitReady();
    }
    void startConverter(const QStringList& arguments) {
        vantrel = std::make_unique<ConverterProcess>(home.environment(), arguments);
    }
    QString program(const QString& name, const QByteArray& json) const {
        return home.writeFile(name, json);
    }

    QString captureOn() const { return QStringLiteral("STATUS1: ") + home.englishText(233); }
    QString captureOff() const { return QStringLiteral("STATUS1: ") + home.englishText(234); }
    // The converter's lines from `from` to before `to` that satisfy the condition.
    QStringList linesBetween(int from, int to, const std::function<bool(const QString&)>& condition) {
        const QStringList all = vantrel->lines();
        QStringList out;
        for (int i = std::max(from, 0); i < std::min(to, int(all.size())); ++i)
            if (condition(all[i])) out.append(all[i]);
        return out;
    }

    // The transfer files below the program folder (the catalog folder holds no transfer files).
    QStringList transferFiles() const {
        QStringList files;
        QDirIterator it(home.path(), {"*.dfq", "*.dfd", "*.dfx"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.startsWith(home.file("Catalogs") + '/')) files.append(file);
        }
        files.sort();
        return files;
    }

    void checkTransferFiles() {
        const QStringList files = transferFiles();
        if (files.isEmpty()) return;
        ConverterProcess check(home.environment(), QStringList{"--check"} + files);
        ASSERT_TRUE(check.waitForExit());
        QStringList findings = check.lines();
        // "path:line: key: problem"; a Windows path has a colon of its own after the drive.
        static const QRegularExpression fileEnd(QStringLiteral("\\.df[qdx]:"), QRegularExpression::CaseInsensitiveOption);
        for (QString& line : findings) {
            const qsizetype end = line.indexOf(fileEnd);
            if (end < 0) continue;
            line = QFileInfo(line.left(end + 4)).fileName() + line.mid(end + 4);
        }
        EXPECT_EQ(findings, expectedFindings) << "vantrel --check " << files.join(' ').toStdString();
        EXPECT_EQ(check.exitCode(), expectedFindings.isEmpty() ? 0 : 1);
    }

    ConverterHome home;
    std::unique_ptr<HostProcess> sim;
    std::unique_ptr<ConverterProcess> vantrel;
    QStringList expectedFindings;  // "file name:line: key: problem" of the files the test leaves
};

// ---------------------------------------------------------------------------------------------
// The check of the written file

using E2eQdasCheck = E2eTest;

// The sample with its K0010 trace set to a value, and optionally a trace command put in front.
QByteArray SampleWithTraces(const QString& k0010, const QJsonObject& first = {}) {
    return ChangedSample("cover_op20.json", [&](QJsonObject& program) {
        QJsonArray commands = program["Commands"].toArray();
        for (qsizetype i = 0; i < commands.size(); ++i) {
            QJsonObject command = commands[i].toObject();
            QJsonObject trace = command["Trace"].toObject();
            if (trace["TraceName"] != "K0010") continue;
            trace["TraceValue"] = k0010;
            command["Trace"] = trace;
            commands[i] = command;
        }
        if (!first.isEmpty()) commands.prepend(QJsonObject{{"KindCode", 0}, {"Trace", first}});
        program["Commands"] = commands;
    });
}

QByteArray Replaced(QByteArray file, const QList<std::pair<QByteArray, QByteArray>>& lines) {
    for (const auto& [from, to] : lines) file.replace("\r\n" + from + "\r\n", "\r\n" + to + "\r\n");
    return file;
}

// A machine number "M1" never reaches the file: the trace rule refuses it with its message and
// writes the default, so the file is the sample's with machine 1 and nothing is left to find.
TEST_F(E2eQdasCheck, AMachineNumberM1FromATraceIsRefusedBeforeTheFileSoTheCheckFindsNothing) {
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution", program("m1.json", SampleWithTraces("M1"))}));
    startConverter({"I", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_EQ(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("MESSAGE: "); }),
              QStringList{"MESSAGE: Trace value for K0010 is not an integer value. Only integer values are allowed "
                          "for Q-DAS. | The Converter will use the default value 1."});
    EXPECT_EQ(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("CHECK: "); }), QStringList());

    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1);
    QByteArray expected = ReadFile(SourcePath("tests/e2e/golden/cover_op20.dfq"));
    for (int n = 1; n <= 9; ++n) {
        const QByteArray key = "K0010/" + QByteArray::number(n);
        expected = Replaced(expected, {{key + " 3", key + " 1"}});
    }
    EXPECT_EQ(FirstDifference(MaskTimes(expected), MaskTimes(ReadFile(QDir(home.outFolder()).filePath(files[0])))), "");
    EXPECT_FALSE(QFile::exists(home.file("QdasCheck.txt")));
}

// A class list "2, 3" gives the second characteristic the class " 3" (list items are not
// trimmed): the file is written and delivered as before, and one CHECK: line names its line and
// key, as do the status bar and QdasCheck.txt.
TEST_F(E2eQdasCheck, AClassWithABlankIsDeliveredAsWrittenWithOneCheckLineNamingLineAndKey) {
    const QJsonObject classes{{"TraceName", "K2005"}, {"TraceValue", "2, 3"}};
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution",
                          program("classes.json", SampleWithTraces("3", classes))}));
    startConverter({"I", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_EQ(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("MESSAGE: "); }), QStringList());

    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1);
    const QByteArray written = ReadFile(QDir(home.outFolder()).filePath(files[0]));
    const QByteArray expected = Replaced(ReadFile(SourcePath("tests/e2e/golden/cover_op20.dfq")),
                                         {{"K2005/1 ", "K2005/1 2"}, {"K2005/2 ", "K2005/2  3"}});
    EXPECT_EQ(FirstDifference(MaskTimes(expected), MaskTimes(written)), "");

    const int line = int(written.left(written.indexOf("K2005/2 ")).count('\n')) + 1;
    const QString finding = files[0] + QStringLiteral(":%1: K2005/2: not an integer: \" 3\"").arg(line);
    EXPECT_EQ(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("CHECK: "); }),
              QStringList{"CHECK: " + finding});
    const QStringList status = linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("STATUS1: "); });
    ASSERT_GE(status.size(), 2);
    EXPECT_EQ(status[status.size() - 2], "STATUS1: " + home.englishText(241)) << "after the delivery";
    EXPECT_EQ(status.last(), QString::fromUtf8("STATUS1: 1 value does not fit the Q-DAS format \u2013 see QdasCheck.txt"));
    EXPECT_TRUE(ReadFile(home.file("QdasCheck.txt")).contains(finding.toUtf8() + "\r\n"));
    expectedFindings = {finding};
}

// ---------------------------------------------------------------------------------------------
// Online runs

using E2eOnlineRun = E2eTest;

TEST_F(E2eOnlineRun, ModeIWritesTheTransferFileAndExits) {
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution", SourcePath("samples/cover_op20.json")}));
    startConverter({"I", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_TRUE(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("MESSAGE: "); }).isEmpty());

    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^COVER-7731_SN0042_\d{4}-\d\d-\d\d_0001\.dfq$)").match(files[0]).hasMatch())
        << files[0].toStdString();
    const QByteArray written = ReadFile(QDir(home.outFolder()).filePath(files[0]));
    const QByteArray golden = ReadFile(SourcePath("tests/e2e/golden/cover_op20.dfq"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(FirstDifference(MaskTimes(golden), MaskTimes(written)), "");
    EXPECT_TRUE(QFile::exists(home.file("UploadDebug.txt")));
}

// Unattended with saved part data (UseCFG and QDV set in the sample settings): the data entry
// dialog restores the entries and confirms them at once, so they reach the transfer file; a
// trace field of the program given after the confirmation still wins (K0006).
TEST_F(E2eOnlineRun, ModeIWritesTheSavedPartDataIntoTheTransferFile) {
    QByteArray lines[24];
    lines[0] = "1";                 // event group row: "2  Tooling" (events 101 to 104)
    lines[1] = "0,2";               // its first and third event
    lines[2] = "LOT-99";            // txtCharge
    lines[5] = "night shift";       // txtText
    lines[7] = "1";                 // comboPrüfmittel: G-0522, catalog number 2
    lines[12] = "QA lab";           // txtAbteilung
    lines[13] = "Hall 3";           // txtWerk
    lines[19] = "0";                // ComboK2320: first contract number
    lines[22] = "[1 2]";            // lblProcessParameter
    for (int i : {3, 4, 6, 10, 14, 20, 21, 23}) lines[i] = "-1";
    QByteArray file;
    for (const QByteArray& line : lines) file += line + "\r\n";
    home.writeFile("PartData/Default.cfg", file);

    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution", SourcePath("samples/cover_op20.json")}));
    startConverter({"I", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_TRUE(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("MESSAGE: "); }).isEmpty());

    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    const QByteArray written = ReadFile(QDir(home.outFolder()).filePath(files[0]));
    for (const char* line : {"K1101 QA lab", "K1303 Hall 3", "K2320/0 CN-2026-0114"})
        EXPECT_EQ(LinesStartingWith(written, line), QStringList(line)) << line;
    const std::pair<const char*, const char*> values[] = {
        {"K0005/", "101,103"}, {"K0006/", "LOT-17"}, {"K0009/", "night shift"},
        {"K0011/", "[1 2]"}, {"K0012/", "2"}};
    for (const auto& [key, value] : values) {
        const QStringList found = LinesStartingWith(written, key);
        EXPECT_EQ(found.size(), 9) << key << ": one per characteristic";
        for (const QString& line : found) EXPECT_TRUE(line.endsWith(QString(" ") + value)) << line.toStdString();
    }
}

// The output folder may be a share other converters deliver into: a file that is already there
// under the run's name is never replaced; the run's file stays in TempData for a manual upload,
// and the converter stays open for the operator.
TEST_F(E2eOnlineRun, AFileOfTheSameNameInTheOutputFolderIsNeverReplaced) {
    const QString name = "COVER-7731_SN0042_" + QDate::currentDate().toString("yyyy-MM-dd") + "_0001.dfq";
    home.writeFile("out/" + name, "earlier run");
    ASSERT_TRUE(startSim({"--execute-when-attached", SourcePath("samples/cover_op20.json")}));
    startConverter({"I", home.outFolder()});
    const int refused = vantrel->waitForLine([](const QString& l) {
        return l.startsWith("MESSAGE: Copy of ") && l.endsWith("failed. Please upload the file manually.");
    });
    ASSERT_GE(refused, 0);
    ASSERT_GE(vantrel->waitForLine("STATUS1: Upload of the Q-DAS files finished.", refused), 0);
    EXPECT_TRUE(vantrel->running());
    EXPECT_EQ(FilesIn(home.outFolder()), QStringList(name));
    EXPECT_EQ(ReadFile(QDir(home.outFolder()).filePath(name)), "earlier run");
    EXPECT_EQ(FilesIn(home.file("TempData")), QStringList(name));
    // The file the test put there holds no Q-DAS lines; the run's own file, kept in TempData, is clean.
    expectedFindings = {name + ": K0100: no K0100 line", name + ":1: -: not a key line"};
}

TEST_F(E2eOnlineRun, ModeAEndsTheRunAndWaitsForTheOperator) {
    ASSERT_TRUE(startSim({"--execute-when-attached", SourcePath("samples/cover_op20.json")}));
    startConverter({"A", home.outFolder()});
    const int on = vantrel->waitForLine(captureOn());
    ASSERT_GE(on, 0);
    const int end = vantrel->waitForLine("STATUS2: OFF", on);
    ASSERT_GE(end, 0) << "the end of execution ends the run";
    ASSERT_GE(vantrel->waitForLine(captureOff(), end), 0);

    // Still alive afterwards: it notices the host going away.
    sim->kill();
    ASSERT_GE(vantrel->waitForLineStartingWith(kHostLost, end), 0);
    EXPECT_TRUE(vantrel->running());
    EXPECT_TRUE(FilesIn(home.outFolder()).isEmpty());
    EXPECT_TRUE(FilesIn(home.file("TempData")).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Cancelled runs and the end of execution under statistics commands

using E2eRunControl = E2eTest;

TEST_F(E2eRunControl, CancelledRunAnsweredNoStillEndsTheRun) {
    const QString cancelled = program("cancelled.json", ChangedSample("cover_op20.json", [](QJsonObject& p) {
                                          p["TerminationType"] = 2;
                                      }));
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution", cancelled}));
    startConverter({"I", home.outFolder()});
    const int question = vantrel->waitForLine(kCancelQuestion);
    ASSERT_GE(question, 0);
    EXPECT_GE(vantrel->waitForLine(captureOff(), question), 0);
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_EQ(FilesIn(home.outFolder()).size(), 1);
}

// With StatCmds set, neither a normal nor a cancelled end of execution ends the run. The run of
// mode "I" is still open when the host goes away afterwards: the host's loss ends it, writes what
// was captured and exits with status 2 (a run ended by the end of execution would have exited
// with 0).
class E2eStatCmdsEnd : public E2eTest, public ::testing::WithParamInterface<int> {};

TEST_P(E2eStatCmdsEnd, EndOfExecutionDoesNotEndTheRun) {
    const int terminationType = GetParam();
    home.setSetting("StatCmds", "1");
    const QString file = program("run.json", ChangedSample("cover_op20.json", [&](QJsonObject& p) {
                                     p["TerminationType"] = terminationType;
                                     // Capture on from the first command.
                                     QJsonArray commands = p["Commands"].toArray();
                                     commands.prepend(QJsonObject{{"KindCode", 0},
                                                                  {"Statistics", QJsonObject{{"Mode", 1}}}});
                                     p["Commands"] = commands;
                                 }));
    // The host quits once the converter has handled the end of execution.
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution", file}));
    startConverter({"I", home.outFolder()});
    const int on = vantrel->waitForLine(captureOn());
    ASSERT_GE(on, 0);
    ASSERT_TRUE(sim->waitForExit(kWaitMs));
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 2) << "the run was still open when the host went away";
    EXPECT_EQ(linesBetween(on, INT_MAX, [](const QString& l) { return l == kCancelQuestion; }).size(),
              terminationType == 1 ? 0 : 1);
    EXPECT_EQ(FilesIn(home.outFolder()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(E2eTerminationType, E2eStatCmdsEnd, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Normal" : "Cancelled"; });

// Closing the part program in the host while capture is on switches capture off. The program is
// executed first (statistics commands keep the run open at its end) so that the close is sent
// only once the converter demonstrably receives the host's events.
TEST_F(E2eRunControl, ClosingThePartProgramSwitchesCaptureOff) {
    home.setSetting("StatCmds", "1");
    ASSERT_TRUE(startSim({"--execute-when-attached", program("short.json", DimensionProgram(3))}));
    startConverter({"A", home.outFolder()});
    const int on = vantrel->waitForLine(captureOn());
    ASSERT_GE(on, 0);
    const int events = vantrel->waitForLine("STATUS2: ON", on);
    ASSERT_GE(events, 0);

    sim->send("close");
    const int off = vantrel->waitForLine(captureOff(), events);
    ASSERT_GE(off, 0);
    EXPECT_TRUE(linesBetween(on, off, [](const QString& l) { return l.startsWith("MESSAGE: "); }).isEmpty());
    EXPECT_TRUE(vantrel->running());
    EXPECT_TRUE(FilesIn(home.outFolder()).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Statistics commands steering the run (samples/statistics_run.json): on, off, on, end.

class E2eStatistics : public E2eTest, public ::testing::WithParamInterface<bool> {};

TEST_P(E2eStatistics, CommandsChooseTheCharacteristicsAndEndTheRun) {
    const bool targetInProgram = GetParam();
    home.setSetting("StatCmds", "1");
    const QString target = home.file("target");
    ASSERT_TRUE(QDir().mkpath(target));
    QString file = SourcePath("samples/statistics_run.json");
    if (targetInProgram) {
        file = program("statistics_target.json", ChangedSample("statistics_run.json", [&](QJsonObject& p) {
                           QJsonArray commands = p["Commands"].toArray();
                           for (QJsonValueRef c : commands) {
                               QJsonObject command = c.toObject();
                               QJsonObject statistics = command["Statistics"].toObject();
                               if (statistics["Mode"].toInt() != 2) continue;
                               statistics["TargetText"] = "  " + target + " ";  // trimmed where used
                               command["Statistics"] = statistics;
                               c = command;
                           }
                           p["Commands"] = commands;
                       }));
    }
    ASSERT_TRUE(startSim({"--execute-when-attached", file}));
    startConverter({"I", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);

    const QStringList panel2 = linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("STATUS2: "); });
    ASSERT_GE(panel2.size(), 4);
    EXPECT_EQ(panel2.mid(0, 4), QStringList({"STATUS2: ON", "STATUS2: OFF", "STATUS2: ON", "STATUS2: OFF"}));

    const QString written = targetInProgram ? target : home.outFolder();
    const QString other = targetInProgram ? home.outFolder() : target;
    EXPECT_TRUE(FilesIn(other).isEmpty());
    const QStringList files = FilesIn(written);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    const QByteArray dfq = ReadFile(QDir(written).filePath(files[0]));
    EXPECT_EQ(LinesStartingWith(dfq, "K0100 "), QStringList{"K0100 2"});
    EXPECT_EQ(LinesStartingWith(dfq, "K2001/"), QStringList({"K2001/1 BORE1.M", "K2001/2 BORE2.M"}));
}

INSTANTIATE_TEST_SUITE_P(E2eTarget, E2eStatistics, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FolderInProgram" : "CommandLineFolder"; });

// Host texts of many megabytes: 6,000,000 characters are 12 MB as UTF-16, so one such text fits
// into a message of the host (16 MiB) and two of them do not.
TEST_F(E2eOnlineRun, ModeIWritesTheRunOfAProgramWithAHugeProgramName) {
    const QString huge(6'000'000, u'P');
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution",
                          program("huge.json", ChangedSample("cover_op20.json", [&](QJsonObject& p) {
                                      p["ProgramName"] = huge;
                                  }))}));
    startConverter({"I", home.outFolder()});
    // Texts this large cross processes slowly over COM under Wine (3.6-10.7 s measured, once over
    // 20 s on a loaded machine): this test is about the file, not the time.
    ASSERT_TRUE(vantrel->waitForExit(90'000));
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_TRUE(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("MESSAGE: "); }).isEmpty());
    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1);
    // The program name is no part of the transfer file: the same file as with a short name.
    EXPECT_EQ(FirstDifference(MaskTimes(ReadFile(SourcePath("tests/e2e/golden/cover_op20.dfq"))),
                              MaskTimes(ReadFile(QDir(home.outFolder()).filePath(files[0])))),
              "");
}

// ---------------------------------------------------------------------------------------------
// The host goes away

using E2eHostLoss = E2eTest;

TEST_F(E2eHostLoss, HostKilledMidRunSwitchesCaptureOffAndTheConverterKeepsRunning) {
    ASSERT_TRUE(startSim({"--execute-when-attached", program("long.json", DimensionProgram(20000))}));
    startConverter({"A", home.outFolder()});
    const int events = vantrel->waitForLine("STATUS2: ON");
    ASSERT_GE(events, 0);
    sim->kill();

    const int lost = vantrel->waitForLineStartingWith(kHostLost, events);
    ASSERT_GE(lost, 0);
    EXPECT_TRUE(linesBetween(events + 1, lost, [&](const QString& l) { return l == "STATUS2: OFF"; }).isEmpty())
        << "the run was still going when the host went away";
    EXPECT_GE(vantrel->waitForLine(captureOff(), lost), 0);
    EXPECT_TRUE(vantrel->running());
    EXPECT_TRUE(FilesIn(home.outFolder()).isEmpty());
}

TEST_F(E2eHostLoss, HostKilledInAnUnattendedRunWritesTheCapturedRunAndExitsWithStatusTwo) {
    // The run outlasts the wait below even at the fastest acknowledgements (some 25 us an
    // event), and stays below the table's limit of characteristics.
    ASSERT_TRUE(startSim({"--execute-when-attached", program("long.json", DimensionProgram(30000))}));
    startConverter({"I", home.outFolder()});
    ASSERT_GE(vantrel->waitForLine("STATUS2: ON"), 0);
    QThread::msleep(300);  // some characteristics are captured by now, the run goes on
    sim->kill();

    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel->exitCode(), 2);
    EXPECT_GE(vantrel->waitForLineStartingWith(
                  "MESSAGE: The connection to Orvane was lost during an unattended run.", 0, 0),
              0);
    EXPECT_EQ(FilesIn(home.outFolder()).size(), 1) << "the characteristics captured so far";
}

using E2eStartUp = E2eTest;

TEST_F(E2eStartUp, WithoutAHostTheConverterEndsWithStatusOne) {
    startConverter({"I", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel->exitCode(), 1);
    EXPECT_EQ(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("MESSAGE: "); }).size(), 1);
    EXPECT_GE(vantrel->waitForLine([](const QString& l) {
        return l.startsWith("MESSAGE: ") && l.endsWith(" 'OrvConnect1'");
    }, 0, 0), 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Run mode "O": the offline conversion of a program that has already run. The host only keeps
// the program open (no --execute-when-attached).

namespace {

const QString kOfflineFatal =
    QStringLiteral("MESSAGE: Values can't read correctly because an error appeared. Error Code 'fctGetValuesOffline'");

bool IsMessage(const QString& line) { return line.startsWith("MESSAGE: "); }

}  // namespace

using E2eOfflineMode = E2eTest;

TEST_F(E2eOfflineMode, WritesTheSameFileAsTheOnlineRunInModeI) {
    const QString online = home.file("online");
    ASSERT_TRUE(QDir().mkpath(online));
    ASSERT_TRUE(startSim({"--execute-when-attached", "--quit-after-execution", SourcePath("samples/cover_op20.json")}));
    startConverter({"I", online});
    ASSERT_TRUE(vantrel->waitForExit());
    ASSERT_EQ(vantrel->exitCode(), 0);
    const QStringList onlineFiles = FilesIn(online);
    ASSERT_EQ(onlineFiles.size(), 1);
    const QByteArray onlineFile = ReadFile(QDir(online).filePath(onlineFiles[0]));
    ASSERT_TRUE(sim->waitForExit());

    ASSERT_TRUE(startSim({SourcePath("samples/cover_op20.json")}));
    startConverter({"O", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_EQ(linesBetween(0, INT_MAX, IsMessage), QStringList());
    EXPECT_GE(vantrel->waitForLine(QStringLiteral("STATUS1: ") + home.englishText(239), 0, 0), 0)
        << "the offline import ran";
    EXPECT_LT(vantrel->waitForLine(captureOn(), 0, 0), 0) << "online capture stays off";

    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^COVER-7731_SN0042_\d{4}-\d\d-\d\d_\d{4}\.dfq$)").match(files[0]).hasMatch())
        << files[0].toStdString();
    EXPECT_EQ(FirstDifference(MaskTimes(onlineFile), MaskTimes(ReadFile(QDir(home.outFolder()).filePath(files[0])))),
              "");
}

// With StatCmds set, a program that switches capture off (trace field "QDAS" "0", statistics
// commands) and names a target folder in its end command: offline none of that steers, every
// dimension is captured and the file goes to the command line's folder. The missing setting
// Attribute255 counts as set and is written back.
TEST_F(E2eOfflineMode, StatisticsCommandsAndTheQdasTraceFieldDoNotSteerTheImport) {
    home.setSetting("StatCmds", "1");
    home.removeSetting("Attribute255");
    const QString target = home.file("target");
    ASSERT_TRUE(QDir().mkpath(target));
    const QString file = program("statistics.json", ChangedSample("statistics_run.json", [&](QJsonObject& p) {
        QJsonArray commands = p["Commands"].toArray();
        for (QJsonValueRef c : commands) {
            QJsonObject command = c.toObject();
            QJsonObject statistics = command.value("Statistics").toObject();
            if (statistics.value("Mode").toInt() == 2) statistics["TargetText"] = target;
            if (!statistics.isEmpty()) command["Statistics"] = statistics;
            if (command.value("CommandId") == "AFTER_END") command["MarkedForRun"] = false;
            c = command;
        }
        commands.prepend(QJsonObject{{"KindCode", 0}, {"Trace", QJsonObject{{"TraceName", "QDAS"}, {"TraceValue", "0"}}}});
        p["Commands"] = commands;
    }));
    ASSERT_TRUE(startSim({file}));
    startConverter({"O", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_EQ(linesBetween(0, INT_MAX, IsMessage), QStringList());
    EXPECT_EQ(linesBetween(0, INT_MAX, [](const QString& l) { return l.startsWith("STATUS2: "); }), QStringList())
        << "no statistics command was evaluated";

    EXPECT_TRUE(FilesIn(target).isEmpty());
    const QStringList files = FilesIn(home.outFolder());
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    const QByteArray dfq = ReadFile(QDir(home.outFolder()).filePath(files[0]));
    EXPECT_EQ(LinesStartingWith(dfq, "K0100 "), QStringList{"K0100 5"});
    EXPECT_EQ(LinesStartingWith(dfq, "K2001/").size(), 5);
    EXPECT_EQ(LinesStartingWith(dfq, "K2001/5 "), QStringList{"K2001/5 AFTER_END.M"});
    EXPECT_EQ(home.setting("Attribute255"), QString("True"));
}

// A member the import needs is refused by the host: the fatal message, status 1, no file, and
// the host's interactive flag given back.
class E2eOfflineHostError : public E2eTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(E2eOfflineHostError, EndsWithTheFatalMessageAndStatusOne) {
    const QString file = program("failing.json", ChangedSample("cover_op20.json", [](QJsonObject& p) {
                                     p["Fail"] = QJsonArray{GetParam()};
                                 }));
    ASSERT_TRUE(startSim({file}));
    startConverter({"O", home.outFolder()});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel->exitCode(), 1);
    EXPECT_EQ(linesBetween(0, INT_MAX, IsMessage), QStringList{kOfflineFatal});
    EXPECT_TRUE(FilesIn(home.outFolder()).isEmpty());
    EXPECT_TRUE(FilesIn(home.file("TempData")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(E2eMember, E2eOfflineHostError,
                         ::testing::Values("VisitCommand", "InteractiveFlag", "MeasuredValue", "Commands"));

TEST_F(E2eOfflineMode, AFolderThatDoesNotExistEndsWithStatusThreeAfterTheMessage) {
    ASSERT_TRUE(startSim({SourcePath("samples/cover_op20.json")}));
    startConverter({"O", home.file("missing")});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 3);
    EXPECT_EQ(linesBetween(0, INT_MAX, IsMessage).size(), 1);
    EXPECT_TRUE(FilesIn(home.outFolder()).isEmpty());
}

// The usage needs no window, no display and no host: a platform that cannot start proves it.
TEST_F(E2eOfflineMode, HelpPrintsTheUsageWithoutStartingAnything) {
    QProcessEnvironment env = home.environment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    vantrel = std::make_unique<ConverterProcess>(env, QStringList{"--help"});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel->exitCode(), 0);
    const QString usage = vantrel->output();
    EXPECT_TRUE(usage.startsWith("Usage: vantrel ")) << usage.toStdString();
    EXPECT_TRUE(usage.contains("\n  O       ")) << usage.toStdString();
}

TEST_F(E2eOfflineMode, VersionPrintsTheVersionWithoutStartingAnything) {
    QProcessEnvironment env = home.environment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    vantrel = std::make_unique<ConverterProcess>(env, QStringList{"--version"});
    ASSERT_TRUE(vantrel->waitForExit());
    EXPECT_EQ(vantrel->exitCode(), 0);
    EXPECT_TRUE(QRegularExpression("^vantrel \\d+\\.\\d+\\.\\d+\\s*$").match(vantrel->output()).hasMatch())
        << vantrel->output().toStdString();
}
