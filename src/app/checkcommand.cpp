/*
 * Runs the command-line check of transfer files. It takes the arguments raw, groups them into
 * transfer file sets and checks each set. Findings are printed as text lines straight away, or as
 * one JSON list at the end. Unreadable files are reported on standard error, and they decide the
 * exit status ahead of any findings.
 */
#include "app/checkcommand.h"

#include "qdas/qdascheck.h"
#include "qdas/qdascheckreport.h"
#include "runtime/nativefilename.h"

#include <QCoreApplication>

namespace vantrel {

namespace {

void Put(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Flushed on every write so that lines on out and err appear in the order they were produced.
    std::fflush(stream);
}

}  // namespace

QStringList CheckArguments(int argc, char** argv) {
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    // Index 2 skips the program name and "--check".
    return QCoreApplication::arguments().mid(2);
#else
    QStringList arguments;
    for (int i = 2; i < argc; ++i) arguments.append(DecodeNativeName(argv[i]));
    return arguments;
#endif
}

int RunCheckCommand(const CheckCommand& command, const QString& programName, std::FILE* out, std::FILE* err) {
    if (!command.error.isEmpty()) {
        Put(err, EncodeNativeName(programName + QStringLiteral(" --check: ") + command.error + QStringLiteral("\nUsage: ") +
                                  programName + QStringLiteral(" --check [--code-page N] [--format json] FILE...\n")));
        return checkexit::Trouble;
    }
    QdasCheckOptions options;
    options.codePage = command.codePage;
    std::vector<QdasFinding> findings;  // for the JSON list, which is written at the end
    bool found = false;
    bool unreadable = false;
    for (const TransferFileSet& set : GroupTransferFiles(command.files)) {
        QdasCheckResult result = CheckTransferFileSet(set, options);
        for (const QString& why : result.unreadable) {
            Put(err, EncodeNativeName(programName + QStringLiteral(" --check: cannot read ") + why + u'\n'));
            unreadable = true;
        }
        found = found || !result.findings.empty();
        if (command.json) {
            findings.insert(findings.end(), result.findings.begin(), result.findings.end());
        } else {
            QByteArray lines;
            for (const QdasFinding& f : result.findings) lines += EncodeNativeName(FindingText(f)) + '\n';
            Put(out, lines);
        }
    }
    // Written even when there are no findings.
    if (command.json) Put(out, FindingsJson(findings));
    // An unreadable file gives Trouble even when other files had findings.
    if (unreadable) return checkexit::Trouble;
    return found ? checkexit::Findings : checkexit::Clean;
}

}  // namespace vantrel
