/*
 * Turns the widest of a set of rows, measured in the list's font, into a list width; FitListWidth
 * sets that width as the list's minimum.
 */
#include "config/forms/widgets/listwidth.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace vantrel {

int ListWidthFor(const QListWidget* list, const QStringList& rows, int least, int most) {
    const QFontMetrics fm(list->font());
    const int m = fm.horizontalAdvance(QLatin1Char('M'));
    int widest = 0;
    for (const QString& row : rows) widest = std::max(widest, fm.horizontalAdvance(row));
    const int chrome = 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + m;
    // Example: with an M 10 pixels wide, a widest row of 150, a frame of 1 and a scroll bar of 16,
    // the width is 150+2+16+10=178, which lies inside 120..300 and is kept; a 400-pixel row would
    // give 300.
    return std::clamp(widest + chrome, least * m, most * m);
}

void FitListWidth(QListWidget* list, const QStringList& rows, int least, int most) {
    list->setMinimumWidth(ListWidthFor(list, rows, least, most));
}

}  // namespace vantrel
