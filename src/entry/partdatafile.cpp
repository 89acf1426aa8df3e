/*
 * Writes and reads the settings file that remembers the data entry dialog's entries for a part.
 * Each entry of PartDataLines maps one file line to the selected group row, the selected event
 * rows or one field, and writing produces the lines in that order. Reading checks every number
 * before using it. Applying the group line calls SelectGroupRow, which rebuilds the event flags,
 * so an event-rows line takes effect only when it comes after the group line.
 */
#include "entry/partdatafile.h"

#include "output/safename.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"

#include <cmath>
#include <limits>

namespace vantrel {

namespace {

// A list position as the file holds it: a whole number, or nothing.
std::optional<int> IndexOf(const QString& text) {
    const auto number = ParseNumber(text);
    // The range first: converting a number beyond it (1e34) to an integer is undefined.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    // A fraction such as 2.5 is rejected rather than rounded to 2.
    if (*number != std::trunc(*number)) return std::nullopt;
    return int(*number);
}

// A line break in a text box would shift every later line of the file.
QString OneFileLine(const QString& text) {
    QString line = text;
    // Each carriage return and each line feed becomes a space, so a break written as "\r\n" turns
    // into two spaces.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

constexpr int ProcessParameterLine = 23;

}  // namespace

QString PartDataPath(bool qdv, const QString& partName, const QString& revision) {
    const QString folder = PartDataFolder();
    // With qdv set, every part shares one file, and the part name and revision are not used.
    if (qdv) return JoinPath(folder, QStringLiteral("Default.cfg"));
    return JoinPath(folder, BoundedFileName({{SafeFileNamePart(partName), true},
                                             {QStringLiteral("__")},
                                             {SafeFileNamePart(revision), true},
                                             {QStringLiteral(".cfg")}}));
}

QStringList PartDataFileLines(const DataEntryState& state) {
    QStringList lines;
    for (const PartDataLine& line : PartDataLines) {
        switch (line.item) {
        case PartDataItem::GroupRow:
            lines.append(state.groupRow >= 0 ? QString::number(state.groupRow) : QString());
            break;
        case PartDataItem::EventRows: {
            QStringList rows;
            for (int row : state.selectedEventRows()) rows.append(QString::number(row));
            // The selected rows are joined by commas, so rows 1 and 4 give "1,4" and no selection
            // gives an empty line.
            lines.append(rows.join(u','));
            break;
        }
        case PartDataItem::Field: {
            const EntryField& f = state[line.field];
            // A combo box stores its index, which is -1 when nothing is chosen; the other kinds
            // store their text on one line.
            lines.append(InfoOf(line.field).kind == FieldKind::Combo ? QString::number(f.index) : OneFileLine(f.text));
            break;
        }
        }
    }
    return lines;
}

void ApplyPartDataLines(const QStringList& lines, const CatalogTables& catalog, DataEntryState& state) {
    // Only lines that both the file and PartDataLines have are read. Values for missing lines stay
    // as they were, and extra lines are ignored.
    const qsizetype count = std::min<qsizetype>(lines.size(), qsizetype(PartDataLines.size()));
    for (qsizetype i = 0; i < count; ++i) {
        const PartDataLine& line = PartDataLines[size_t(i)];
        const QString& text = lines[i];
        switch (line.item) {
        case PartDataItem::GroupRow:
            // A line that is not a whole number selects row 0, not none; a row outside the list
            // still ends as -1 in SelectGroupRow.
            SelectGroupRow(state, catalog, IndexOf(text).value_or(0));
            break;
        case PartDataItem::EventRows:
            for (const QString& part : text.split(u',')) {
                const auto row = IndexOf(part);
                // Parts that are not whole numbers or lie outside the current event list are
                // skipped. Flags are only set here, never cleared.
                if (row && *row >= 0 && size_t(*row) < state.eventSelected.size()) state.eventSelected[size_t(*row)] = true;
            }
            break;
        case PartDataItem::Field: {
            EntryField& f = state[line.field];
            if (InfoOf(line.field).kind == FieldKind::Combo) {
                const auto index = IndexOf(text);
                // An index the combo box's current items cannot hold, such as 7 with five items,
                // means nothing is chosen.
                f.index = index && *index >= 0 && *index < f.items.size() ? *index : -1;
            } else {
                f.text = text;
            }
            break;
        }
        }
    }
    // A file shorter than ProcessParameterLine has no process-parameter line, so the label falls
    // back to "[]" rather than keeping an earlier caption.
    if (count < ProcessParameterLine) state[Field::lblProcessParameter].text = NoProcessParameters.toString();
}

}  // namespace vantrel
