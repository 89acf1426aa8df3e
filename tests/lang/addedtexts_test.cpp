/*
 * Checks that AddedTextOf takes a translated line only when it keeps every placeholder of the
 * English text, in any order, and otherwise shows the English text.
 */
#include "lang/addedtexts.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(LangAddedTexts, ALineThatDropsAPlaceholderGivesWayToTheEnglishText) {
    const AddedText shortSetting = added::ExportFileShort;  // "The file %1 holds only %2 of %3 settings."
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"", "The file %1 holds only %2 of %3 settings."},
        {"Die Datei %1 enthält nur %2 von %3 Einstellungen.", "Die Datei %1 enthält nur %2 von %3 Einstellungen."},
        {"%3 Einstellungen erwartet, %2 in %1", "%3 Einstellungen erwartet, %2 in %1"},
        {"Die Datei enthält zu wenige Einstellungen.", "The file %1 holds only %2 of %3 settings."},
        {"Die Datei %1 enthält zu wenige Einstellungen.", "The file %1 holds only %2 of %3 settings."},
    };
    // An empty line, a line with no placeholder and one keeping only %1 all give the English text.
    for (const auto& c : cases) EXPECT_EQ(AddedTextOf(QString::fromUtf8(c.line), shortSetting), QString::fromUtf8(c.shown)) << c.line;
}
