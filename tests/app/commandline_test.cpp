#include "app/commandline.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

struct SplitCase {
    const char16_t* line;
    int maxArgs;
    QStringList expected;  // arguments 1..n
};

QStringList argsOf(const CommandArgs& a) { return a.items().mid(1); }

}  // namespace

TEST(AppCommandLine, SplitsRawCommandLine) {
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

TEST(AppCommandLine, VeryLongLineDoesNotHurt) {
    const QString longFolder = QString(5000, u'x');
    const CommandArgs args = GetCommandLine(QStringLiteral("/I/") + longFolder + QStringLiteral("/") + QString(3000, QChar(u'/')), 2);
    EXPECT_EQ(args.NumArgs(), 2);
    EXPECT_EQ(args.outputFolder(), longFolder);
}

TEST(AppCommandLine, PosixArgumentsMeanTheSameAsTheRawForm) {
    for (const QStringList& argv : {QStringList{"/I", "/srv/qdas/out"}, QStringList{"I", "/srv/qdas/out"},
                                    QStringList{" I ", "/srv/qdas/out ", "extra"}}) {
        const CommandArgs args = CommandArgsFromArguments(argv, 2);
        EXPECT_EQ(argsOf(args), (QStringList{"I", "/srv/qdas/out"})) << argv.join(u',').toStdString();
    }
    EXPECT_EQ(CommandArgsFromArguments({}, 2).NumArgs(), 0);
    EXPECT_EQ(argsOf(CommandArgsFromArguments({"/srv/folder with blanks"}, 2)),
              QStringList{"srv/folder with blanks"});
}

TEST(AppCommandLine, SetGrowsTheList) {
    CommandArgs args = GetCommandLine(u"/A");
    args.set(2, "/srv/out");
    EXPECT_EQ(args.NumArgs(), 2);
    EXPECT_EQ(args.outputFolder(), "/srv/out");
    EXPECT_EQ(args.at(7), QString());
}
