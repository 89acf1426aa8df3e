// modOrvConnect with the real host process: attaching, the identity of the attached program and
// the messages that name the failing procedure.
#include "host/hostclient.h"
#include "host/hostlocator.h"
#include "host/hostconnection.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "runtime/prompts.h"
#include "simprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

using namespace vantrel;
using namespace vantrel::host;
using namespace vantrel::test;

namespace {

// The messages the tests expect are built from these texts. For example, 273, a line break, 274
// and the procedure code in quotes give "No host.\nError Code 'OrvConnect1'".
InterfaceTexts Texts() {
    InterfaceTexts t;
    t.set(273, "No host.");
    t.set(274, "Error Code");
    t.set(275, "No part program.");
    t.set(280, "The value stays empty.");
    t.set(281, "Read error in");
    return t;
}

// ORVANE_SOCKET names the host's socket while the object lives, as the converter finds it.
class SocketVariable {
public:
    // Keeps the earlier value. If the earlier value was empty, the destructor unsets the variable,
    // so an earlier set-but-empty variable ends up unset.
    explicit SocketVariable(const QString& name) : old_(qgetenv("ORVANE_SOCKET")) {
        qputenv("ORVANE_SOCKET", name.toUtf8());
    }
    ~SocketVariable() {
        if (old_.isEmpty()) qunsetenv("ORVANE_SOCKET");
        else qputenv("ORVANE_SOCKET", old_);
    }

private:
    QByteArray old_;
};

// A host found, but its application object must not be asked for.
class CountingLocator final : public HostLocator {
public:
    bool FindHostWindow() override { return false; }
    // Counts calls so a test can check that the attach step was never reached.
    std::shared_ptr<Application> AttachApplication() override {
        ++attached;
        return nullptr;
    }
    int attached = 0;
};

}  // namespace

// A nullopt program means no host process at all, and the socket variable names a socket nothing
// listens on. An empty QByteArray starts the host without a program file. The host-error case
// fails attaching without showing any message. Every message shown must use the critical icon.
TEST(HostOrvConnect, AttachesOrNamesTheStepThatFailed) {
    struct Case {
        const char* name;
        std::optional<QByteArray> program;  // nothing: no host running at all
        bool connected;
        std::vector<QString> messages;
    } cases[] = {
        {"no host", std::nullopt, false, {"No host.\nError Code 'OrvConnect1'"}},
        {"no part program", QByteArray(), false, {"No part program.\nError Code 'OrvConnect2'"}},
        {"empty program title", R"({ "ProgramName": "" })", false, {"No part program.\nError Code 'OrvConnect2'"}},
        {"host error", R"({ "ProgramName": "P", "Fail": ["ActivePartProgram"] })", false, {}},
        {"attached", R"({ "ProgramName": "COVER_OP20" })", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home;
        SimStart start;
        // Only a non-empty program is written and passed as an argument; the empty one starts the
        // host with no program open.
        if (c.program && !c.program->isEmpty()) {
            home.writeFile("program.json", *c.program);
            start.arguments << home.file("program.json");
        }
        std::optional<SimProcess> sim;
        if (c.program) {
            sim.emplace(start);
            ASSERT_TRUE(sim->waitReady());
        }
        const SocketVariable socket(sim ? sim->socketName() : SimProcess::UniqueSocketName());

        HostClient client;
        const InterfaceTexts texts = Texts();
        RecordingPrompts prompts;
        modOrvConnect connection(client, texts, prompts);
        EXPECT_EQ(connection.OrvConnect(), c.connected);
        std::vector<QString> shown;
        for (const MessageRequest& m : prompts.messages) {
            shown.push_back(m.text);
            EXPECT_EQ(m.icon, MessageIcon::Critical);
        }
        EXPECT_EQ(shown, c.messages);
        // The attached program's title on success, and empty after every failure.
        EXPECT_EQ(connection.AttachedProgramName(), c.connected ? "COVER_OP20" : "");
    }
}

// A stopped process still has its socket accepting connections, so only the 300 ms reply timeout
// ends the attach. The message must name the procedure that timed out. SIGCONT at the end lets the
// process be shut down normally.
TEST(HostOrvConnect, AStoppedHostIsAConnectionFailureNamingTheReason) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "stopping the host process needs POSIX signals";
#else
    TempProgramFolder home;
    home.writeFile("program.json", R"({ "ProgramName": "COVER_OP20" })");
    SimProcess sim({{home.file("program.json")}});
    ASSERT_TRUE(sim.waitReady());
    // Stopped: its socket still accepts the connection, but nothing answers.
    ASSERT_EQ(::kill(pid_t(sim.process().processId()), SIGSTOP), 0);
    const SocketVariable socket(sim.socketName());
    HostClient client;
    // The timeout set here appears verbatim in the expected message as "300 ms".
    client.setReplyTimeout(std::chrono::milliseconds(300));
    const InterfaceTexts texts = Texts();
    RecordingPrompts prompts;
    modOrvConnect connection(client, texts, prompts);

    EXPECT_FALSE(connection.OrvConnect());
    EXPECT_EQ(prompts.texts(), QStringList{"Converter cannot attach to Orvane: the host did not answer within "
                                           "300 ms (ActivePartProgram).\nError Code 'OrvConnect3'"});
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Critical);
    ::kill(pid_t(sim.process().processId()), SIGCONT);
#endif
}

// Without a host window, OrvConnect fails with OrvConnect1 before AttachApplication is called even
// once.
TEST(HostOrvConnect, DoesNotAskForTheApplicationWithoutAHostWindow) {
    CountingLocator locator;
    const InterfaceTexts texts = Texts();
    RecordingPrompts prompts;
    modOrvConnect connection(locator, texts, prompts);
    EXPECT_FALSE(connection.OrvConnect());
    EXPECT_EQ(locator.attached, 0);
    EXPECT_EQ(prompts.texts(), QStringList{"No host.\nError Code 'OrvConnect1'"});
}

TEST(HostIdentity, ReadsTheAttachedProgramsIdentityTrimmed) {
    TempProgramFolder home;
    home.writeFile("program.json", R"({ "ProgramName": "COVER_OP20", "SerialNumber": "  SN 0042  ",
                                        "PartName": " COVER-7731", "RevisionNumber": "C\t " })");
    SimProcess sim({{home.file("program.json")}});
    ASSERT_TRUE(sim.waitReady());
    const SocketVariable socket(sim.socketName());
    HostClient client;
    const InterfaceTexts texts = Texts();
    RecordingPrompts prompts;
    modOrvConnect connection(client, texts, prompts);
    ASSERT_TRUE(connection.OrvConnect());

    // Leading and trailing blanks go, so "  SN 0042  " becomes "SN 0042" and " COVER-7731" loses
    // its leading blank.
    EXPECT_EQ(connection.GetSerialNumber(), "SN 0042");
    EXPECT_EQ(connection.GetPartName(), "COVER-7731");
    EXPECT_EQ(connection.GetPartRevision(), "C\t");  // blanks only, as Trim does
    EXPECT_TRUE(prompts.messages.empty());
    // ReleaseHost succeeds and clears both the program and the application pointer.
    EXPECT_TRUE(connection.ReleaseHost());
    EXPECT_EQ(connection.OrvPartProgram, nullptr);
    EXPECT_EQ(connection.OrvApplication, nullptr);
}

// Connecting succeeds; only the one refused member fails afterwards. The getter returns empty
// after showing exactly one message that names the getter, with the information icon rather than
// the critical one.
TEST(HostIdentity, RefusedReadGivesAnEmptyValueAfterTheExactMessage) {
    struct Case {
        const char* member;
        QString (modOrvConnect::*read)();
        const char* message;
    } cases[] = {
        {"SerialNumber", &modOrvConnect::GetSerialNumber, "Read error in 'GetSerialNumber'.\nThe value stays empty."},
        {"PartName", &modOrvConnect::GetPartName, "Read error in 'GetPartName'.\nThe value stays empty."},
        {"RevisionNumber", &modOrvConnect::GetPartRevision, "Read error in 'GetPartRevision'.\nThe value stays empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        TempProgramFolder home;
        // The member name is spliced into the Fail array, so that exactly this one member is
        // refused.
        home.writeFile("program.json", QByteArray(R"({ "ProgramName": "P", "SerialNumber": "S", "PartName": "N",
                                                       "RevisionNumber": "R", "Fail": [")") + c.member + "\"] }");
        SimProcess sim({{home.file("program.json")}});
        ASSERT_TRUE(sim.waitReady());
        const SocketVariable socket(sim.socketName());
        HostClient client;
        const InterfaceTexts texts = Texts();
        RecordingPrompts prompts;
        modOrvConnect connection(client, texts, prompts);
        ASSERT_TRUE(connection.OrvConnect());

        EXPECT_EQ((connection.*c.read)(), "");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, c.message);
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    }
}

// No host process is started. Where a program is given, a ScriptedHost is set directly as the
// application. The flag is the host's value, false when nothing is attached or the read is
// refused, and no case shows a message.
TEST(HostOrvConnect, AdministratorFlagIsTheHostsAndFalseWhenItCannotBeRead) {
    struct Case {
        const char* name;
        const char* program;  // nullptr: not attached
        bool expected;
    } cases[] = {
        {"not attached", nullptr, false},
        {"administrator", R"({ "ProgramName": "P", "AdministratorFlag": true })", true},
        {"operator", R"({ "ProgramName": "P", "AdministratorFlag": false })", false},
        {"refused read", R"({ "ProgramName": "P", "Fail": ["AdministratorFlag"] })", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingLocator locator;
        RecordingPrompts prompts;
        const InterfaceTexts texts = Texts();
        modOrvConnect connection(locator, texts, prompts);
        if (c.program) {
            auto host = std::make_shared<ScriptedHost>();
            host->openJson(c.program);
            connection.OrvApplication = host;
        }
        EXPECT_EQ(connection.AdministratorFlag(), c.expected);
        EXPECT_TRUE(prompts.messages.empty());
    }
}
