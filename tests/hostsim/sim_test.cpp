// orvane-sim as a process: its command line, its ready line, the settings it writes, and the
// events it sends a connected converter, in order and each only after the previous one was
// acknowledged.
#include "config/settingnames.h"
#include "config/settingsfile.h"
#ifdef Q_OS_WIN
#include "config/windows/qt/registrystore.h"
#endif
#include "host/hostclient.h"
#include "host/partprogramfile.h"
#include "attachedsim.h"
#include "recordingsink.h"
#include "simprocess.h"
#include "tempfolder.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using host::HostClient;
using ::testing::Each;
using ::testing::HasSubstr;

namespace {

QString Example() { return SourcePath("tests/host/fixtures/design_example.json"); }

std::vector<std::string> ExampleRun(const std::string& end) {
    return {"executed DIAM1/1105", "executed /0", "executed /0", "executed /0",
            "executed /114",       "executed FCF1/184", end};
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}


}  // namespace

TEST(SimStart, PrintsOneReadyLineNamingItsSocket) {
    const QString fromEnvironment = SimProcess::UniqueSocketName();
    for (const bool socketArgument : {true, false}) {
        SCOPED_TRACE(socketArgument ? "--socket" : "ORVANE_SOCKET");
        SimStart start;
        start.socketArgument = socketArgument;  // the argument wins over the variable
        start.environment.insert(QStringLiteral("ORVANE_SOCKET"), fromEnvironment);
        SimProcess sim(start);
        ASSERT_TRUE(sim.waitReady());
        const QString name = socketArgument ? sim.socketName() : fromEnvironment;

        HostClient client;
        EXPECT_TRUE(client.connectToHost(name));
        sim.send("quit");
        ASSERT_TRUE(sim.waitForExit());
        EXPECT_EQ(sim.process().exitCode(), 0);
#ifdef Q_OS_WIN
        const QByteArray lineEnd = "\r\n";  // standard output in text mode
#else
        const QByteArray lineEnd = "\n";
#endif
        EXPECT_EQ(sim.standardOutput(), "orvane-sim ready on " + name.toUtf8() + lineEnd);
    }
}

TEST(SimStart, HelpAndVersionPrintAndEndWithoutServing) {
    const struct {
        const char* argument;
        const char* startsWith;
    } cases[] = {{"--help", "usage: orvane-sim [--socket NAME]"}, {"--version", "orvane-sim 1."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        SimProcess sim({{c.argument}});
        ASSERT_TRUE(sim.waitForExit());
        EXPECT_EQ(sim.process().exitCode(), 0);
        const QByteArray out = sim.standardOutput();
        EXPECT_TRUE(out.startsWith(c.startsWith)) << out.toStdString();
        EXPECT_FALSE(out.contains("ready on"));
    }
}

TEST(SimStart, RefusesMalformedProgramFilesWithTheLoadersMessage) {
    TempProgramFolder home;
    home.writeFile("syntax.json", R"({ "ProgramName": })");
    home.writeFile("type.json", R"({ "Commands": [ { "KindCode": "1105" } ] })");
    // A file over the size limit is refused before it is read (a sparse file: no disk taken),
    // and a device is not read at all.
    {
        QFile huge(home.file("huge.json"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(host::MaxPartProgramFileBytes + 1));
    }
    QStringList paths{home.file("syntax.json"), home.file("type.json"), home.file("missing.json"),
                      home.file("huge.json")};
#ifdef Q_OS_UNIX
    paths.append(QStringLiteral("/dev/zero"));
#endif
    for (const QString& path : std::as_const(paths)) {
        SCOPED_TRACE(path.toStdString());
        const QString message = host::LoadPartProgramFile(path).error;
        ASSERT_FALSE(message.isEmpty());
        if (path.endsWith(u"huge.json")) {
            EXPECT_THAT(message.toStdString(), HasSubstr("larger than 256 MiB"));
        }
        if (path == u"/dev/zero") {
            EXPECT_THAT(message.toStdString(), HasSubstr("cannot be read: not a regular file"));
        }

        SimProcess sim({{path}});
        ASSERT_TRUE(sim.waitForExit());
        EXPECT_NE(sim.process().exitCode(), 0);
        EXPECT_TRUE(sim.standardOutput().isEmpty());
        EXPECT_THAT(sim.standardError().toStdString(), HasSubstr(message.toStdString()));
    }
}

TEST(SimValues, AValueTooLargeForAMessageIsRefusedAndTheConnectionStays) {
    TempProgramFolder home;
    const QByteArray huge(9 << 20, 'P');  // 18 MiB as UTF-16: more than a frame holds
    home.writeFile("huge.json", R"({ "ProgramName": "P", "PartName": ")" + huge +
                                    R"(", "Commands": [ { "CommandId": "D1", "KindCode": 5 } ] })");
    AttachedSim a({{home.file("huge.json")}});
    const auto program = a.client.application()->ActivePartProgram();
    try {
        program->PartName();
        ADD_FAILURE() << "no host error";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.member(), "PartName");
        EXPECT_EQ(e.reason(), "the value is too large to be sent (9437184 characters; a message of the host "
                              "holds at most 16 MiB)");
    }
    EXPECT_TRUE(a.client.isConnected());
    EXPECT_EQ(program->ProgramName(), "P");

    // The events carry the same refusal in their snapshot and still arrive.
    a.attach();
    a.sim.send("execute");
    ASSERT_TRUE(WaitUntil([&] { return a.sink.ended(); }));
    EXPECT_EQ(a.sink.events, (std::vector<std::string>{"executed D1/5", "end 1"}));
    EXPECT_TRUE(a.client.isConnected());
}

TEST(SimRegistry, WritesOnlyTheHostsDecimalPlacesAndOnlyWhenTheProgramCarriesThem) {
    enum class Where { Argument, Environment, ProgramFolder };
    struct Case {
        Where where;
        const char* start;   // program of the command line
        const char* opened;  // program opened on standard input, or nullptr
        const char* expected;  // the stored value, nullptr: no settings file at all
    } cases[] = {
        {Where::Argument, "with3.json", nullptr, "3"},
        {Where::Environment, "with3.json", nullptr, "3"},
        {Where::ProgramFolder, "with3.json", nullptr, "3"},
        {Where::Argument, "without.json", nullptr, nullptr},
        {Where::Argument, "without.json", "with7.json", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + (c.opened ? c.opened : "") + " " + std::to_string(int(c.where)));
        TempProgramFolder home;
        home.writeFile("with3.json", R"({ "ProgramName": "P", "DimensionDecimalPlaces": 3 })");
        home.writeFile("with7.json", R"({ "ProgramName": "Q", "DimensionDecimalPlaces": 7 })");
        home.writeFile("without.json", R"({ "ProgramName": "P" })");

        SimStart start;
        QString settingsPath = home.file("registry.ini");
        start.environment.remove(QStringLiteral("VANTREL_REGISTRY"));
        switch (c.where) {
        case Where::Argument:
            settingsPath = home.file("given.ini");
            start.arguments << QStringLiteral("--registry") << settingsPath;
            break;
        case Where::Environment:
            settingsPath = home.file("env.ini");
            start.environment.insert(QStringLiteral("VANTREL_REGISTRY"), settingsPath);
            break;
        case Where::ProgramFolder:
            break;  // VANTREL_HOME is the temporary folder
        }
        start.arguments << home.file(c.start);
        SimProcess sim(start);
        ASSERT_TRUE(sim.waitReady());
        if (c.opened) sim.send("open " + home.file(c.opened).toUtf8());
        sim.send("quit");
        ASSERT_TRUE(sim.waitForExit());

        if (!c.expected) {
            EXPECT_FALSE(QFile::exists(settingsPath));
            continue;
        }
#ifdef Q_OS_WIN
        if (c.where == Where::ProgramFolder) {
            // No settings file named: on Windows the host keeps its option in the registry.
            EXPECT_FALSE(QFile::exists(settingsPath));
            EXPECT_EQ(RegistryStore().read(HostDecimalPlacesName.toString()), QString(c.expected));
            continue;
        }
#endif
        EXPECT_EQ(SettingsFile(settingsPath).read(HostDecimalPlacesName.toString()), QString(c.expected));
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().trimmed().count('\n'), 0) << "one value only";
    }
}

TEST(SimEvents, SendsEachEventOnlyAfterThePreviousOneWasAcknowledged) {
    AttachedSim a({{Example()}});
    // Each handler keeps a "message box" open for a while; an event the host sent meanwhile
    // would be waiting in the client's queue.
    std::vector<qsizetype> waiting;
    a.sink.inHandler = [&] {
        QEventLoop box;
        QTimer::singleShot(20, &box, &QEventLoop::quit);
        box.exec();
        waiting.push_back(a.client.pendingEventCount());
    };
    a.attach();
    a.sim.send("execute");
    ASSERT_TRUE(WaitUntil([&] { return a.sink.ended(); }));
    EXPECT_EQ(a.sink.events, ExampleRun("end 1"));
    EXPECT_THAT(waiting, Each(0));
    EXPECT_EQ(a.sink.maxDepth, 1);
}

TEST(SimEvents, EveryAttachedConverterReceivesEveryEventAndTheHostWaitsForAll) {
    AttachedSim a({{Example()}});
    HostClient second;
    ASSERT_TRUE(second.connectToHost(a.sim.socketName()));
    RecordingSink secondSink;
    a.attach();
    second.application()->EventSource()->Advise(&secondSink);
    {
        // The second converter is busy: the host must wait for it before the next command.
        const auto busy = second.eventGate().hold();
        a.sim.send("execute");
        ASSERT_TRUE(WaitUntil([&] { return second.pendingEventCount() == 1 && a.sink.events.size() == 1; }));
        WaitUntil([] { return false; }, 100);
        EXPECT_EQ(a.sink.events.size(), 1u);
        EXPECT_EQ(second.pendingEventCount(), 1);
    }
    ASSERT_TRUE(WaitUntil([&] { return a.sink.ended() && secondSink.ended(); }));
    EXPECT_EQ(a.sink.events, ExampleRun("end 1"));
    EXPECT_EQ(secondSink.events, ExampleRun("end 1"));

    // A converter that goes away (here while an event waits for it) leaves the others served.
    const auto busy = second.eventGate().hold();
    a.sim.send("cancel");
    ASSERT_TRUE(WaitUntil([&] { return second.pendingEventCount() == 1; }));
    second.disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return a.sink.events.size() == 14; }));
    EXPECT_EQ(a.sink.events, Concat({ExampleRun("end 1"), ExampleRun("end 2")}));
}

TEST(SimEvents, CarriesOutStandardInputCommandsInOrderAfterTheRunningOne) {
    TempProgramFolder home;
    home.writeFile("other.json", R"({ "ProgramName": "OTHER_OP10",
                                      "Commands": [ { "CommandId": "X1", "KindCode": 5 } ] })");
    AttachedSim a({{Example()}});
    a.attach();
    // All typed at once: each waits until the events before it were handled.
    a.sim.send("execute");
    a.sim.send("cancel");
    a.sim.send("open " + home.file("other.json").toUtf8());  // closes the open program first
    a.sim.send("execute");
    a.sim.send("close");
    const auto expected = Concat({ExampleRun("end 1"), ExampleRun("end 2"),
                                  {"close COVER_OP20", "executed X1/5", "end 1", "close OTHER_OP10"}});
    ASSERT_TRUE(WaitUntil([&] { return a.sink.events.size() >= expected.size(); }));
    EXPECT_EQ(a.sink.events, expected);
    EXPECT_EQ(a.client.application()->ActivePartProgram()->DefaultValue(), QString());
}

TEST(SimEvents, ExecutesWhenAttachedAndQuitsOnceTheEndIsAcknowledged) {
    AttachedSim a({{"--execute-when-attached", "--quit-after-execution", Example()}});
    QSignalSpy lost(&a.client, &HostClient::hostLost);
    // The end's handler takes its time, then asks the host something: the host must still be
    // there, waiting for the acknowledgement.
    bool answeredAtEnd = false;
    a.sink.inHandler = [&] {
        if (!a.sink.ended()) return;
        QEventLoop box;
        QTimer::singleShot(50, &box, &QEventLoop::quit);
        box.exec();
        answeredAtEnd = a.client.application()->AdministratorFlag();
    };
    a.attach();  // no command on standard input
    ASSERT_TRUE(WaitUntil([&] { return a.sim.process().state() == QProcess::NotRunning; }));
    EXPECT_EQ(a.sim.process().exitCode(), 0);
    EXPECT_EQ(a.sink.events, ExampleRun("end 1"));
    EXPECT_TRUE(answeredAtEnd);
    EXPECT_TRUE(lost.count() == 1 || lost.wait(5000));
}
