// Child process of the shared program folder test: one converter that runs the whole output run
// <count> times, starting when the go file appears. Program folder and settings file come from
// VANTREL_HOME / VANTREL_REGISTRY (shared with its sibling converters); the settings are the
// parent's. Each run carries its own serial number (K1001) and batch (K0006), "<tag>_<i>", so
// that every file written shows which run it holds.
// Arguments: tag, count, go file. Prints every message shown, one line each; exit code 0.
#include "output/transferfilewriter.h"

#include "outputrig.h"
#include "qdas/qdaskeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

using namespace vantrel;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return 100;
    const QString& tag = args[1];
    const int count = args[2].toInt();

    test::OutputRig rig;
    rig.view.partName = QStringLiteral("COVER-7731");
    Characteristic& c = rig.table.characteristic(*rig.table.appendCharacteristic());
    c.Name = QStringLiteral("DIAM1.D");
    c.Measured = QStringLiteral("12.01340");
    c.Decimals = QStringLiteral("4");
    c.OutOfTol = QStringLiteral("0");
    rig.view.rows = rig.table.CharCount;

    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(args[3])) {
        if (waited.elapsed() > 30000) return 101;
        QThread::usleep(200);
    }
    for (int i = 1; i <= count; ++i) {
        const QString run = QStringLiteral("%1_%2").arg(tag).arg(i, 2, 10, QChar(u'0'));
        rig.table.header()[*KFieldSlotOf(u"K1001")] = run;
        rig.table.header()[*KFieldSlotOf(u"K0006")] = run;
        CreateQdasFile(rig.ctx);
        for (const auto& m : rig.prompts.messages)
            std::fprintf(stdout, "%s: %s\n", qPrintable(run), qPrintable(OneLine(m.text)));
        rig.prompts.messages.clear();
    }
    return 0;
}
