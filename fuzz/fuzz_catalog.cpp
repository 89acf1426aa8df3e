// Catalog files and value-list files. The first byte chooses which; the rest is the file.
#include "fuzzinput.h"
#include "output/catalog.h"
#include "runtime/prompts.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"

using namespace vantrel;

namespace {

class SilentPrompts final : public Prompts {
public:
    MessageAnswer message(const MessageRequest&) override { return MessageAnswer::Ok; }
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    using Prompts::message;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    const uint8_t choice = in.byte();
    const QStringList lines = SplitLines(DecodeSuppliedText(in.rest(), DefaultCodePage));
    if (choice < 0x80) {
        const ParsedCatalog catalog = ParseCatalogLines(lines);
        const CatalogLists& l = catalog.lists;
        for (const QStringList* list : {&l.machines, &l.gauges, &l.operators, &l.fixturePositions, &l.events}) {
            for (const QString& entry : *list) (void)GetCatalogNumber(entry);
            (void)JoinCatalogNumbers(*list);
        }
        // Every event-group row, and one before and after them.
        for (int row = -1; row <= int(l.eventGroups.size()); ++row)
            (void)EventRowsForGroupRow(catalog.tables, l.eventGroups, row);
    } else {
        SilentPrompts prompts;
        const QStringView key = ValueListKeys[choice % std::size(ValueListKeys)];
        const QStringList entries = ValueListEntries(key, lines, prompts);
        VANTREL_FUZZ_CHECK(entries.size() == lines.size());
        for (const QString& entry : entries) (void)GetCatalogNumber(entry);
    }
    return 0;
}
