// Every file name built from texts of the host: the output file by both naming rules and every
// choice of components, separator, counter and format, the counter file and the part data file.
// Whatever the texts, a name holds no separator and no control character, takes at most 255
// bytes of UTF-8, keeps its extension and splits no character; the counter file and the part
// data file lie directly in PartData.
// Input: a byte of flags (naming rule, DFD, counter), five component codes, the separator code,
// then part name, serial number, revision and the trace's file name, each a piece of UTF-16.
#include "capture/characteristictable.h"
#include "config/settingnames.h"
#include "entry/partdatafile.h"
#include "fuzzinput.h"
#include "output/filecounter.h"
#include "output/filenaming.h"
#include "output/safename.h"
#include "outputrig.h"
#include "recordingstore.h"
#include "runtime/programfolder.h"

#include <QDir>
#include <QFileInfo>

using namespace vantrel;

namespace {

QString Utf16(const QByteArray& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

bool HasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        else if (text[i].isSurrogate()) return true;
    }
    return false;
}

void CheckName(const QString& name, bool textsWhole, const QString& extension) {
    VANTREL_FUZZ_CHECK(!name.isEmpty() && name != u"." && name != u"..");
    for (const QChar c : name) {
        VANTREL_FUZZ_CHECK(c != u'/' && c != u'\\');
        VANTREL_FUZZ_CHECK(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F));
    }
    VANTREL_FUZZ_CHECK(name.toUtf8().size() <= MaxFileNameSize);
    VANTREL_FUZZ_CHECK(name.endsWith(u'.' + extension));
    if (textsWhole) VANTREL_FUZZ_CHECK(!HasLoneSurrogate(name));
}

// A file of PartData: one name directly in that folder.
void CheckInPartData(const QString& path, const QString& extension, bool textsWhole) {
    const QFileInfo info(path);
    VANTREL_FUZZ_CHECK(QDir::cleanPath(info.path()) == QDir::cleanPath(PartDataFolder()));
    CheckName(info.fileName(), textsWhole, extension);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool home = qputenv("VANTREL_HOME", "/nonexistent/vantrel-fuzz");
    (void)home;
    fuzz::InputReader in(data, size);
    const uint8_t flags = in.byte();
    std::array<qint16, 5> codes{};
    for (qint16& code : codes) code = qint16(int(in.byte() % 9) - 1);  // -1 to 7: every list item and beyond
    const qint16 separator = qint16(int(in.byte() % 8) - 1);
    const QString partName = Utf16(in.piece());
    const QString serial = Utf16(in.piece());
    const QString revision = Utf16(in.piece());
    const QString fileNameTrace = Utf16(in.piece());
    const bool textsWhole = !HasLoneSurrogate(partName + u'x' + serial + u'x' + revision + u'x' + fileNameTrace);

    test::BasicOutputRig<test::RecordingStore> rig;
    rig.store.values.insert(Settings::FullName(setting::FileNameRule0), (flags & 1) ? QStringLiteral("True") : QStringLiteral("False"));
    rig.view.partName = partName;
    rig.view.serialNumber = serial;
    rig.view.revisionNumber = revision;
    rig.table.OutputFileNameOverride = fileNameTrace;

    const QString extension = (flags & 2) ? QStringLiteral("dfd") : QStringLiteral("dfq");
    const QString counter = (flags & 4) ? QStringLiteral("0042") : QString();
    const QString name = fctGenerateFileName(rig.ctx, codes[0], codes[1], codes[2], codes[3], codes[4], separator,
                                             counter, extension);
    CheckName(name, textsWhole, extension);

    CheckInPartData(FileCounterPath(PartIdentity{partName, revision, serial}), QStringLiteral("dat"), textsWhole);
    CheckInPartData(FileCounterPath(rig.ctx), QStringLiteral("dat"), textsWhole);
    CheckInPartData(PartDataPath(false, partName, revision), QStringLiteral("cfg"), textsWhole);
    CheckInPartData(PartDataPath(true, partName, revision), QStringLiteral("cfg"), textsWhole);
    return 0;
}
