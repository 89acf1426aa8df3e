// Part data files of the data entry dialog, applied to a state filled from a small catalog.
#include "entry/dataentrystate.h"
#include "entry/partdatafile.h"
#include "fuzzinput.h"
#include "output/catalog.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Parsed once, on the first call, and shared by every input.
const ParsedCatalog& Catalog() {
    static const ParsedCatalog catalog = ParseCatalogLines({
        u"K4062/1 Lathe 1"_s, u"K4063/1 L1"_s, u"K4072/1 Caliper"_s, u"K4092/1 Smith"_s,
        u"K4252/1 Nest A"_s, u"K4220/1 All events"_s, u"K4220/2 Tools"_s, u"K4221/2 1"_s,
        u"K4221/2 2"_s, u"K4222/1 Tool change"_s, u"K4223/1 TC"_s, u"K4222/2 Break"_s,
        u"K4223/2 BR"_s, u"K4222/3 Setup"_s,
    });
    return catalog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ParsedCatalog& catalog = Catalog();
    DataEntryState state;
    // The lists are filled before the file applies, so the file's lines meet the same lists as
    // when the dialog opens.
    state[Field::comboMaschine].items = catalog.lists.machines;
    state[Field::comboPruefer].items = catalog.lists.operators;
    state[Field::comboNest].items = catalog.lists.fixturePositions;
    state[Field::ComboMMKlasse].items = QStringList{u"0 unimportant"_s, u"1 minor"_s, u"2 major"_s};
    state.groupRows = catalog.lists.eventGroups;
    // The bytes are decoded with DecodeOwnText, not DecodeSuppliedText.
    const QStringList lines = SplitLines(DecodeOwnText(fuzz::Bytes(data, size), DefaultCodePage));
    ApplyPartDataLines(lines, catalog.tables, state);
    // Whatever the file holds, there is one selection flag for each event row, and groupRow stays
    // -1 or an index into groupRows.
    VANTREL_FUZZ_CHECK(state.eventSelected.size() == size_t(state.eventRows.size()));
    VANTREL_FUZZ_CHECK(state.groupRow >= -1 && state.groupRow < state.groupRows.size());
    // What the dialog would save again.
    const QStringList saved = PartDataFileLines(state);
    // Saving gives 24 lines, however many lines the file had.
    VANTREL_FUZZ_CHECK(saved.size() == 24);
    return 0;
}
