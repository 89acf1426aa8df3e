/*
 * Checks the transfer files an output run wrote and reports what the check found.
 * CheckWrittenFiles runs the Q-DAS check on the DFQ, or on the DFD with its DFX, naming files
 * without their folders. ReportWrittenFileCheck sends the findings to QdasCheck.txt, the echo and
 * status panel 1, with CheckStatusText choosing the wording by the summed count.
 */
#include "output/writtenfilecheck.h"

#include "lang/interfacetexts.h"
#include "output/outputcontext.h"
#include "output/qdaschecklog.h"
#include "qdas/qdascheckreport.h"
#include "runtime/clock.h"
#include "runtime/programfolder.h"

namespace vantrel {

std::vector<QdasFinding> CheckWrittenFiles(const QString& path, bool dfd, int codePage) {
    QdasCheckOptions options;
    options.codePage = codePage;
    options.fileNamesOnly = true;
    TransferFileSet set{path, QString(), dfd};
    // Swaps the last three characters for "dfx": "Run.dfd" gives "Run.dfx", and "Run.DFD" gives
    // "Run.dfx" as well.
    if (dfd) set.values = path.left(path.size() - 3) + QStringLiteral("dfx");
    QdasCheckResult result = CheckTransferFileSet(set, options);
    return std::move(result.findings);
}

QString CheckStatusText(const InterfaceTexts& texts, qsizetype count) {
    const QString line = texts.textOr(TextCheckFindings, CheckFindingsText);
    const qsizetype bar = line.indexOf(u'|');
    // Only a count of exactly 1 takes the text before the "|"; 0 and every larger count take the
    // text after it.
    const QString text = bar < 0 ? line : count == 1 ? line.left(bar) : line.mid(bar + 1);
    return QString(text).replace(QStringLiteral("%1"), QString::number(count));
}

void ReportWrittenFileCheck(OutputContext& ctx, const QString& fileName, const std::vector<QdasFinding>& findings,
                            int codePage) {
    if (findings.empty()) return;
    QStringList lines;
    for (const QdasFinding& f : findings) lines.append(FindingText(f));
    // Not being able to log does not touch the run: the status bar and the echo still tell.
    AddToQdasCheckLog(ProgramPath(QStringLiteral("\\QdasCheck.txt")),
                      QdasCheckLogEntry(fileName, ctx.clock.now(), lines), codePage);
    for (const QString& line : lines) ctx.view.echoCheckFinding(line);
    qsizetype count = 0;  // the last line of a file full of findings sums up many
    for (const QdasFinding& f : findings) count += qsizetype(f.count);
    ctx.view.setStatusPanel1(CheckStatusText(ctx.texts, count));
}

}  // namespace vantrel
