#include "output/qdaschecklog.h"

#include "output/nameclaim.h"
#include "runtime/textfile.h"

#include <QFileInfo>

namespace vantrel {

namespace {

const QString kRunStart = QStringLiteral("Check of ");

// Bytes of a line as written: one byte a character in the code page, and CR LF.
qsizetype WrittenSize(const QString& line) { return line.size() + 2; }

}  // namespace

QStringList QdasCheckLogEntry(const QString& file, const QDateTime& when, const QStringList& findings) {
    QStringList entry;
    entry.append(kRunStart + file + QStringLiteral(", ") + when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                 QStringLiteral(": %1 finding%2").arg(findings.size()).arg(findings.size() == 1 ? "" : "s"));
    entry.append(findings.mid(0, QdasCheckLogMaxFindingsPerRun));
    if (findings.size() > QdasCheckLogMaxFindingsPerRun)
        entry.append(QStringLiteral("... and %1 more").arg(findings.size() - QdasCheckLogMaxFindingsPerRun));
    return entry;
}

bool AddToQdasCheckLog(const QString& path, const QStringList& entry, int codePage) {
    // Converters sharing the program folder read, extend and replace the log one at a time, so
    // that none drops another's run; a claim not had in time leaves the log as the last writer's.
    NameClaim claim(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
    claim.claim(LogClaimWait);
    QStringList lines = entry;
    qsizetype size = 0;
    for (const QString& line : lines) size += WrittenSize(line);
    // The earlier runs, whole, as long as they fit; a log that cannot be read starts afresh.
    const std::optional<QStringList> old = ReadOwnTextLines(path, 4 * QdasCheckLogMaxBytes, codePage);
    if (old) {
        qsizetype run = 0;
        while (run < old->size()) {
            qsizetype next = run + 1;
            while (next < old->size() && !(*old)[next].startsWith(kRunStart)) ++next;
            qsizetype runSize = 0;
            for (qsizetype i = run; i < next; ++i) runSize += WrittenSize((*old)[i]);
            if (size + runSize > QdasCheckLogMaxBytes) break;
            size += runSize;
            lines.append(old->mid(run, next - run));
            run = next;
        }
    }
    return WriteTextFileAtomic(path, lines, codePage);
}

}  // namespace vantrel
