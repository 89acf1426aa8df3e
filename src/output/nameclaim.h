#pragma once
// A file name in one of the converter's own folders (TempData, PartData) claimed by one converter
// at a time, also when several run from one program folder (two instances on one PC, a shared
// installation on several). The claim is a lock file beside the name, ".~vantrel-" + 16
// hexadecimal digits (from the name, without letter case) + ".lock", held open while the claim
// lives; the named file keeps its own name.
//
// A converter that is killed leaves its lock file behind. It stops counting as held once its
// process is gone (same host) or, from another host, once it is older than StaleClaimSeconds;
// in either case only when no process holds it open (a native lock, taken while the claim lives,
// keeps a living claim from being taken over). The next claim of the name, and the start-up
// clean-up, remove such a file.

#include <QLockFile>
#include <QString>
#include <QStringView>
#include <chrono>

namespace vantrel {

// How old a claim made on another host must be before it is taken for the remains of a killed
// converter: longer than any output run takes.
inline constexpr int StaleClaimSeconds = 5 * 60;

// Is this the name of a claim's lock file.
bool IsClaimName(QStringView name);

class NameClaim {
public:
    enum class Result {
        Claimed,    // this converter holds the name until release() or destruction
        Busy,       // another living converter held it for the whole wait
        Unusable,   // no lock file can be made there (a folder that cannot be written)
    };

    NameClaim(const QString& folder, const QString& name);
    NameClaim(const NameClaim&) = delete;
    NameClaim& operator=(const NameClaim&) = delete;

    // Tries for at most `wait` to claim the name.
    Result claim(std::chrono::milliseconds wait);
    void release() { lock_.unlock(); }

private:
    QLockFile lock_;
};

// Removes the lock files of claims that no living converter holds from the folder (only names
// of the claims' pattern; links stay).
void RemoveStaleClaims(const QString& folder);

}  // namespace vantrel
