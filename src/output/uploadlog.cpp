#include "output/uploadlog.h"

#include "output/nameclaim.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>

namespace vantrel {

namespace {

// Every run's log begins with this line, quoted as every line of the log is.
constexpr QByteArrayView kRunStart = "\"Upload Debug File\"\r\n";

// Far above what the runs of a few converters fill; a larger file is no log of theirs.
constexpr qint64 kMaxLogBytes = 4 * readlimit::MiB;

// What this converter knows of each log it writes: whether it has begun a run there, and the
// bytes of its own latest run.
struct OwnRun {
    bool begun = false;
    std::optional<QByteArray> run;
};

QMutex& ownRunsMutex() {
    static QMutex mutex;
    return mutex;
}
QHash<QString, OwnRun>& ownRuns() {
    static QHash<QString, OwnRun> runs;
    return runs;
}

// The runs the log holds, each as its bytes; what stands before the first run counts as one.
QByteArrayList runsIn(const QString& path) {
    const FileBytes file = ReadRegularFile(path, kMaxLogBytes);
    QByteArrayList runs;
    if (!file.ok()) return runs;
    const QByteArray& bytes = file.bytes;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype next = bytes.indexOf(kRunStart, start + 1);
        while (next > 0 && bytes.at(next - 1) != '\n') next = bytes.indexOf(kRunStart, next + 1);
        if (next < 0) next = bytes.size();
        runs.append(bytes.sliced(start, next - start));
        start = next;
    }
    return runs;
}

bool writeRuns(const QString& path, const QByteArrayList& runs) {
    if (runs.isEmpty()) return QFile::remove(path) || !QFileInfo::exists(path);
    return WriteBytesAtomic(path, runs.join());
}

// Claims the log's name for one read and replacement. A claim not had in time does not stop
// the log: it is written without, as it was before converters shared it.
class LogClaim {
public:
    explicit LogClaim(const QString& path) : claim_(QFileInfo(path).absolutePath(), QFileInfo(path).fileName()) {
        claim_.claim(LogClaimWait);
    }

private:
    NameClaim claim_;
};

}  // namespace

void BeginUploadLog(const QString& path) {
    QMutexLocker locked(&ownRunsMutex());
    OwnRun& own = ownRuns()[path];
    LogClaim claim(path);
    QByteArrayList runs = runsIn(path);
    if (!own.begun) {
        runs.clear();
    } else if (own.run) {
        runs.removeOne(*own.run);
    }
    writeRuns(path, runs);
    own = {true, std::nullopt};
}

bool FinishUploadLog(const QString& path, const QStringList& lines, int codePage) {
    QMutexLocker locked(&ownRunsMutex());
    OwnRun& own = ownRuns()[path];
    const QByteArray run = EncodeLines(lines, codePage);
    LogClaim claim(path);
    QByteArrayList runs = runsIn(path);
    runs.append(run);
    if (!writeRuns(path, runs)) return false;
    own = {true, run};
    return true;
}

}  // namespace vantrel
