// Paths below folders: one internal form and one way to join; where the program folder is.
#include "runtime/installedfolder.h"
#include "runtime/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantrel;

// InternalPath strips every trailing separator, so "/srv/qdas/out//" becomes "/srv/qdas/out". A
// bare root such as "/" or "C:/" keeps its separator, because stripping it would leave an empty or
// drive-relative path, and an empty path stays empty.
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
    // Whether or not the folder ends in a separator, exactly one separator sits before the name,
    // so "/" joined with "PartOK" gives "/PartOK" and not "//PartOK".
    EXPECT_EQ(JoinPath("/srv/out", "PartOK"), "/srv/out/PartOK");
    EXPECT_EQ(JoinPath("/srv/out/", "PartOK"), "/srv/out/PartOK");
    EXPECT_EQ(JoinPath("/", "PartOK"), "/PartOK");
    EXPECT_EQ(JoinPath("C:/", "PartOK"), "C:/PartOK");
}

// The case labels read the facts as the variable's value, the executable's folder, a Languages
// flag, a writable flag and the per-user folder. A set variable wins outright. The executable's
// folder is kept only when both flags hold, or when no per-user folder is known to fall back to.
TEST(ProgramFolder, AnInstalledConverterUsesThePerUserFolderAndABuildFolderStaysItsOwn) {
    using S = ProgramFolderSource;
    const QString exe = "/opt/x/bin", user = "/home/u/.local/share/vantrel";
    const struct {
        const char* what;
        ProgramFolderFacts facts;
        QString folder;
        S source;
    } cases[] = {
        {"variable wins", {"/srv/home", exe, false, false, user}, "/srv/home", S::Variable},
        {"build folder", {"", exe, true, true, user}, exe, S::Executable},
        {"installed: no Languages", {"", exe, false, true, user}, user, S::PerUser},
        {"installed: not writable", {"", exe, true, false, user}, user, S::PerUser},
        {"no per-user folder known", {"", exe, false, false, ""}, exe, S::Executable},
    };
    for (const auto& c : cases) {
        const ProgramFolderChoice choice = ChooseProgramFolder(c.facts);
        EXPECT_EQ(choice.folder, c.folder) << c.what;
        EXPECT_EQ(choice.source, c.source) << c.what;
    }
}

// Only the listed folders are seeded, subfolders included ("Catalogs/sub"); "Other" is never
// copied. "Missing" does not exist in the shared folder and still gives an empty result, and the
// user's existing resource.dll keeps its content.
TEST(ProgramFolder, SeedingCopiesTheMissingFilesAndNeverReplacesTheUsersOwn) {
    QTemporaryDir shared, user;
    auto put = [](const QString& path, const QByteArray& bytes) {
        // QFile does not create parent folders, so the lambda creates them before opening the
        // file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [](const QString& path) {
        QFile f(path);
        // A missing file reads as the "<missing>" marker, so it never equals the expected content
        // and the failure message shows why.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    put(shared.filePath("Languages/English.dll"), "shipped english");
    put(shared.filePath("Languages/resource.dll"), "shipped active");
    put(shared.filePath("Catalogs/sub/K2005.dat"), "shipped values");
    put(shared.filePath("Other/skip.txt"), "not seeded");
    put(user.filePath("Languages/resource.dll"), "the user's choice");

    EXPECT_TRUE(SeedFolder(shared.path(), user.path(), {"Languages", "Catalogs", "Missing"}).isEmpty());
    EXPECT_EQ(read(user.filePath("Languages/English.dll")), "shipped english");
    EXPECT_EQ(read(user.filePath("Languages/resource.dll")), "the user's choice");
    EXPECT_EQ(read(user.filePath("Catalogs/sub/K2005.dat")), "shipped values");
    EXPECT_FALSE(QFileInfo::exists(user.filePath("Other/skip.txt")));
}
