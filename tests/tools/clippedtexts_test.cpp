// Texts a window cannot show whole, as the screenshot tool finds them: captions, list rows, list
// box entries and header sections narrower than their text, texts cut by their parent's edge.
#include "clippedtexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantrel::tools;

namespace {

const QString LongText = QStringLiteral("Gauge changed  other gauge of the same type used  (401)");

// Runs the event queue five times so that the events from show, resize and layout are handled
// before anything is measured.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A shown window holding one control at the given width.
struct Window {
    QWidget window;
    QWidget* control = nullptr;
    // make builds the control as a child of window. A height of 0 takes the control's preferred
    // height, but never less than 30 px.
    Window(const std::function<QWidget*(QWidget*)>& make, int width, int height = 0) {
        window.resize(900, 400);
        control = make(&window);
        control->setObjectName("control");
        // The finder reports a control by its object name, so every test that uses this window
        // expects the name "control".
        control->setGeometry(10, 10, width, height > 0 ? height : std::max(control->sizeHint().height(), 30));
        window.show();
        Settle();
    }
    // A width with room for the whole caption: the larger of the two size hints, plus 20 px to
    // spare.
    int wide() const { return std::max(control->sizeHint().width(), control->minimumSizeHint().width()) + 20; }
};

// One Describe line per finding, so a failed check prints what was found. The result is empty when
// nothing is cut.
QString Report(const QList<ClippedText>& found) {
    QStringList lines;
    for (const ClippedText& c : found) lines.append(Describe(c));
    return lines.join('\n');
}

// Rows as wide as the list, so a longer text is elided: the size hint gives no width at all.
class ListWideRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the height from the base delegate but gives a width of 0, so the view lays out no
    // content wider than itself.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

// A delegate that paints its text itself, as a list box's open list does.
class PaintedRows final : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;
    // Draws the text 6 px in from the row's left edge and does not elide it, so the row needs as
    // much as the painted text covers.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(6, 0, 0, 0), Qt::AlignVCenter, index.data().toString());
    }
    // A fixed 10 x 20 hint. The view lays out its rows by this hint, so it must not be taken as
    // the width of the text.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {10, 20}; }
};

}  // namespace

// Each kind of caption is tried at 80 x 60 and must be found exactly once, as a width. The same
// kind, built again at a width its size hints allow for, must not be found at all.
TEST(ClippedTexts, AControlNarrowerThanItsCaptionIsReportedAndAWideEnoughOneIsNot) {
    const struct {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"label", [](QWidget* p) { return new QLabel(LongText, p); }},
        {"push button", [](QWidget* p) { return new QPushButton(LongText, p); }},
        {"check box", [](QWidget* p) { return new QCheckBox(LongText, p); }},
        {"radio button", [](QWidget* p) { return new QRadioButton(LongText, p); }},
        {"group box title", [](QWidget* p) { return new QGroupBox(LongText, p); }},
        {"closed list box",
         [](QWidget* p) {
             auto* combo = new QComboBox(p);
             combo->addItems({"Short", LongText});
             return combo;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // At 80 px the caption cannot fit, since LongText is a whole sentence.
        Window narrow(c.make, 80, 60);
        const QList<ClippedText> found = FindClippedTexts(&narrow.window);
        ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
        EXPECT_EQ(found[0].control, "control");
        EXPECT_EQ(found[0].text, LongText);
        EXPECT_GT(found[0].need, found[0].room);
        // Room is measured inside the control, so it cannot be more than the 80 px the control was
        // given.
        EXPECT_LE(found[0].room, 80);
        // A caption on one line is reported as a width, never as a height.
        EXPECT_FALSE(found[0].height);

        Window probe(c.make, 80, 60);
        // The generous width comes from a second, freshly made control of the same kind, built at
        // 80 px. Its size hints give the width for the wide window.
        Window wide(c.make, probe.wide(), 60);
        EXPECT_EQ(Report(FindClippedTexts(&wide.window)), QString());
    }
}

TEST(ClippedTexts, AListRowNarrowerThanItsTextIsReportedUnlessTheListScrollsToIt) {
    // cut says whether row 1 must be found. With a horizontal scroll bar, the scroll range counts
    // as room, so the long row fits. That stops holding when the delegate makes the rows exactly
    // as wide as the list, because then there is nothing to scroll to, or when scrolling is
    // switched off.
    const struct {
        const char* kind;
        Qt::ScrollBarPolicy across;
        std::function<void(QListWidget*)> delegate;
        bool cut;
    } cases[] = {
        {"no scroll bar", Qt::ScrollBarAlwaysOff, {}, true},
        {"a scroll bar", Qt::ScrollBarAsNeeded, {}, false},
        {"rows as wide as the list", Qt::ScrollBarAsNeeded,
         [](QListWidget* l) { l->setItemDelegate(new ListWideRows(l)); }, true},
        {"rows painted by the delegate", Qt::ScrollBarAlwaysOff,
         [](QListWidget* l) { l->setItemDelegate(new PaintedRows(l)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Window window(
            [&](QWidget* p) {
                auto* list = new QListWidget(p);
                list->addItems({"Short", LongText});
                list->setHorizontalScrollBarPolicy(c.across);
                // Set after the items are added. The list is the delegate's parent and deletes it.
                if (c.delegate) c.delegate(list);
                return list;
            },
            150, 120);
        const QList<ClippedText> found = FindClippedTexts(&window.window);
        if (!c.cut) {
            EXPECT_EQ(Report(found), QString());
            continue;
        }
        // Only one row is found in each case: "Short" fits in 150 px.
        ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
        EXPECT_EQ(found[0].control, "control");
        // Rows are counted from 0, so LongText, the second item, is row 1.
        EXPECT_EQ(found[0].part, "row 1");
        EXPECT_EQ(found[0].text, LongText);
        EXPECT_GT(found[0].need, found[0].room);
    }
}

// At 600 px the painted ink of LongText ends inside the row, so the ink measure finds nothing cut.
TEST(ClippedTexts, RowsPaintedByTheDelegateFitWhenTheListIsWideEnough) {
    Window window(
        [](QWidget* p) {
            auto* list = new QListWidget(p);
            list->addItems({"Short", LongText});
            list->setItemDelegate(new PaintedRows(list));
            return list;
        },
        600, 120);
    EXPECT_EQ(Report(FindClippedTexts(&window.window)), QString());
}

TEST(ClippedTexts, ATreeColumnAndAHeaderSectionNarrowerThanTheirTextAreReported) {
    Window tree(
        [](QWidget* p) {
            auto* t = new QTreeWidget(p);
            // With the header hidden, only the row is measured. The tree's single item is row 0,
            // and a first column gets no column number in its part.
            t->setHeaderHidden(true);
            t->addTopLevelItem(new QTreeWidgetItem(QStringList{LongText}));
            return t;
        },
        150, 120);
    QList<ClippedText> found = FindClippedTexts(&tree.window);
    ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
    EXPECT_EQ(found[0].part, "row 0");

    Window table(
        [](QWidget* p) {
            auto* t = new QTableWidget(0, 2, p);
            t->setHorizontalHeaderLabels({LongText, "B"});
            // Section 0 is narrowed to 40 px and starts at 0. Whether or not the header scrolls,
            // its room is the whole 40 px section.
            t->horizontalHeader()->resizeSection(0, 40);
            return t;
        },
        300, 120);
    found = FindClippedTexts(&table.window);
    ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
    EXPECT_EQ(found[0].part, "header 0");
    EXPECT_EQ(found[0].text, LongText);
    // The header margins make the need greater than the text alone, but the room stays the
    // section's size.
    EXPECT_EQ(found[0].room, 40);
}

TEST(ClippedTexts, ATextCutByTheEdgeOfItsParentIsReportedWithTheRoomThatIsLeft) {
    QWidget window;
    window.resize(600, 200);
    auto* box = new QWidget(&window);
    // The box is 120 px wide and the label starts at x = 20 inside it. Of the label's 500 px, only
    // 120 - 20 = 100 px are left in view.
    box->setGeometry(0, 0, 120, 100);
    auto* label = new QLabel(LongText, box);
    label->setObjectName("lblCut");
    label->setGeometry(20, 10, 500, 30);
    window.show();
    Settle();
    const QList<ClippedText> found = FindClippedTexts(&window);
    ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
    EXPECT_EQ(found[0].control, "lblCut");
    // Room is the part the box leaves visible, not the label's own 500 px width.
    EXPECT_EQ(found[0].room, 100);
}

TEST(ClippedTexts, AWrappedTextTallerThanItsLabelIsReportedAsAHeight) {
    Window window(
        [](QWidget* p) {
            // The text is written twice and wrapped into 120 px, so it takes several lines, far
            // more than the label's 20 px of height.
            auto* label = new QLabel(LongText + ' ' + LongText, p);
            label->setWordWrap(true);
            return label;
        },
        120, 20);
    const QList<ClippedText> found = FindClippedTexts(&window.window);
    ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
    // A height finding: the room is the label's 20 px, and the need is the height of the wrapped
    // text.
    EXPECT_TRUE(found[0].height);
    EXPECT_EQ(found[0].room, 20);
    EXPECT_GT(found[0].need, 20);
}

TEST(ClippedTexts, ATextRunningOffTheScreenIsReportedWithTheRoomOnTheScreen) {
    QWidget window;
    window.resize(600, 200);
    auto* label = new QLabel(LongText, &window);
    label->setObjectName("lblOffScreen");
    label->setGeometry(0, 10, 500, 30);
    window.show();
    Settle();
    const QRect screen = window.screen()->geometry();
    // Places the window so that only its leftmost 100 px are on the screen. The label starts at x
    // = 0, so at most 100 of its 500 px stay on the screen.
    window.move(screen.right() + 1 - 100, screen.top() + 50);
    Settle();
    const QList<ClippedText> found = FindClippedTexts(&window);
    ASSERT_EQ(found.size(), 1) << Report(found).toStdString();
    EXPECT_EQ(found[0].control, "lblOffScreen");
    // The expected room is taken from where the label actually lands, because the window's frame
    // can push it further right than the move asked for. That is also why the next check allows
    // less than 100.
    EXPECT_EQ(found[0].room, screen.right() + 1 - label->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_LE(found[0].room, 100);
}

// A button that breaks its caption between words (it says so by its "wrapsCaption" property) is
// measured wrapped: two lines that fit are not cut, one line or a word wider than the button is.
TEST(ClippedTexts, AButtonThatWrapsItsCaptionIsMeasuredWrapped) {
    const struct {
        int width, height;
        bool cut;
    } cases[] = {{140, 60, false}, {140, 24, true}, {40, 60, true}};
    for (const auto& c : cases) {
        Window window(
            [](QWidget* p) {
                auto* button = new QPushButton(QStringLiteral("Mark values outside the tolerance"), p);
                button->setProperty("wrapsCaption", true);
                return button;
            },
            c.width, c.height);
        const QList<ClippedText> found = FindClippedTexts(&window.window);
        // Only whether anything is found is checked, because a cut caption may be reported as a
        // width, a height or both.
        EXPECT_EQ(!found.isEmpty(), c.cut) << c.width << "x" << c.height << ": " << Report(found).toStdString();
    }
}

// A window's title that its title bar's label cannot hold is reported with the pixels it needs
// (the text and the window manager's blank edges) and has.
TEST(ClippedTexts, ATitleWiderThanItsTitleBarIsReported) {
    const QString title = QStringLiteral("Configurações avançadas (somente para especialistas em Q-DAS)");
    // The need is the title's advance in the title bar's font plus 4 px. So a bar exactly that
    // wide holds the title, and one pixel less cuts it.
    const int need = QFontMetrics(TitleBarFont()).horizontalAdvance(title) + 4;
    EXPECT_FALSE(ClippedTitle(title, need).has_value());
    const std::optional<ClippedText> cut = ClippedTitle(title, need - 1);
    ASSERT_TRUE(cut.has_value());
    // The finding's control is "title bar" and it has no part, so Describe writes no parenthesis.
    EXPECT_EQ(Describe(*cut), QStringLiteral("title bar \"%1\" needs %2 px, has %3 px").arg(title).arg(need).arg(need - 1));
}
