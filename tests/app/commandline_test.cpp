/*
 * Tests for turning a command line into run arguments. GetCommandLine splits the raw single-string
 * form, and CommandArgsFromArguments takes an already split list. Both fill a CommandArgs whose
 * index 0 stays empty and whose arguments start at 1. The tests cover splitting, the argument cap,
 * growth through set, the run-mode letters and which arguments ask for help.
 */
#include "app/commandline.h"
#include "app/usage.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// One splitting case: the raw line, the cap passed to GetCommandLine and the arguments expected
// from index 1 on.
struct SplitCase {
    const char16_t* line;
    int maxArgs;
    QStringList expected;  // arguments 1..n
};

// Drops index 0, which every split leaves empty, so only real arguments are compared.
QStringList argsOf(const CommandArgs& a) { return a.items().mid(1); }

}  // namespace

TEST(AppCommandLine, SplitsRawCommandLine) {
    // Slashes and tabs separate arguments; spaces stay inside an argument but are trimmed at its
    // ends. Arguments past maxArgs are dropped: the "/third/fourth" case with a cap of 2 keeps
    // two, and a cap of 0 gives none.
    const SplitCase cases[] = {
        {u"", 10, {}},
        {u"/I /C:\\Qdas Out\\", 2, {"I", "C:\\Qdas Out\\"}},
        {u"/A/D:\\my folder with blanks", 10, {"A", "D:\\my folder with blanks"}},
        {u"/I/C:\\out/third/fourth", 2, {"I", "C:\\out"}},
        {u"no slash at all", 10, {"no slash at all"}},
        {u"I\tC:\\out", 10, {"I", "C:\\out"}},
        {u"//  /I", 10, {"", "I"}},  // a blank run between separators is an argument of its own
        {u"  /  I  ", 10, {"", "I"}},
        {u"a/b/c", 0, {}},
    };
    for (const auto& c : cases) {
        const CommandArgs args = GetCommandLine(QStringView(c.line), c.maxArgs);
        EXPECT_EQ(argsOf(args), c.expected) << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(args.NumArgs(), c.expected.size());
        EXPECT_EQ(args.items().first(), QString());
    }
}

TEST(AppCommandLine, EmptyLineHasOnlyIndexZero) {
    const CommandArgs args = GetCommandLine(u"");
    EXPECT_EQ(args.NumArgs(), 0);
    EXPECT_EQ(args.items().size(), 1);
    EXPECT_EQ(args.runMode(), QString());
}

// A 5000-character folder followed by 3000 slashes still yields exactly two arguments under a cap
// of 2.
TEST(AppCommandLine, VeryLongLineDoesNotHurt) {
    const QString longFolder = QString(5000, u'x');
    const CommandArgs args = GetCommandLine(QStringLiteral("/I/") + longFolder + QStringLiteral("/") + QString(3000, QChar(u'/')), 2);
    EXPECT_EQ(args.NumArgs(), 2);
    EXPECT_EQ(args.outputFolder(), longFolder);
}

TEST(AppCommandLine, PosixArgumentsMeanTheSameAsTheRawForm) {
    // A leading slash and surrounding blanks are stripped from each argument, and the cap drops
    // the third, so all three forms match the raw "/I /srv/qdas/out".
    for (const QStringList& argv : {QStringList{"/I", "/srv/qdas/out"}, QStringList{"I", "/srv/qdas/out"},
                                    QStringList{" I ", "/srv/qdas/out ", "extra"}}) {
        const CommandArgs args = CommandArgsFromArguments(argv, 2);
        EXPECT_EQ(argsOf(args), (QStringList{"I", "/srv/qdas/out"})) << argv.join(u',').toStdString();
    }
    EXPECT_EQ(CommandArgsFromArguments({}, 2).NumArgs(), 0);
    // A lone folder becomes argument 1 and loses its leading slash, as a mode argument would.
    EXPECT_EQ(argsOf(CommandArgsFromArguments({"/srv/folder with blanks"}, 2)),
              QStringList{"srv/folder with blanks"});
}

TEST(AppCommandLine, SetGrowsTheList) {
    CommandArgs args = GetCommandLine(u"/A");
    // Setting index 2 of a one-argument list extends it to two; at() past the end answers an empty
    // string rather than failing.
    args.set(2, "/srv/out");
    EXPECT_EQ(args.NumArgs(), 2);
    EXPECT_EQ(args.outputFolder(), "/srv/out");
    EXPECT_EQ(args.at(7), QString());
}

TEST(AppCommandLine, RunModeIsReadInEitherCaseAndAnyOtherTextHasNoEffect) {
    const std::pair<QString, RunMode> cases[] = {
        {"A", RunMode::Attended},   {"a", RunMode::Attended},   {"I", RunMode::Unattended},
        {"i", RunMode::Unattended}, {"O", RunMode::Offline},    {"o", RunMode::Offline},
        {"", RunMode::None},        {"OO", RunMode::None},      {"0", RunMode::None},
        {"X", RunMode::None},       {"offline", RunMode::None},
    };
    for (const auto& [text, mode] : cases) EXPECT_EQ(RunModeOf(text), mode) << text.toStdString();
}

TEST(AppCommandLine, OfflineModeWithFolderSplitsLikeTheOtherModes) {
    for (const QStringList& argv : {QStringList{"O", "/srv/qdas/out"}, QStringList{"/o", "/srv/qdas/out"}}) {
        const CommandArgs args = CommandArgsFromArguments(argv, 2);
        EXPECT_EQ(args.mode(), RunMode::Offline) << argv.join(u',').toStdString();
        EXPECT_EQ(args.outputFolder(), "/srv/qdas/out");
    }
    // The raw form keeps the blank inside "Qdas Out" and the trailing backslash.
    const CommandArgs raw = GetCommandLine(u"/O /C:\\Qdas Out\\", 2);
    EXPECT_EQ(raw.mode(), RunMode::Offline);
    EXPECT_EQ(raw.outputFolder(), "C:\\Qdas Out\\");
    EXPECT_EQ(CommandArgsFromArguments({"O"}, 2).outputFolder(), QString()) << "the configured folder then";
}

TEST(AppCommandLine, HelpIsAskedForOnlyByItsOwnArguments) {
    // Surrounding blanks are ignored, but the word must match whole.
    for (const char* a : {"--help", "-h", "-?", "/?", " --help "}) EXPECT_TRUE(IsHelpRequest(a)) << a;
    for (const char* a : {"", "O", "help", "--helpme", "/srv/out"}) EXPECT_FALSE(IsHelpRequest(a)) << a;
    const QString usage = UsageText("vantrel");
    EXPECT_TRUE(usage.startsWith("Usage: vantrel [RUNMODE [OUTPUT_FOLDER]]\n"));
    // Fragments the usage text must contain, among them the --check synopsis and the environment
    // setting that sends messages to stderr.
    for (const char* part : {"\n  O       ", "\n  3  run mode O", "VANTREL_MESSAGES=stderr", " vantrel O /srv/qdas/out\n",
                             "\n       vantrel --check [--code-page N] [--format json] FILE...\n", "QdasCheck.txt",
                             "\"CHECK: \""})
        EXPECT_TRUE(usage.contains(part)) << part;
}
