// The export files of the output setup and of the field labels.
#include "config/exportfiles.h"
#include "codepagetexts.h"
#include "lang/interfacetexts.h"
#include "tempfolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>
#include <vector>

using namespace vantrel;
using vantrel::test::TempProgramFolder;

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
std::string S(const QByteArray& b) { return b.toStdString(); }

// Every item differs from its default and from its neighbours, so a swap shows.
OutputSetupItems Awkward() {
    OutputSetupItems s;
    s.drive = U("/media/M\"ü\"ller, Lab");
    s.dir = U("/srv/qdas/out, \"final\", #TRUE#  /Müller  ");
    s.partProgFolder = true;
    s.fileName = {3, -1, 0, 12, 4};
    s.separator = 2;
    s.fileCounter = 1;
    s.selectFolder = true;
    s.multiLine = 1;
    s.dfd = true;
    s.dfq = false;
    s.useCfg = 1;
    s.useQPos = -32768;
    s.useFolders = 32767;
    s.defaultFolder = true;
    s.attribute255 = false;
    s.attribute256 = true;
    s.axisLetter = 1;
    s.qdv = 5;
    s.minimize = 1;
    s.fileNameRule0 = false;
    s.fileNameRule1 = true;
    return s;
}

// The first count lines of a valid file; item number `changed` (1-based) replaced by `text`.
QByteArray PlainLines(int count, int changed = 0, const QByteArray& text = {}) {
    QByteArray items[25] = {
        "\"/\"",  "\"/srv/out\"", "#TRUE#", "0",       "1",       "2",       "3",
        "4",      "1",            "0",      "#FALSE#", "1",       "#TRUE#",  "#FALSE#",
        "1",      "0",            "1",      "#TRUE#",  "#TRUE#",  "#FALSE#", "0",
        "1",      "0",            "#TRUE#", "#FALSE#"};
    if (changed > 0) items[changed - 1] = text;
    QByteArray out;
    for (int i = 0; i < count; ++i) out += items[i] + "\r\n";
    return out;
}

// An editor that adds a byte-order mark may keep a line it did not touch in the code page; each
// line is read as UTF-8 when it is valid UTF-8 and in the file's code page otherwise.
TEST(ConfigExportFiles, AFileWithAByteOrderMarkReadsEveryLineAsUtf8OrInTheCodePage) {
    TempProgramFolder tmp;
    const struct {
        int codePage;
        const char* line;  // the label as the file holds it
        const char* label;
    } cases[] = {
        {1252, "\"Pr\xC3\xBC" "fung\"", "Prüfung"},
        {1252, "\"Pr\xFC" "fung\"", "Prüfung"},
        {1252, "\"Ma\xC3\x9F \xE2\x82\xAC\"", "Maß €"},
        {1252, "\"\x80 Stra\xDF" "e\"", "€ Straße"},
        {1250, "\"\x8A" "koda\"", "Škoda"},
        {1250, "\"\xC5\xA0" "koda\"", "Škoda"},
    };
    for (const int codePage : {1252, 1250}) {
        QByteArray file = "\xEF\xBB\xBF";
        FieldLabels expected;
        size_t n = 0;
        for (const auto& c : cases) {
            if (c.codePage != codePage) continue;
            file += QByteArray(c.line) + "\r\n";
            expected[n++] = U(c.label);
        }
        tmp.writeFile("QDAS_Settings.cfg", file);
        EXPECT_EQ(ReadFieldLabelsFile(tmp.file("QDAS_Settings.cfg"), codePage), expected) << codePage;
    }

    // The output setup: its first line saved again as UTF-8, the rest left in the code page.
    OutputSetupItems setup = Awkward();
    setup.drive = U("Prüfung");
    setup.dir = U("/srv/Prüfung");
    const QString path = tmp.file("OutputFile_Settings.cfg");
    ASSERT_TRUE(WriteOutputSetupFile(path, setup));
    QByteArray bytes = tmp.readFile("OutputFile_Settings.cfg");
    const qsizetype firstEnd = bytes.indexOf("\r\n");
    ASSERT_EQ(bytes.left(firstEnd), "\"Pr\xFC" "fung\"");
    bytes = "\xEF\xBB\xBF\"Pr\xC3\xBC" "fung\"" + bytes.mid(firstEnd);
    tmp.writeFile("OutputFile_Settings.cfg", bytes);
    OutputSetupItems read;
    ASSERT_TRUE(ReadOutputSetupFile(path, read).ok);
    EXPECT_EQ(read, setup);
}

}  // namespace

TEST(ConfigOutputSetupFile, ExportThenImportRestoresAllItems) {
    TempProgramFolder tmp;
    const QString path = tmp.file("OutputFile_Settings.cfg");
    ASSERT_TRUE(WriteOutputSetupFile(path, Awkward()));
    OutputSetupItems read;
    const ImportResult r = ReadOutputSetupFile(path, read);
    EXPECT_TRUE(r.ok) << ImportErrorText(r, InterfaceTexts()).toStdString();
    EXPECT_EQ(read, Awkward());
    EXPECT_EQ(read.dir, Awkward().dir);  // named, so a mismatch shows the text
}

TEST(ConfigOutputSetupFile, WritesOneQuotedListItemPerLineInWindows1252) {
    TempProgramFolder tmp;
    const QString path = tmp.file("OutputFile_Settings.cfg");
    OutputSetupItems s;
    s.drive = "C:";
    s.dir = U("C:\\Q \"DAS\", Müller");
    s.partProgFolder = true;
    s.fileName = {0, 1, -1, 2, 3};
    s.separator = 1;
    s.dfd = true;
    s.useCfg = 1;
    s.attribute255 = true;
    s.qdv = 1;
    s.fileNameRule1 = true;
    ASSERT_TRUE(WriteOutputSetupFile(path, s));
    EXPECT_EQ(S(tmp.readFile("OutputFile_Settings.cfg")),
              "\"C:\"\r\n"
              "\"C:\\Q \"\"DAS\"\", M\xFCller\"\r\n"
              "#TRUE#\r\n"
              "0\r\n1\r\n-1\r\n2\r\n3\r\n"  // file-name components 1-5
              "1\r\n"                       // separator
              "0\r\n"                       // counter
              "#FALSE#\r\n"                 // select folder
              "0\r\n"                       // multi line
              "#TRUE#\r\n#FALSE#\r\n"       // DFD, DFQ
              "1\r\n0\r\n0\r\n"             // CFG, position calculation, subfolders
              "#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n"  // default folder, attribute 255, 256
              "0\r\n1\r\n0\r\n"             // axis letters, default values, minimise
              "#FALSE#\r\n#TRUE#\r\n");     // file name rules
}

TEST(ConfigOutputSetupFile, OlderFileWithoutTheLastItemsImportsTheFirstTwenty) {
    TempProgramFolder tmp;
    const QString path = tmp.file("OutputFile_Settings.cfg");
    tmp.writeFile("OutputFile_Settings.cfg", PlainLines(20));
    OutputSetupItems s = Awkward();
    ASSERT_TRUE(ReadOutputSetupFile(path, s).ok);
    EXPECT_EQ(s.dir, "/srv/out");
    EXPECT_EQ(s.fileName, (std::array<qint16, 5>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(s.attribute256);
    // Items 21-25 as they were.
    EXPECT_EQ(s.axisLetter, 1);
    EXPECT_EQ(s.qdv, 5);
    EXPECT_EQ(s.minimize, 1);
    EXPECT_FALSE(s.fileNameRule0);
    EXPECT_TRUE(s.fileNameRule1);

    // Items 21-25 are taken one by one: an unreadable one is skipped, the others are read.
    tmp.writeFile("OutputFile_Settings.cfg", PlainLines(23, 22, "\"one\""));
    s = Awkward();
    ASSERT_TRUE(ReadOutputSetupFile(path, s).ok);
    EXPECT_EQ(s.axisLetter, 0);
    EXPECT_EQ(s.qdv, 5);
    EXPECT_EQ(s.minimize, 0);
    EXPECT_TRUE(s.fileNameRule1);
}

TEST(ConfigOutputSetupFile, FaultyFileIsRefusedAndChangesNothing) {
    TempProgramFolder tmp;
    struct Case {
        const char* what;
        QByteArray bytes;  // empty: no file
    };
    const Case cases[] = {
        {"missing file", {}},
        {"empty file", "\r\n"},
        {"nineteen items", PlainLines(19)},
        {"text as item 3", PlainLines(25, 3, "\"yes\"")},
        {"word as item 3", PlainLines(25, 3, "yes")},
        {"Boolean as item 7", PlainLines(25, 7, "#TRUE#")},
        {"out of range item 4", PlainLines(25, 4, "40000")},
        {"unknown word as item 20", PlainLines(25, 20, "#MAYBE#")},
        {"unbalanced quote", PlainLines(25, 2, "\"/srv/out")},
        {"unbalanced quote in an optional item", PlainLines(25, 22, "\"abc")},
    };
    for (const auto& c : cases) {
        const QString path = tmp.file(QString::fromLatin1(c.what) + ".cfg");
        if (!c.bytes.isEmpty()) tmp.writeFile(QString::fromLatin1(c.what) + ".cfg", c.bytes);
        OutputSetupItems s = Awkward();
        const ImportResult r = ReadOutputSetupFile(path, s);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.fault, ImportResult::Fault::None) << c.what;
        EXPECT_TRUE(ImportErrorText(r, InterfaceTexts()).contains(QFileInfo(path).fileName())) << c.what;
        EXPECT_EQ(s, Awkward()) << c.what;
    }
}

TEST(ConfigFieldLabelsFile, LabelsRoundTripInFileOrder) {
    TempProgramFolder tmp;
    const QString path = tmp.file("QDAS_Settings.cfg");
    FieldLabels labels;
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = QString("Label %1").arg(i);
    labels[0] = U("Part \"A\", Müller");
    labels[5] = "";
    labels[11] = "#TRUE#";
    ASSERT_TRUE(WriteFieldLabelsFile(path, labels));
    EXPECT_TRUE(tmp.readFile("QDAS_Settings.cfg").startsWith("\"Part \"\"A\"\", M\xFCller\"\r\n\"Label 1\"\r\n"));
    EXPECT_EQ(ReadFieldLabelsFile(path), labels);

    EXPECT_EQ(FieldLabelFileOrder[5], u"K0012");
    EXPECT_EQ(FieldLabelFileOrder[10], u"K0011");
    EXPECT_EQ(FieldLabelFileOrder[11], u"K1209");
}

TEST(ConfigFieldLabelsFile, LabelsTheFileDoesNotGiveAreEmpty) {
    TempProgramFolder tmp;
    EXPECT_EQ(ReadFieldLabelsFile(tmp.file("QDAS_Settings.cfg")), FieldLabels{});

    tmp.writeFile("QDAS_Settings.cfg", "\"Part\"\r\n\"Order, No.\"\r\n");
    FieldLabels expected;
    expected[0] = "Part";
    expected[1] = "Order, No.";
    EXPECT_EQ(ReadFieldLabelsFile(tmp.file("QDAS_Settings.cfg")), expected);
}

// The files are written in the code page and read in it, also where its bytes happen to be valid
// UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é"), in every code page. Only a file an editor saved with a
// byte-order mark reads as UTF-8.
TEST(ConfigExportFiles, ReadTextsInTheCodePageTheyWereWrittenIn) {
    TempProgramFolder tmp;
    const QString setupPath = tmp.file("OutputFile_Settings.cfg");
    const QString labelsPath = tmp.file("QDAS_Settings.cfg");
    std::vector<test::CodePageText> cases = {{1252, u"Ã©"}, {1252, u"/srv/Ã¼ber â‚¬"}, {1252, u"MÃ¼ller Ã"}};
    cases.insert(cases.end(), test::TextsThatLookLikeUtf8.begin(), test::TextsThatLookLikeUtf8.end());
    for (const auto& [codePage, text] : cases) {
        SCOPED_TRACE(codePage);
        OutputSetupItems setup = Awkward();
        setup.dir = QString::fromUtf16(text);
        ASSERT_TRUE(WriteOutputSetupFile(setupPath, setup, codePage));
        OutputSetupItems read;
        EXPECT_TRUE(ReadOutputSetupFile(setupPath, read, codePage).ok);
        EXPECT_EQ(read.dir, setup.dir);

        FieldLabels labels;
        labels[3] = QString::fromUtf16(text);
        ASSERT_TRUE(WriteFieldLabelsFile(labelsPath, labels, codePage));
        EXPECT_EQ(ReadFieldLabelsFile(labelsPath, codePage)[3], labels[3]);
    }

    tmp.writeFile("QDAS_Settings.cfg", "\xEF\xBB\xBF\"M\xC3\xBCller\"\r\n");
    EXPECT_EQ(ReadFieldLabelsFile(labelsPath)[0], U("Müller"));
}
