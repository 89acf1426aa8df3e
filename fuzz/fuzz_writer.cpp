// The transfer-file writer on what a fuzzed part program leaves in the characteristic table:
// the program is captured online (the host executes it while run control listens) and offline
// (run control walks it), and each table is written as DFQ or DFD + DFX. Every written line is
// a K-field line ending with CR LF, with no NUL and no line feed of its own.
// First byte: code page (bits 0-2), DFD (3), AxisLetter (4), UseQPos (5), capture by
// statistics commands (6). Second byte: the host's decimal places (0 to 9, else none). Then the
// part program file.
#include "config/settingnames.h"
#include "fuzzinput.h"
#include "host/hostlocator.h"
#include "host/partprogramfile.h"
#include "host/scriptedhost.h"
#include "output/transferfilewriter.h"
#include "runcontrolrig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

using namespace vantrel;

namespace {

constexpr int kCodePages[] = {1250, 1251, 1252, 1253, 1254, 1257, 1252, 1252};

void CheckLines(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;  // no line at all
    VANTREL_FUZZ_CHECK(!bytes.contains('\0'));
    VANTREL_FUZZ_CHECK(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');  // each with its CR
    for (const QByteArray& line : lines) {
        VANTREL_FUZZ_CHECK(line.startsWith('K'));
        VANTREL_FUZZ_CHECK(line.endsWith('\r'));
        VANTREL_FUZZ_CHECK(line.indexOf('\r') == line.size() - 1);
    }
}

// Writes the table into the folder of this process (the last input's files removed first) and checks
// every file written.
void WriteAndCheck(CharacteristicTable& table, const QdasWriteOptions& options, const Clock& clock, bool dfd) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(dfd ? QStringLiteral("run.dfd") : QStringLiteral("run.dfq"));
    const QString values = folder.filePath(QStringLiteral("run.dfx"));
    QFile::remove(path);
    QFile::remove(values);
    if (WriteQdasFiles(table, options, clock, path, dfd) != QdasFileFault::None) return;
    for (const QString& file : dfd ? QStringList{path, values} : QStringList{path}) {
        QFile f(file);
        VANTREL_FUZZ_CHECK(f.open(QIODevice::ReadOnly));
        CheckLines(f.readAll());
    }
}

template <typename Capture>
void CaptureAndWrite(const host::PartProgramFile& program, uint8_t options, uint8_t decimals, Capture capture) {
    auto hostApp = std::make_shared<host::ScriptedHost>(program);
    host::InProcessHostLocator locator(hostApp);
    fuzz::RunControlRig rig(locator);
    if (options & 0x40) rig.store.values.insert(Settings::FullName(setting::StatCmds), QStringLiteral("1"));
    if (decimals < 10) rig.store.values.insert(HostDecimalPlacesName.toString(), QString::number(decimals));
    if (!rig.connection.OrvConnect()) return;
    try {
        capture(rig, *hostApp);
    } catch (const host::HostError&) {
        return;  // a host that refuses a read the capture does not tolerate: nothing to write
    } catch (const std::runtime_error&) {
        // A full characteristic table ends the capture; what it holds is written.
    }
    if (rig.window.rows <= 0) return;  // the output run writes nothing without characteristics
    if (rig.table.charKFieldCount() < rig.table.CharCount) rig.table.growCharKFields(rig.window.rows);
    QdasWriteOptions write;
    write.rowCount = rig.window.rows;
    write.codePage = kCodePages[options & 7];
    write.AxisLetter = options & 0x10;
    write.UseQPos = options & 0x20;
    WriteAndCheck(rig.table, write, rig.clock, options & 0x08);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnsureCoreApplication();
    fuzz::InputReader in(data, size);
    const uint8_t options = in.byte();
    const uint8_t decimals = in.byte();
    const host::PartProgramLoad load = host::ParsePartProgram(in.rest(), QStringLiteral("fuzz.json"));
    if (!load.program) return 0;
    CaptureAndWrite(*load.program, options, decimals, [](fuzz::RunControlRig& rig, host::ScriptedHost& hostApp) {
        rig.controller->ToggleOnline();
        if (!rig.controller->captureSwitchedOn()) return;
        hostApp.execute();
        if (!rig.window.exitCode && rig.controller->captureSwitchedOn()) rig.controller->EndeEinlesevorgang();
    });
    CaptureAndWrite(*load.program, options, decimals, [](fuzz::RunControlRig& rig, host::ScriptedHost&) {
        rig.controller->fctGetValuesOffline();
    });
    return 0;
}
