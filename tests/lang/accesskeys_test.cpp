// Access keys chosen at run time for captions that carry none.
#include "lang/accesskeys.h"

#include <gtest/gtest.h>

using namespace vantrel;

// Each case runs through WithAccessKeys as one level. In the "own marker already taken" case, the
// first caption keeps O, so the second loses its marker and gets the next free letter, n.
TEST(AccessKeys, EachCaptionOfALevelGetsItsOwnKeyPreferringTheStartOfAWord) {
    const struct {
        const char* what;
        QStringList given, expected;
    } cases[] = {
        {"first letters", {"File", "Preferences", "Help"}, {"&File", "&Preferences", "&Help"}},
        {"taken first letter: next word start", {"Setup", "Q-DAS Settings", "Q-DAS Monitoring"},
         {"&Setup", "&Q-DAS Settings", "Q-&DAS Monitoring"}},
        {"no word start free: any letter", {"Clear", "Check", "Check all"}, {"&Clear", "C&heck", "Check &all"}},
        {"letter case does not count", {"ok", "OK"}, {"&ok", "O&K"}},
        {"own marker kept first", {"Exit", "E&xport"}, {"&Exit", "E&xport"}},
        {"own marker already taken", {"&Open", "&Online"}, {"&Open", "O&nline"}},
        {"no free key: unmarked", {"a", "A"}, {"&a", "A"}},
        {"literal ampersand stays visible", {"Save & close", "& &&Co &Kg"}, {"&Save && close", "&& &&Co &Kg"}},
        {"letters beyond ASCII", {"Ändern", "Abbruch"}, {"&Ändern", "&Abbruch"}},
        {"no letters", {"--", ""}, {"--", ""}},
    };
    for (const auto& c : cases) {
        const QStringList got = WithAccessKeys(c.given);
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.join(" | ").toStdString();
        // Compares by index, so WithAccessKeys must return one caption for each given caption, in
        // the same order. Stripping the markers from both sides shows that only markers were
        // added, including doubled ampersands for literal ones.
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(WithoutAccessKey(got[i]), WithoutAccessKey(c.given[i])) << c.what << " keeps the text";
    }
}

// Captions that already carry markers from a first pass keep them, so a second pass changes
// nothing.
TEST(AccessKeys, AssigningTwiceGivesTheSameKeys) {
    const QStringList once = WithAccessKeys({"Online import", "Offline import", "Create file"});
    EXPECT_EQ(WithAccessKeys(once), once);
}
