#pragma once
// Lists as wide as their widest row, so that catalog entries are not cut at the right edge.

#include <QListWidget>
#include <QStringList>

namespace vantrel {

// Bounds in letters "M" for the catalog's rows, the same in every dialog that lists them.
struct ListBounds {
    int least;
    int most;
};
inline constexpr ListBounds EventGroupRowBounds{12, 30};
inline constexpr ListBounds EventRowBounds{20, 60};

// The width a list needs to show the widest of rows, bounded to least..most letters "M" of the
// list's font (a longer row is cut).
int ListWidthFor(const QListWidget* list, const QStringList& rows, int least, int most);
inline int ListWidthFor(const QListWidget* list, const QStringList& rows, ListBounds b) {
    return ListWidthFor(list, rows, b.least, b.most);
}

// Minimum width from the widest of rows, bounded to least..most letters "M" of the list's font.
void FitListWidth(QListWidget* list, const QStringList& rows, int least, int most);
inline void FitListWidth(QListWidget* list, const QStringList& rows, ListBounds b) {
    FitListWidth(list, rows, b.least, b.most);
}

}  // namespace vantrel
