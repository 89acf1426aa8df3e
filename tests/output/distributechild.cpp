// Child process of the concurrent distribution test. Distributes <count> DFD+DFX outputs, each
// with its own values, into a shared output root and monitoring root, starting when the go file
// appears. Its program folder and settings file come from VANTREL_HOME / VANTREL_REGISTRY.
// Arguments: output root, monitoring root, tag, count, go file. Exit code: failed runs.
// With the arguments --stuck and an output root instead, it distributes one DFQ output into a
// share that never answers, and ends (exit code 0 when the copy was reported as failed).
// With --logs, output root, tag, count, go file, converters: it adds <count> runs to
// QdasCheck.txt, then distributes one DFQ output whose copy waits until every converter's has
// begun (exit code 0 when all went well).
#include "output/distribution.h"
#include "output/qdaschecklog.h"

#include "outputrig.h"
#include "runtime/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using namespace vantrel;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

// The converter ends while a copy is stuck for good (as in the kernel, on a share that does
// not come back).
int distributeIntoStuckShare(const QString& outputRoot) {
    test::OutputRig rig;
    rig.settings.writeInt(setting::UseFolders, 0);
    rig.settings.writeInt(setting::MONITOR, 0);
    const QString tempData = ProgramPath(QStringLiteral("\\TempData"));
    QDir().mkpath(tempData);
    if (!writeFile(tempData + QStringLiteral("/X.dfq"), "values")) return 100;
    CopyWork work;
    work.bound = std::chrono::milliseconds(100);
    work.publish = [](const QString&, const QString&) -> PublishResult {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    };
    if (fctUploadFiles(rig.ctx, outputRoot, false, false, false, QStringLiteral("X"), {}, nullptr, work)) return 1;
    for (const auto& m : rig.prompts.messages) std::fprintf(stdout, "%s\n", qPrintable(OneLine(m.text)));
    return 0;
}

bool waitFor(const std::function<bool()>& ready) {
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (waited.elapsed() > 30000) return false;
        QThread::usleep(200);
    }
    return true;
}

// Both logs of the program folder, written by several converters at the same moments.
int writeLogs(const QString& outputRoot, const QString& tag, int count, const QString& go, int converters) {
    test::OutputRig rig;
    rig.settings.writeInt(setting::UseFolders, 0);
    rig.settings.writeInt(setting::MONITOR, 0);
    const QString tempData = ProgramPath(QStringLiteral("\\TempData"));
    QDir().mkpath(tempData);
    if (!writeFile(tempData + u'/' + tag + QStringLiteral(".dfq"), "values")) return 100;
    if (!waitFor([&] { return QFileInfo::exists(go); })) return 101;
    for (int i = 1; i <= count; ++i) {
        const QString file = QStringLiteral("%1_%2.dfq").arg(tag).arg(i, 3, 10, QChar(u'0'));
        if (!AddToQdasCheckLog(ProgramPath(QStringLiteral("\\QdasCheck.txt")),
                               QdasCheckLogEntry(file, rig.clock.now(), {file + QStringLiteral(":1: K1001: x")}), 1252))
            return 1;
    }
    // Every converter's distribution has begun before the first one ends.
    const QString arrived = go + QStringLiteral(".arrived");
    QDir().mkpath(arrived);
    CopyWork work;
    work.publish = [&](const QString& from, const QString& to) {
        writeFile(arrived + u'/' + tag, {});
        waitFor([&] { return QDir(arrived).entryList(QDir::Files).size() >= converters; });
        return PublishNoReplace(from, to);
    };
    if (!fctUploadFiles(rig.ctx, outputRoot, false, false, false, tag, {QStringLiteral("run ") + tag}, nullptr, work))
        return 2;
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--stuck")) return distributeIntoStuckShare(args[2]);
    if (args.size() == 7 && args[1] == QStringLiteral("--logs"))
        return writeLogs(args[2], args[3], args[4].toInt(), args[5], args[6].toInt());
    if (args.size() != 6) return 100;
    const QString& outputRoot = args[1];
    const QString& tag = args[3];
    const int count = args[4].toInt();

    test::OutputRig rig;
    rig.settings.writeInt(setting::UseFolders, 0);
    rig.settings.writeInt(setting::MONITOR, 1);
    rig.settings.writeText(setting::DIR_MONITOR, args[2]);
    const QString tempData = ProgramPath(QStringLiteral("\\TempData"));
    QDir().mkpath(tempData);

    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(args[5])) {
        if (waited.elapsed() > 30000) return 101;
        QThread::usleep(200);
    }

    int failures = 0;
    for (int i = 1; i <= count; ++i) {
        const QString base = QStringLiteral("%1_%2").arg(tag).arg(i, 3, 10, QChar(u'0'));
        if (!writeFile(tempData + u'/' + base + ".dfd", "description") ||
            !writeFile(tempData + u'/' + base + ".dfx", (base + " values").toLatin1()) ||
            !fctUploadFiles(rig.ctx, outputRoot, false, false, true, base)) {
            ++failures;
            for (const auto& m : rig.prompts.messages)
                std::fprintf(stdout, "%s: %s\n", qPrintable(base), qPrintable(OneLine(m.text)));
            rig.prompts.messages.clear();
        }
    }
    return failures;
}
