/*
 * Tests modLanguage end to end. It loads the active file Languages/resource.dll into
 * InterfaceTexts, switches language from the menu by copying another language file over that file
 * and rerunning start-up, and ticks the stored language at start-up. FakeWindow records status
 * texts, menu ticks and start-ups. RecordingPrompts records the messages, and TempProgramFolder
 * holds the files. Each fixture test starts from a fresh folder, so there is no active file until
 * writeActive writes one.
 */
#include "lang/interfacelanguage.h"
#include "lang/interfacetexts.h"
#include "lang/languageview.h"

#include "runtime/codepage.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// A main window double: remembers the status texts and menu ticks.
class FakeWindow : public LanguageView {
public:
    void setStatusPanel1(const QString& text) override { status.append(text); }
    void setLanguageChecked(int code, bool checked) override { ticks[code] = checked; }
    // Counts each rerun first and then calls onStartup, so a test can reload the texts as the real
    // start-up would.
    void rerunStartup() override {
        ++startups;
        if (onStartup) onStartup();
    }
    QStringList status;
    std::map<int, bool> ticks;
    int startups = 0;
    // Empty unless a test sets it; rerunStartup skips it when empty.
    std::function<void()> onStartup;

    // Gives the codes ticked on in ascending order, because ticks is a std::map; codes set to
    // false are left out.
    std::vector<int> ticked() const {
        std::vector<int> out;
        for (auto [code, on] : ticks)
            if (on) out.push_back(code);
        return out;
    }
};

// A language file of n lines whose line k reads prefix + k; CR LF unless given.
QByteArray languageFile(int n, const QByteArray& prefix, const QByteArray& eol = "\r\n") {
    // For n = 2 and prefix "en" this gives "en1\r\nen2\r\n": every line, the last one included,
    // ends in eol.
    QByteArray out;
    for (int k = 1; k <= n; ++k) out += prefix + QByteArray::number(k) + eol;
    return out;
}

class LangModuleTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so texts, prompts and window exist before language,
    // which takes all three by reference.
    test::TempProgramFolder folder;
    RecordingPrompts prompts;
    FakeWindow window;
    InterfaceTexts texts;
    modLanguage language{texts, prompts, window};

    // This is the file that LoadInterfaceTexts reads. Messages name it by activePath, which uses
    // native separators.
    void writeActive(const QByteArray& bytes) { folder.writeFile("Languages/resource.dll", bytes); }
    QString activePath() const { return NativePath(folder.path() + "/Languages/resource.dll"); }
};

}  // namespace

TEST_F(LangModuleTest, LoadsAllLinesButTheSeparators) {
    writeActive(languageFile(281, "en"));
    texts.set(53, "kept");
    // A successful load records no prompt.
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(texts.text(1), "en1");
    EXPECT_EQ(texts.text(281), "en281");
    EXPECT_EQ(texts.text(53), "kept");
    EXPECT_TRUE(prompts.messages.empty());
    // Panel 1 shows the loading text of the old table (empty at first), then the loaded text.
    EXPECT_EQ(window.status, (QStringList{"", "en237"}));
}

// A load needs at least 281 lines. CR, LF and CR LF all end a line, and a last line without an end
// still counts.
TEST_F(LangModuleTest, FileLayoutsThatLoadAndThatFail) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"300 lines: the first 281 are used", languageFile(300, "x"), true},
        {"CR-only line ends", languageFile(281, "x", "\r"), true},
        {"LF line ends, no final line end", languageFile(281, "x", "\n").chopped(1), true},
        {"empty file", QByteArray(), false},
        {"280 lines", languageFile(280, "x"), false},
    };
    for (const auto& c : cases) {
        writeActive(c.bytes);
        // Cleared in each round so that the count of 0 or 1 messages belongs to this case alone.
        prompts.messages.clear();
        EXPECT_EQ(language.LoadInterfaceTexts(DefaultCodePage), c.ok) << c.name;
        EXPECT_EQ(prompts.messages.size(), c.ok ? 0u : 1u) << c.name;
        if (c.ok) {
            EXPECT_EQ(texts.text(281), "x281") << c.name;
        }
    }
}

TEST_F(LangModuleTest, ReadsLine282WhereTheFileHasItAndLeavesItEmptyInAnOlderFile) {
    writeActive(languageFile(282, "new"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(texts.text(282), "new282");
    writeActive(languageFile(281, "old"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(texts.text(282), QString());
    EXPECT_EQ(texts.textOr(282, u"built-in"), "built-in");
}

// A file with LastLine lines has every added line. A file ending at 282 lacks them, so they show
// their built-in English texts.
TEST_F(LangModuleTest, AnOlderFileShowsTheAddedTextsInEnglish) {
    writeActive(languageFile(InterfaceTexts::LastLine, "new"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    // A full file's line for NoHostAttached reads "new" followed by that text's line number.
    EXPECT_EQ(texts(added::NoHostAttached), QStringLiteral("new%1").arg(added::NoHostAttached.line));
    writeActive(languageFile(282, "old"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(texts(added::NoHostAttached), "No host attached");
    EXPECT_EQ(texts(added::CannotAttach), "Converter cannot attach to Orvane: %1 (%2).");
}

TEST_F(LangModuleTest, ShortFileKeepsTheOldTextsBeyondItsEnd) {
    writeActive(languageFile(281, "old"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    writeActive(languageFile(200, "new"));
    EXPECT_FALSE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(texts.text(200), "new200");
    EXPECT_EQ(texts.text(201), "old201");
    EXPECT_EQ(texts.text(281), "old281");
    ASSERT_EQ(prompts.messages.size(), 1u);
    // A file that is too short is reported with the same Critical text as a missing one.
    EXPECT_EQ(prompts.messages[0].text, "File " + activePath() + " was not found.");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(window.status.last(), "old236");
}

TEST_F(LangModuleTest, MissingFileAndInvalidBytes) {
    // With no active file written yet, the load fails and reports the file as not found.
    EXPECT_FALSE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(prompts.texts(), QStringList{"File " + activePath() + " was not found."});

    QByteArray bytes = languageFile(281, "x");
    // The expected result shows that a line which is not valid UTF-8 is read in the code page
    // given.
    bytes.replace("x1\r\n", "M\xFCller \x80\r\n");  // Windows-1252, not UTF-8
    writeActive(bytes);
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_EQ(texts.text(1), QString::fromUtf8("Müller €"));
}

// A site's own translation may be saved in its Windows code page: it reads in the code page given
// (the transfer files' one). A UTF-8 file reads as UTF-8 whatever that code page is.
TEST_F(LangModuleTest, ARussianFileInWindows1251ReadsWithCodePage1251AndAUtf8FileWithAnyCodePage) {
    // Three lines spread over the file are replaced with Russian text in one encoding; every other
    // line stays x followed by its number.
    const int lines[] = {180, 237, 281};
    const QString russian[] = {QString::fromUtf8("Русский"), QString::fromUtf8("Язык загружен"),
                               QString::fromUtf8("Ошибка: файл №7 не найден")};
    const QByteArray windows1251[] = {
        "\xD0\xF3\xF1\xF1\xEA\xE8\xE9",
        "\xDF\xE7\xFB\xEA \xE7\xE0\xE3\xF0\xF3\xE6\xE5\xED",
        "\xCE\xF8\xE8\xE1\xEA\xE0: \xF4\xE0\xE9\xEB \xB9" "7 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED"};
    const QByteArray utf8[] = {russian[0].toUtf8(), russian[1].toUtf8(), russian[2].toUtf8()};
    // Each pattern includes the CR LF, so it matches the whole chosen line.
    auto fileWith = [&](const QByteArray (&texts)[3]) {
        QByteArray bytes = languageFile(281, "x");
        for (int i = 0; i < 3; ++i) bytes.replace("x" + QByteArray::number(lines[i]) + "\r\n", texts[i] + "\r\n");
        return bytes;
    };
    auto expectRussian = [&](int codePage) {
        ASSERT_TRUE(language.LoadInterfaceTexts(codePage)) << codePage;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(texts.text(lines[i]).toStdString(), russian[i].toStdString()) << "code page " << codePage;
        EXPECT_EQ(texts.text(1), "x1");
    };

    writeActive(fileWith(windows1251));
    // The Windows-1251 bytes are read only with code page 1251.
    expectRussian(1251);

    writeActive(fileWith(utf8));
    // The UTF-8 file must give the same Russian text under every supported code page.
    for (const int codePage : SupportedCodePages) expectRussian(codePage);
}

TEST_F(LangModuleTest, SwitchCopiesTheLanguageAndReloads) {
    writeActive(languageFile(281, "en"));
    folder.writeFile("Languages/German.dll", languageFile(281, "de"));
    window.onStartup = [&] { language.LoadInterfaceTexts(DefaultCodePage); };
    EXPECT_TRUE(language.OnLanguageMenu(2, DefaultCodePage));
    EXPECT_EQ(folder.readFile("Languages/resource.dll"), languageFile(281, "de"));
    EXPECT_EQ(window.startups, 1);
    EXPECT_EQ(texts.text(180), "de180");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(window.ticked(), std::vector<int>{2});
    // Eight menu entries, from 1 to 8, each get a tick call, and only the chosen one is on.
    EXPECT_EQ(window.ticks.size(), 8u);
}

// Code 8 names Hungaria.dll, which is absent. The call still returns true and ticks 8, but nothing
// is copied, start-up is not rerun and the English texts stay.
TEST_F(LangModuleTest, MissingLanguageFileChangesNoTextButTheTickAndCode) {
    writeActive(languageFile(281, "en"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    EXPECT_TRUE(language.OnLanguageMenu(8, DefaultCodePage)) << "the caller stores the code";
    EXPECT_EQ(window.startups, 0);
    EXPECT_EQ(texts.text(180), "en180");
    EXPECT_EQ(folder.readFile("Languages/resource.dll"), languageFile(281, "en"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Language file " + NativePath(folder.path() + "/Languages/Hungaria.dll") + " did not exist.");
    // A missing language file is only Information, unlike the Critical message for a missing
    // active file.
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(window.ticked(), std::vector<int>{8});
}

// French.dll has only 100 lines. It is copied, the reload in start-up fails, and three messages
// are recorded.
TEST_F(LangModuleTest, UnusableLanguageFileIsReported) {
    writeActive(languageFile(281, "en"));
    folder.writeFile("Languages/French.dll", languageFile(100, "fr"));
    // The window's start-up ends the program when its own load fails; here it only records it.
    bool startupLoadFailed = false;
    window.onStartup = [&] { startupLoadFailed = !language.LoadInterfaceTexts(DefaultCodePage); };
    language.OnLanguageMenu(3, DefaultCodePage);
    EXPECT_TRUE(startupLoadFailed);
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[2].text,
              "Unable to use selected language file. Please choose another language or check, that "
              "the selected language file exist on your system.");
    // The last message is the module's own Critical notice, after those of the failed reload.
    EXPECT_EQ(prompts.messages[2].icon, MessageIcon::Critical);
}

TEST_F(LangModuleTest, CopyThatFailsLeavesThePreviousActiveFile) {
    // A source that exists but cannot be read to its end stands for any copy that fails.
    const QString unreadable = QStringLiteral("/proc/self/mem");
#ifndef Q_OS_UNIX
    // QFile::link makes a shortcut there, not a symbolic link (and Wine shows the host's /proc).
    GTEST_SKIP() << "needs a symbolic link to a file that fails to read";
#endif
    // Skipped where /proc/self/mem is not a regular file.
    if (!QFileInfo(unreadable).isFile()) GTEST_SKIP() << "needs a file that fails to read";
    writeActive(languageFile(281, "en"));
    ASSERT_TRUE(language.LoadInterfaceTexts(DefaultCodePage));
    // A symbolic link named German.dll lets the copy open the source and then fail while reading
    // it.
    ASSERT_TRUE(QFile::link(unreadable, folder.path() + "/Languages/German.dll"));
    language.OnLanguageMenu(2, DefaultCodePage);
    // After the failed copy, the active file, the texts and the start-up count are all unchanged.
    EXPECT_EQ(folder.readFile("Languages/resource.dll"), languageFile(281, "en"));
    EXPECT_EQ(texts.text(180), "en180");
    EXPECT_EQ(window.startups, 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Unable to use selected language file."));
    // Hidden files count too, so only resource.dll and the German.dll link may remain.
    EXPECT_EQ(QDir(folder.path() + "/Languages").entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary copy is left behind";
}

TEST(LangTextsOfLaterLines, AnEmptyLineFallsBackToTheBuiltInText) {
    InterfaceTexts texts;
    EXPECT_EQ(texts.textOr(276, u"built-in"), "built-in");
    texts.set(276, "Verbindung verloren");
    EXPECT_EQ(texts.textOr(276, u"built-in"), "Verbindung verloren");
}

// A stored 0 ticks language 1, as 1 does. A stored 9, outside 1 to 8, ticks nothing.
TEST_F(LangModuleTest, StartupMarksTheStoredLanguage) {
    struct Case {
        qint16 stored;
        std::vector<int> ticked;
    };
    const Case cases[] = {
        {1, {1}}, {0, {1}}, {3, {3}}, {8, {8}}, {9, {}},
    };
    for (const auto& c : cases) {
        window.ticks.clear();
        language.MarkLanguageMenuAtStartup(c.stored);
        EXPECT_EQ(window.ticked(), c.ticked) << c.stored;
        EXPECT_TRUE(folder.readFile("Languages/resource.dll").isEmpty()) << "start-up copies no file";
    }
}

// Code 9 is no language: the call returns false and gives no tick, no start-up and no prompt.
TEST_F(LangModuleTest, AMenuEntryOfNoLanguageDoesNothing) {
    writeActive(languageFile(281, "en"));
    EXPECT_FALSE(language.OnLanguageMenu(9, DefaultCodePage));
    EXPECT_TRUE(window.ticks.empty());
    EXPECT_EQ(window.startups, 0);
    EXPECT_TRUE(prompts.messages.empty());
}
