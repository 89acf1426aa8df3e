#include "output/nameclaim.h"

#include "output/noreplace.h"
#include "runtime/programfolder.h"
#include "runtime/stagedfile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <algorithm>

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

}  // namespace

bool IsClaimName(QStringView name) { return IsOwnHexName(name, kPrefix, kSuffix); }

NameClaim::NameClaim(const QString& folder, const QString& name) : lock_(JoinPath(folder, claimFileName(name))) {
    setUp(lock_);
}

NameClaim::Result NameClaim::claim(std::chrono::milliseconds wait) {
    // Short steps: a claim is held for one output run, a few milliseconds on a local disk.
    const QDeadlineTimer deadline(wait);
    std::chrono::milliseconds step(5);
    for (;;) {
        if (lock_.tryLock(0)) return Result::Claimed;
        if (lock_.error() != QLockFile::LockFailedError) return Result::Unusable;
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
        if (lock.tryLock(0)) lock.unlock();
    }
}

}  // namespace vantrel
