// The English language file shipped with the converter keeps the layout the program reads.
#include "lang/interfacetexts.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Gives an empty array for a file that cannot be opened, so each emptiness check also catches a
// missing file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The source English.dll has exactly LastLine CR LF ends and no lone LF. Once decoded and split,
// no line is blank.
TEST(LangEnglishFile, HasTheLayoutOfALanguageFile) {
    const QByteArray bytes = readAll(test::SourcePath("resources/Languages/English.dll"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.count("\r\n"), InterfaceTexts::LastLine);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
    const QStringList lines = SplitLines(DecodeSuppliedText(bytes, DefaultCodePage));
    ASSERT_EQ(lines.size(), InterfaceTexts::LastLine);
    for (int n = 1; n <= InterfaceTexts::LastLine; ++n)
        EXPECT_FALSE(lines[n - 1].trimmed().isEmpty()) << "line " << n;
}

// Each added text's line in English.dll must equal its built-in English text, so the shipped file
// and the fallback for older files agree.
TEST(LangEnglishFile, GivesTheAddedLinesTheProgramsOwnEnglishTexts) {
    const QStringList lines =
        SplitLines(DecodeSuppliedText(readAll(test::SourcePath("resources/Languages/English.dll")), DefaultCodePage));
    ASSERT_EQ(lines.size(), InterfaceTexts::LastLine);
    for (const AddedText& t : added::All)
        EXPECT_EQ(lines[t.line - 1], QString::fromUtf16(t.english)) << "line " << t.line;
}

TEST(LangEnglishFile, AxisDesignationsTheTolerancesRelyOn) {
    const QStringList lines =
        SplitLines(DecodeSuppliedText(readAll(test::SourcePath("resources/Languages/English.dll")), DefaultCodePage));
    ASSERT_GE(lines.size(), 52);
    EXPECT_EQ(lines[33 - 1], "X");
    EXPECT_EQ(lines[34 - 1], "Y");
    EXPECT_EQ(lines[35 - 1], "Z");
    EXPECT_EQ(lines[27 - 1], "PA");  // kind 1208
    EXPECT_EQ(lines[28 - 1], "PR");  // kind 1207
}

// resource.dll beside the tests must be a byte copy of English.dll, and English.dll must be
// installed there as well.
TEST(LangEnglishFile, BuildPlacesTheActiveCopyBesideTheExecutables) {
    // The test programs are built into the same folder as the converter.
    const QString bin = QCoreApplication::applicationDirPath();
    EXPECT_EQ(readAll(bin + "/Languages/resource.dll"),
              readAll(test::SourcePath("resources/Languages/English.dll")));
    EXPECT_FALSE(readAll(bin + "/Languages/English.dll").isEmpty());
}

// Every shipped language keeps the layout the program reads, and its texts fit the places
// that show them.
namespace {

// Each name is both a file stem under resources/Languages and the suffix of a test name in the
// suite below.
const char* const kShippedLanguages[] = {"English", "German", "French",     "Italian",
                                         "Czech",   "Spanish", "Portuguese", "Hungaria"};

QString languageFile(const char* language) {
    return test::SourcePath(QStringLiteral("resources/Languages/%1.dll").arg(QLatin1String(language)));
}

QStringList linesOf(const QByteArray& bytes) { return SplitLines(DecodeSuppliedText(bytes, DefaultCodePage)); }

// Placeholders ("%1") and written line-break markers ("\n") a message is built from.
int markers(const QString& text) {
    // Matches %0 to %9 or a written backslash-n. For "File %1\n%2" it returns 3. Only the count is
    // compared, not the order.
    static const QRegularExpression pattern(QStringLiteral(R"(%\d|\\n)"));
    return int(text.count(pattern));
}

}  // namespace

class LangShippedFile : public ::testing::TestWithParam<const char*> {};

// Each shipped file is checked as bytes first: LastLine CR LF ends, none bare, and no byte-order
// mark. Then it must decode without error.
TEST_P(LangShippedFile, HasEveryLineEndedByCrLfInValidUtf8) {
    const QByteArray bytes = readAll(languageFile(GetParam()));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.count("\r\n"), InterfaceTexts::LastLine);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    EXPECT_FALSE(utf8.hasError());
    // Under every supported code page the file must read exactly as plain UTF-8, so no code page
    // reinterprets a shipped file.
    for (const int codePage : SupportedCodePages)
        EXPECT_EQ(DecodeSuppliedText(bytes, codePage), decoded) << "read as UTF-8, not in code page " << codePage;
}

TEST_P(LangShippedFile, KeepsTheAxisDesignationsAndTheShapeOfEveryEnglishText) {
    const QStringList english = linesOf(readAll(languageFile("English")));
    const QStringList lines = linesOf(readAll(languageFile(GetParam())));
    ASSERT_EQ(english.size(), InterfaceTexts::LastLine);
    ASSERT_EQ(lines.size(), InterfaceTexts::LastLine);
    for (int n = 1; n <= 52; ++n) EXPECT_EQ(lines[n - 1], english[n - 1]) << "line " << n;
    for (int n = 53; n <= InterfaceTexts::LastLine; ++n) {
        const QString& text = lines[n - 1];
        const QString& en = english[n - 1];
        EXPECT_FALSE(text.trimmed().isEmpty()) << "line " << n;
        EXPECT_EQ(markers(text), markers(en)) << "line " << n << ": " << text.toStdString();
        EXPECT_EQ(text.startsWith(u' '), en.startsWith(u' ')) << "line " << n;
        EXPECT_EQ(text.endsWith(u' '), en.endsWith(u' ')) << "line " << n;
    }
    // The capture state texts tell themselves apart from the ready text.
    EXPECT_NE(lines[233 - 1], lines[234 - 1]);
    EXPECT_NE(lines[233 - 1], lines[231 - 1]);
    EXPECT_NE(lines[234 - 1], lines[231 - 1]);
}

TEST_P(LangShippedFile, IsInstalledBesideTheExecutables) {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("/Languages/%1.dll").arg(QLatin1String(GetParam()));
    // The build copies each source file beside the executables byte for byte.
    EXPECT_EQ(readAll(bin + name), readAll(languageFile(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LangShippedFile, ::testing::ValuesIn(kShippedLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The language name becomes the test's suffix, as in
                             // EveryLanguage/LangShippedFile.IsInstalledBesideTheExecutables/German.
                             return std::string(info.param);
                         });
