/*
 * Derives the object names of a field's description and key labels from its operator key, with
 * K0011 using its frame and having no key label, and keeps the event rows and their selection
 * flags in step when a catalog group is chosen.
 */
#include "entry/dataentrystate.h"

#include "output/catalog.h"

namespace vantrel {

QString DescriptionLabelName(Field field) {
    if (field == Field::lblProcessParameter) return ProcessParameterFrame.toString();
    return QStringLiteral("lbl") + InfoOf(field).key.toString();
}

QString KeyLabelName(Field field) {
    if (field == Field::lblProcessParameter) return {};
    return QStringLiteral("Label") + InfoOf(field).key.toString();
}

std::vector<int> DataEntryState::selectedEventRows() const {
    std::vector<int> rows;
    for (size_t i = 0; i < eventSelected.size(); ++i)
        if (eventSelected[i]) rows.push_back(int(i));
    return rows;
}

void DataEntryState::setEventRows(const QStringList& rows) {
    eventRows = rows;
    eventSelected.assign(size_t(rows.size()), false);
}

void SelectGroupRow(DataEntryState& state, const CatalogTables& catalog, int row) {
    // A row outside the list, such as 3 in a list of three rows, is stored as -1.
    state.groupRow = row >= 0 && row < state.groupRows.size() ? row : -1;
    state.setEventRows(EventRowsForGroupRow(catalog, state.groupRows, state.groupRow));
}

}  // namespace vantrel
