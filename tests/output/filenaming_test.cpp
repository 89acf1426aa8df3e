// File naming, the folder helpers and safe name parts.
#include "output/filenaming.h"
#include "output/folders.h"
#include "output/safename.h"

#include "outputrig.h"
#include "runtime/programfolder.h"
#include "tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

class OutputNaming : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
    test::OutputRig rig;
    OutputContext& ctx = rig.ctx;

    void SetUp() override { rig.table.OutputFileNameOverride = QStringLiteral("CYL4"); }
};

struct AppRuleCase {
    std::array<qint16, 5> codes;
    qint16 separator;
    const char* counter;
    const char* expected;
};

// Labels: part PARTX, serial SN1, revision B; override CYL4; 2024-03-05 14:05:09.
const AppRuleCase kAppRuleCases[] = {
    {{0, 4, 5, 0, 0}, 0, "0007", "PARTX___2024-03-05___14-05-09___0007.dfq"},
    {{0, 2, 3, 4, 5}, 2, "", "PARTX_SN1_B_2024-03-05_14-05-09.dfq"},
    {{1, 3, 2, 7, 0}, 1, "", "SN1__B__SN1.dfq"},   // code 7 of component 4: empty, dropped
    {{2, 0, 0, 0, 0}, 5, "", "B.dfq"},              // components 2-5 all "No Value"
    {{5, 1, 0, 1, 0}, 2, "", "CYL4_PARTX__PARTX.dfq"},  // empty in the middle keeps separators
    {{3, 6, 0, 0, 0}, 3, "0001", "2024-03-05---CYL4---0001.dfq"},
    {{4, 7, 0, 0, 0}, 4, "", "14-05-09.dfq"},          // code 7 of component 2: empty
    {{0, 1, 0, 0, 0}, 99, "", "PARTX___PARTX.dfq"},  // unknown separator code
    {{6, 2, 0, 0, 0}, 5, "", "-SN1.dfq"},            // unknown code 6 of component 1: empty
    {{-1, 0, 0, 0, 0}, 0, "", ".dfq"},               // everything empty
    {{-1, 0, 0, 0, 0}, 2, "0003", "_0003.dfq"},
};

TEST_F(OutputNaming, ApplicationRuleJoinsComponentsSeparatorAndCounter) {
    rig.settings.writeBool(setting::FileNameRule0, true);
    for (const auto& c : kAppRuleCases) {
        const auto& k = c.codes;
        EXPECT_EQ(fctGenerateFileName(ctx, k[0], k[1], k[2], k[3], k[4], c.separator, c.counter, "dfq"),
                  QString(c.expected));
    }
}

TEST_F(OutputNaming, ComponentOfBlanksCountsAsPresentAndHostTextCannotLeaveItsFolder) {
    rig.settings.writeInt(setting::FileNameRule0, 1);  // switch rule: 1 is on
    rig.view.serialNumber = QStringLiteral(" ");
    EXPECT_EQ(fctGenerateFileName(ctx, 0, 2, 0, 0, 0, 2, "", "dfd"), QString("PARTX_ .dfd"));
    rig.view.partName = QStringLiteral("..\\A/B:C*D?\"E<F>G|H\tI");
    rig.table.OutputFileNameOverride = QStringLiteral("../up");
    EXPECT_EQ(fctGenerateFileName(ctx, 0, 6, 0, 0, 0, 2, "", "dfq"),
              QString(".._A_B_C_D__E_F_G_H_I_.._up.dfq"));
}

TEST_F(OutputNaming, FixedRuleUsesOverrideMonthDayAndTime) {
    struct Case { const char* override; const char* ext; const char* expected; };
    const Case cases[] = {
        {"CYL4", "dfd", "CYL4_0305140509.dfd"},
        {"", "dfq", "0305140509.dfq"},
        {"   ", "dfq", "0305140509.dfq"},     // blanks only: absent
        {" CY ", "dfq", " CY _0305140509.dfq"},  // used untrimmed
        {"a/b", "dfq", "a_b_0305140509.dfq"},
    };
    rig.settings.writeBool(setting::FileNameRule0, false);
    for (const auto& c : cases) {
        rig.table.OutputFileNameOverride = c.override;
        // Components, separator and counter are ignored.
        EXPECT_EQ(fctGenerateFileName(ctx, 0, 1, 2, 3, 4, 5, "0007", c.ext), QString(c.expected));
    }
}

TEST_F(OutputNaming, MissingRuleSettingMeansApplicationRule) {
    EXPECT_EQ(fctGenerateFileName(ctx, 0, 0, 0, 0, 0, 0, "0002", "dfq"), QString("PARTX___0002.dfq"));
}

TEST_F(OutputNaming, TimeTexts) {
    const FixedClock early(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 3)));
    EXPECT_EQ(TimeTextHyphens(early), QString("09-05-03"));
    EXPECT_EQ(TimeTextCompact(early), QString("090503"));
}

// ---- folder helpers and name parts ----

TEST(OutputFolders, ExistsAndCreateOneLevel) {
    test::TempProgramFolder folder;
    folder.writeFile("file", "x");
    EXPECT_TRUE(fctFolderExists(folder.path()));
    EXPECT_FALSE(fctFolderExists(folder.file("file")));
    EXPECT_FALSE(fctFolderExists(folder.file("none")));
    EXPECT_FALSE(fctFolderExists(""));

    EXPECT_TRUE(fctCreateFolder(folder.file("new")));
    EXPECT_TRUE(fctFolderExists(folder.file("new")));
    EXPECT_FALSE(fctCreateFolder(folder.file("new")));        // already there
    EXPECT_FALSE(fctCreateFolder(folder.file("a/b")));        // parents are not created
    EXPECT_FALSE(fctFolderExists(folder.file("a")));
    EXPECT_FALSE(fctCreateFolder(folder.file("file/sub")));   // parent is a file
    EXPECT_FALSE(fctCreateFolder(""));
}

TEST(OutputSafeName, ReplacesSeparatorsReservedAndControlCharacters) {
    EXPECT_EQ(SafeFileNamePart("a\\b/c:d*e?f\"g<h>i|j"), QString("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(SafeFileNamePart(QString("x\ny\rz") + QChar(0) + QChar(0x7F) + QChar(0x85)),
              QString("x_y_z___"));
    EXPECT_EQ(SafeFileNamePart(" Teil-7 .ä€#&"), QString(" Teil-7 .ä€#&"));
    EXPECT_EQ(SafeFileNamePart(""), QString(""));
}

}  // namespace

// ---- names bounded to what the file system holds ----

namespace vantrel {
namespace {

// In bytes of UTF-8 on every system: a Windows output folder may be a share on a Linux file system.
qsizetype NameSize(const QString& name) { return name.toUtf8().size(); }

TEST(OutputBoundedName, CutsOnlyHostTextsLongestFirstAndNeverSplitsACharacter) {
    const QString chinese = QString(80, QChar(0x4E2D));  // 80 characters, 240 bytes of UTF-8
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(100);  // outside the basic plane
    struct Case {
        std::vector<NamePiece> pieces;
        QString expected;
    };
    const Case cases[] = {
        {{{"PARTX", true}, {"___", false}, {"0001", false}, {".dfq", false}}, "PARTX___0001.dfq"},
        {{{QString(10000, u'F'), true}, {".dfq", false}}, QString(251, u'F') + ".dfq"},
        {{{QString(200, u'a'), true}, {"_", false}, {QString(100, u'b'), true}, {".dfq", false}},
         QString(150, u'a') + "_" + QString(100, u'b') + ".dfq"},
        {{{QString(300, u'a'), true}, {"_", false}, {QString(300, u'b'), true}, {".dfq", false}},
         QString(125, u'a') + "_" + QString(125, u'b') + ".dfq"},
        {{{"FileCounter__", false}, {chinese, true}, {"__", false}, {"C", true}, {"__", false},
          {"SN0042", true}, {".dat", false}},
         "FileCounter__" + chinese.left(75) + "__C__SN0042.dat"},
        {{{emoji, true}, {".dfq", false}},
         emoji.left(2 * 62) + ".dfq"},
        {{{QString(300, u'x'), false}, {"y", true}}, QString(300, u'x')},  // fixed text is never cut
        {{{"", true}, {".dfq", false}}, ".dfq"},
    };
    for (const auto& c : cases) {
        const QString name = BoundedFileName(c.pieces);
        EXPECT_EQ(name, c.expected);
        if (c.expected.size() < 300) {
            EXPECT_LE(NameSize(name), MaxFileNameSize);
        }
    }
}

}  // namespace
}  // namespace vantrel
