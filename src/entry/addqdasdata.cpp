#include "entry/addqdasdata.h"

#include "capture/characteristictable.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"

namespace vantrel {

namespace {

// Interface text lines of the dialog.
constexpr int TextCaptionNoRows = 142;
constexpr int TextCaptionRow = 143;
constexpr int TextLabel2 = 144;
constexpr int TextLabel28 = 145;
constexpr int TextCmdOK = 146;
constexpr int TextCmdCancel = 147;

}  // namespace

AddQdasData::AddQdasData(CharacteristicTable& table, const CatalogTables& catalog, const InterfaceTexts& texts,
                         QStringList groupRows, int selectedGroupRow, int currentRow, int rowCount)
    : table_(table),
      catalog_(catalog),
      texts_(texts),
      groupRows_(std::move(groupRows)),
      selectedGroupRow_(selectedGroupRow >= 0 && selectedGroupRow < groupRows_.size() ? selectedGroupRow : -1),
      // Rows without a current row have no characteristic to work on: treated as no rows, so
      // nothing lands in the unused entry 0.
      characteristic_(rowCount > 0 && currentRow >= 0 && currentRow < rowCount && currentRow < MaxCount
                          ? currentRow + 1
                          : 0) {}

AddQdasData::Captions AddQdasData::captions() const {
    Captions c;
    if (characteristic_ == 0) {
        c.window = texts_.text(TextCaptionNoRows);
        c.lblKey = QStringLiteral("K0005");
        c.lblK2060 = QStringLiteral("K2060");
    } else {
        const QString r = QString::number(characteristic_);
        c.window = texts_.text(TextCaptionRow) + u' ' + r;
        c.lblKey = QStringLiteral("K0005/") + r;
        c.lblK2060 = QStringLiteral("K2060/") + r;
    }
    c.Label2 = texts_.text(TextLabel2);
    c.Label28 = texts_.text(TextLabel28);
    c.cmdOK = texts_.text(TextCmdOK);
    c.cmdCancel = texts_.text(TextCmdCancel);
    return c;
}

QStringList AddQdasData::eventRows(int groupRow) const {
    return EventRowsForGroupRow(catalog_, groupRows_, groupRow);
}

void AddQdasData::OK(int selectedGroupRow, const QStringList& selectedEventRows) {
    if (characteristic_ == 0) return;
    QString marker;
    // The group at the same position in EventGroups; a row past the table has no group.
    const int group = selectedGroupRow + 1;
    if (selectedGroupRow >= 0 && group <= catalog_.EventGroupCount && size_t(group) < catalog_.EventGroups.size())
        marker = QString::number(catalog_.EventGroups[size_t(group)].Number);
    // K2060 names the events marker slot.
    KFieldRecord& entry = table_.charKFields(characteristic_);
    entry[QdasSlot(u"K0005")] = JoinCatalogNumbers(selectedEventRows);
    entry[QdasSlot(u"K2060")] = marker;
}

}  // namespace vantrel
