#pragma once
// A file name in one of the converter's own folders (TempData, PartData) claimed by one converter
// at a time, also when several run from one program folder (two instances on one PC, a shared
// installation on several). The claim is a lock file beside the name, ".~vantrel-" + 16
// hexadecimal digits (from the name, without letter case) + ".lock", held open while the claim
// lives; the named file keeps its own name.
//
// A converter that is killed leaves its lock file behind. It stops counting as held once no
// process holds it open (a native lock, taken while the claim lives) and, on the same host, its
// process is gone or its process number now belongs to a process started after the claim was
// made; from another host, once it is older than StaleClaimSeconds. Whoever made it: a lock file
// of another user is removed as well where the folder lets this converter remove it. The next
// claim of the name, and the start-up clean-up, remove such a file. One that cannot be removed
// (a folder that does not let this user, a folder or link under the lock file's name) makes the
// claim Stuck at once, naming the entry in the way.

#include <QLockFile>
#include <QString>
#include <QStringView>
#include <chrono>

namespace vantrel {

// How old a claim made on another host must be before it is taken for the remains of a killed
// converter: longer than any output run takes.
inline constexpr int StaleClaimSeconds = 5 * 60;

// How long a converter waits for the claim of one of its logs in the program folder (read,
// extended and replaced in milliseconds) before it writes the log without the claim.
inline constexpr std::chrono::milliseconds LogClaimWait{5000};

// Is this the name of a claim's lock file.
bool IsClaimName(QStringView name);

class NameClaim {
public:
    enum class Result {
        Claimed,    // this converter holds the name until release() or destruction
        Busy,       // another living converter held it for the whole wait
        Unusable,   // no lock file can be made there (a folder that cannot be written)
        Stuck,      // no converter holds it, but what stands in its way cannot be removed (blocker())
    };

    NameClaim(const QString& folder, const QString& name);
    NameClaim(const NameClaim&) = delete;
    NameClaim& operator=(const NameClaim&) = delete;

    // Tries for at most `wait` to claim the name.
    Result claim(std::chrono::milliseconds wait);
    void release() { lock_.unlock(); }
    // After Stuck: the entry to remove (the lock file, or what stands under its name).
    QString blocker() const { return blocker_; }

private:
    QLockFile lock_;
    QString path_;
    QString blocker_;
};

// Removes the lock files of claims that no living converter holds from the folder (only names
// of the claims' pattern; links stay).
void RemoveStaleClaims(const QString& folder);

}  // namespace vantrel
