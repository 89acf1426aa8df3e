// The check of transfer files: a table of small files, each with the findings it must give, the
// writer's golden files (clean), and the files of a set read from the disk.
#include "qdas/qdascheck.h"
#include "qdas/qdascheckreport.h"
#include "tempfolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantrel;

namespace vantrel {
// Lets googletest show a finding by its text in failed assertions. It sits in the vantrel
// namespace so that argument-dependent lookup finds it for QdasFinding.
void PrintTo(const QdasFinding& f, std::ostream* os) { *os << FindingText(f).toStdString(); }
}  // namespace vantrel
// The QString printer sits inside Qt's namespace, if Qt uses one, so that argument-dependent
// lookup finds it. A failing comparison of QStringList then prints each entry as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A clean file of one characteristic; "@" stands for the line the case puts in (line 5).
QByteArray File(const QByteArray& line) {
    QByteArray head = "K0100 1\r\nK1001 COVER\r\nK2001/1 DIAM1\r\nK2002/1 DIAM1.D\r\n";
    QByteArray tail = "K0001/1 12.01340\r\nK0004/1 05.03.2024/14:05:09\r\n";
    return head + (line.isEmpty() ? QByteArray() : line + "\r\n") + tail;
}

// Checks the bytes as a single file named "t.dfq", with no value file beside it. The result is the
// ordered list of finding texts in the form "file:line: key: problem".
QStringList Findings(const QByteArray& bytes, const QdasCheckOptions& options = {}) {
    const TransferBytes file{QStringLiteral("t.dfq"), bytes};
    QStringList out;
    for (const QdasFinding& f : CheckTransferBytes(&file, nullptr, false, options)) out.append(FindingText(f));
    return out;
}

// Gives an empty array when the file cannot be opened. The golden test asserts non-empty bytes, so
// a missing file fails there instead of passing with no findings.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One table row: the name shown on failure, the file bytes, and the exact findings in the order
// the check must give them.
struct Case {
    const char* name;
    QByteArray bytes;
    QStringList expected;
};
// Printing only the name keeps googletest's parameter output short instead of dumping the bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// 41 times U+00E4 is 82 bytes in UTF-8. The check counts each byte as one code-page character, so
// 41 × 2 = 82, which is over the limit of 80.
const QByteArray kFortyOneUmlautsUtf8 = QString(41, QChar(0xE4)).toUtf8();
// A compact value line's date and time field, and the fields a value has at most.
const QByteArray kWhen = "05.03.2024/14:05:09";
// Fields are split by 0x14: 12.0, 0, the date, E, B7, 1, 2, 3, P and 4, which makes ten. The cases
// map field 2 to K0002, field 3 to K0004, field 4 to K0005 and field 5 to K0006. Appending two
// more separators gives the twelve fields of the over-long case.
const QByteArray kTenFields = "12.0\x14" "0\x14" + kWhen + "\x14" "E\x14" "B7\x14" "1\x14" "2\x14" "3\x14" "P\x14" "4";

// 0x0F separates the characteristics of a compact line. A quoted value shows the 0x14 byte as "?".
// A finding without a line, as in "no K0100", prints no line number.
const Case kCases[] = {
    {"a clean file", File({}), {}},
    {"an empty value of any kind", File("K2005/1 \r\nK0002/1 "), {}},
    {"signed whole numbers", File("K2005/1 +2\r\nK2030/1 -3"), {}},
    {"a UUID with and without braces",
     File("K0031/1 0f8fad5b-d9cb-469f-a165-70867728950e\r\nK0097/1 {0F8FAD5B-D9CB-469F-A165-70867728950E}"), {}},
    {"a compact value line", File("12.0\x14" "0\x14" + kWhen + "\x0F"), {}},
    {"a compact value line with every field", File(kTenFields), {}},
    {"a value numbered after its characteristic", File("K0001/1/2 12.5\r\nK0001/1/3 12.6"), {}},
    {"a characteristic's second value on a line of its own", File("K0001/1 12.5\r\nK0002/1 0"), {}},
    {"a machine number that is no integer", File("K0010/1 M1"), {"t.dfq:5: K0010/1: not an integer: \"M1\""}},
    {"a blank before a class", File("K2005/1  3"), {"t.dfq:5: K2005/1: not an integer: \" 3\""}},
    {"a decimal comma", File("K2101/1 12,5"),
     {"t.dfq:5: K2101/1: not a decimal number with \".\" as separator: \"12,5\""}},
    {"a decimal point without digits after it", File("K2110/1 12."),
     {"t.dfq:5: K2110/1: not a decimal number with \".\" as separator: \"12.\""}},
    {"a date that is no date", File("K0004/1 31.02.2024/10:00:00"),
     {"t.dfq:5: K0004/1: not a date and time dd.mm.yyyy/hh:mm:ss: \"31.02.2024/10:00:00\""}},
    {"a date and time without seconds", File("K0004/1 05.03.2024/14:05"),
     {"t.dfq:5: K0004/1: not a date and time dd.mm.yyyy/hh:mm:ss: \"05.03.2024/14:05\""}},
    {"a broken UUID", File("K0031/1 0f8fad5b-d9cb-469f-a165"),
     {"t.dfq:5: K0031/1: not a UUID: \"0f8fad5b-d9cb-469f-a165\""}},
    {"a part description of 90 characters", File("K1002 " + QByteArray(90, 'x')),
     {"t.dfq:5: K1002: longer than 80 characters (90)"}},
    {"41 characters of two bytes each in UTF-8, which are 82 in the code page", File("K1002 " + kFortyOneUmlautsUtf8),
     {"t.dfq:5: K1002: longer than 80 characters (82)"}},
    {"an integer too long", File("K2005/1 123456"), {"t.dfq:5: K2005/1: longer than 5 characters (6)"}},
    {"an unknown key", File("K0003/1 x"), {"t.dfq:5: K0003/1: unknown key"}},
    {"no blank after the key", File("K1002"), {"t.dfq:5: K1002: no blank between key and value"}},
    {"a characteristic number that is no number", File("K2002/x A"),
     {"t.dfq:5: K2002/x: characteristic number is not a number"}},
    {"a line that is no key line", File("hello"), {"t.dfq:5: -: not a key line"}},
    {"a tab in a value", File("K1002 a\tb"), {"t.dfq:5: K1002: control character 0x09 in the value"}},
    {"a DEL in a value", File("K1002 a\x7F"), {"t.dfq:5: K1002: control character 0x7F in the value"}},
    {"a field separator in a key line's value", File("K0001/1 1.5\x14" "0"),
     {"t.dfq:5: K0001/1: control character 0x14 in the value",
      "t.dfq:5: K0001/1: not a decimal number with \".\" as separator: \"1.5?0\""}},
    {"a measured value with a letter O in a compact line", File("3O.004\x14" "0\x14" + kWhen),
     {"t.dfq:5: K0001/1: not a decimal number with \".\" as separator: \"3O.004\""}},
    {"an attribute and a date that do not fit in a compact line", File("12.0\x14" "x\x14" "31.02.2024/10:00:00"),
     {"t.dfq:5: K0002/1: not an integer: \"x\"", "t.dfq:5: K0004/1: not a date and time dd.mm.yyyy/hh:mm:ss: \"31.02.2024/10:00:00\""}},
    {"a batch number too long in a compact line", File("12.0\x14" "0\x14" + kWhen + "\x14\x14" "B123456789012345"),
     {"t.dfq:5: K0006/1: longer than 14 characters (16)"}},
    {"a control character in a compact line's field", File("12.0\x14" "0\x14" + kWhen + "\x14" "a\x1B"),
     {"t.dfq:5: K0005/1: control character 0x1B in the value"}},
    {"a compact value of twelve fields", File(kTenFields + "\x14\x14"),
     {"t.dfq:5: -: characteristic 1 has 12 fields, a value has at most 10"}},
    {"a compact line with one characteristic too many", File("12.0\x14" "0\x0F" "13.0\x14" "0"),
     {"t.dfq:5: -: K0100 is 1, the line holds 2 characteristics"}},
    {"a compact line of a characteristic that is not a measured variable: its fields are only counted",
     "K0100 1\r\nK2001/1 A\r\nK2004/1 1\r\n" + kTenFields + "\x14" "x\x14" "y\r\n", {}},
    {"a characteristic's key given twice", File("K2002/1 OTHER"), {"t.dfq:5: K2002/1: given twice, first on line 4"}},
    {"a part's key given twice, once without its number", File("K1001/1 OTHER"),
     {"t.dfq:5: K1001/1: given twice, first on line 2"}},
    {"a numbered value given twice", File("K0001/1/2 12.5\r\nK0001/1/2 12.6"),
     {"t.dfq:6: K0001/1/2: given twice, first on line 5"}},
    {"a value number on a key of a characteristic", File("K2002/1/2 B"),
     {"t.dfq:5: K2002/1/2: characteristic number is not a number"}},
    {"a NUL in a value", File(QByteArray("K1002 a\0b", 9)), {"t.dfq:5: K1002: NUL character in the line"}},
    {"a carriage return inside a value", File("K1002 a\rb"), {"t.dfq:5: K1002: carriage return inside the line"}},
    {"a line ended by a line feed alone", File("K1002 a\nK1004 b"),
     {"t.dfq:5: K1002: line ends in a line feed without carriage return"}},
    {"a characteristic above K0100", File("K2001/2 B"),
     {"t.dfq:1: K0100: K0100 is 1, the file holds 2 characteristics",
      "t.dfq:5: K2001/2: characteristic 2 is above K0100 (1)"}},
    {"a characteristic without K2001",
     QByteArray("K0100 2\r\nK2001/1 A\r\nK2002/2 B\r\nK0001/1 1.0\r\nK0001/2 2.0\r\n"),
     {"t.dfq:3: K2002/2: characteristic 2 has no K2001"}},
    {"K0100 counting more characteristics than there are", "K0100 2\r\nK2001/1 A\r\nK0001/1 1.0\r\n",
     {"t.dfq:1: K0100: K0100 is 2, the file holds 1 characteristics"}},
    {"no K0100 at all", "K1001 P\r\n", {"t.dfq: K0100: no K0100 line"}},
    {"a byte-order mark", "\xEF\xBB\xBF" + File({}), {"t.dfq:1: -: byte-order mark at the start of the file"}},
    {"a run of which every characteristic was left out", "K0100 0\r\nK1001 P\r\nK2004/0 0\r\n", {}},
};

// No shared setup: each test reads its case through GetParam.
class QdasCheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(QdasCheckCase, GivesExactlyItsFindings) {
    // QStringList equality is order-sensitive, so a finding in the wrong order fails just as a
    // missing one does.
    EXPECT_EQ(Findings(GetParam().bytes), GetParam().expected) << GetParam().name;
}

// Instances are named by index because case names contain blanks and punctuation, which googletest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Files, QdasCheckCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

}  // namespace

// Each 0xE4 byte standing alone is invalid UTF-8. Eighty of them are still exactly the
// 80-character limit in Windows-1252.
TEST(QdasCheck, CountsCharactersInTheCodePage) {
    // 80 bytes of "ä" in Windows-1252 are 80 characters; as UTF-8 they would be no text at all.
    EXPECT_EQ(Findings(File("K1002 " + QByteArray(80, '\xE4'))), QStringList());
    // One byte more gives the first length finding.
    EXPECT_EQ(Findings(File("K1002 " + QByteArray(81, '\xE4'))),
              QStringList{"t.dfq:5: K1002: longer than 80 characters (81)"});
}

// With the option set to 1250, the quoted value is decoded in that code page. The expected text is
// built from the UTF-8 form of the same character, so the message carries the decoded character,
// not the raw byte.
TEST(QdasCheck, QuotesAValueInTheCodePageOfTheFile) {
    QdasCheckOptions options;
    options.codePage = 1250;
    // 0x8A is "Š" in Windows-1250.
    EXPECT_EQ(Findings(File("K0010/1 \x8A" "1"), options),
              QStringList{QString::fromUtf8("t.dfq:5: K0010/1: not an integer: \"\xC5\xA0" "1\"")});
}

// The golden files are read from the source tree and checked alone, with no value file. An empty
// vector means not even a summary finding.
TEST(QdasCheck, FindsNothingInTheWritersGoldenFiles) {
    for (const char* name : {"tests/output/golden/writer.dfq", "tests/e2e/golden/cover_op20.dfq"}) {
        const TransferBytes file{QString::fromLatin1(name), ReadFile(test::SourcePath(QString::fromLatin1(name)))};
        ASSERT_FALSE(file.bytes.isEmpty()) << name;
        EXPECT_EQ(CheckTransferBytes(&file, nullptr, false), std::vector<QdasFinding>()) << name;
    }
}

TEST(QdasCheck, NamesTheHandMadeValuesOfTheWritersDfdGolden) {
    // The writer's DFD test sets classes "H5"/"F5"/"H6", fixture "Shift 2" and machine "M1" directly
    // in the table, to show that the writer passes values through: no trace or dialog stores such
    // values, and the check names every one of them.
    const TransferBytes dfd{QStringLiteral("writer.dfd"), ReadFile(test::SourcePath("tests/output/golden/writer.dfd"))};
    const TransferBytes dfx{QStringLiteral("writer.dfx"), ReadFile(test::SourcePath("tests/output/golden/writer.dfx"))};
    QStringList expected;
    const char* classes[] = {"H5", "F5", "H5"};
    for (int n = 1; n <= 3; ++n) {
        const qint64 at = 11 + 14 * (n - 1);
        expected << QStringLiteral("writer.dfd:%1: K2005/%2: not an integer: \"%3\"").arg(at).arg(n).arg(classes[n - 1])
                 << QStringLiteral("writer.dfd:%1: K2006/%2: not an integer: \"H6\"").arg(at + 1).arg(n);
    }
    for (int n = 1; n <= 3; ++n) {
        const qint64 at = 5 + 8 * (n - 1);
        expected << QStringLiteral("writer.dfx:%1: K0007/%2: not an integer: \"Shift 2\"").arg(at).arg(n)
                 << QStringLiteral("writer.dfx:%1: K0010/%2: not an integer: \"M1\"").arg(at + 1).arg(n);
    }
    QStringList found;
    // Passing the DFX as the second file, with true, checks the pair together.
    for (const QdasFinding& f : CheckTransferBytes(&dfd, &dfx, true)) found.append(FindingText(f));
    EXPECT_EQ(found, expected);
}

// The DFD declares one characteristic, while the DFX has a value for characteristic 2. The count
// mismatch is charged to the DFD's K0100 line, and the other two findings to the DFX line that
// names characteristic 2.
TEST(QdasCheck, ChecksTheValuesOfADfxAgainstItsDfd) {
    const TransferBytes dfd{QStringLiteral("p.dfd"), "K0100 1\r\nK2001/1 A\r\n"};
    const TransferBytes dfx{QStringLiteral("p.dfx"), "K0001/1 1.0\r\nK0001/2 2.0\r\n"};
    QStringList found;
    for (const QdasFinding& f : CheckTransferBytes(&dfd, &dfx, true)) found.append(FindingText(f));
    EXPECT_EQ(found, (QStringList{"p.dfd:1: K0100: K0100 is 1, the file holds 2 characteristics",
                                  "p.dfx:2: K0001/2: characteristic 2 is above K0100 (1)",
                                  "p.dfx:2: K0001/2: characteristic 2 has no K2001"}));
}

// An empty value file gives a single finding with no line number and "-" as key, and nothing about
// the characteristics.
TEST(QdasCheck, NamesAnEmptyValueFile) {
    const TransferBytes dfd{QStringLiteral("p.dfd"), "K0100 1\r\nK2001/1 A\r\n"};
    const TransferBytes dfx{QStringLiteral("p.dfx"), ""};
    QStringList found;
    for (const QdasFinding& f : CheckTransferBytes(&dfd, &dfx, true)) found.append(FindingText(f));
    EXPECT_EQ(found, QStringList{"p.dfx: -: the value file is empty"});
}

TEST(QdasCheck, ReadsADfdWithTheDfxBesideItAndNamesAMissingOne) {
    QTemporaryDir dir;
    // ASSERT_TRUE needs a void function, so it works inside this lambda. Each QFile closes at the
    // end of the lambda, so the bytes are on disk before the files are grouped.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("a.dfd"), "K0100 1\r\nK2001/1 A\r\n");
    write(QStringLiteral("a.dfx"), "K0001/1 1,0\r\n");
    write(QStringLiteral("b.dfd"), "K0100 1\r\nK2001/1 A\r\n");

    // Naming the DFX alone, or both files, checks the pair once.
    const auto sets = GroupTransferFiles({dir.filePath("a.dfx"), dir.filePath("a.dfd"), dir.filePath("b.dfd")});
    ASSERT_EQ(sets.size(), 2u);
    QdasCheckOptions options;
    // With this option the findings name the bare file name ("a.dfx") instead of the temporary
    // folder's full path.
    options.fileNamesOnly = true;
    const QdasCheckResult a = CheckTransferFileSet(sets[0], options);
    ASSERT_EQ(a.findings.size(), 1u);
    EXPECT_EQ(FindingText(a.findings[0]), "a.dfx:1: K0001/1: not a decimal number with \".\" as separator: \"1,0\"");
    const QdasCheckResult b = CheckTransferFileSet(sets[1], options);
    ASSERT_EQ(b.findings.size(), 1u);
    EXPECT_EQ(FindingText(b.findings[0]), "b.dfd: -: no value file b.dfx beside the DFD");

    // A set whose file does not exist gives no findings. Instead, the path is reported once among
    // the unreadable files.
    const QdasCheckResult missing = CheckTransferFileSet({dir.filePath("c.dfq"), {}, false});
    EXPECT_TRUE(missing.findings.empty());
    EXPECT_EQ(missing.unreadable.size(), 1);
}

TEST(QdasCheck, ListsTheFirstFindingsOfAFileByLineAndCountsTheRest) {
    // Line 2's finding is known only at the end, when the list is full: it still comes in.
    QByteArray bytes = "K0100 1\r\nK2002/1 A\r\n";
    const int lines = QdasCheckListedPerFile + 500;
    for (int i = 0; i < lines; ++i) bytes += "x\r\n";
    const TransferBytes file{QStringLiteral("t.dfq"), bytes};
    const std::vector<QdasFinding> found = CheckTransferBytes(&file, nullptr, false);
    ASSERT_EQ(found.size(), size_t(QdasCheckListedPerFile) + 1);
    EXPECT_EQ(FindingText(found[0]), "t.dfq:2: K2002/1: characteristic 1 has no K2001");
    EXPECT_EQ(FindingText(found[1]), "t.dfq:3: -: not a key line");
    EXPECT_EQ(found[QdasCheckListedPerFile - 1].line, QdasCheckListedPerFile + 1);
    // There are lines + 1 findings in all, and the limit of them is listed. With a limit of 100
    // that would be 600 lines, 601 findings and 501 more.
    const qint64 more = lines + 1 - QdasCheckListedPerFile;
    EXPECT_EQ(found.back(), (QdasFinding{"t.dfq", 0, {}, QStringLiteral("%1 more findings not listed").arg(more), more}));
    EXPECT_EQ(FindingText(found.back()), QStringLiteral("t.dfq: -: %1 more findings not listed").arg(more));
}

TEST(QdasCheck, WritesTheFindingsAsAJsonList) {
    const std::vector<QdasFinding> findings{{QStringLiteral("t.dfq"), 5, QStringLiteral("K0010/1"), QStringLiteral("x")},
                                            {QStringLiteral("t.dfd"), 0, QString(), QStringLiteral("y")}};
    // FindingsJson writes an array of objects. Comparing whole objects shows that each one has
    // exactly these four keys.
    const QJsonArray list = QJsonDocument::fromJson(FindingsJson(findings)).array();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject(), (QJsonObject{{"file", "t.dfq"}, {"line", 5}, {"key", "K0010/1"}, {"problem", "x"}}));
    // An empty key is written as "" and a line of 0 stays 0; neither is left out.
    EXPECT_EQ(list[1].toObject(), (QJsonObject{{"file", "t.dfd"}, {"line", 0}, {"key", ""}, {"problem", "y"}}));
    // No findings give an empty array, not an invalid document.
    EXPECT_EQ(QJsonDocument::fromJson(FindingsJson({})).array(), QJsonArray());
}
