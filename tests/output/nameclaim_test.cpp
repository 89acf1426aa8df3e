// A name in the converter's own folders claimed by one converter at a time through a lock file
// beside it.
#include "output/nameclaim.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

QStringList ClaimFiles(const QString& folder) {
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (IsClaimName(name)) out.append(name);
    return out;
}

}  // namespace

TEST(OutputNameClaim, ANameIsHeldByOneClaimUntilItIsReleased) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path();
    NameClaim first(dir, QStringLiteral("COVER-7731.dfq"));
    ASSERT_EQ(first.claim(0ms), NameClaim::Result::Claimed);
    // Names that differ in letter case only are one file on Windows and on shares: one claim.
    NameClaim second(dir, QStringLiteral("cover-7731.DFQ"));
    EXPECT_EQ(second.claim(20ms), NameClaim::Result::Busy);
    NameClaim other(dir, QStringLiteral("COVER-7731.dfd"));
    EXPECT_EQ(other.claim(0ms), NameClaim::Result::Claimed);
    EXPECT_EQ(ClaimFiles(dir).size(), 2);
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty()) << "the named files are not made";

    first.release();
    EXPECT_EQ(second.claim(0ms), NameClaim::Result::Claimed);
    second.release();
    other.release();
    EXPECT_TRUE(ClaimFiles(dir).isEmpty()) << "a released claim leaves no lock file";
}

TEST(OutputNameClaim, AFolderWhereNoLockFileCanBeMadeIsUnusable) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    NameClaim claim(folder.filePath(QStringLiteral("missing")), QStringLiteral("COVER-7731.dfq"));
    EXPECT_EQ(claim.claim(0ms), NameClaim::Result::Unusable);
}

TEST(OutputNameClaim, OnlyNamesOfTheClaimsPatternAreClaims) {
    const struct {
        const char* name;
        bool claim;
    } cases[] = {
        {".~vantrel-0123456789abcdef.lock", true},
        {".~vantrel-0123456789ABCDEF.lock", false},
        {".~vantrel-0123456789abcde.lock", false},
        {".~vantrel-0123456789abcdef.tmp", false},
        {"~vantrel-0123456789abcdef.lock", false},
        {"COVER-7731.dfq.lock", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsClaimName(QString::fromLatin1(c.name)), c.claim) << c.name;
}
