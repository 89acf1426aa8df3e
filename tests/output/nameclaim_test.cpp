// A name in the converter's own folders claimed by one converter at a time through a lock file
// beside it. Claims that no converter holds any more are taken over, whoever made them; what
// cannot be taken over is named at once instead of being waited for.
#include "output/nameclaim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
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

#ifdef Q_OS_UNIX
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

constexpr char kName[] = "COVER-7731.dfq";

// Runs work in a child process, as the user nobody when asked to (only root can); its exit code,
// or -1 when it did not end normally.
int InChild(const std::function<int()>& work, bool asNobody = false) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::umask(022);  // lock files readable by all, writable by their maker alone
        if (asNobody) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(100);
        }
        ::alarm(20);
        ::_exit(work());
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A claim made and left behind by a converter that was killed.
bool LeaveClaim(const QString& folder) {
    return InChild([&] {
        // Never released: the process ends holding it.
        auto* claim = new NameClaim(folder, QString::fromLatin1(kName));
        return claim->claim(0ms) == NameClaim::Result::Claimed ? 0 : 1;
    }) == 0;
}

// What a claim of the name by the user nobody gives, waiting at most wait.
int ClaimAsNobody(const QString& folder, std::chrono::milliseconds wait) {
    return InChild(
        [&] {
            NameClaim claim(folder, QString::fromLatin1(kName));
            return int(claim.claim(wait));
        },
        true);
}

QString LockFileIn(const QString& folder) {
    const QStringList locks = QDir(folder).entryList({QStringLiteral(".~vantrel-*.lock")}, QDir::Files | QDir::Hidden);
    return locks.size() == 1 ? folder + u'/' + locks[0] : QString();
}

class ClaimOfAnotherUser : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0 || !::getpwnam("nobody")) GTEST_SKIP() << "needs root and the user nobody";
        ASSERT_TRUE(dir.isValid());
        // Both users work in the folder, as converters of two users sharing a program folder do.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void setMode(mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0); }

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("TempData"));
};

}  // namespace

// A converter of another user was killed while it held the name: its lock file (not writable
// for this user) is taken over at once, as one of this user's would be.
TEST_F(ClaimOfAnotherUser, IsTakenOverWhenItsProcessIsGone) {
    setMode(0777);
    ASSERT_TRUE(LeaveClaim(folder));
    ASSERT_FALSE(LockFileIn(folder).isEmpty());
    EXPECT_EQ(ClaimAsNobody(folder, 2s), int(NameClaim::Result::Claimed));
}

// The same in a folder that lets each user remove only their own files: the claim cannot be
// taken over, which is said at once, naming the lock file; the start-up clean-up leaves it.
TEST_F(ClaimOfAnotherUser, ThatCannotBeRemovedIsStuckAndNamed) {
    setMode(01777);
    ASSERT_TRUE(LeaveClaim(folder));
    const QString lockFile = LockFileIn(folder);
    ASSERT_FALSE(lockFile.isEmpty());
    QTemporaryDir said;  // where the child tells what it was told
    ASSERT_EQ(::chmod(QFile::encodeName(said.path()).constData(), 0777), 0);
    const int result = InChild(
        [&] {
            RemoveStaleClaims(folder);
            NameClaim claim(folder, QString::fromLatin1(kName));
            const NameClaim::Result r = claim.claim(30s);
            QFile out(said.filePath(QStringLiteral("blocker")));
            if (!out.open(QIODevice::WriteOnly)) return 99;
            out.write(claim.blocker().toUtf8());
            return int(r);
        },
        true);
    EXPECT_EQ(result, int(NameClaim::Result::Stuck));
    QFile blocker(said.filePath(QStringLiteral("blocker")));
    EXPECT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(blocker.readAll()), lockFile);
    EXPECT_TRUE(QFile::exists(lockFile));
}

// A killed converter's process number now belongs to another process of the same program that
// started later and does not hold the claim: the claim is stale, not held for minutes.
TEST(NameClaimStale, WhoseProcessNumberWasGivenToALaterProcessIsTakenOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(LeaveClaim(dir.path()));
    const QString lockFile = LockFileIn(dir.path());
    ASSERT_FALSE(lockFile.isEmpty());
    // The claim was written ten seconds ago; a process of this program started now gets its number.
    const pid_t later = ::fork();
    ASSERT_GE(later, 0);
    if (later == 0) {
        ::alarm(30);
        for (;;) ::pause();
    }
    QFile file(lockFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray content = file.readAll();
    content = QByteArray::number(later) + content.mid(content.indexOf('\n'));
    ASSERT_TRUE(file.resize(0));
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 10;
    times[1] = times[0];
    ASSERT_EQ(::utimes(QFile::encodeName(lockFile).constData(), times), 0);

    NameClaim claim(dir.path(), QString::fromLatin1(kName));
    EXPECT_EQ(claim.claim(2s), NameClaim::Result::Claimed);
    ::kill(later, SIGKILL);
    ::waitpid(later, nullptr, 0);
}

// A claim whose maker lives and holds it stays held, also for a converter of another user.
TEST_F(ClaimOfAnotherUser, ThatALivingConverterHoldsIsWaitedFor) {
    setMode(0777);
    NameClaim living(folder, QString::fromLatin1(kName));
    ASSERT_EQ(living.claim(0ms), NameClaim::Result::Claimed);
    EXPECT_EQ(ClaimAsNobody(folder, 200ms), int(NameClaim::Result::Busy));
    EXPECT_FALSE(LockFileIn(folder).isEmpty());
}
#endif
