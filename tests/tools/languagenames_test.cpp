// The screenshot tool takes a language by any name the language menu gives it, or by its file.
#include "languagenames.h"

#include "tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::tools;

namespace {
// The language files shipped in the source tree, found through VANTREL_SOURCE_DIR.
QString Shipped() { return test::SourcePath(QStringLiteral("resources/Languages")); }
}  // namespace

// Every given name must pick exactly one language, named by its file. The name may be the English
// caption or the language's own caption, in any case and with spaces around it, or the file name
// with or without .dll.
TEST(ShotLanguages, TakeTheMenuCaptionsOfEveryLanguageAndTheFileNames) {
    const struct {
        const char* given;
        const char* file;
    } cases[] = {
        {"Hungarian", "Hungaria"}, {"hungaria", "Hungaria"},     {"Hungaria.dll", "Hungaria"},
        {"Ungarisch", "Hungaria"}, {"Magyar", "Hungaria"},       {"Deutsch", "German"},
        {"German", "German"},      {"  Čeština ", "Czech"},      {"PORTUGUESE", "Portuguese"},
        {"Italiano", "Italian"},   {"Español", "Spanish"},       {"English", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // The names are decoded as UTF-8, so accented captions such as Čeština arrive as they are
        // written here.
        const LanguageChoice choice = ChooseLanguages(Shipped(), {QString::fromUtf8(c.given)});
        EXPECT_EQ(choice.error, QString());
        ASSERT_EQ(choice.languages.size(), 1);
        EXPECT_EQ(choice.languages[0].file, QString::fromUtf8(c.file));
    }
}

TEST(ShotLanguages, AreAllEightInTheMenusOrderWithTheirEnglishCaptionsWhenNoneIsNamed) {
    const LanguageChoice choice = ChooseLanguages(Shipped(), {});
    EXPECT_EQ(choice.error, QString());
    QStringList captions;
    for (const ShotLanguage& l : choice.languages) captions.append(l.caption);
    // The English captions are listed here, not the file names; for Hungarian the file is
    // Hungaria.
    EXPECT_EQ(captions, QStringList({"English", "German", "French", "Italian", "Czech", "Spanish", "Portuguese",
                                     "Hungarian"}));
}

TEST(ShotLanguages, RefuseAnUnknownNameNamingItAndTheLanguagesThereAre) {
    // One unknown name refuses the whole choice. The error quotes that name and lists every
    // language as its caption with its file in parentheses, and it does not quote the name that
    // was known.
    const LanguageChoice choice = ChooseLanguages(Shipped(), {"German", "Klingon"});
    EXPECT_TRUE(choice.error.contains("\"Klingon\"")) << choice.error.toStdString();
    EXPECT_TRUE(choice.error.contains("Hungarian (Hungaria)")) << choice.error.toStdString();
    EXPECT_FALSE(choice.error.contains("\"German\"")) << choice.error.toStdString();
}

TEST(ShotLanguages, NameALanguageOnceWhenItIsGivenTwice) {
    // Hungarian and Magyar are the same file, so it is kept once, in the place where it was first
    // named, and German follows it.
    const LanguageChoice choice = ChooseLanguages(Shipped(), {"Hungarian", "Magyar", "German"});
    ASSERT_EQ(choice.languages.size(), 2);
    EXPECT_EQ(choice.languages[0].file, "Hungaria");
    EXPECT_EQ(choice.languages[1].file, "German");
}

// A site's program folder may hold some language files only: those are the languages there, and
// one named that has no file there is refused, naming the file.
TEST(ShotLanguages, InASitesFolderAreTheLanguagesItHoldsFilesOf) {
    test::TempProgramFolder site;
    QFile german(Shipped() + QStringLiteral("/German.dll"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    // Copies the shipped German file into a fresh folder, so that its Languages folder holds only
    // that one file.
    site.writeFile(QStringLiteral("Languages/German.dll"), german.readAll());
    const QString folder = site.file(QStringLiteral("Languages"));

    const LanguageChoice all = ChooseLanguages(folder, {});
    EXPECT_EQ(all.error, QString());
    ASSERT_EQ(all.languages.size(), 1);
    EXPECT_EQ(all.languages[0].file, "German");

    // French is a known language but has no file in this folder, so the error names the file
    // French.dll.
    const LanguageChoice french = ChooseLanguages(folder, {"French"});
    EXPECT_TRUE(french.error.contains("French.dll")) << french.error.toStdString();
}
