#pragma once
// frmK0011's logic: composing K0011 (process parameters) from the process-parameter catalog.
// The lists (groups, parameters of the chosen group, values of the chosen parameter, and the
// selected parameter/value pairs) live here; the form shows them and forwards the operator's
// choices by row. Widget-free.

#include "lang/captionlines.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vantrel {

struct CatalogTables;

inline constexpr std::array<CaptionLine, 7> K0011Captions = {{
    {u"frmK0011", 249},
    {u"cmdCancel", 250},
    {u"cmdOK", 251},
    {u"Label1", 252},
    {u"Label3", 253},
    {u"Label4", 254},
    {u"Label5", 255},
}};

class ProcessParameterSelection {
public:
    // Loading: the selection from the label text, then every group with the first one chosen.
    ProcessParameterSelection(const CatalogTables& tables, const QString& labelText);

    const QStringList& groups() const { return groups_; }            // ComboK4240
    const QStringList& parameters() const { return parameters_; }    // VListK4243
    const QStringList& values() const { return values_; }            // VListK4245
    const QStringList& selection() const { return selection_; }      // VListK0011
    int groupRow() const { return groupRow_; }

    // Choosing a group lists its parameters (group 0: every parameter); the values of an
    // earlier parameter go, as that parameter is no longer listed.
    void ComboK4240_Click(int row);
    // Choosing a parameter lists its permitted values.
    void VListK4243_Click(int row);
    // Adds "parameter value" when both rows are chosen (-1: none); a pair may be added twice.
    void cmdAddValue_Click(int parameterRow, int valueRow);
    // Removes the chosen entry; with none chosen (-1), every entry.
    void cmdDeleteK0011_Click(int selectedRow);
    // The new label text: "[" + the entries joined by "," + "]".
    QString OK() const;

private:
    const CatalogTables& tables_;
    QStringList groups_;
    QStringList parameters_;
    QStringList values_;
    QStringList selection_;
    int groupRow_ = -1;
};

// The label text's entries: none for an empty (blank) text or "[]"; otherwise the text without
// its first and last character, split at every "," (untrimmed).
QStringList K0011Entries(const QString& labelText);
// "[" + entries joined by "," + "]".
QString K0011Label(const QStringList& entries);
// The number of a list entry: its text up to the first blank, as a number (0 when it is none).
int EntryNumber(const QString& entry);

// The rows of the lists, in catalog order. Numbers without an entry in their table (a missing
// group, parameter or value, or a hole in a table) are left out.
QStringList ParameterGroupRows(const CatalogTables& tables);
QStringList ParameterRows(const CatalogTables& tables, int groupNumber);
QStringList ParameterValueRows(const CatalogTables& tables, int parameterNumber);

}  // namespace vantrel
