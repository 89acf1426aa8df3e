// The main window: its named controls, its captions, the list panel's clicks and buttons, the
// output path panel, and the window driven by the run control through a whole online run.
#include "app/forms/frmmainwindow.h"
#include "app/forms/accesskeymanager.h"
#include "app/forms/appicon.h"
#include "lang/accesskeys.h"
#include "app/maincontroller.h"
#include "capture/characteristictable.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "mainwindowrig.h"
#include "namedchild.h"
#include "numberedtexts.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QSet>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

using test::NumberedTexts;

// Tries each caption-bearing kind in turn and returns the first match's text. Anything else gives
// "<no caption>", and so does a null pointer from a failed lookup, since qobject_cast of null
// yields null. A missing control therefore shows up as a readable mismatch rather than a crash.
QString CaptionOf(QObject* control) {
    if (auto* a = qobject_cast<QAction*>(control)) return a->text();
    if (auto* m = qobject_cast<QMenu*>(control)) return m->title();
    if (auto* g = qobject_cast<QGroupBox*>(control)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(control)) return l->text();
    return QStringLiteral("<no caption>");
}

// Each test gets a fresh rig with the window, its characteristic table and recorded prompts. The
// helpers below read the list through its model and selection model, so they see what has reached
// the view, not what the window still holds back.
class UiMainWindow : public ::testing::Test, protected test::MainWindowRig {
protected:
    // Looked up by object name on each call. rowCount and row go through the view's current model,
    // so they count only rows that have already reached the widget.
    QListView* list() { return child<QListView>("lstMM"); }
    int rowCount() { return list()->model()->rowCount(); }
    QModelIndex row(int r) { return list()->model()->index(r, 0); }

    // Characteristics with the given OutOfTol texts, listed by name.
    void fill(std::initializer_list<const char*> amounts) {
        // Each amount becomes one characteristic named after the index the table hands back, plus
        // one list row with that same name, so row order follows table order. With an empty table
        // the first index is 1, so row r shows characteristic r + 1, as the click test below
        // relies on.
        for (const char* amount : amounts) {
            const int i = *table.appendCharacteristic();
            Characteristic& c = table.characteristic(i);
            c.Name = QStringLiteral("DIM%1").arg(i);
            c.OutOfTol = QString::fromLatin1(amount);
            window.appendListRow(c.Name);
        }
    }
    // Walks every row in order and asks the selection model about each, so the result is ascending
    // whatever the click order: clicks on rows 0, 2, 1 yield {0, 1, 2}.
    std::vector<int> selectedRows() {
        std::vector<int> rows;
        for (int r = 0; r < rowCount(); ++r)
            if (list()->selectionModel()->isSelected(row(r))) rows.push_back(r);
        return rows;
    }
    // Clicks the centre of the row's rectangle in viewport coordinates, so the view's own press
    // handling runs: it sets the current row and toggles the selection. The tests that click show
    // the window first, so the rectangle is laid out.
    void clickRow(int r) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(row(r)).center());
    }
    // A fatal assertion inside a helper leaves only the helper, not the calling test, which then
    // goes on with a window that may not be exposed.
    void showWindow() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// Most calls here only look a control up; the lookup itself is the check, with both type and
// object name fixed by the call.
TEST_F(UiMainWindow, FindsEveryNamedControl) {
    child<QToolBar>("Toolbar1");
    child<QStatusBar>("StatusBar1");
    child<QProgressBar>("ProgressBar_Hauptfenster");
    for (auto name : {"frameOrvPart", "frameCharacteristicData", "framePathForOutput"}) child<QGroupBox>(name);
    child<QListView>("lstMM");
    child<QListWidget>("VListComment");
    for (auto name : {"chkOTolNat", "chkUTolNat", "chkMarked"}) child<QCheckBox>(name);
    for (auto name : {"cmdClearList", "cmdCheckList", "cmdCheckOOT", "cmdCheckOK", "cmdQDASData", "cmdPathSelect"})
        child<QPushButton>(name);
    for (auto name : {"StatusPanel1", "StatusPanel2", "lblPath", "lblOrvFileName", "lblOrvPartName",
                      "lblOrvRevNumber", "lblOrvSerNumber", "lblOrvFileNameCaption", "lblOrvPartNameCaption",
                      "lblOrvRevNumberCaption", "lblOrvSerNumberCaption", "lblNom", "lblMeas", "lblUTol", "lblLTol",
                      "lblDev", "lblOOT", "lblUSL", "lblLSL", "lblFeat1", "lblFeat2", "lblFeat3", "lblUnit"})
        child<QLabel>(name);
    // Label1 to Label12 are built by number and turned into a C string for the same lookup the
    // literal names use.
    for (int i = 1; i <= 12; ++i) child<QLabel>(QStringLiteral("Label%1").arg(i).toLatin1().constData());
    for (auto name : {"menuFile", "menuLanguage", "menuPreferences", "menuHelp"}) child<QMenu>(name);
    for (auto name : {"menuExit", "menuAbout", "menuEnglish", "menuGerman", "menuFrench", "menuItalian", "menuCzech",
                      "menuSpanish", "menuPortuguese", "menuHungaria"})
        EXPECT_TRUE(child<QAction>(name)->isEnabled()) << name;
    // Only the first and the last language entries are checked for being checkable.
    for (auto name : {"menuEnglish", "menuHungaria"}) EXPECT_TRUE(child<QAction>(name)->isCheckable()) << name;
    for (auto name : {"menuSetup", "menuMonitor"}) EXPECT_TRUE(child<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>("cmdPathSelect")->isEnabled());
    for (auto name : {"menuQdasSettings", "menuQdasKeySetup"}) EXPECT_TRUE(child<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>("cmdQDASData")->isEnabled());
    // MultiSelection makes a plain click toggle one row and leave the others alone, which the
    // click tests rely on when two clicks leave two rows selected.
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::MultiSelection);

    // Buttons 1, 3, 5 and 7 with separators between them.
    const auto actions = child<QToolBar>("Toolbar1")->actions();
    // Four buttons and three separators.
    ASSERT_EQ(actions.size(), 7);
    // index counts from 1 over all seven actions, separators included, so even positions are
    // separators and toolbarButton(3) is the third action, actions[2]. The button numbers 1, 3, 5
    // and 7 used elsewhere follow this count.
    for (int index = 1; index <= 7; ++index) {
        EXPECT_EQ(actions[index - 1]->isSeparator(), index % 2 == 0) << index;
        if (index % 2) {
            EXPECT_EQ(actions[index - 1], window.toolbarButton(index));
        }
    }
    // Button 1 toggles on and off rather than firing once.
    EXPECT_TRUE(window.toolbarButton(1)->isCheckable());
}

// NumberedTexts gives every text line a text of its own; as the literal expectations show, line n
// reads "T<n>", so a wrong caption names the line it came from.
TEST_F(UiMainWindow, CaptionsComeFromTheirTextLines) {
    const InterfaceTexts texts = NumberedTexts();
    window.applyCaptions(texts);
    // Each control paired with the text line that must caption it. Label7 to Label12 do not take
    // lines in name order: Label10 takes 222 and Label8 takes 226.
    const struct {
        const char* control;
        int line;
    } captions[] = {
        {"menuFile", 178}, {"menuLanguage", 179}, {"menuEnglish", 180}, {"menuGerman", 181},
        {"menuFrench", 182}, {"menuItalian", 183}, {"menuCzech", 184}, {"menuSpanish", 185},
        {"menuPortuguese", 186}, {"menuExit", 187}, {"menuPreferences", 188}, {"menuSetup", 189},
        {"menuMonitor", 190}, {"menuQdasSettings", 191}, {"menuQdasKeySetup", 192}, {"menuHelp", 193},
        {"menuAbout", 195}, {"frameOrvPart", 204}, {"lblOrvFileNameCaption", 205},
        {"lblOrvPartNameCaption", 206}, {"lblOrvRevNumberCaption", 207}, {"lblOrvSerNumberCaption", 208},
        {"frameCharacteristicData", 209}, {"cmdClearList", 210}, {"cmdCheckList", 211}, {"cmdCheckOOT", 212},
        {"cmdCheckOK", 213}, {"cmdQDASData", 214}, {"Label1", 215}, {"Label2", 216}, {"Label3", 217},
        {"Label4", 218}, {"Label5", 219}, {"Label6", 220}, {"Label7", 221}, {"Label10", 222}, {"Label9", 223},
        {"Label12", 224}, {"Label11", 225}, {"Label8", 226}, {"chkOTolNat", 227}, {"chkUTolNat", 228},
        {"chkMarked", 229}, {"framePathForOutput", 230},
    };
    // findChild over QObject reaches actions and menus as well as widgets. An unknown name yields
    // "<no caption>" through CaptionOf.
    for (const auto& c : captions)
        EXPECT_EQ(CaptionOf(window.findChild<QObject*>(QLatin1String(c.control))), texts(c.line)) << c.control;
    for (int index : {1, 3, 5, 7}) {
        // Each button takes two consecutive lines, and the index steps by two, so the pairs never
        // overlap: button 1 reads 196 and 197, button 3 reads 198 and 199, and button 7 reads 202
        // and 203.
        const int line = 196 + index - 1;  // caption, then tooltip, per button
        EXPECT_EQ(window.toolbarButton(index)->text(), texts(line)) << index;
        EXPECT_EQ(window.toolbarButton(index)->toolTip(), texts(line + 1)) << index;
    }
    // The status panel's text and its label's tooltip come from the two lines after the output
    // path frame's caption.
    EXPECT_EQ(window.statusPanel1(), "T231");
    EXPECT_EQ(child<QLabel>("StatusPanel1")->toolTip(), "T232");
}

// Checks position only: each caption sits in the same grid row as its value, in the column just
// left of it.
TEST_F(UiMainWindow, EachDetailCaptionStandsBesideItsValue) {
    // Caption label (by its text line's meaning) and the value it names.
    const struct {
        const char* caption;
        const char* value;
    } pairs[] = {{"Label1", "lblNom"},  {"Label2", "lblMeas"}, {"Label3", "lblUTol"},   {"Label4", "lblLTol"},
                 {"Label5", "lblUSL"},  {"Label6", "lblLSL"},  {"Label7", "lblDev"},    {"Label10", "lblOOT"},
                 {"Label9", "lblUnit"}, {"Label12", "lblFeat1"}, {"Label11", "lblFeat2"}, {"Label8", "lblFeat3"}};
    for (const auto& p : pairs) {
        QWidget* caption = child<QLabel>(p.caption);
        QWidget* value = child<QLabel>(p.value);
        // The grid is found by object name among the children of the caption parent's layout, so
        // it must be nested there under "layoutDetailGrid".
        auto* grid = qobject_cast<QGridLayout*>(caption->parentWidget()->layout()->findChild<QGridLayout*>(
            QStringLiteral("layoutDetailGrid")));
        ASSERT_NE(grid, nullptr);
        // span receives both span outputs and is discarded; only rows and columns are compared.
        int cr, cc, vr, vc, span;
        grid->getItemPosition(grid->indexOf(caption), &cr, &cc, &span, &span);
        grid->getItemPosition(grid->indexOf(value), &vr, &vc, &span, &span);
        EXPECT_EQ(cr, vr) << p.caption;
        EXPECT_EQ(cc + 1, vc) << p.caption;
    }
}

TEST_F(UiMainWindow, ARowClickShowsTheDetails) {
    // Characteristic 1 (row 0) is out of tolerance by 0.02000; characteristic 2 (row 1) is out by
    // nothing.
    fill({"0.02000", "0.00000"});
    Characteristic& c = table.characteristic(1);
    c.Nominal = "12.00000";
    c.Measured = "12.03000";
    c.UpperLimit = "12.01";
    c.Feature1 = "CIR1";
    c.Unit = "MM";
    // With NaturalLower at -1 and Attribute at "0", row 0 shows chkUTolNat and chkMarked ticked;
    // row 1 keeps the defaults and shows both clear.
    c.NaturalLower = -1;
    c.Attribute = "0";
    // The characteristic points at a new comment block by index, and the two filled lines become
    // two entries in VListComment.
    c.CommentIndex = qint16(*table.appendCommentBlock());
    table.commentBlock(c.CommentIndex).lines[1] = "Bore";
    table.commentBlock(c.CommentIndex).lines[2] = "main bore";
    showWindow();

    // Row 0 shows characteristic 1's texts as stored, not reformatted: "12.01" keeps its two
    // decimals.
    clickRow(0);
    EXPECT_EQ(child<QLabel>("lblNom")->text(), "12.00000");
    EXPECT_EQ(child<QLabel>("lblMeas")->text(), "12.03000");
    EXPECT_EQ(child<QLabel>("lblUSL")->text(), "12.01");
    EXPECT_EQ(child<QLabel>("lblFeat1")->text(), "CIR1");
    EXPECT_EQ(child<QLabel>("lblUnit")->text(), "MM");
    EXPECT_EQ(child<QLabel>("lblOOT")->text(), "0.02000");
    // A non-zero OutOfTol paints the OOT label red; row 1's "0.00000" paints it green.
    EXPECT_EQ(child<QLabel>("lblOOT")->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(child<QCheckBox>("chkUTolNat")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkMarked")->isChecked());
    EXPECT_EQ(child<QListWidget>("VListComment")->count(), 2);
    EXPECT_EQ(selectedRows(), std::vector<int>{0}) << "a click toggles the row's selection";

    clickRow(1);
    EXPECT_EQ(child<QLabel>("lblOOT")->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_FALSE(child<QCheckBox>("chkUTolNat")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkMarked")->isChecked());
    EXPECT_EQ(child<QListWidget>("VListComment")->count(), 0);
    // The second click adds row 1 and keeps row 0, as MultiSelection allows.
    EXPECT_EQ(selectedRows(), std::vector<int>({0, 1}));

    // Clearing removes the rows and the details. The OOT label's background returns to the window
    // palette's Button colour instead of staying green.
    window.clearListPanel();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(child<QLabel>("lblOOT")->text().isEmpty());
    EXPECT_EQ(child<QLabel>("lblOOT")->palette().color(QPalette::Window), window.palette().color(QPalette::Button));
}

TEST_F(UiMainWindow, SelectionButtonsSelectRowsAndCheckOotReportsTheCount) {
    // Amounts 0.1, 0, 1 and -0.5: only rows 0 and 2 count as out of tolerance, and -0.5 goes with
    // the in-tolerance rows.
    fill({"0.10000", "0.00000", "1.00000", "-0.50000"});
    const struct {
        const char* button;
        std::vector<int> rows;
    } cases[] = {{"cmdCheckList", {0, 1, 2, 3}}, {"cmdCheckOOT", {0, 2}},
                 {"cmdClearList", {}},           {"cmdCheckOK", {1, 3}}};
    // The buttons run in order, and each one replaces the whole selection: cmdCheckOOT after
    // cmdCheckList leaves {0, 2}, not all four rows.
    for (const auto& c : cases) {
        child<QPushButton>(c.button)->click();
        EXPECT_EQ(selectedRows(), c.rows) << c.button;
    }
    // Only cmdCheckOOT prompts, once, with its count of two. With no captions applied, the text is
    // fixed English.
    EXPECT_EQ(prompts.texts(), QStringList{"2 Characteristics are out of tolerance."});
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
}

TEST_F(UiMainWindow, TheRowWhoseDetailsAreShownIsMarkedApartFromTheSelection) {
    fill({"0", "0", "0", "0", "0"});
    showWindow();
    // The colour at a row's left edge, away from its text.
    const auto edge = [&](int r) {
        // Any difference between two samples then comes from the current-row mark rather than from
        // a focus indicator.
        list()->clearFocus();  // the mark does not depend on keyboard focus
        const QImage image = list()->viewport()->grab().toImage();
        const QRect rect = list()->visualRect(row(r));
        return image.pixelColor(rect.left() + 1, rect.center().y());
    };

    // Clicking rows 0, 2 and then 1 leaves all three selected, with row 1 current.
    for (int r : {0, 2, 1}) clickRow(r);
    ASSERT_EQ(selectedRows(), std::vector<int>({0, 1, 2}));
    // Row 1 differs from row 0 though both are selected, while rows 0 and 2, selected but not
    // current, look alike.
    EXPECT_NE(edge(1), edge(0)) << "the current row among selected rows";
    EXPECT_EQ(edge(0), edge(2));

    // The first click selects row 3 and makes it current; the second toggles its selection off
    // while it stays current.
    clickRow(3);
    clickRow(3);  // current, not selected
    ASSERT_EQ(list()->currentIndex().row(), 3);
    // Rows 3 and 4 are both unselected, so only the current-row mark can tell them apart.
    EXPECT_NE(edge(3), edge(4)) << "the current row among unselected rows";
    EXPECT_EQ(edge(1), edge(0)) << "the mark moved with the current row";
}

TEST_F(UiMainWindow, ARowShowsItsFullTextAsTooltipOnlyWhenItIsCut) {
    // longName is 9 + 60 + 9 = 78 characters, far wider than the list at its shown size.
    const QString longName = QStringLiteral("CYL_BORE_%1_DIAMETER").arg(QString(60, u'X'));
    // The first row sets every row's width: a long first row makes the rows wider than the view
    // (cut by its edge), a long later row is elided.
    for (bool longFirst : {false, true}) {
        // Each pass gets a fresh window sharing the fixture's table and prompts, so the row width
        // set by one pass's first row cannot carry over to the next.
        frmMainWindow shown{table, prompts};
        // In the first pass row 1 is long and row 0 is "DIM1"; in the second, row 0 is long and
        // row 1 is "DIM2".
        const int longRow = longFirst ? 0 : 1;
        for (int r : {0, 1}) shown.appendListRow(r == longRow ? longName : QStringLiteral("DIM%1").arg(r + 1));
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        auto* view = shown.findChild<QListView*>(QStringLiteral("lstMM"));
        // The short row is asked first, then the long one.
        for (int r : {1 - longRow, longRow}) {
            // Hides any tooltip and waits up to two seconds for it to go, so the visibility
            // checked next belongs to this event alone.
            QToolTip::hideText();
            ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
            const QPoint at = view->visualRect(view->model()->index(r, 0)).center();
            // A tooltip help event sent straight to the viewport, at the row centre in local and
            // global coordinates, takes the place of hovering and skips the hover delay.
            QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &help);
            if (r == longRow) {
                EXPECT_TRUE(QToolTip::isVisible()) << "long row first: " << longFirst;
                EXPECT_EQ(QToolTip::text(), longName) << "long row first: " << longFirst;
            } else {
                EXPECT_FALSE(QToolTip::isVisible()) << "a row that fits; long row first: " << longFirst;
            }
        }
        // Cleared so the next window starts with no tooltip on screen.
        QToolTip::hideText();
    }
}

// A dimension label of megabytes: laying out the whole text for every paint froze the window for
// half a minute. No screen shows more than its start.
TEST_F(UiMainWindow, ARowOfAnyLengthIsMeasuredAndTooltippedByItsStart) {
    // One row of a million characters.
    const QString huge(1'000'000, u'L');
    window.appendListRow(huge);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<QListView*>(QStringLiteral("lstMM"));
    const QModelIndex index = view->model()->index(0, 0);
    // A view item option filled from the viewport and the view's font and metrics, which is enough
    // for the delegate's size hint.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    // The hint may be no wider than the first 1100 characters laid out, so the delegate measures
    // only the start of the text.
    EXPECT_LE(view->itemDelegateForIndex(index)->sizeHint(option, index).width(),
              view->fontMetrics().horizontalAdvance(huge.left(1100)));

    const QPoint at = view->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    // The tooltip holds the first 1000 characters and ends in an ellipsis (U+2026), at most 1100
    // characters in all.
    EXPECT_TRUE(QToolTip::text().startsWith(huge.left(1000)));
    EXPECT_TRUE(QToolTip::text().endsWith(QChar(0x2026)));
    EXPECT_LE(QToolTip::text().size(), 1100);
    QToolTip::hideText();
}

// A feature reference of megabytes in the details: its label laid the whole text out at every
// layout pass.
TEST_F(UiMainWindow, AFeatureOfAnyLengthIsCutToItsRoomAndClearedWithTheList) {
    // One row, characteristic 1, whose Feature1 gets a million characters before the click.
    fill({"0.00000"});
    const QString huge(1'000'000, u'F');
    table.characteristic(1).Feature1 = huge;
    showWindow();
    // The width before the click; the long label must not widen the window.
    const int width = window.width();
    clickRow(0);
    // Lets the layout pass that follows the click run before anything is measured.
    QApplication::processEvents();

    EXPECT_EQ(window.width(), width);
    auto* feature = child<QLabel>("lblFeat1");
    EXPECT_TRUE(feature->text().endsWith(QChar(0x2026)));
    // The elided text fits within the label's contents width.
    EXPECT_LE(feature->fontMetrics().horizontalAdvance(feature->text()), feature->contentsRect().width());
    EXPECT_TRUE(feature->toolTip().startsWith(huge.left(1000)));

    // After clearing, a resize forces a new layout pass. The label must stay empty then, rather
    // than cutting its old text again to the new width.
    window.clearListPanel();
    feature->resize(feature->width() + 10, feature->height());
    QApplication::processEvents();
    EXPECT_TRUE(feature->text().isEmpty());
    EXPECT_TRUE(feature->toolTip().isEmpty());
}

TEST_F(UiMainWindow, AHostTextOfAnyLengthIsCutToItsRoomAndKeptWhole) {
    showWindow();
    const int width = window.width();
    const QString name(100000, u'P');
    // A file name of 100000 characters, a short part name, revision "C" and a serial number of 300
    // characters.
    window.setIdentity(name, QStringLiteral("COVER-7731"), QStringLiteral("C"), QString(300, u'S'));
    QApplication::processEvents();

    EXPECT_EQ(window.width(), width);
    // The window's minimum width stays at most 1024, so the long name cannot force the window
    // wider.
    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    auto* shown = child<QLabel>("lblOrvFileName");
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026)));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->contentsRect().width());
    // The long name's tooltip starts with its first 1000 characters.
    EXPECT_TRUE(shown->toolTip().startsWith(QString(1000, u'P')));
    // The 300-character serial keeps its full text as tooltip, and serialNumberLabel returns it
    // whole even where the label shows it cut.
    EXPECT_EQ(child<QLabel>("lblOrvSerNumber")->toolTip(), QString(300, u'S'));
    EXPECT_EQ(window.serialNumberLabel(), QString(300, u'S'));
    // A text that fits is shown whole and gets no tooltip.
    EXPECT_EQ(child<QLabel>("lblOrvPartName")->text(), "COVER-7731");
    EXPECT_TRUE(child<QLabel>("lblOrvPartName")->toolTip().isEmpty());

    // A second call with a short name replaces the cut text and drops the tooltip; empty strings
    // are passed for the other three fields.
    window.setIdentity(QStringLiteral("COVER_OP20"), {}, {}, {});
    EXPECT_EQ(shown->text(), "COVER_OP20");
    EXPECT_TRUE(shown->toolTip().isEmpty());
}

TEST_F(UiMainWindow, DuringARunRowsSelectionAndProgressReachTheWidgetsInBatchesAndAllAtTheEnd) {
    auto* bar = child<QProgressBar>("ProgressBar_Hauptfenster");
    // startProgress begins a run, during which list rows, selection and progress are held back
    // from the widgets.
    window.startProgress(10);
    window.appendListRow("DIM1");  // a row not selected by capture stays unselected
    // Rows DIM2 to DIM4 each follow one progress step, and each is selected as the newest row.
    for (int i = 2; i <= 4; ++i) {
        window.advanceProgress();
        window.appendListRow(QStringLiteral("DIM%1").arg(i));
        window.selectLastRow();
    }
    // Handling the events touched no widget; what the run control reads counts every row.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(window.listRowCount(), 4);

    // Within the interval, the widgets catch up in one batch.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowCount() == 4; }, 2000));
    // Rows 1 to 3 are selected, the ones selected as they were appended; DIM1 stays out.
    EXPECT_EQ(selectedRows(), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(bar->value(), 3);

    window.appendListRow("DIM5");
    window.selectLastRow();
    window.advanceProgress();
    // finishProgress pushes everything held at once, so the checks after it need no waiting.
    window.finishProgress(10);  // the end of the run: everything at once
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(selectedRows(), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(list()->currentIndex().row(), 4) << "the newest row is current";
    // Rows 1 to 4 are adjacent, so the selection model holds them as a single range rather than
    // four.
    EXPECT_EQ(list()->selectionModel()->selection().size(), 1) << "one range for the rows capture selected";

    window.appendListRow("DIM6");  // outside a run, rows go in at once
    EXPECT_EQ(rowCount(), 6);
}

TEST_F(UiMainWindow, WithoutRowsOnlyCheckOotReports) {
    // With an empty list the selection buttons have nothing to act on and show no prompt;
    // cmdCheckOOT still reports a count, here zero.
    for (auto name : {"cmdCheckList", "cmdClearList", "cmdCheckOK", "cmdCheckOOT"}) child<QPushButton>(name)->click();
    EXPECT_EQ(prompts.texts(), QStringList{"0 Characteristics are out of tolerance."});
}

TEST_F(UiMainWindow, ThePathPanelGrowsAndShrinksTheWindow) {
    // The label is set before showing and must be unchanged after the panel is hidden and shown
    // again.
    window.setPathLabel("/srv/qdas/out");
    showWindow();
    const int withPanel = window.height();
    // Hiding the panel shrinks the window by the panel's height.
    window.setPathPanelVisible(false);

    EXPECT_TRUE(child<QGroupBox>("framePathForOutput")->isHidden());
    EXPECT_LT(window.height(), withPanel);
    window.setPathPanelVisible(false);  // no change when already hidden
    // withoutPanel is taken after the second hide, so it is the hidden height; showing again
    // restores exactly the height with the panel.
    const int withoutPanel = window.height();
    window.setPathPanelVisible(true);
    EXPECT_EQ(window.height(), withPanel);
    EXPECT_GT(window.height(), withoutPanel);
    EXPECT_EQ(window.pathLabel(), "/srv/qdas/out");
}

TEST_F(UiMainWindow, AboutBoxShowsTitleAndVersionAndClosesWithTheWindow) {
    const InterfaceTexts texts = NumberedTexts();
    window.applyCaptions(texts);
    showWindow();
    // The triggered About box is found among the window's children by object name.
    child<QAction>("menuAbout")->trigger();
    auto* about = window.findChild<QMessageBox*>("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // Not modal, so the window and the test go on while the box is open.
    EXPECT_FALSE(about->isModal()) << "shown without blocking";
    EXPECT_EQ(about->windowTitle(), "T54");
    for (auto line : {"T55 ", "T56", "T57", "T58"}) EXPECT_TRUE(about->text().contains(line)) << line;

    // Closing the main window also hides the box, marks the program ended and gives exit code 0.
    window.close();
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(window.programEnded());
    EXPECT_EQ(window.exitCode(), 0);
}

// ---------------------------------------------------------------------------------------------
// The window under the run control, with a scripted host.

const char* kProgram = R"({
  "ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": "C", "SerialNumber": "SN0042",
  "Commands": [
    { "CommandId": "DIAM1", "KindCode": 1105, "Dimension": { "DimensionLabel": "DIAM1",
      "NominalValue": 12.0, "MeasuredValue": 12.0134, "PlusTolerance": 0.02, "MinusTolerance": 0.01 } },
    { "CommandId": "D2", "KindCode": 1105, "Dimension": { "DimensionLabel": "D2",
      "NominalValue": 5, "MeasuredValue": 5.2, "PlusTolerance": 0.1, "MinusTolerance": 0.1,
      "OutOfTolerance": 0.1 } }
  ]
})";

// Adds a run control and a scripted host to the window rig. It writes an English language file
// whose lines read "E<n>" and a German one with "D<n>", a catalog path, and output folder
// selection switched on with "/srv/last" as the last path. It also opens the two-dimension program
// in the host.
class UiMainWindowRun : public UiMainWindow {
protected:
    UiMainWindowRun() {
        folder.writeFile("Languages/resource.dll", test::NumberedLanguageFile("E"));
        folder.writeFile("Languages/German.dll", test::NumberedLanguageFile("D"));
        settings.writeText(setting::CatalogPathName, "/catalogs/MyCatalog.dfd");
        settings.writeBool(setting::SelectFolder, true);
        settings.writeText(setting::LastSelectedPath, "/srv/last");
        hostApp->openJson(kProgram);
    }

    // Default member initializers run before the constructor body, so the run control is attached
    // before the files and settings above are written. They are read only once a test calls
    // Form_Load.
    MainController& controller = shown.attachRunControl();
};

TEST_F(UiMainWindowRun, AnOnlineRunFromTheToolbarFillsTheList) {
    ASSERT_TRUE(controller.Form_Load());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "E177 1.0.0");
    EXPECT_EQ(child<QLabel>("lblOrvFileName")->text(), "COVER_OP20");
    EXPECT_EQ(window.partNameLabel(), "COVER-7731");
    // SelectFolder is on, so the path panel shows the stored last path.
    EXPECT_EQ(window.pathLabel(), "/srv/last");
    EXPECT_TRUE(child<QAction>("menuEnglish")->isChecked());

    QAction* online = window.toolbarButton(toolbar::OnlineImport);
    online->trigger();
    EXPECT_EQ(window.statusPanel1(), "E233");
    EXPECT_TRUE(online->isChecked());
    EXPECT_FALSE(window.toolbarButton(toolbar::OfflineImport)->isEnabled());
    EXPECT_TRUE(child<QProgressBar>("ProgressBar_Hauptfenster")->isVisibleTo(&window));

    // execute runs the scripted program, and both rows are in the view when it returns.
    hostApp->execute();
    ASSERT_EQ(rowCount(), 2);
    const QString first = row(0).data().toString();
    // The row text begins with the dimension label and may carry more after it.
    EXPECT_TRUE(first.startsWith("DIAM1")) << first.toStdString();
    EXPECT_EQ(selectedRows(), std::vector<int>({0, 1})) << "capture selects every new row";
    // The newest row's details follow shortly after the events, not with every one of them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>("lblNom")->text() == "5.00000"; }, 5000));
    // D2 has OutOfTolerance 0.1, so showing the last row paints the OOT label red.
    EXPECT_EQ(child<QLabel>("lblOOT")->palette().color(QPalette::Window), QColor(255, 0, 0)) << "last row shown";
    EXPECT_EQ(child<QLabel>("lblNom")->text(), "5.00000");
    EXPECT_EQ(window.statusPanel1(), "E234");
    EXPECT_FALSE(online->isChecked());
    EXPECT_TRUE(window.toolbarButton(toolbar::OfflineImport)->isEnabled());
    EXPECT_FALSE(child<QProgressBar>("ProgressBar_Hauptfenster")->isVisibleTo(&window));
    EXPECT_FALSE(window.programEnded());

    // A new run empties the list before anything arrives; a third trigger ends it with no host
    // execution in between.
    online->trigger();  // on again: the list starts afresh
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(online->isChecked());
    online->trigger();
    EXPECT_FALSE(online->isChecked());
}

TEST_F(UiMainWindowRun, TheLanguageMenuRecaptionsTheWindowAndCloseEndsTheProgram) {
    ASSERT_TRUE(controller.Form_Load());
    // Choosing German recaptions from the German file's "D<n>" lines, moves the check mark from
    // English and stores language number 2.
    child<QAction>("menuGerman")->trigger();
    EXPECT_EQ(child<QMenu>("menuFile")->title(), "D178");
    EXPECT_EQ(window.windowTitle(), "D177 1.0.0");
    EXPECT_TRUE(child<QAction>("menuGerman")->isChecked());
    EXPECT_FALSE(child<QAction>("menuEnglish")->isChecked());
    EXPECT_EQ(settings.readText(setting::Language), QString("2"));

    // The close button ends the program with exit code 0 and hides the window.
    window.toolbarButton(toolbar::CloseApplication)->trigger();
    EXPECT_TRUE(window.programEnded());
    EXPECT_EQ(window.exitCode(), 0);
    EXPECT_FALSE(window.isVisible());
}

// ---------------------------------------------------------------------------------------------
// Keyboard and window details

// The English language file's texts.
InterfaceTexts EnglishTexts() {
    // Reads the project's English language file as Latin-1 and splits it into lines at CRLF. A
    // failed open is reported but does not stop the test.
    QFile file(test::SourcePath("resources/Languages/English.dll"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    InterfaceTexts texts;
    texts.setFromLines(QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")));
    return texts;
}

// The marked key of a caption ("&File" -> 'f'); a null character when none is marked.
QChar AccessKeyOf(const QString& caption) {
    // Looks for the first single '&' and returns the character after it, case-folded, so "&File"
    // gives 'f'. "&&" is a literal ampersand skipped by the extra step, so "A&&B" gives none and
    // "Save && &Quit" gives 'q'. The bound stops before the last character, so a trailing '&'
    // marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1].toCaseFolded();
        ++i;
    }
    return {};
}

TEST_F(UiMainWindow, MenusAndButtonsHaveDistinctAccessKeysOnEachLevelAndKeepTheirTexts) {
    // Uses the real English captions, since access keys are chosen from actual words.
    const InterfaceTexts texts = EnglishTexts();
    window.applyCaptions(texts);
    // Level by level: the menu bar with the window's buttons, then each menu.
    const QList<QList<QObject*>> levels = {
        {child<QMenu>("menuFile"), child<QMenu>("menuPreferences"), child<QMenu>("menuHelp"),
         child<QPushButton>("cmdCheckList"), child<QPushButton>("cmdClearList"), child<QPushButton>("cmdCheckOK"),
         child<QPushButton>("cmdCheckOOT"), child<QPushButton>("cmdQDASData"), child<QPushButton>("cmdPathSelect")},
        {child<QMenu>("menuLanguage"), child<QAction>("menuExit")},
        {child<QAction>("menuSetup"), child<QAction>("menuMonitor"), child<QAction>("menuQdasSettings"),
         child<QAction>("menuQdasKeySetup")},
    };
    // Captions before keys are assigned, kept per control for comparison afterwards.
    std::map<QObject*, QString> before;
    for (const auto& level : levels)
        for (QObject* control : level) before[control] = CaptionOf(control);

    // AssignAccessKeys marks keys across the whole window.
    AssignAccessKeys(&window);
    for (const auto& level : levels) {
        QSet<QChar> keys;
        for (QObject* control : level) {
            const QString caption = CaptionOf(control);
            // Stripping the key mark must give back the caption as it was, so assigning keys only
            // inserts the mark.
            EXPECT_EQ(WithoutAccessKey(caption), before[control]) << control->objectName().toStdString();
            if (!std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                continue;  // "..." has no key to give
            const QChar key = AccessKeyOf(caption);
            // Every caption with a letter or digit gets a key, and no key repeats within its
            // level.
            EXPECT_FALSE(key.isNull()) << caption.toStdString();
            EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
            keys.insert(key);
        }
    }
    // File keeps its own first letter as its key.
    EXPECT_EQ(CaptionOf(child<QMenu>("menuFile")), "&File");

    showWindow();
    // Alt+F on the window opens the File menu, so the key works and not just the text.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(child<QMenu>("menuFile")->isVisible()) << "Alt+F opens File";
    child<QMenu>("menuFile")->close();
}

TEST_F(UiMainWindow, TheToolbarCannotBeHiddenAndItsTooltipsNameTheButtonsShortcuts) {
    const InterfaceTexts texts = NumberedTexts();
    window.applyCaptions(texts);
    // createPopupMenu returning null means the window offers no menu to toggle its tool bar.
    EXPECT_EQ(window.createPopupMenu(), nullptr) << "no context menu entry hides the tool bar";
    showWindow();
    const struct {
        int index;
        const char* shortcut;
    } cases[] = {{1, "F5"}, {3, "F6"}, {5, "Ctrl+S"}, {7, "Ctrl+Q"}};
    for (const auto& c : cases) {
        QAction* action = window.toolbarButton(c.index);
        QWidget* button = child<QToolBar>("Toolbar1")->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // A help event on the tool button itself shows the action's tooltip with its shortcut in
        // brackets appended: button 1 shows "T197 (F5)".
        QHelpEvent help(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &help);
        EXPECT_EQ(QToolTip::text(), action->toolTip() + " (" + c.shortcut + ")") << c.index;
        EXPECT_EQ(action->toolTip(), QStringLiteral("T%1").arg(196 + c.index)) << "the language file's text stays";
    }
    QToolTip::hideText();
}

TEST_F(UiMainWindow, TabRunsThroughTheWindowInReadingOrder) {
    const InterfaceTexts texts = NumberedTexts();
    window.applyCaptions(texts);
    showWindow();
    QStringList order;
    QWidget* w = list();
    // Follows the focus chain once round, from the list back to it, collecting the widgets a Tab
    // would stop at: visible, enabled, taking tab focus and in this window.
    do {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == &window)
            order.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != list());
    // The comment list is shown, not edited: it takes no focus.
    const QStringList reading{"lstMM",       "cmdCheckList", "cmdClearList", "cmdCheckOK",
                              "cmdCheckOOT", "cmdQDASData",  "cmdPathSelect"};
    // Only the seven named controls are kept, in the order found, so other focusable widgets
    // between them do not affect the comparison.
    QStringList named = order;
    named.removeIf([&](const QString& name) { return !reading.contains(name); });
    // Comparing joined strings makes a failure print both orders readably.
    EXPECT_EQ(named.join(' ').toStdString(), QStringList(reading).join(' ').toStdString());
}

TEST_F(UiMainWindow, TheWindowAndTheAboutBoxShowTheApplicationIcon) {
    // The application icon's cache key; equal keys mean the window and the about box carry that
    // same icon data.
    const qint64 icon = ApplicationIcon().cacheKey();
    // The icon must render at 48 by 48 pixels.
    EXPECT_FALSE(ApplicationIcon().pixmap(48, 48).isNull());
    EXPECT_EQ(window.windowIcon().cacheKey(), icon);
    const InterfaceTexts texts = NumberedTexts();
    window.applyCaptions(texts);
    showWindow();
    child<QAction>("menuAbout")->trigger();
    auto* about = window.findChild<QMessageBox*>("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowIcon().cacheKey(), icon);
    EXPECT_FALSE(about->iconPixmap().isNull());
    // The about box's pixmap matches the icon rendered at 64 by 64.
    EXPECT_EQ(about->iconPixmap().toImage(), ApplicationIcon().pixmap(64, 64).toImage());
    // Closing the window closes the about box with it.
    window.close();
}

}  // namespace
