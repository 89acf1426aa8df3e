/*
 * Keeps earlier files in TempData from being overwritten, and gives each new file its final name
 * only once it is complete. Files already present under a run's names are renamed into a newly
 * made numbered folder below Kept. NewKeptFolder skips every number it already sees there and
 * claims the next one by creating its folder. MoveKeptFilesAside makes that folder only when the
 * first present entry is found. It stops at the first failure, and moves already made stay in
 * place.
 */
#include "output/tempdata.h"

#include "output/noreplace.h"
#include "runtime/programfolder.h"
#include "runtime/stagedfile.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

namespace {

bool present(const QString& path) {
    const QFileInfo entry(path);
    // A link counts as present even when it dangles or points to a folder, so the link itself is
    // moved and never followed.
    if (entry.isSymLink()) return true;
    return entry.exists() && !entry.isDir();
}

// A folder itself, not a link (or junction) to one.
bool realFolder(const QString& path) {
    const QFileInfo entry(path);
    return entry.isDir() && !entry.isSymLink() && !entry.isJunction();
}

}  // namespace

QString NewKeptFolder(const QString& workFolder) {
    const QString kept = JoinPath(workFolder, subfolder::Kept);
    // The second realFolder check accepts a Kept folder that another process created between the
    // first check and this mkdir.
    if (!realFolder(kept) && !QDir().mkdir(kept) && !realFolder(kept)) return {};
    std::vector<bool> taken;
    ForEachEntryName(kept, [&taken](QStringView name) {
        bool ok = false;
        const int n = name.toInt(&ok);
        if (ok && n >= 1 && n < 100000) {
            // For example, entries "3" and "7" give taken a size of 8 with slots 3 and 7 set.
            // Names that are not numbers, and numbers outside 1 to 99999, are ignored.
            if (size_t(n) >= taken.size()) taken.resize(size_t(n) + 1, false);
            taken[size_t(n)] = true;
        }
    });
    // mkdir is the claim: another converter taking the same number at the same moment gets the next.
    for (int n = 1; n < 100000; ++n) {
        if (size_t(n) < taken.size() && taken[size_t(n)]) continue;
        const QString folder = JoinPath(kept, QString::number(n));
        if (QDir().mkdir(folder)) return folder;
        // If mkdir failed but nothing exists there, no other process took that number, so trying
        // further numbers would not help.
        if (!QFileInfo::exists(folder)) return {};
    }
    return {};
}

KeptFiles MoveKeptFilesAside(const QString& workFolder, const QStringList& names) {
    KeptFiles result;
    QString kept;
    for (const QString& name : names) {
        const QString from = JoinPath(workFolder, name);
        if (!present(from)) continue;
        if (kept.isEmpty()) kept = NewKeptFolder(workFolder);
        const QString to = JoinPath(kept, name);
        // The Kept folder is new and this converter's alone.
        if (kept.isEmpty() || !RenameOntoClaimedName(from, to)) {
            result.notMoved = from;
            break;
        }
        result.moved.push_back({from, to});
    }
    return result;
}

bool WriteNewFile(const QString& path, QByteArrayView bytes) {
    StagedFile staged(QFileInfo(path).absolutePath());
    if (!staged.isOpen() || !staged.write(bytes) || !staged.finish()) return false;
    if (!RenameOntoClaimedName(staged.path(), path)) return false;
    staged.release();
    return true;
}

}  // namespace vantrel
