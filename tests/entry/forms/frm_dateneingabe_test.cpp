// The data entry form opened by the main window: at switch-on, at the end of the offline import
// and unattended; its named controls and captions; OK and closing it show the main window again.
#include "capture/characteristictable.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "entry/forms/frm_dateneingabe.h"
#include "entryfixture.h"
#include "mainwindowrig.h"
#include "namedchild.h"
#include "tabinto.h"
#include "numberedtexts.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// A program with one dimension command; the constructor opens it in the host application, so the
// main window has a part to read when started.
const char* kProgram = R"({
  "ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": "C", "SerialNumber": "SN0042",
  "Commands": [
    { "CommandId": "DIAM1", "KindCode": 1105, "Dimension": { "DimensionLabel": "DIAM1",
      "NominalValue": 12.0, "MeasuredValue": 12.0134, "PlusTolerance": 0.02, "MinusTolerance": 0.01 } }
  ]
})";

// Members used here but not declared here, such as window, controller, args, folder, settings,
// table and prompts, come from RunningAppRig.
class UiDataEntry : public ::testing::Test, protected test::RunningAppRig {
protected:
    UiDataEntry() {
        // The captions expected below are texts from this numbered language file.
        folder.writeFile("Languages/resource.dll", test::NumberedLanguageFile("E"));
        folder.writeFile("Catalogs/MyCatalog.dfd", test::kCatalog);
        // Each value file holds two entries named after its key, so K2320.dat reads K2320-a then
        // K2320-b.
        for (const char* key : {"K2320", "K2401", "K2402", "K2005", "K1209"})
            folder.writeFile(QStringLiteral("Catalogs/%1.dat").arg(key), QByteArray(key) + "-a\r\n" + key + "-b\r\n");
        settings.writeText(setting::CatalogPathName, folder.file("Catalogs/MyCatalog.dfd"));
        settings.writeText(setting::ValueFilePath, folder.file("Catalogs"));
        settings.writeBool(setting::SelectFolder, false);
        hostApp->openJson(kProgram);
    }
    // The main window with its data entry context, started up (and switched on in mode "I").
    void start() {
        // The run mode is read from args at start, so a test must set args before calling start to
        // get an unattended run.
        const bool unattended = args.runMode() == u"I";
        // Unlike EntryFixture, the part identity here is read from the host application's
        // connection each time it is asked for.
        window.setDataEntryContext(DataEntryContext{table, catalog, settings, prompts, texts, unattended, [this] {
                                                        return ReadPartIdentity(*connection.OrvApplication);
                                                    }});
        ASSERT_TRUE(controller.Form_Load());
    }
    frm_Dateneingabe* switchOn() {
        // With false, dataEntryDialog only returns a dialog that already exists; it gives null
        // when there is none, as the unattended test expects.
        window.toolbarButton(toolbar::OnlineImport)->trigger();
        return window.dataEntryDialog(false);
    }
    template <typename T>
    T* child(QWidget* parent, const QString& name) {
        return test::NamedChild<T>(parent, name);
    }
    QString header(QStringView key) const { return table.header()[*KFieldSlotOf(key)]; }
    // The dialog is deleted once the event loop runs after it closed.
    bool gone(const QPointer<frm_Dateneingabe>& dialog) {
        // The QPointer turns null when the dialog is deleted; qWaitFor keeps the event loop
        // running for up to 2000 ms so the deferred deletion can happen.
        return QTest::qWaitFor([&] { return dialog.isNull(); }, 2000);
    }
};

TEST_F(UiDataEntry, SwitchingOnShowsTheDialogWithItsCaptionsInPlaceOfTheMainWindow) {
    start();
    // Moving the window first gives a known frame position for the dialog to be compared against.
    window.move(120, 80);
    const QPoint mainWindowAt = window.frameGeometry().topLeft();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal()) << "shown without blocking";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialog->frameGeometry().topLeft(), mainWindowAt);
    EXPECT_EQ(dialog->focusWidget(), child<QPushButton>(dialog, "cmdOK"));

    EXPECT_EQ(dialog->windowTitle(), "E107");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdOK")->text(), "E115");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdSaveData")->text(), "E117");
    EXPECT_EQ(child<QGroupBox>(dialog, "frameAddData")->title(), "E109");
    EXPECT_EQ(child<QLabel>(dialog, "lblK1007")->text(), "E119");
    // The first-part caption keeps a leading space before its text.
    EXPECT_EQ(child<QCheckBox>(dialog, "chkFirstPart")->text(), " E129");
    EXPECT_EQ(child<QLabel>(dialog, "lblK0006")->text(), "Batch number") << "design caption without a description";

    // Lists filled, nothing chosen.
    auto* machines = child<QComboBox>(dialog, "comboMaschine");
    // The catalog has two machines, so there are two rows; an index of -1 means no row is chosen.
    EXPECT_EQ(machines->count(), 2);
    EXPECT_EQ(machines->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(dialog, "ComboMMKlasse")->currentIndex(), -1);
    // With no group chosen, the events list shows all three catalog events beside the three
    // groups.
    EXPECT_EQ(child<QListWidget>(dialog, "lstKatalog")->count(), 3);
    EXPECT_EQ(child<QListWidget>(dialog, "lstEvents")->count(), 3);
    EXPECT_FALSE(child<QComboBox>(dialog, "comboDokumentation")->isEnabled()) << "K1010 starts off";
    EXPECT_FALSE(child<QLabel>(dialog, "LabelK1010")->isEnabled());
}

// Tabbing into the group list or the events list and pressing Down goes to the first row.
TEST_F(UiDataEntry, TheFirstDownInTheGroupAndEventsListsGoesToTheirFirstRow) {
    start();
    frm_Dateneingabe* dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    for (const char* name : {"lstKatalog", "lstEvents"}) {
        auto* list = child<QListWidget>(dialog, name);
        // TabInto focuses the list by keyboard, leaving no current row, so Down must land on row
        // 0.
        test::TabInto(list);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 0) << name;
    }
}

TEST_F(UiDataEntry, OkStoresTheEntriesAndShowsTheMainWindowAgain) {
    start();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    child<QLineEdit>(dialog, "txtAbteilung")->setText("QA");
    child<QLineEdit>(dialog, "txtCharge")->setText("4711");
    child<QComboBox>(dialog, "comboMaschine")->setCurrentIndex(1);
    child<QComboBox>(dialog, QStringLiteral("comboPr\u00fcfmittel"))->setCurrentIndex(0);
    auto* groups = child<QListWidget>(dialog, "lstKatalog");
    auto* events = child<QListWidget>(dialog, "lstEvents");
    // Row 1 is group 20, whose members are events 9 and 4, so the events list narrows to two rows.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(1)).center());
    ASSERT_EQ(events->count(), 2) << "the group's members";
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, events->visualItemRect(events->item(1)).center());
    // Narrowing the events list leaves all three group rows in place and row 1 still selected.
    EXPECT_EQ(dialog->eventGroupRows().size(), 3);
    EXPECT_EQ(dialog->selectedEventGroupRow(), 1);

    // OK closes the dialog and stores the chosen entries in the header.
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(gone(dialog));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    // The stored values are catalog numbers, not row indexes: machine row 1 is K4062/2, giving 2;
    // gauge row 0 is K4072/5, giving 5; events row 1 is event 4 in group 20; the batch 4711 is
    // stored as #4711.
    EXPECT_EQ(header(u"K1101"), "QA");
    EXPECT_EQ(header(u"K0006"), "#4711");
    EXPECT_EQ(header(u"K0010"), "2");
    EXPECT_EQ(header(u"K0012"), "5");
    EXPECT_EQ(header(u"K0005"), "4");
    EXPECT_EQ(header(u"K2060"), "20");
}

TEST_F(UiDataEntry, ClosingByTheFrameStoresNothingAndMinimisesWhenAsked) {
    // Minimize is written before start so that closing by the frame brings the main window back
    // minimised.
    settings.writeInt(setting::Minimize, 1);
    start();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    child<QLineEdit>(dialog, "txtAbteilung")->setText("QA");
    // Closing through the frame rather than OK drops the department text, so K1101 stays empty.
    dialog->close();
    EXPECT_TRUE(gone(dialog));
    EXPECT_EQ(header(u"K1101"), "");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(UiDataEntry, TheDefaultClassIsRequiredWhenOffered) {
    // Enabling K2005 offers the class list; with no row chosen, OK only shows
    // NoDefaultClassMessage and keeps the dialog up.
    settings.writeInt(KFieldsSubkey.toString() + "K2005", 1);
    start();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(prompts.texts().last(), NoDefaultClassMessage);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(window.isVisible());
    // The class value file here holds K2005-a and K2005-b; choosing row 1 and pressing OK stores
    // 1.
    child<QComboBox>(dialog, "ComboMMKlasse")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(gone(dialog));
    EXPECT_EQ(header(u"K2005"), "1");
}

TEST_F(UiDataEntry, TheProcessParameterDialogTakesItsPlaceAndItsOkSetsTheLabel) {
    start();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    // Seeding the label with this text gives the parameter list one row; deleting it and pressing
    // OK hands back the empty list shown as [].
    dialog->setProcessParameterText("[1 2]");
    QTest::mouseClick(child<QPushButton>(dialog, "cmdK0011"), Qt::LeftButton);
    // While the parameter dialog is open, both the data entry dialog and the main window stay
    // hidden.
    QWidget* parameters = test::VisibleWindow("frmK0011");
    ASSERT_NE(parameters, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(window.isVisible());
    auto* selection = child<QListWidget>(parameters, "VListK0011");
    EXPECT_EQ(selection->count(), 1) << "opened with the label's entries";
    selection->item(0)->setSelected(true);
    QTest::mouseClick(child<QAbstractButton>(parameters, "cmdDeleteK0011"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(parameters, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLabel>(dialog, "lblProcessParameter")->text(), "[]");

    // Cancel hands nothing over and shows the data entry dialog again.
    dialog->setProcessParameterText("[1 2]");
    QTest::mouseClick(child<QPushButton>(dialog, "cmdK0011"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_NE(test::VisibleWindow("frmK0011"), nullptr);
    // Closing the parameter dialog by its frame acts as cancel, so the label keeps its earlier
    // text.
    test::VisibleWindow("frmK0011")->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->processParameterText(), "[1 2]");
}

// The events dialog loads the data entry dialog hidden to read its groups; settings changed after
// that take effect when the dialog is shown for the next run.
TEST_F(UiDataEntry, ADialogLoadedForTheEventsDialogLoadsAgainWhenShownForARun) {
    start();
    // The events dialog loads the data entry dialog hidden, so dataEntryDialog(false) then finds
    // that hidden instance.
    QTest::mouseClick(child<QPushButton>(&window, "cmdQDASData"), Qt::LeftButton);
    QWidget* events = test::VisibleWindow("frmAddQdasData");
    ASSERT_NE(events, nullptr);
    QPointer<frm_Dateneingabe> loaded = window.dataEntryDialog(false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(child<QLineEdit>(loaded, "txtAuftrag")->isEnabled()) << "K0053 starts off";
    events->close();
    ASSERT_TRUE(window.isVisible());

    // These settings change after the hidden load: a new K0006 caption, K0053 and K2005 switched
    // on, and folders in use with a Default.cfg whose third line is LOT-5.
    settings.writeText(setting::TXTK0006, "Lot");
    settings.writeInt(KFieldsSubkey.toString() + "K0053", 1);
    settings.writeInt(KFieldsSubkey.toString() + "K2005", 1);
    settings.writeInt(setting::UseFolders, 1);
    folder.writeFile("PartData/Default.cfg", "\r\n\r\nLOT-5\r\n");
    // The message count is saved so the check below proves that showing the dialog for the run
    // adds no prompt.
    const qsizetype messages = prompts.texts().size();
    frm_Dateneingabe* dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLabel>(dialog, "lblK0006")->text(), "Lot");
    EXPECT_TRUE(child<QLineEdit>(dialog, "txtAuftrag")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(dialog, "ComboMMKlasse")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(dialog, "chkFirstPart")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtCharge")->text(), "LOT-5");
    EXPECT_EQ(prompts.texts().size(), messages) << prompts.texts().join(" / ").toStdString();

    // A dialog loaded for this showing is not loaded twice.
    dialog->close();
    ASSERT_TRUE(gone(dialog));
    // Removing a value file lets the number of loads be counted: a fresh switch-on must report the
    // missing file exactly once.
    QFile::remove(folder.file("Catalogs/K2320.dat"));
    // The earlier switchOn left capture on, so this trigger switches it off before switchOn turns
    // it on again.
    window.toolbarButton(toolbar::OnlineImport)->trigger();  // off
    ASSERT_NE(switchOn(), nullptr);
    EXPECT_EQ(prompts.texts().mid(messages), QStringList({"File K2320.dat did not exist."}));
}

TEST_F(UiDataEntry, EveryControlCarriesItsName) {
    start();
    // With true, a dialog is loaded hidden when none exists, and a second call returns the same
    // one.
    frm_Dateneingabe* dialog = window.dataEntryDialog(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible()) << "loaded hidden when only asked for";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.dataEntryDialog(true), dialog) << "loaded once";
    // Each field's control is looked up by name, with combo fields checked as QComboBox and text
    // fields as QLineEdit; every field except lblProcessParameter also needs its key label.
    for (const FieldInfo& info : Fields) {
        const QString name = info.control.toString();
        QWidget* input = child<QWidget>(dialog, name);
        if (info.kind == FieldKind::Combo) {
            EXPECT_TRUE(qobject_cast<QComboBox*>(input)) << name.toStdString();
        } else if (info.kind == FieldKind::Text) {
            EXPECT_TRUE(qobject_cast<QLineEdit*>(input)) << name.toStdString();
        }
        if (info.field != Field::lblProcessParameter) child<QLabel>(dialog, KeyLabelName(info.field));
    }
    child<QGroupBox>(dialog, "frameK00011");
    child<QPushButton>(dialog, "cmdK0011");
    for (auto name : {"frameEvents", "frameAddData", "framePartsData", "frameCharacteristicsData", "framePartSettings"})
        child<QGroupBox>(dialog, name);
    for (auto name : {"Label2", "Label28"}) child<QLabel>(dialog, name);
    for (auto name : {"cmdOK", "cmdSaveData", "cmdDeleteData", "cmdClearList"}) child<QPushButton>(dialog, name);
    // Only one group can be chosen at a time, while several events can be.
    EXPECT_EQ(child<QListWidget>(dialog, "lstKatalog")->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(child<QListWidget>(dialog, "lstEvents")->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(child<QLabel>(dialog, "lblProcessParameter")->text(), "[]");
    dialog->close();
}

// Tab goes down the first column (additional data, process parameters, part settings, characteristic
// data), then the second (parts data, the event lists) and the buttons, OK last.
TEST_F(UiDataEntry, TabGoesColumnByColumnAndEndsOnOk) {
    // Folders in use and every selection default switched on make all optional controls enabled,
    // so all of them join the tab order.
    settings.writeInt(setting::UseFolders, 1);
    for (const KFieldDefault& d : KFieldSelectionDefaults) settings.writeInt(KFieldsSubkey.toString() + d.key.toString(), 1);
    start();
    frm_Dateneingabe* dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    QStringList order;
    // The loop walks nextInFocusChain from txtCharge until it returns there, keeping only enabled,
    // visible widgets that accept Tab; the cap of 100 ends the walk if the chain never comes back.
    QWidget* first = child<QWidget>(dialog, "txtCharge");
    QWidget* w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled() && w->isVisibleTo(dialog)) order.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first && order.size() < 100);
    EXPECT_EQ(order, QStringList({"txtCharge", "comboNest", "comboPruefer", "txtText", "comboMaschine",
                                  QStringLiteral("comboPr\u00fcfmittel"), "txtAuftrag", "cmdK0011", "chkFirstPart",
                                  "ComboMMKlasse", "ComboK2320", "ComboK2401", "ComboK2402",
                                  QStringLiteral("txtPr\u00fcfmittelaufl"), "txtTeilenummerK", "comboDokumentation",
                                  "txtVariante", "txtK1053", "txtAbteilung", "txtK1203", "ComboK1209", "txtWerk",
                                  "txtK1900", "lstKatalog", "lstEvents", "cmdClearList", "cmdSaveData",
                                  "cmdDeleteData", "cmdOK"}));
}

// An entry longer than a list box on a narrow screen, and one longer than any screen.
const QString kLongMachine = QStringLiteral("Horizontal machining centre HMC-500 with pallet changer (hall 3)");
const QString kLongestMachine = kLongMachine + QString(60, u'M');
const QString kLongEvent = QStringLiteral("other gauge of the same type used on this line %1").arg(QString(60, u'M'));

// The text of the tooltip a help event at a point of the widget brings up; empty for none.
QString TooltipAt(QWidget* widget, QPoint at) {
    // Any earlier tooltip is hidden and waited out first, so it cannot be read as this point's
    // answer; if it stays, a marker text is returned instead.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) return QStringLiteral("(stale tooltip)");
    // The help event carries both the local point and its global position, and sending it straight
    // to the widget makes the widget decide whether to show a tooltip.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

TEST_F(UiDataEntry, LongCatalogEntriesAreShownWholeInTheirListBoxAndList) {
    // Machine 3 gets kLongMachine and event 14 gets kLongEvent, so the last machine row and one
    // event row are long.
    folder.writeFile("Catalogs/MyCatalog.dfd", QByteArray(test::kCatalog) + "K4062/3 M-3101\r\nK4063/3 " +
                                                   kLongMachine.toUtf8() + "\r\nK4222/14 Gauge changed\r\nK4223/14 " +
                                                   kLongEvent.toUtf8() + "\r\n");
    start();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);

    // The open list box shows every entry whole; the closed one shows a cut entry as tooltip.
    auto* machines = child<QComboBox>(dialog, "comboMaschine");
    // The popup must be visible before its viewport width can be measured against each item's text
    // width.
    machines->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return machines->view()->isVisible(); }, 2000));
    for (int i = 0; i < machines->count(); ++i)
        EXPECT_GE(machines->view()->viewport()->width(), machines->view()->fontMetrics().horizontalAdvance(machines->itemText(i)))
            << machines->itemText(i).toStdString();
    machines->hidePopup();
    struct Case {
        int index;
        bool cut;
    };
    // Row 0 is short and must bring no tooltip; the last row is the long machine, whose full
    // current text must appear as the tooltip.
    for (const Case c : {Case{0, false}, Case{machines->count() - 1, true}}) {
        machines->setCurrentIndex(c.index);
        EXPECT_EQ(TooltipAt(machines, machines->rect().center()), c.cut ? machines->currentText() : QString())
            << machines->currentText().toStdString();
    }

    // A row the events list cuts shows its whole text as tooltip, a row that fits none.
    auto* events = child<QListWidget>(dialog, "lstEvents");
    // MatchContains finds the single row that holds kLongEvent, even if the row text adds more
    // around it.
    const QList<QListWidgetItem*> longRows = events->findItems(kLongEvent, Qt::MatchContains);
    ASSERT_EQ(longRows.size(), 1);
    for (QListWidgetItem* item : {events->item(0), longRows.first()}) {
        // Scrolling the item into view first puts its visualItemRect inside the viewport, where
        // the help event is sent.
        events->scrollToItem(item);
        const QString expected = item == longRows.first() ? item->text() : QString();
        EXPECT_EQ(TooltipAt(events->viewport(), events->visualItemRect(item).center()), expected)
            << item->text().toStdString();
    }
}

TEST_F(UiDataEntry, TheDialogFitsA1280PixelWideScreenWithTheLongestEntries) {
    // Two catalog entries and every value file carry kLongestMachine, so each list box can hold
    // text wider than any screen.
    folder.writeFile("Catalogs/MyCatalog.dfd", QByteArray(test::kCatalog) + "K4062/3 M-3101\r\nK4063/3 " +
                                                   kLongestMachine.toUtf8() + "\r\nK4072/6 G-06\r\nK4073/6 " +
                                                   kLongestMachine.toUtf8() + "\r\nK4222/14 Gauge changed\r\nK4223/14 " +
                                                   kLongEvent.toUtf8() + "\r\n");
    for (const char* key : {"K2320", "K2401", "K2402", "K2005", "K1209"})
        folder.writeFile(QStringLiteral("Catalogs/%1.dat").arg(key), kLongestMachine.toUtf8() + "\r\n");
    start();
    QPointer<frm_Dateneingabe> dialog = switchOn();
    ASSERT_NE(dialog, nullptr);
    // Choosing each combo's last entry makes the closed boxes show the longest texts while the
    // width is measured.
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) combo->setCurrentIndex(combo->count() - 1);
    QApplication::processEvents();

    // The least width must be at most 1264, which is 1280 minus 8 pixels of frame on each side.
    EXPECT_LE(dialog->minimumSizeHint().width(), 1280 - 2 * 8) << "with room for a window frame";
    // No wider than the screen (this one is narrower than 1280) unless the least width needs more.
    const int screenWidth = dialog->screen()->availableGeometry().width();
    // The frame width is the outer width minus the client width.
    const int frame = dialog->frameGeometry().width() - dialog->width();
    // For example, with a 1024-pixel screen, a 900-pixel hint and a 16-pixel frame, the bound is
    // max(1024, 916), so 1024.
    EXPECT_LE(dialog->frameGeometry().width(), std::max(std::min(1280, screenWidth), dialog->minimumSizeHint().width() + frame));
}

TEST_F(UiDataEntry, TheOfflineImportEndsWithTheDialog) {
    start();
    // The offline import ends by showing the dialog in place of the main window, and OK brings the
    // window back without minimising it.
    window.toolbarButton(toolbar::OfflineImport)->trigger();
    frm_Dateneingabe* dialog = window.dataEntryDialog(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(window.isVisible());
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized()) << "the offline import never minimises";
}

TEST_F(UiDataEntry, AnUnattendedRunConfirmsTheSavedEntriesWithoutShowingTheDialog) {
    folder.writeFile("PartData/Default.cfg", "\r\n\r\nLOT-9\r\n");
    args = CommandArgs(QStringList{"I"});
    start();
    EXPECT_EQ(window.statusPanel1(), "E233") << "capture is on";
    EXPECT_EQ(window.dataEntryDialog(false), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(header(u"K0006"), "#LOT-9");
}

}  // namespace
