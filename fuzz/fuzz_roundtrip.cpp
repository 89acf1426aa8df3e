// Files the converter writes and reads back: the part data file, the output setup's export and
// the field descriptions' export, each saved from fuzzed contents in the transfer-file code page
// and loaded again, must give back what was saved.
// Input: the code page (first byte), then pieces: the texts and numbers of the contents. Each
// byte of a text piece stands for the character it encodes in the code page, so texts hold every
// character the code page has, also where the file's bytes happen to form valid UTF-8.
#include "config/exportfiles.h"
#include "entry/dataentrystate.h"
#include "entry/partdatafile.h"
#include "fuzzinput.h"
#include "output/catalog.h"
#include "runtime/codepage.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A text of the code page's characters from the bytes of a piece (bytes the code page leaves
// undefined are dropped).
QString Text(const QByteArray& bytes, int codePage) {
    return DecodeFromCodePage(bytes, codePage).remove(QChar::ReplacementCharacter);
}

const ParsedCatalog& Catalog() {
    static const ParsedCatalog catalog = ParseCatalogLines({
        u"K4062/1 Lathe 1"_s, u"K4062/2 Lathe 2"_s, u"K4092/1 Smith"_s, u"K4252/1 Nest A"_s,
        u"K4220/1 All events"_s, u"K4220/2 Tools"_s, u"K4221/2 1"_s, u"K4221/2 2"_s,
        u"K4222/1 Tool change"_s, u"K4222/2 Break"_s,
    });
    return catalog;
}

// The lists of the dialog as it opens, before any part data applies.
DataEntryState FreshState() {
    DataEntryState state;
    state[Field::comboMaschine].items = Catalog().lists.machines;
    state[Field::comboPruefer].items = Catalog().lists.operators;
    state[Field::comboNest].items = Catalog().lists.fixturePositions;
    state[Field::ComboMMKlasse].items = QStringList{u"0 unimportant"_s, u"1 minor"_s, u"2 major"_s};
    state.groupRows = Catalog().lists.eventGroups;
    return state;
}

QString Path(const QString& name) {
    static QTemporaryDir folder;
    return folder.filePath(name);
}

void PartDataRoundTrip(fuzz::InputReader& in, int codePage) {
    DataEntryState saved = FreshState();
    // A group row is always chosen: a file without one selects the first row when it is read.
    SelectGroupRow(saved, Catalog().tables, int(in.byte() % saved.groupRows.size()));
    for (size_t row = 0; row < saved.eventSelected.size(); ++row) saved.eventSelected[row] = in.byte() & 1;
    for (EntryField& field : saved.fields) {
        field.text = Text(in.piece(), codePage);
        field.index = field.items.isEmpty() ? -1 : int(in.byte() % (field.items.size() + 1)) - 1;
    }
    const QStringList lines = PartDataFileLines(saved);
    const QString path = Path(u"part.cfg"_s);
    VANTREL_FUZZ_CHECK(WriteTextFileAtomic(path, lines, codePage));
    const auto read = ReadOwnTextLines(path, readlimit::PartData, codePage);
    VANTREL_FUZZ_CHECK(read.has_value());
    DataEntryState loaded = FreshState();
    ApplyPartDataLines(*read, Catalog().tables, loaded);
    VANTREL_FUZZ_CHECK(PartDataFileLines(loaded) == lines);
}

void OutputSetupRoundTrip(fuzz::InputReader& in, int codePage) {
    OutputSetupItems saved;
    saved.drive = Text(in.piece(), codePage);
    saved.dir = Text(in.piece(), codePage);
    for (qint16& n : saved.fileName) n = qint16(in.word());
    for (qint16* n : {&saved.separator, &saved.fileCounter, &saved.multiLine, &saved.useCfg, &saved.useQPos,
                      &saved.useFolders, &saved.axisLetter, &saved.qdv, &saved.minimize})
        *n = qint16(in.word());
    const uint16_t flags = in.word();
    int bit = 0;
    for (bool* b : {&saved.partProgFolder, &saved.selectFolder, &saved.dfd, &saved.dfq, &saved.defaultFolder,
                    &saved.attribute255, &saved.attribute256, &saved.fileNameRule0, &saved.fileNameRule1})
        *b = flags & (1u << bit++);
    const QString path = Path(u"OutputFile_Settings.cfg"_s);
    VANTREL_FUZZ_CHECK(WriteOutputSetupFile(path, saved, codePage));
    OutputSetupItems loaded;
    VANTREL_FUZZ_CHECK(ReadOutputSetupFile(path, loaded, codePage).ok);
    VANTREL_FUZZ_CHECK(loaded == saved);
}

void FieldLabelsRoundTrip(fuzz::InputReader& in, int codePage) {
    FieldLabels saved;
    for (QString& label : saved) label = Text(in.piece(), codePage);
    const QString path = Path(u"QDAS_Settings.cfg"_s);
    VANTREL_FUZZ_CHECK(WriteFieldLabelsFile(path, saved, codePage));
    VANTREL_FUZZ_CHECK(ReadFieldLabelsFile(path, codePage) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    const int codePage = SupportedCodePages[in.byte() % SupportedCodePages.size()];
    PartDataRoundTrip(in, codePage);
    OutputSetupRoundTrip(in, codePage);
    FieldLabelsRoundTrip(in, codePage);
    return 0;
}
