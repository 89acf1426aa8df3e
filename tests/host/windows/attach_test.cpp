// Finding and attaching to the running host: its window first, then its running application
// object and the active part program.
#include "host/windows/bridgeerror.h"
#include "host/windows/hostfinder.h"
#include "testhostprocess.h"

#include <gtest/gtest.h>

namespace vantrel::host::win {
namespace {

using testing_win::TestHostProcess;

TEST(Attach, AHostWithItsWindowAndAnOpenProgramIsFoundAndAttached) {
    TestHostProcess host;
    ASSERT_TRUE(FindHostWindow());
    const DispApplication application = AttachRunningApplication();
    const DispPartProgram program = application.ActivePartProgram();
    EXPECT_EQ(program.DefaultValue(), L"COVER_OP20");
    EXPECT_EQ(program.ProgramName(), L"COVER_OP20");
}

TEST(Attach, NoHostRunningMeansNoWindowIsFound) {
    EXPECT_FALSE(FindHostWindow());
}

TEST(Attach, AHostWithoutItsMainWindowIsNotFound) {
    TestHostProcess host("--no-window");
    EXPECT_FALSE(FindHostWindow());
}

TEST(Attach, AHostWithoutAnOpenProgramAnswersAnEmptyDefaultValue) {
    TestHostProcess host("--no-program");
    ASSERT_TRUE(FindHostWindow());
    EXPECT_EQ(AttachRunningApplication().ActivePartProgram().DefaultValue(), L"");
}

TEST(Attach, AWindowWithoutARunningApplicationObjectFailsAsAHostErrorOfTheApplication) {
    TestHostProcess host("--no-rot");
    ASSERT_TRUE(FindHostWindow());
    try {
        AttachRunningApplication();
        FAIL() << "attached to a host that registered no running object";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.member(), "Application");
        EXPECT_EQ(e.description(), L"the host has no running application object");
    }
}

TEST(Attach, TheRunningInstanceIsAttachedNotANewOne) {
    TestHostProcess host;
    const DispApplication application = AttachRunningApplication();
    application.SetInteractiveFlag(false);
    // A second attachment reaches the same host: it sees the first one's write.
    EXPECT_FALSE(AttachRunningApplication().InteractiveFlag());
}

}  // namespace
}  // namespace vantrel::host::win
