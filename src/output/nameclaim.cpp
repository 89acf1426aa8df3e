#include "output/nameclaim.h"

#include "output/noreplace.h"
#include "runtime/programfolder.h"
#include "runtime/stagedfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel {

namespace {

constexpr QStringView kPrefix = u".~vantrel-";
constexpr QStringView kSuffix = u".lock";
constexpr qsizetype kDigits = 16;

// A fixed-length name whatever the length of the claimed one (which may take all 255 bytes a
// name can hold); names that differ only in letter case are one file on Windows and on shares.
QString claimFileName(const QString& name) {
    const QByteArray digest =
        QCryptographicHash::hash(name.toCaseFolded().toUtf8(), QCryptographicHash::Sha256).left(kDigits / 2);
    return kPrefix.toString() + QString::fromLatin1(digest.toHex()) + kSuffix.toString();
}

void setUp(QLockFile& lock) { lock.setStaleLockTime(StaleClaimSeconds * 1000); }

// What stands under a claim's name that a converter could not lock.
enum class Leftover {
    Held,       // a living claim, or one that may still be (not old enough to tell)
    Removed,    // a stale lock file, now removed (or gone meanwhile): the name is free again
    Stuck,      // stale, or no lock file at all, and it cannot be removed
};

#ifdef Q_OS_UNIX

// When the process now running under pid started (seconds since the epoch), where the system
// tells (Linux); the clock ticks since boot are counted down, so this is never later than the start.
std::optional<double> processStart(qint64 pid) {
    QFile process(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile system(QStringLiteral("/proc/stat"));
    if (!process.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = process.readAll();
    // The name in parentheses may hold blanks and parentheses; the fields after it are plain.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTime = 22 - 3;  // field 22, counted from the state (field 3)
    bool ticksOk = false;
    const qint64 ticks = fields.value(kStartTime).toLongLong(&ticksOk);
    qint64 boot = -1;
    for (const QByteArray& l : system.readAll().split('\n'))
        if (l.startsWith("btime ")) boot = l.mid(6).trimmed().toLongLong();
    const long hertz = ::sysconf(_SC_CLK_TCK);
    if (!ticksOk || boot < 0 || hertz <= 0) return std::nullopt;
    return double(boot) + double(ticks) / double(hertz);
}

// Who made a claim, as its lock file says.
struct Maker {
    bool known = false;  // the file names its process (not while it is being made)
    qint64 pid = 0;
    bool thisHost = true;
};

Maker makerOf(const QString& path) {
    QLockFile file(path);
    Maker maker;
    QString host, app;
    maker.known = file.getLockInfo(&maker.pid, &host, &app);
    maker.thisHost = host.isEmpty() || host == QSysInfo::machineHostName();
    return maker;
}

// Is the claim stale, given that no process holds its lock file open.
bool staleWhenUnheld(const Maker& maker, const struct stat& st) {
    const double written = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
    const double age = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - written;
    const bool old = age > StaleClaimSeconds;
    if (!maker.known || !maker.thisHost) return old;  // nothing to tell by but its age
    if (maker.pid <= 0) return true;                  // a process of an earlier boot
    if (::kill(pid_t(maker.pid), 0) == -1 && errno == ESRCH) return true;
    // The number is in use: by the process that made the claim, releasing it this moment, or by
    // one that got the number later (another converter, perhaps), which started after the claim
    // was written.
    const std::optional<double> started = processStart(maker.pid);
    if (started && *started > written + 1.0) return true;
    return old;
}

// Removes the stale lock file that fd has open, if it still stands under its name. The removers
// of one name take turns (Qt's own removal of stale lock files takes the same turn), so that none
// removes a lock file another converter has just made in place of the stale one.
Leftover removeStale(const QString& path, const struct stat& st) {
    QLockFile turn(path + QStringLiteral(".rmlock"));
    if (!turn.tryLock(0)) return Leftover::Held;  // another converter is removing it: look again
    const QByteArray name = QFile::encodeName(path);
    struct stat now {};
    if (::lstat(name.constData(), &now) != 0) return Leftover::Removed;
    if (now.st_dev != st.st_dev || now.st_ino != st.st_ino) return Leftover::Held;  // a new claim
    if (::unlink(name.constData()) == 0 || errno == ENOENT) return Leftover::Removed;
    return Leftover::Stuck;
}

Leftover inspect(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) return errno == ENOENT ? Leftover::Removed : Leftover::Held;
    // Only a lock file can be a claim; a folder or link of its name is in the way of every claim.
    if (!S_ISREG(entry.st_mode)) return Leftover::Stuck;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Leftover::Removed;
        // Not readable for this user: whether it is held cannot be told; once it is as old as no
        // claim gets, it is in the way.
        const double age = double(QDateTime::currentSecsSinceEpoch()) - double(entry.st_mtim.tv_sec);
        return age > StaleClaimSeconds ? Leftover::Stuck : Leftover::Held;
    }
    Leftover result = Leftover::Held;
    struct stat st {};
    const Maker maker = makerOf(path);
    // This converter's own claim (another NameClaim of the same name) is held; a look at it
    // through a second descriptor would drop its record locks when that descriptor closes.
    const bool own = maker.known && maker.thisHost && maker.pid == QCoreApplication::applicationPid();
    // A shared lock is refused while the claim's holder has it locked; it needs no write access,
    // so a lock file of another user is looked at as well.
    if (!own && ::fstat(fd, &st) == 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0 && staleWhenUnheld(maker, st))
        result = removeStale(path, st);
    ::close(fd);
    return result;
}

#else

// Qt's own rules (its process, its age) decide; only what is no lock file is in the way.
Leftover inspect(const QString& path) {
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink()) return Leftover::Removed;
    return entry.isFile() && !entry.isSymLink() ? Leftover::Held : Leftover::Stuck;
}

#endif

}  // namespace

bool IsClaimName(QStringView name) { return IsOwnHexName(name, kPrefix, kSuffix); }

NameClaim::NameClaim(const QString& folder, const QString& name)
    : lock_(JoinPath(folder, claimFileName(name))), path_(JoinPath(folder, claimFileName(name))) {
    setUp(lock_);
}

NameClaim::Result NameClaim::claim(std::chrono::milliseconds wait) {
    // Short steps: a claim is held for one output run, a few milliseconds on a local disk.
    const QDeadlineTimer deadline(wait);
    std::chrono::milliseconds step(5);
    int removed = 0;
    for (;;) {
        if (lock_.tryLock(0)) return Result::Claimed;
        if (lock_.error() != QLockFile::LockFailedError) return Result::Unusable;
        switch (inspect(path_)) {
        case Leftover::Removed:
            // Taken by another converter each time it was free: wait as for a held one.
            if (++removed < 100) continue;
            break;
        case Leftover::Stuck:
            blocker_ = path_;
            return Result::Stuck;
        case Leftover::Held:
            break;
        }
        if (deadline.hasExpired()) return Result::Busy;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(step.count(), deadline.remainingTime())));
        step = std::min(step * 2, std::chrono::milliseconds(100));
    }
}

void RemoveStaleClaims(const QString& folder) {
    QStringList claims;
    ForEachEntryName(folder, [&claims](QStringView name) {
        if (IsClaimName(name)) claims.append(name.toString());
    });
    for (const QString& name : claims) {
        const QString path = JoinPath(folder, name);
        if (QFileInfo(path).isSymLink()) continue;
        // Taking the claim removes a stale lock file first; releasing it removes the new one.
        QLockFile lock(path);
        setUp(lock);
        if (lock.tryLock(0)) {
            lock.unlock();
        } else if (lock.error() == QLockFile::LockFailedError) {
            inspect(path);  // one Qt cannot remove: another user's, a process number used again
        }
    }
}

}  // namespace vantrel
