/*
 * Walks the controls of a window that are visible and measures each text they show, as a
 * ClippedText with the pixels it needs and the pixels it has. FindClippedTexts builds a Finder,
 * and its run() hands each widget, by class, to one measuring method. Each method takes the need
 * from font metrics, from a text document, from the style's own rectangles or, for a delegate that
 * paints, from where its ink ends. It takes the room from the same rectangles, narrowed by
 * visiblePart to what the parents and the screen leave in view. A list box is opened during the
 * walk so that its open list can be measured as well, and openListCut is told when a row there is
 * cut. Describe turns one finding into one line.
 */
#include "clippedtexts.h"

#include "config/forms/widgets/elidedlabel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vantrel::tools {

namespace {

// Rows looked at per list: more than any dialog here holds, few enough for a folder tree.
constexpr int MaxRows = 2000;

// The name a control is reported under: its own object name; otherwise its class followed by the
// nearest named ancestor; otherwise its class alone.
QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" in ") + p->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

// The part of w (in w's coordinates) that its parents and the screen leave visible. A parent that
// scrolls (the viewport of a scroll area) brings every part into view: the walk stops there.
QRect visiblePart(const QWidget* w, const QWidget* window) {
    // r is carried in the coordinates of each parent in turn, and offset adds up the positions.
    // Example: a label at (20,10), 500 x 30, inside a box 120 x 100 becomes (20,10,100,30). It is
    // then moved back by (20,10), which leaves 100 px.
    QRect r = w->rect();
    QPoint offset(0, 0);
    // The walk stops at the window, at any other top-level widget, and at a widget that has no
    // parent.
    for (const QWidget* p = w; p != window && !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        // The parent is a scroll area's viewport. What lies beyond it can be scrolled into view,
        // so the viewport does not cut anything.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area->viewport() == parent)
            break;
        offset += p->pos();
        r = r.translated(p->pos()) & parent->rect();
    }
    r.translate(-offset);
    // A window larger than the screen, or placed partly off it, shows only what is on it.
    if (const QScreen* screen = w->screen())
        r &= QRect(w->mapFromGlobal(screen->geometry().topLeft()), screen->geometry().size());
    return r;
}

// Room from left to the end of what is visible of [left, right] (inclusive pixel columns).
int roomWithin(int left, int right, const QRect& visible) {
    // Example: left 10, right 89 and a visible part from 0 to 59 give 59 - 10 + 1 = 50. A part
    // wholly out of view gives 0, never a negative width.
    return std::max(0, std::min(right, visible.right()) - std::max(left, visible.left()) + 1);
}

// An icon takes its width plus 4 px; a null icon takes nothing.
int iconRoom(const QIcon& icon, QSize size) { return icon.isNull() ? 0 : size.width() + 4; }

// The width from a row's left edge to the end of what its delegate paints, on a row wide enough
// for anything it may paint.
int inkWidth(QAbstractItemDelegate* delegate, QStyleOptionViewItem option, const QModelIndex& index, int height,
             int textWidth) {
    // Twice the text width plus 200 px, so that what the delegate paints should end well before
    // the column at the far end.
    const int wide = textWidth * 2 + 200;
    option.rect = QRect(0, 0, wide, std::max(height, 1));
    // Selection, focus and hover are cleared, so that no highlight or focus frame is painted and
    // counted as ink.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        delegate->paint(&painter, option, index);
    }
    // Ink: any column that differs from the row's background at its far end.
    for (int x = wide - 2; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != image.pixel(wide - 1, y)) return x + 1;
    // The scan runs right to left, so the first column that differs is the rightmost column of ink
    // x, and x + 1 is the width. 0 means the delegate painted nothing.
    return 0;
}

// One pass over one window. Findings pile up in found_ in the order in which findChildren lists
// the widgets.
class Finder {
public:
    Finder(QWidget* window, const OpenListCut& openListCut) : window_(window), openListCut_(openListCut) {}

    // Hidden widgets and widgets of zero size are skipped. Each of the others goes to the first
    // class in the chain that it matches. A header is matched before the item view class it
    // derives from, and widgets of no listed class are not measured.
    QList<ClippedText> run() {
        // findChildren returns all descendants, not only direct children, so nested controls are
        // reached without recursion.
        const QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            if (!w->isVisibleTo(window_) || w->width() <= 0 || w->height() <= 0) continue;
            if (insideCompound(w)) continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                label(l);
            else if (auto* b = qobject_cast<QPushButton*>(w))
                pushButton(b);
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                indicatorButton(c, QStyle::SE_CheckBoxContents);
            else if (auto* r = qobject_cast<QRadioButton*>(w))
                indicatorButton(r, QStyle::SE_RadioButtonContents);
            else if (auto* t = qobject_cast<QToolButton*>(w))
                toolButton(t);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                groupBox(g);
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                comboBox(combo);
            else if (auto* h = qobject_cast<QHeaderView*>(w))
                header(h);
            else if (auto* v = qobject_cast<QAbstractItemView*>(w))
                (void)itemView(v, nameOf(v), QString());
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
                tabBar(tabs);
            else if (auto* bar = qobject_cast<QMenuBar*>(w))
                menuBar(bar);
            else if (auto* tools = qobject_cast<QToolBar*>(w))
                toolBar(tools);
        }
        return found_;
    }

private:
    // Records a finding only when the text needs more than the room. A need equal to the room
    // fits.
    void add(const QWidget* w, const QString& part, const QString& text, int need, int room, bool height = false) {
        if (need > room) found_.append({nameOf(w), part, text, need, room, height});
    }

    // Parts that a compound control draws and that are measured with it: a list box's own field
    // and list, a tool bar's extension button.
    bool insideCompound(const QWidget* w) const {
        // The search stops at the window, so a list box above the window does not count.
        for (const QWidget* p = w->parentWidget(); p && p != window_; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p)) return true;
        return w->objectName() == QLatin1String("qt_toolbar_ext_button");
    }

    void label(QLabel* l) {
        QString text = l->text();
        if (auto* elided = qobject_cast<ElidedLabel*>(l)) text = elided->fullText();
        if (text.isEmpty()) return;
        // QLabel's rule: a negative indent means half the width of an 'x' when the label has a
        // frame, and no indent otherwise.
        const int indentation =
            l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0);
        // The room is the contents less the margin on every side, and then less the indentation on
        // the side the text is aligned to.
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->alignment() & Qt::AlignRight)
            room.setRight(room.right() - indentation);
        else
            room.setLeft(room.left() + indentation);
        const QRect visible = visiblePart(l, window_) & room;
        // Rich text is measured as a QTextDocument set up like the label. Plain text is measured
        // by font metrics.
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize need;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            // A wrapping label is laid out to the width of its room, so mostly its height grows.
            // idealWidth still reports a word that is wider than the room.
            if (l->wordWrap()) doc.setTextWidth(room.width());
            need = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
        } else {
            // A buddy turns & into a mnemonic, so the & takes no width.
            const int flags = (l->buddy() ? Qt::TextShowMnemonic : 0) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            // INT_MAX / 4 stands for no limit, while leaving headroom so that sums made with it do
            // not overflow.
            need = l->fontMetrics().boundingRect(QRect(0, 0, l->wordWrap() ? room.width() : INT_MAX / 4, INT_MAX / 4),
                                                 flags, text).size();
        }
        // A very long text is reported as its first 200 characters followed by an ellipsis.
        const QString shown = text.size() > 200 ? text.left(200) + QChar(0x2026) : text;
        add(l, QString(), shown, need.width(), visible.width());
        // Height is checked only where the text can take several lines.
        if (l->wordWrap() || text.contains(u'\n')) add(l, QString(), shown, need.height(), visible.height(), true);
    }

    static int textWidth(const QWidget* w, const QString& text) {
        // TextShowMnemonic, so that a & shortcut marker takes no width.
        return w->fontMetrics().size(Qt::TextShowMnemonic, text).width();
    }

    void pushButton(QPushButton* b) {
        if (b->text().isEmpty()) return;
        QStyleOptionButton o;
        // The option is filled in as the button would fill it to paint itself, so the style gives
        // back the contents rectangle the button uses.
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        if (b->isDefault()) o.features |= QStyleOptionButton::DefaultButton;
        if (b->autoDefault()) o.features |= QStyleOptionButton::AutoDefaultButton;
        if (b->isFlat()) o.features |= QStyleOptionButton::Flat;
        if (b->menu()) o.features |= QStyleOptionButton::HasMenu;
        QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        // A button with a menu draws its arrow at the right end of the contents, which takes that
        // width off the room.
        if (b->menu()) contents.setRight(contents.right() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b));
        if (b->property("wrapsCaption").toBool()) {
            // A caption that breaks between words: cut only when its longest word or its lines
            // do not fit the contents.
            const QRect wrapped = b->fontMetrics().boundingRect(contents, Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                                b->text());
            add(b, QString(), b->text(), wrapped.width(), contents.width());
            add(b, QString(), b->text(), wrapped.height(), contents.height(), true);
            return;
        }
        // Need: the caption plus the icon's room. Room: the contents, narrowed to the part of the
        // button that is visible.
        const int need = textWidth(b, b->text()) + iconRoom(o.icon, o.iconSize);
        // The label is centred in the contents: what it lacks is cut on both sides.
        add(b, QString(), b->text(), need, roomWithin(contents.left(), contents.right(), visiblePart(b, window_)));
    }

    void indicatorButton(QAbstractButton* b, QStyle::SubElement contentsElement) {
        if (b->text().isEmpty()) return;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        const QRect contents = b->style()->subElementRect(contentsElement, &o, b);
        const int need = textWidth(b, b->text()) + iconRoom(o.icon, o.iconSize);
        add(b, QString(), b->text(), need, roomWithin(contents.left(), contents.right(), visiblePart(b, window_)));
    }

    void toolButton(QToolButton* t) {
        // A tool button that shows only its icon has no text to cut.
        if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        const QRect visible = visiblePart(t, window_);
        // The need is the button's whole size hint, not the text alone, and it is set against the
        // button's visible width.
        add(t, QString(), t->text(), t->sizeHint().width(), roomWithin(0, t->width() - 1, visible));
    }

    void groupBox(QGroupBox* g) {
        if (g->title().isEmpty()) return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.lineWidth = 1;
        o.midLineWidth = 0;
        o.textAlignment = Qt::Alignment(g->alignment());
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat()) o.features |= QStyleOptionFrame::Flat;
        // The label's rectangle as the style places it; only its left edge is used.
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        // The title's rectangle is as wide as the text; the box's edge is what cuts it.
        const QRect visible = visiblePart(g, window_) & g->rect();
        // The room runs from the title's left edge to the right edge of the box's visible part.
        // INT_MAX / 4 leaves the right end to that visible part.
        add(g, QStringLiteral("title"), g->title(), textWidth(g, g->title()),
            roomWithin(title.left(), INT_MAX / 4, visible));
    }

    void comboBox(QComboBox* combo) {
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.editable = combo->isEditable();
        o.frame = combo->hasFrame();
        o.iconSize = combo->iconSize();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
        // The style draws the entry one pixel in from either side of the field.
        const int room = roomWithin(field.left() + 1, field.right() - 1, visiblePart(combo, window_));
        const QString closed = QStringLiteral("closed, entry %1");
        // Each entry is measured against the closed field, because any of them can be the one
        // shown. At most MaxRows entries are measured.
        for (int i = 0; i < std::min(combo->count(), MaxRows); ++i) {
            const QString text = combo->itemText(i);
            if (text.isEmpty()) continue;
            const int need = combo->fontMetrics().horizontalAdvance(text) + iconRoom(combo->itemIcon(i), o.iconSize);
            add(combo, closed.arg(i), text, need, room);
        }
        // A list box that is empty or disabled is not opened.
        if (combo->count() == 0 || !combo->isEnabled()) return;
        // The popup is really shown so that its view has a geometry to measure. Events are run
        // after showing so that it appears, and again after hiding so that the window is left as
        // it was.
        combo->showPopup();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // The open list's rows are reported under the list box's name with the prefix "open list,
        // ". openListCut is called only when a callback is set and a row in the list is cut.
        if (QAbstractItemView* list = combo->view(); list && list->isVisible())
            if (itemView(list, nameOf(combo), QStringLiteral("open list, ")) && openListCut_)
                openListCut_(list->window(), nameOf(combo));
        combo->hidePopup();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Rows of a list or tree as drawn: the delegate's own measure against the row's rectangle,
    // as far as the view can scroll to show it.
    bool itemView(QAbstractItemView* view, const QString& control, const QString& prefix) {
        QAbstractItemModel* model = view->model();
        if (!model) return false;
        const QWidget* viewport = view->viewport();
        const QScrollBar* across = view->horizontalScrollBar();
        const bool scrolls = view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const QRect visibleViewport = visiblePart(viewport, window_);
        // The reach extends the visible viewport by as far as the scroll bar can still move each
        // way. Example: visible 0 to 149 and a bar at 0 of 0 to 60 give reachRight 209. When
        // scrolling is switched off, the reach is only what is visible.
        const int reachLeft = scrolls ? visibleViewport.left() - (across->value() - across->minimum()) : visibleViewport.left();
        const int reachRight =
            scrolls ? visibleViewport.right() + (across->maximum() - across->value()) : visibleViewport.right();
        const auto* tree = qobject_cast<const QTreeView*>(view);
        const auto* list = qobject_cast<const QListView*>(view);
        // QTreeView and QListView each have their own word wrap setting; any other view is taken
        // as not wrapping.
        const bool wraps = tree ? tree->wordWrap() : list && list->wordWrap();

        QStyleOptionViewItem base;
        base.initFrom(view);
        base.widget = view;
        base.rect = QRect();
        base.font = view->font();
        base.fontMetrics = view->fontMetrics();
        base.textElideMode = view->textElideMode();
        // Without a valid icon size, the style's small icon size is used for both sides.
        base.decorationSize = view->iconSize().isValid()
                                  ? view->iconSize()
                                  : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                          view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
        base.decorationPosition = QStyleOptionViewItem::Left;
        base.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (wraps) base.features |= QStyleOptionViewItem::WrapText;

        // The margin on each side of the text rectangle: one more than the style's focus frame
        // margin.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        bool cut = false;
        auto measure = [&](const QModelIndex& index, int row) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) return;
            QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
            if (!delegate) return;
            const QRect rect = view->visualRect(index);
            if (rect.isEmpty()) return;
            // The part names the row, and the column as well when it is not the first, for example
            // "row 3" or "row 3, column 2".
            const QString part = prefix + (index.column() > 0 ? QStringLiteral("row %1, column %2").arg(row).arg(index.column())
                                                               : QStringLiteral("row %1").arg(row));
            const QString shown = text.size() > 200 ? text.left(200) + QChar(0x2026) : text;
            QStyleOptionViewItem o(base);
            // A font that the model gives for the row replaces the view's font for measuring.
            if (const QVariant font = index.data(Qt::FontRole); font.canConvert<QFont>()) {
                o.font = qvariant_cast<QFont>(font);
                o.fontMetrics = QFontMetrics(o.font);
            }
            const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
            int need = 0;
            QRect textRect;
            if (qobject_cast<QStyledItemDelegate*>(delegate)) {
                // Where the style draws the row's text (eliding what is wider): inside the text
                // rectangle less a margin on either side. A delegate's own size hint is no
                // measure: one that makes rows as wide as the list returns no width at all.
                o.rect = rect;
                o.text = text;
                o.features |= QStyleOptionViewItem::HasDisplay;
                if (!icon.isNull()) {
                    o.features |= QStyleOptionViewItem::HasDecoration;
                    o.icon = icon;
                }
                if (index.data(Qt::CheckStateRole).isValid()) o.features |= QStyleOptionViewItem::HasCheckIndicator;
                textRect = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, view).adjusted(margin, 0, -margin, 0);
                need = o.fontMetrics.horizontalAdvance(text);
                // A wrapped row is checked by its height. Its width need is then capped at the
                // text rectangle, so only a rectangle that the reach cuts can still leave the
                // width short.
                if (wraps) {
                    const int high =
                        o.fontMetrics.boundingRect(QRect(0, 0, textRect.width(), INT_MAX / 4), Qt::TextWordWrap, text).height();
                    if (high > textRect.height()) {
                        found_.append({control, part, shown, high, textRect.height(), true});
                        cut = true;
                    }
                    need = std::min(need, textRect.width());
                }
            } else {
                // Another delegate (a list box's open list draws its rows as menu entries) is
                // asked nothing: the row is painted with room to spare, and where its ink ends
                // is what it needs.
                need = inkWidth(delegate, o, index, rect.height(), o.fontMetrics.horizontalAdvance(text));
                textRect = rect;
            }
            // The text rectangle clipped to the reach, so the scroll range counts as room.
            // Example: text from 10 to 300 with reachRight 209 gives 200.
            const int room =
                std::max(0, std::min(textRect.right(), reachRight) - std::max(textRect.left(), reachLeft) + 1);
            if (need > room) {
                found_.append({control, part, shown, need, room, false});
                cut = true;
            }
        };

        int row = 0;
        // A tree is walked in display order through indexBelow, so row counts the rows as they are
        // shown. Each visible column of a row is measured.
        if (tree) {
            for (QModelIndex i = model->index(0, 0, view->rootIndex()); i.isValid() && row < MaxRows;
                 i = tree->indexBelow(i), ++row)
                for (int c = 0; c < model->columnCount(i.parent()); ++c)
                    if (!tree->isColumnHidden(c)) measure(i.siblingAtColumn(c), row);
        } else {
            // A list or table measures one column per row: the list's model column, otherwise
            // column 0.
            for (; row < std::min(model->rowCount(view->rootIndex()), MaxRows); ++row) {
                if (list && list->isRowHidden(row)) continue;
                measure(model->index(row, list ? list->modelColumn() : 0, view->rootIndex()), row);
            }
        }
        // True when any row was found cut. For an open list, this decides whether openListCut is
        // called.
        return cut;
    }

    void header(QHeaderView* h) {
        QAbstractItemModel* model = h->model();
        if (!model) return;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int length = h->orientation() == Qt::Horizontal ? h->width() : h->height();
        for (int section = 0; section < h->count(); ++section) {
            if (h->isSectionHidden(section)) continue;
            const QString text = model->headerData(section, h->orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const int start = h->sectionViewportPosition(section);
            const int size = h->sectionSize(section);
            // A header that scrolls with its view brings every section into view.
            const int room = h->length() > length ? size : std::max(0, std::min(start + size, length) - std::max(start, 0));
            // The text plus the header margin on each side. The sorted section also needs the sort
            // arrow and one more margin.
            int need = h->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == section)
                need += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margin;
            add(h, QStringLiteral("header %1").arg(section), text, need, room);
        }
    }

    void tabBar(QTabBar* tabs) {
        const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || tabs->tabText(i).isEmpty()) continue;
            // The tab's text, the style's horizontal padding and any icon, set against the tab's
            // rectangle.
            const int need = textWidth(tabs, tabs->tabText(i)) + space + iconRoom(tabs->tabIcon(i), tabs->iconSize());
            add(tabs, QStringLiteral("tab %1").arg(i), tabs->tabText(i), need, tabs->tabRect(i).width());
        }
    }

    // Menu entries that do not fit the bar are moved out of sight behind its extension button.
    void menuBar(QMenuBar* bar) {
        const QRect visible = visiblePart(bar, window_);
        for (QAction* a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator() || a->text().isEmpty()) continue;
            const QRect place = bar->actionGeometry(a);
            const int need = textWidth(bar, a->text());
            // An entry with no place on the bar gets a room of 0. Otherwise the room is capped at
            // the need, which does not change whether the entry is reported.
            add(bar, QStringLiteral("menu"), a->text(), need,
                place.isEmpty() ? 0 : std::min(need, roomWithin(place.left(), place.right(), visible)));
        }
    }

    void toolBar(QToolBar* bar) {
        for (QAction* a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            const QWidget* shown = bar->widgetForAction(a);
            // An action whose widget is shown on the bar fits. Any other is reported with the
            // bar's preferred width and its actual width.
            if (shown && shown->isVisibleTo(window_)) continue;
            // An action without text is reported by its tool tip.
            const QString text = a->text().isEmpty() ? a->toolTip() : a->text();
            add(bar, QStringLiteral("button"), text, bar->sizeHint().width(), bar->width());
        }
    }

    QWidget* window_;
    // Held by reference: the Finder lives only inside the FindClippedTexts call that owns the
    // callback.
    const OpenListCut& openListCut_;
    QList<ClippedText> found_;
};

}  // namespace

QList<ClippedText> FindClippedTexts(QWidget* window, const OpenListCut& openListCut) {
    return Finder(window, openListCut).run();
}

QString Describe(const ClippedText& c) {
    QString text = c.text;
    // Line breaks are shown as " | " so that each finding stays on one line.
    text.replace(u'\n', QStringLiteral(" | "));
    // Example: control (row 1) "text" needs 120 px, has 80 px. " of height" is added when the
    // finding is about height.
    return c.control + (c.part.isEmpty() ? QString() : QStringLiteral(" (") + c.part + QStringLiteral(")")) +
           QStringLiteral(" \"") + text + QStringLiteral("\" needs %1 px, has %2 px").arg(c.need).arg(c.room) +
           (c.height ? QStringLiteral(" of height") : QString());
}

}  // namespace vantrel::tools
