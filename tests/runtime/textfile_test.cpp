// Text files exchanged with other programs, and the program folder they live in.
#include "runtime/codepage.h"
#include "runtime/programfolder.h"
#include "runtime/textfile.h"
#include "codepagetexts.h"
#include "filesizelimit.h"
#include "tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#ifdef __linux__
#include <atomic>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

// Some file systems (network shares, quotas) report a full disk only when the data is synced.
// This binary's fsync can be made to fail that way; otherwise it is the system's.
static std::atomic<int> failSyncWith{0};
extern "C" int fsync(int fd) {
    if (const int error = failSyncWith.load()) {
        errno = error;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}
#endif

using namespace vantrel;
using vantrel::test::TempProgramFolder;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
std::string S(const QString& s) { return s.toStdString(); }
std::string Hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

constexpr qint64 kBound = qint64(1) << 20;  // far above what these tests read

}  // namespace

TEST(RuntimeCp1252, EncodesWhatTheCodePageHoldsAndQuestionMarksTheRest) {
    struct Case {
        const char* utf8;
        QByteArray expected;
    };
    const Case cases[] = {
        {"Plan 1: X-Pos", "Plan 1: X-Pos"},
        {"€", "\x80"},
        {"ä", "\xE4"},
        {"Müller", "M\xFCller"},
        {"‰ Š ÿ", "\x89 \x8A \xFF"},
        {"Ω", "?"},
        {"a😀b", "a?b"},  // one character outside the basic plane: one "?"
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(EncodeCp1252(U(c.utf8))), Hex(c.expected)) << c.utf8;
    }
    EXPECT_EQ(EncodeCp1252(QString(QChar(0xD800))), QByteArray("?"));  // lone surrogate
}

TEST(RuntimeCp1252, EveryByteSurvivesDecodeAndEncode) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString decoded = DecodeCp1252(all);
    EXPECT_EQ(decoded.size(), 256);
    EXPECT_EQ(Hex(EncodeCp1252(decoded)), Hex(all));
}

TEST(RuntimeDecodeSuppliedText, ReadsUtf8WhenValidElseTheCodePage) {
    struct Case {
        QByteArray bytes;
        int codePage;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", 1252, "plain"},
        {"M\xC3\xBCller", 1252, "Müller"},           // UTF-8
        {"\xEF\xBB\xBF" "abc", 1252, "abc"},         // UTF-8 with byte-order mark
        {"M\xFCller", 1252, "Müller"},               // Windows-1252
        {"\x80", 1252, "€"},
        {"\xE2\x82\xAC \x80", 1252, "â‚¬ €"},        // one invalid byte: the whole text is 1252
        {"x\xE4", 1252, "xä"},                       // ends like the start of a UTF-8 sequence
        {"\xC3", 1252, "Ã"},
        {"", 1252, ""},
        {"\xD0\xE5\xE7\xE5\xF6 \xB9" "5", 1251, "Резец №5"},
        {"\xD8\xE1" "dek \xF9", 1250, "Řádek ů"},
        {"\xD0\xB5\xD0\xB7 \xC5\x98", 1251, "ез Ř"},  // UTF-8 whatever the code page
        {"\xD0\xB5\xD0\xB7 \xC5\x98", 1250, "ез Ř"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(DecodeSuppliedText(c.bytes, c.codePage)), c.expected) << Hex(c.bytes) << " in " << c.codePage;
    }
}

// Each text's bytes in its code page are valid UTF-8 of other characters; read as its own file,
// the text comes back as written.
TEST(RuntimeDecodeOwnText, ReadsTheCodePageItWasWrittenInAlsoWhereItsBytesAreValidUtf8) {
    for (const auto& [codePage, text] : test::TextsThatLookLikeUtf8) {
        const QString written = QString::fromUtf16(text);
        const QByteArray bytes = EncodeInCodePage(written, codePage);
        ASSERT_NE(DecodeSuppliedText(bytes, codePage), written) << codePage << ": the bytes must look like UTF-8";
        EXPECT_EQ(S(DecodeOwnText(bytes, codePage)), S(written)) << codePage;
    }
}

// An editor that saved the file with a byte-order mark may have kept lines it did not touch in
// the code page: each line is UTF-8 where it is valid UTF-8, else the code page.
TEST(RuntimeDecodeOwnText, AFileWithAByteOrderMarkReadsEachLineAsUtf8OrInTheCodePage) {
    EXPECT_EQ(S(DecodeOwnText("\xEF\xBB\xBF" "\xC5\x98" "ez\r\n\xD8" "ez\r\nplain", 1250)), "Řez\r\nŘez\r\nplain");
    EXPECT_EQ(S(DecodeOwnText("\xEF\xBB\xBF" "\xD0\xB5\n\xE5", 1251)), "е\nе");
}

TEST(RuntimeSplitLines, EndsLinesAtCrLfCrOrLf) {
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},  // LF then a lone CR: two line ends
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(QString::fromLatin1(c.text)), c.expected)
            << QByteArray(c.text).toHex(' ').toStdString();
    }
}

TEST(RuntimeTextFile, WritesCp1252WithCrLfAndReadsItBack) {
    TempProgramFolder home;
    const QString path = home.file("out.dfq");
    const QStringList lines = {U("K0001 Müller"), "", U("Preis 5 €"), U("Ω")};

    ASSERT_TRUE(WriteTextFileAtomic(path, lines));
    EXPECT_EQ(Hex(home.readFile("out.dfq")),
              Hex("K0001 M\xFCller\r\n\r\nPreis 5 \x80\r\n?\r\n"));  // no byte-order mark

    const auto read = ReadOwnTextLines(path, kBound, 1252);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (QStringList{U("K0001 Müller"), "", U("Preis 5 €"), "?"}));
}

TEST(RuntimeTextFile, ReplacesAnExistingFileWithoutLeavingTemporaries) {
    TempProgramFolder home;
    home.writeFile("out.txt", "a much longer old content\r\nsecond line\r\n");
    const QString path = home.file("out.txt");

    ASSERT_TRUE(WriteTextFileAtomic(path, {"new"}));
    EXPECT_EQ(home.readFile("out.txt"), QByteArray("new\r\n"));
    ASSERT_TRUE(WriteTextFileAtomic(path, {}));
    EXPECT_EQ(home.readFile("out.txt"), QByteArray());
    EXPECT_TRUE(QFileInfo::exists(path));

    const QStringList entries = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList{"out.txt"});
}

TEST(RuntimeTextFile, FailsWithoutTouchingAnythingWhenTheTargetCannotBeWritten) {
    TempProgramFolder home;
    home.writeFile("plain.txt", "keep\r\n");
    QDir(home.path()).mkdir("folder");
    home.writeFile("folder/inside.txt", "keep\r\n");

    const QString targets[] = {
        home.file("missing/out.txt"),    // parent folder missing
        home.file("plain.txt/out.txt"),  // parent is a regular file
        home.file("folder"),             // the target is a folder
    };
    for (const auto& target : targets) {
        EXPECT_FALSE(WriteTextFileAtomic(target, {"x"})) << S(target);
    }
    EXPECT_FALSE(QFileInfo::exists(home.file("missing")));
    EXPECT_EQ(home.readFile("plain.txt"), QByteArray("keep\r\n"));
    EXPECT_EQ(home.readFile("folder/inside.txt"), QByteArray("keep\r\n"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"folder", "plain.txt"}));
}

TEST(RuntimeTextFile, ReadsMixedLineEndsAndReportsMissingFiles) {
    TempProgramFolder home;
    home.writeFile("in.txt", "M\xFCller\r\nb\rc\n");
    for (const auto read : {ReadSuppliedTextLines, ReadOwnTextLines}) {
        const auto lines = read(home.file("in.txt"), kBound, 1252);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, (QStringList{U("Müller"), "b", "c"}));

        home.writeFile("empty.txt", "");
        EXPECT_EQ(read(home.file("empty.txt"), kBound, 1252), QStringList{});

        EXPECT_EQ(read(home.file("missing.txt"), kBound, 1252), std::nullopt);
        EXPECT_EQ(read(home.path(), kBound, 1252), std::nullopt);  // a folder is not a text file
    }
}

TEST(RuntimeProgramFolder, ComesFromVantrelHome) {
    TempProgramFolder home;
    const QString folder = QDir::fromNativeSeparators(home.path());
    EXPECT_EQ(S(ProgramFolder()), S(folder));
    EXPECT_EQ(S(ProgramPath("\\Languages\\resource.dll")), S(folder + "/Languages/resource.dll"));
    EXPECT_EQ(S(ProgramPath("TempData\\a.txt")), S(folder + "/TempData/a.txt"));

    qputenv("VANTREL_HOME", QFile::encodeName(home.path() + "//"));  // restored by `home`
    EXPECT_EQ(S(ProgramFolder()), S(folder));
    EXPECT_EQ(S(ProgramPath("\\Languages\\resource.dll")), S(folder + "/Languages/resource.dll"));
}

#ifdef Q_OS_UNIX
// A write cut short (here by the file size limit, as a full disk would) is a failure, and the
// old file stays as it was.
TEST(RuntimeTextFile, AShortWriteFailsAndKeepsTheOldFile) {
    TempProgramFolder home;
    home.writeFile("out.txt", "old\r\n");
    bool written = true;
    {
        vantrel::test::FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        written = WriteTextFileAtomic(home.file("out.txt"), {QString(4000, u'x')});
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(home.readFile("out.txt"), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}
#endif

#ifdef Q_OS_UNIX
// A link placed under the target's name (by another user, in a shared folder) is replaced by the
// new file; what it points to stays as it was, also when it points nowhere yet.
TEST(RuntimeTextFile, ALinkAtTheTargetIsReplacedAndItsTargetStaysUntouched) {
    TempProgramFolder home;
    home.writeFile("victim.txt", "precious\r\n");
    const struct {
        const char* link;
        const char* pointsTo;
    } cases[] = {{"out.txt", "victim.txt"}, {"dangling.txt", "created-through-the-link.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(QFile::link(home.file(c.pointsTo), home.file(c.link)));
        ASSERT_TRUE(WriteTextFileAtomic(home.file(c.link), {"new"}));
        EXPECT_FALSE(QFileInfo(home.file(c.link)).isSymLink());
        EXPECT_EQ(home.readFile(c.link), QByteArray("new\r\n"));
    }
    EXPECT_EQ(home.readFile("victim.txt"), QByteArray("precious\r\n"));
    EXPECT_FALSE(QFileInfo::exists(home.file("created-through-the-link.txt")));
}
#endif

#ifdef __linux__
TEST(RuntimeTextFile, AFailedSyncFailsTheWriteAndKeepsTheOldFile) {
    TempProgramFolder home;
    home.writeFile("out.txt", "old\r\n");
    failSyncWith = ENOSPC;
    const bool written = WriteTextFileAtomic(home.file("out.txt"), {"new"});
    failSyncWith = 0;

    EXPECT_FALSE(written);
    EXPECT_EQ(home.readFile("out.txt"), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    EXPECT_TRUE(WriteTextFileAtomic(home.file("out.txt"), {"new"}));
    EXPECT_EQ(home.readFile("out.txt"), QByteArray("new\r\n"));
}
#endif
