// The per-part file counter: the next counter from the counter file, its path.
#include "output/filecounter.h"

#include "outputrig.h"
#include "runtime/codepage.h"
#include "runtime/programfolder.h"
#include "tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

class OutputFileCounter : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
    test::OutputRig rig;
    OutputContext& ctx = rig.ctx;

    QString path() const { return folder.file("PartData/FileCounter__P__R__S.dat"); }
};

constexpr char kCounterMessage[] =
    "File counter is higher then 9999. Please reset the file counter for this part program.\n"
    "For the actual file the system will use 0000 as file counter.";

TEST_F(OutputFileCounter, NextValueFromTheLastLineAppended) {
    struct Case { const char* before; const char* counter; const char* after; bool message; };
    const Case cases[] = {
        {nullptr, "0001", "0001\r\n", false},  // no file yet
        {"0001\r\n0002\r\n0041\r\n", "0042", "0001\r\n0002\r\n0041\r\n0042\r\n", false},
        {"0007", "0008", "0007\r\n0008\r\n", false},  // hand-edited, no final line end
        {"", "0001", "0001\r\n", false},              // empty file
        {"0003\r\nabc\r\n", "0001", "0003\r\nabc\r\n0001\r\n", false},
        {"0005\r\n9999\r\n", "0000", "0005\r\n9999\r\n0000\r\n", true},
        {"32767\r\n", "0000", "32767\r\n0000\r\n", true},  // the increment overflows
        {"0000\r\n", "0001", "0000\r\n0001\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(none)");
        QFile::remove(path());
        if (c.before) folder.writeFile("PartData/FileCounter__P__R__S.dat", c.before);
        QDir().mkpath(folder.file("PartData"));
        rig.prompts.messages.clear();
        EXPECT_EQ(fctFileCounter(ctx, path(), DefaultCodePage), QString(c.counter));
        EXPECT_EQ(folder.readFile("PartData/FileCounter__P__R__S.dat"), QByteArray(c.after));
        ASSERT_EQ(rig.prompts.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(rig.prompts.messages[0].text, QString(kCounterMessage));
            EXPECT_EQ(rig.prompts.messages[0].icon, MessageIcon::None);
            EXPECT_EQ(rig.prompts.messages[0].buttons, MessageButtons::Ok);
        }
    }
}

// The counter is still used, but a counter that is not kept is said: the next file may get the
// same number.
TEST_F(OutputFileCounter, UnreadableAndUnwritableFileStillGivesACounterAndIsReported) {
    QDir().mkpath(path());  // a folder where the counter file should be
    EXPECT_EQ(fctFileCounter(ctx, path(), DefaultCodePage), QString("0001"));
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text,
              "File counter file " + NativePath(path()) +
                  " could not be written.\nFor the actual file the system will use 0001 as file counter; the "
                  "next file may get the same counter.");
    EXPECT_EQ(rig.prompts.messages[0].icon, MessageIcon::Exclamation);
}

// The identity that the file name shows (the window's labels), each part made safe.
TEST_F(OutputFileCounter, PathHoldsSafeIdentityOfTheFileName) {
    rig.view.partName = "A/B";
    rig.view.revisionNumber = "..";
    rig.view.serialNumber = "x:y";
    EXPECT_EQ(FileCounterPath(ctx), ProgramFolder() + "/PartData/FileCounter__A_B__..__x_y.dat");
    rig.view.partName = " P ";
    rig.view.revisionNumber = "";
    rig.view.serialNumber = "S";
    EXPECT_EQ(FileCounterPath(ctx), ProgramFolder() + "/PartData/FileCounter__ P ____S.dat");
}

}  // namespace
