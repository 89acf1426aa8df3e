#pragma once
// Lists as wide as their widest row, so that catalog entries are not cut at the right edge.

#include <QListWidget>
#include <QStringList>

namespace vantrel {

// Minimum width from the widest of rows, bounded to least..most letters "M" of the list's font.
void FitListWidth(QListWidget* list, const QStringList& rows, int least, int most);

}  // namespace vantrel
