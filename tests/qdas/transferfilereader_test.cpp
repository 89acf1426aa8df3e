// Reading transfer files for the check: which files make a set, and their lines taken apart.
#include "qdas/transferfilereader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantrel;

// Sets come back in the order their files are first named. A DFX named before its DFD still yields
// one set for the pair, and a file named twice yields one set.
TEST(QdasTransferFileReader, GroupsADfdWithItsDfxAndEveryOtherFileAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the names matter, so the files stay empty. b.dfx is not created, so the set for b.dfd
    // names a DFX that is absent on disk.
    for (const char* name : {"a.dfd", "a.dfx", "b.dfd", "c.dfx", "D.DFD", "D.dfx", "e.dfq"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Maps a bare name to its path in the folder. Null maps to an empty QString, which is what a
    // set without a description or values file is compared against.
    const auto p = [&dir](const char* name) { return name ? dir.filePath(QString::fromLatin1(name)) : QString(); };
    const std::vector<TransferFileSet> sets =
        GroupTransferFiles({p("a.dfx"), p("e.dfq"), p("a.dfd"), p("b.dfd"), p("c.dfx"), p("D.DFD"), p("e.dfq")});
    const struct {
        const char* description;
        const char* values;
        bool dfd;
    } expected[] = {
        {"a.dfd", "a.dfx", true},   // a DFX named alone brings its DFD; naming the DFD too adds nothing
        {"e.dfq", nullptr, false},  // named twice, one set
        {"b.dfd", "b.dfx", true},   // the DFX the check will miss
        {nullptr, "c.dfx", false},  // no DFD beside it
        {"D.DFD", "D.dfx", true},   // the DFX in the other letter case where only that one exists
    };
    // Windows finds "D.dfx" under the name derived from "D.DFD" too: names differ only in case there.
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity nameCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity nameCase = Qt::CaseSensitive;
#endif
    // The count is asserted first so the loop cannot index past either the sets or the expected
    // array.
    ASSERT_EQ(sets.size(), std::size(expected));
    for (size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i].description.compare(p(expected[i].description), nameCase), 0) << i;
        EXPECT_EQ(sets[i].values.compare(p(expected[i].values), nameCase), 0) << sets[i].values.toStdString();
        EXPECT_EQ(sets[i].dfd, expected[i].dfd) << i;
    }
}

// The cases trace the split. "K2001/12 DIAM1" gives key text K2001/12, index 12 and value DIAM1. A
// slash followed by a letter, or by ten digits, keeps the key text but leaves the index invalid
// and 0. A bare key has no blank and an empty value. "K12 x", with too few digits, and a line not
// starting with K are not key lines and leave every field empty.
TEST(QdasTransferFileReader, TakesALineApartIntoKeyNumberAndValue) {
    const struct {
        const char* text;
        bool keyLine;
        const char* keyText;
        bool indexValid;
        qint64 index;
        bool blank;
        const char* value;
    } cases[] = {
        {"K1001 COVER-7731", true, "K1001", false, 0, true, "COVER-7731"},
        {"K2001/12 DIAM1", true, "K2001/12", true, 12, true, "DIAM1"},
        {"K0001/3 ", true, "K0001/3", true, 3, true, ""},
        {"K2002/x A", true, "K2002/x", false, 0, true, "A"},
        {"K2002/1234567890 A", true, "K2002/1234567890", false, 0, true, "A"},
        {"K1002", true, "K1002", false, 0, false, ""},
        {"K12 x", false, "", false, 0, false, ""},
        {"12.0\x14" "0", false, "", false, 0, false, ""},
    };
    for (const auto& c : cases) {
        // Only the text is set here; ParseTransferLine fills the remaining fields in place from
        // it.
        TransferLine line;
        line.text = QByteArrayView(c.text);
        ParseTransferLine(line);
        EXPECT_EQ(line.keyLine, c.keyLine) << c.text;
        EXPECT_EQ(line.keyText.toByteArray(), QByteArray(c.keyText)) << c.text;
        EXPECT_EQ(line.indexValid, c.indexValid) << c.text;
        EXPECT_EQ(line.index, c.index) << c.text;
        EXPECT_EQ(line.blankAfterKey, c.blank) << c.text;
        EXPECT_EQ(line.value.toByteArray(), QByteArray(c.value)) << c.text;
    }
}

// Lines end on CRLF, and the second line holds a lone CR that does not split it. The third line
// ends on a lone LF, which does end a line, and it holds a byte flagged as control. The fourth
// line holds a NUL. Five lines come back, so the final CRLF starts no empty sixth line.
TEST(QdasTransferFileReader, SplitsTheBytesIntoNumberedLinesAndMarksTheirOddBytes) {
    const QByteArray bytes = QByteArray("K0100 1\r\nK1001 a\rb\r\nK1002 M\x01ller\nK1003 a") + '\0' +
                             QByteArray("b\r\nK0001 1\x14" "0\r\n");
    struct Seen {
        qint64 number;
        std::string text;
        bool bareLineFeed, bareCarriageReturn, nul, control, separators;
    };
    std::vector<Seen> seen;
    ForEachTransferLine(bytes, [&seen](const TransferLine& l) {
        seen.push_back({l.number, l.text.toByteArray().toStdString(), l.bareLineFeed, l.bareCarriageReturn, l.nul,
                        l.control, l.separators});
    });
    ASSERT_EQ(seen.size(), 5u) << "no line after the last line end";
    EXPECT_EQ(seen[0].text, "K0100 1");
    EXPECT_TRUE(seen[1].bareCarriageReturn);
    EXPECT_TRUE(seen[2].bareLineFeed && seen[2].control);
    EXPECT_TRUE(seen[3].nul);
    // Line numbers count from 1, so the fourth line is number 4.
    EXPECT_EQ(seen[3].number, 4);
    EXPECT_TRUE(seen[4].separators);
    EXPECT_FALSE(seen[0].bareLineFeed || seen[0].bareCarriageReturn || seen[0].nul || seen[0].control ||
                 seen[0].separators);

    int lines = 0;
    // The leading byte-order bytes stay in the line text, so the text no longer starts with the
    // key and the line is not a key line.
    ForEachTransferLine(QByteArrayView("\xEF\xBB\xBFK0100 1"), [&lines](const TransferLine& l) {
        ++lines;
        EXPECT_FALSE(l.keyLine) << "a byte-order mark is part of the line";
    });
    EXPECT_EQ(lines, 1);
}
