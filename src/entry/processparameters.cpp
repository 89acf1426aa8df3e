/*
 * Builds the rows of the process-parameter lists from the catalog tables and converts the label
 * text to a list of selected entries and back. Each row begins with its catalog number and three
 * blanks, so EntryNumber can read the number back from any row. ProcessParameterSelection keeps
 * the lists in step: choosing a group refills the parameters and empties the values, and choosing
 * a parameter refills the values. An added pair is built from the number parts of the two chosen
 * rows, and OK rebuilds the label text from the selection.
 */
#include "entry/processparameters.h"

#include "output/catalog.h"

#include <algorithm>

namespace vantrel {

namespace {

const QString kGap = QStringLiteral("   ");

QString parameterRow(const ParamDef& p) {
    return QString::number(p.Number) + kGap + p.TextK4242 + kGap + p.TextK4243 + kGap + p.TextK4244;
}

// A parameter or value that the catalog defined: inside the table and carrying its number.
template <typename Record>
const Record* defined(const std::vector<Record>& table, int number) {
    // Slot 0 never counts: with a table of 5 records, only numbers 1 to 4 can be found.
    if (number < 1 || size_t(number) >= table.size()) return nullptr;
    const Record& r = table[size_t(number)];
    return r.Number == 0 ? nullptr : &r;
}

// The text up to the first blank: the row "12   Text" gives "12", and an entry with no blank gives
// the whole entry.
QString numberText(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0); }

}  // namespace

QStringList K0011Entries(const QString& labelText) {
    const QString trimmed = labelText.trimmed();
    if (trimmed.isEmpty() || trimmed == u"[]") return {};
    // Without its brackets; a text of one character has nothing between them.
    if (labelText.size() < 2) return {};
    // Drops the first and last character of the untrimmed text, whatever they are: "[3 1,4 2]"
    // gives "3 1,4 2", which splits into "3 1" and "4 2".
    const QString inner = labelText.mid(1, labelText.size() - 2);
    // Without this check, split would turn an empty inner text into one empty entry.
    if (inner.isEmpty()) return {};
    return inner.split(QLatin1Char(','));
}

QString K0011Label(const QStringList& entries) {
    return QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']');
}

int EntryNumber(const QString& entry) {
    bool ok = false;
    const int n = numberText(entry).toInt(&ok);
    // A row without a leading number reads as 0, so a group row like that lists every parameter in
    // ParameterRows.
    return ok ? n : 0;
}

QStringList ParameterGroupRows(const CatalogTables& tables) {
    QStringList rows;
    if (tables.ParamGroups.empty()) return rows;
    // The count is clamped to the slots after slot 0: a count of 7 with 5 records lists groups 1
    // to 4, and a negative count lists none.
    const size_t count = std::min(size_t(std::max<int>(tables.ParamGroupCount, 0)), tables.ParamGroups.size() - 1);
    for (size_t g = 1; g <= count; ++g)
        rows.append(QString::number(tables.ParamGroups[g].Number) + kGap + tables.ParamGroups[g].TextK4240);
    return rows;
}

QStringList ParameterRows(const CatalogTables& tables, int groupNumber) {
    QStringList rows;
    // Group 0 stands for every defined parameter, in table order.
    if (groupNumber == 0) {
        for (size_t n = 1; n < tables.ParamDefs.size(); ++n)
            if (const ParamDef* p = defined(tables.ParamDefs, int(n))) rows.append(parameterRow(*p));
        return rows;
    }
    if (groupNumber < 0 || size_t(groupNumber) >= tables.ParamGroups.size()) return rows;
    for (const qint16 n : tables.ParamGroups[size_t(groupNumber)].Members)
        if (const ParamDef* p = defined(tables.ParamDefs, n)) rows.append(parameterRow(*p));
    return rows;
}

QStringList ParameterValueRows(const CatalogTables& tables, int parameterNumber) {
    QStringList rows;
    const ParamDef* p = defined(tables.ParamDefs, parameterNumber);
    if (!p) return rows;
    for (const qint16 v : p->Members)
        if (const ParamValue* value = defined(tables.ParamValues, v))
            rows.append(QString::number(value->Number) + kGap + value->TextK4245 + kGap + value->TextK4246);
    return rows;
}

ProcessParameterSelection::ProcessParameterSelection(const CatalogTables& tables, const QString& labelText)
    : tables_(tables), groups_(ParameterGroupRows(tables)), selection_(K0011Entries(labelText)) {
    if (!groups_.isEmpty()) ComboK4240_Click(0);
}

void ProcessParameterSelection::ComboK4240_Click(int row) {
    parameters_.clear();
    values_.clear();
    // A row outside the list leaves no group chosen (-1) and both lists empty.
    groupRow_ = (row >= 0 && row < groups_.size()) ? row : -1;
    if (groupRow_ < 0) return;
    // The group is looked up by the number in its row text, not by the row index.
    parameters_ = ParameterRows(tables_, EntryNumber(groups_[groupRow_]));
}

void ProcessParameterSelection::VListK4243_Click(int row) {
    values_.clear();
    if (row < 0 || row >= parameters_.size()) return;
    values_ = ParameterValueRows(tables_, EntryNumber(parameters_[row]));
}

void ProcessParameterSelection::cmdAddValue_Click(int parameterRow, int valueRow) {
    if (parameterRow < 0 || parameterRow >= parameters_.size() || valueRow < 0 || valueRow >= values_.size()) return;
    // Only the number parts are stored: the parameter row "7   A   B   C" and the value row "3   X
    // Y" give "7 3".
    selection_.append(numberText(parameters_[parameterRow]) + QLatin1Char(' ') + numberText(values_[valueRow]));
}

void ProcessParameterSelection::cmdDeleteK0011_Click(int selectedRow) {
    if (selectedRow >= 0 && selectedRow < selection_.size()) selection_.removeAt(selectedRow);
    else selection_.clear();
}

QString ProcessParameterSelection::OK() const { return K0011Label(selection_); }

}  // namespace vantrel
