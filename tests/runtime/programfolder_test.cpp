// Paths below folders: one internal form and one way to join.
#include "runtime/programfolder.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(ProgramFolder, InternalPathDropsTrailingSeparatorsButKeepsARoot) {
    const struct {
        QString given, internal;
    } cases[] = {
        {"/srv/qdas/out", "/srv/qdas/out"}, {"/srv/qdas/out/", "/srv/qdas/out"}, {"/srv/qdas/out//", "/srv/qdas/out"},
        {"/", "/"},                         {"C:/", "C:/"},                       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(InternalPath(c.given), c.internal) << c.given.toStdString();
}

TEST(ProgramFolder, JoinPathPutsOneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(JoinPath("/srv/out", "PartOK"), "/srv/out/PartOK");
    EXPECT_EQ(JoinPath("/srv/out/", "PartOK"), "/srv/out/PartOK");
    EXPECT_EQ(JoinPath("/", "PartOK"), "/PartOK");
    EXPECT_EQ(JoinPath("C:/", "PartOK"), "C:/PartOK");
}
