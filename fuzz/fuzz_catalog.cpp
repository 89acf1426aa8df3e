// Catalog files and value-list files. The first byte chooses which; the rest is the file.
#include "fuzzinput.h"
#include "output/catalog.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"

#include <algorithm>

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    const uint8_t choice = in.byte();
    const QString text = DecodeSuppliedText(in.rest(), DefaultCodePage);
    if (choice < 0x80) {
        const ParsedCatalog catalog = ParseCatalogLines(SplitLines(text));
        const CatalogLists& l = catalog.lists;
        for (const QStringList* list : {&l.machines, &l.gauges, &l.operators, &l.fixturePositions, &l.events}) {
            for (const QString& entry : *list) (void)GetCatalogNumber(entry);
            (void)JoinCatalogNumbers(*list);
        }
        // Every event-group row, and one before and after them.
        for (int row = -1; row <= int(l.eventGroups.size()); ++row)
            (void)EventRowsForGroupRow(catalog.tables, l.eventGroups, row);
    } else {
        const QStringView key = ValueListKeys[choice % std::size(ValueListKeys)];
        const ParsedValueList list = ParseValueListText(key, text);
        // One entry a line, as many as a list holds, none longer than its bound.
        const qsizetype lines = SplitLines(text).size();
        VANTREL_FUZZ_CHECK(list.entries.size() == std::min<qsizetype>(lines, 32767));
        VANTREL_FUZZ_CHECK(list.entriesLeftOut == (lines > 32767));
        const qsizetype bound = key == u"K1209" ? 20 : 255;
        for (const QString& entry : list.entries) {
            VANTREL_FUZZ_CHECK(entry.size() <= bound);
            (void)GetCatalogNumber(entry);
        }
        if (list.longK1209Lines > 0) (void)LongK1209Message(list.firstLongK1209, list.longK1209Lines);
    }
    return 0;
}
