// One converter of the publishing race on file shares (scripts/test-shares.sh). Every round it
// writes a DFD + DFX pair of one base name shared by all racers (so that the racers publish the
// same output names and compete for the same monitoring numbers), waits at a barrier until every
// racer has reached it, and then distributes the pair through the project's distribution. It
// prints one line per run, `RUN <tag> <round> OK|FAILED <milliseconds>` followed by the messages
// of a failed run and by a `reread failed` line for a published file of the round that does not
// open through its own mount, for the script's checks.
// Arguments: output root, monitoring root, tag, rounds, barrier folder, all tags (comma-separated).
// Its program folder and settings file come from VANTREL_HOME / VANTREL_REGISTRY.
// Exit code: 0, or 101 when a barrier was not reached in time.
#include "output/distribution.h"

#include "outputrig.h"
#include "runtime/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

using namespace vantrel;

namespace {

// The file's first line names its run and its length, its last line closes it: a file that was
// published half-written, or replaced by another run's, is recognised by the script.
QByteArray runFile(const QString& tag, int round, const char* kind) {
    constexpr int kFiller = 48 * 1024;  // several network writes per file
    const QByteArray head = QStringLiteral("%1 %2 %3 %4\n").arg(tag).arg(round).arg(QLatin1String(kind)).arg(kFiller).toLatin1();
    QByteArray body = head;
    body.reserve(head.size() + kFiller + 32);
    for (int i = 0; i < kFiller; ++i) body.append(char('a' + i % 26));
    body.append(QStringLiteral("\nEND %1 %2\n").arg(tag).arg(round).toLatin1());
    return body;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool touch(const QString& path) { return QFile(path).open(QIODevice::WriteOnly); }

// Waits until every racer has reached the round's barrier.
bool barrier(const QString& folder, int round, const QString& tag, const QStringList& tags) {
    const QString prefix = QStringLiteral("%1/ready.%2.").arg(folder).arg(round);
    if (!touch(prefix + tag)) return false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        bool all = true;
        for (const QString& other : tags) all = all && QFileInfo::exists(prefix + other);
        if (all) return true;
        if (waited.elapsed() > 120000) return false;
        QThread::usleep(100);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) return 100;
    const QString& outputRoot = args[1];
    const QString& tag = args[3];
    const int rounds = args[4].toInt();
    const QStringList tags = args[6].split(u',');

    test::OutputRig rig;
    rig.settings.writeInt(setting::UseFolders, 0);
    rig.settings.writeInt(setting::MONITOR, 1);
    rig.settings.writeText(setting::DIR_MONITOR, args[2]);
    const QString tempData = ProgramPath(QStringLiteral("\\TempData"));
    QDir().mkpath(tempData);

    for (int round = 1; round <= rounds; ++round) {
        const QString base = QStringLiteral("race_%1").arg(round, 3, 10, QChar(u'0'));
        if (!writeFile(tempData + u'/' + base + ".dfd", runFile(tag, round, "description")) ||
            !writeFile(tempData + u'/' + base + ".dfx", runFile(tag, round, "values")))
            return 102;
        if (!barrier(args[5], round, tag, tags)) return 101;
        QElapsedTimer took;
        took.start();
        const bool ok = fctUploadFiles(rig.ctx, outputRoot, false, false, true, base);
        std::fprintf(stdout, "RUN %s %d %s %lld\n", qPrintable(tag), round, ok ? "OK" : "FAILED",
                     static_cast<long long>(took.elapsed()));
        for (const auto& m : rig.prompts.messages)
            std::fprintf(stdout, "  message: %s\n", qPrintable(OneLine(m.text)));
        rig.prompts.messages.clear();
        // What was just published opens through this racer's own mount (an SMB client once
        // refused the new name until the temporary name was gone).
        for (const char* ext : {".dfd", ".dfx"}) {
            QFile published(outputRoot + u'/' + base + QLatin1String(ext));
            if (published.exists() && !published.open(QIODevice::ReadOnly))
                std::fprintf(stdout, "  reread failed: %s: %s\n", qPrintable(published.fileName()),
                             qPrintable(published.errorString()));
        }
        std::fflush(stdout);
    }
    return 0;
}
