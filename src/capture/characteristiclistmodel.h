#pragma once
// The rows of the characteristic list as an item model: one text per row, row i for
// characteristic i + 1. Rows are only ever appended (in batches during a run) or all removed,
// so a view over it does work per new row, never per row already listed.

#include <QAbstractListModel>
#include <QStringList>

namespace vantrel {

class CharacteristicListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The row text (display role only: the list's delegate shows it as a tooltip when it is cut).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends the rows at the end as one insertion.
    void appendRows(const QStringList& texts);
    void appendRow(const QString& text) { appendRows(QStringList{text}); }
    void clear();
    QString rowText(int row) const { return rows_.value(row); }

private:
    QStringList rows_;
};

}  // namespace vantrel
