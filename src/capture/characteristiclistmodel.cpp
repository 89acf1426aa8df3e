/*
 * Stores the list rows as strings and tells attached views about each change through the insert
 * and reset notifications.
 */
#include "capture/characteristiclistmodel.h"

namespace vantrel {

int CharacteristicListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, which keeps the model a flat list.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant CharacteristicListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role != Qt::DisplayRole) return {};
    return rows_.at(index.row());
}

Qt::ItemFlags CharacteristicListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void CharacteristicListModel::appendRows(const QStringList& texts) {
    if (texts.isEmpty()) return;
    const int first = int(rows_.size());
    // With 3 rows and 2 texts the new rows are 3 to 4; the empty check above keeps the last row
    // from falling below the first.
    beginInsertRows({}, first, first + int(texts.size()) - 1);
    rows_.append(texts);
    endInsertRows();
}

void CharacteristicListModel::clear() {
    if (rows_.isEmpty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

}  // namespace vantrel
