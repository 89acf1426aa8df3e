// The events dialog behind cmdQDASData: it opens in place of the main window for the current row,
// with the data entry dialog's event groups (that dialog is loaded hidden when it is not loaded
// yet), and OK, Cancel and the frame's close button all bring the main window back.
#include "capture/characteristictable.h"
#include "closedialog.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "entry/dataentry.h"
#include "entry/forms/frm_dateneingabe.h"
#include "entry/forms/frmaddqdasdata.h"
#include "mainwindowrig.h"
#include "namedchild.h"
#include "numberedtexts.h"
#include "output/catalog.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

using test::CloseBy;

// The window, table, catalog, settings, prompts and texts used here are not declared in this
// class, so they come from test::MainWindowRig.
class UiEventsDialog : public ::testing::Test, protected test::MainWindowRig {
protected:
    void SetUp() override {
        texts = test::NumberedTexts();
        // The sample catalog and value lists that come with the converter.
        settings.writeText(setting::CatalogPathName, test::SourcePath("resources/Catalogs/MyCatalog.dfd"));
        settings.writeText(setting::ValueFilePath, test::SourcePath("resources/Catalogs"));
        // The lambda supplies a fixed part identity whenever the data entry code asks for one.
        window.setDataEntryContext(DataEntryContext{table, catalog, settings, prompts, texts, false,
                                                    [] { return PartIdentity{"COVER-7731", "C", "SN1"}; }});
        window.applyCaptions(texts);
        // Five characteristics, DIM1 to DIM5, are added to the table and to the list in step, so
        // list row r belongs to characteristic r + 1.
        for (int i = 1; i <= 5; ++i) {
            table.characteristic(*table.appendCharacteristic()).Name = QStringLiteral("DIM%1").arg(i);
            window.appendListRow(QStringLiteral("DIM%1").arg(i));
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        // Closes every other top-level window and runs pending deferred deletes, so no dialog from
        // one test is left over when the next builds its window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QListView* list() { return window.findChild<QListView*>(QStringLiteral("lstMM")); }

    // Clicks cmdQDASData; the events dialog is shown and the main window hidden.
    frmAddQdasData* open() {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdQDASData")), Qt::LeftButton);
        frmAddQdasData* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmAddQdasData*>(w); d && d->isVisible()) found = d;
        EXPECT_NE(found, nullptr);
        EXPECT_FALSE(window.isVisible());
        return found;
    }
    template <typename T>
    static T* child(QWidget* dialog, const char* name) {
        return test::NamedChild<T>(dialog, QLatin1String(name));
    }
    void close(frmAddQdasData* dialog, CloseBy how) {
        test::CloseDialog(dialog, how, window);
    }
};

TEST_F(UiEventsDialog, OpensForTheCurrentRowWithTheDataEntryDialogsGroups) {
    // Row 3 is characteristic 4, which is why the title ends in " 4" and the labels read K0005/4
    // and K2060/4.
    list()->setCurrentIndex(list()->model()->index(3, 0));
    frmAddQdasData* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Opening the events dialog has already loaded the data entry dialog, hidden, while reading
    // its groups.
    frm_Dateneingabe* entry = window.dataEntryDialog(false);
    ASSERT_NE(entry, nullptr) << "reading its groups loads the data entry dialog";
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "T143 4");
    EXPECT_EQ(child<QLabel>(dialog, "lblKey")->text(), "K0005/4");
    EXPECT_EQ(child<QLabel>(dialog, "lblK2060")->text(), "K2060/4");
    EXPECT_EQ(child<QLabel>(dialog, "Label2")->text(), "T144");
    EXPECT_EQ(child<QLabel>(dialog, "Label28")->text(), "T145");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdOK")->text(), "T146");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdCancel")->text(), "T147");
    auto* groups = child<QListWidget>(dialog, "lstKatalog");
    ASSERT_EQ(groups->count(), entry->eventGroupRows().size());
    // On failure, the recorded prompt texts are printed to help find why the groups are missing.
    ASSERT_GE(groups->count(), 2) << prompts.texts().join(u"|").toStdString();
    // The group rows are the data entry dialog's own rows, in the same order.
    EXPECT_EQ(groups->item(1)->text(), entry->eventGroupRows().at(1));

    // A group and two of its events for characteristic 4.
    groups->item(1)->setSelected(true);
    auto* events = child<QListWidget>(dialog, "lstEvents");
    ASSERT_GE(events->count(), 2);
    events->item(0)->setSelected(true);
    events->item(1)->setSelected(true);
    // The expected K0005 value is the two chosen event texts joined by JoinCatalogNumbers.
    const QString expected = JoinCatalogNumbers({events->item(0)->text(), events->item(1)->text()});
    close(dialog, CloseBy::Ok);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(table.charKField(4, QdasSlot(u"K0005")), expected);
    // List row 1 stores the number of catalog.EventGroups[2], so the rows run one index behind the
    // catalog's groups.
    EXPECT_EQ(table.charKField(4, QdasSlot(u"K2060")), QString::number(catalog.EventGroups[2].Number));
}

TEST_F(UiEventsDialog, CancelAndTheFrameBringTheMainWindowBackAndStoreNothing) {
    list()->setCurrentIndex(list()->model()->index(0, 0));
    // The selections match the OK case, but closing either other way leaves K0005 of
    // characteristic 1 empty.
    for (CloseBy how : {CloseBy::Cancel, CloseBy::Frame}) {
        frmAddQdasData* dialog = open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_GE(child<QListWidget>(dialog, "lstKatalog")->count(), 1);
        child<QListWidget>(dialog, "lstKatalog")->item(0)->setSelected(true);
        ASSERT_GE(child<QListWidget>(dialog, "lstEvents")->count(), 1);
        child<QListWidget>(dialog, "lstEvents")->item(0)->setSelected(true);
        close(dialog, how);
        EXPECT_EQ(table.charKField(1, QdasSlot(u"K0005")), "");
    }
}

TEST_F(UiEventsDialog, TheGroupChosenInTheDataEntryDialogIsChosenHereToo) {
    // Here the data entry dialog is fetched with true before the events dialog opens, and its
    // group list is set directly.
    frm_Dateneingabe* entry = window.dataEntryDialog(true);
    ASSERT_NE(entry, nullptr);
    auto* entryGroups = entry->findChild<QListWidget*>(QStringLiteral("lstKatalog"));
    ASSERT_NE(entryGroups, nullptr);
    ASSERT_GE(entryGroups->count(), 3);
    entryGroups->item(2)->setSelected(true);
    // Selecting item 2 there makes 2 its selected group row.
    ASSERT_EQ(entry->selectedEventGroupRow(), 2);
    frmAddQdasData* dialog = open();
    ASSERT_NE(dialog, nullptr);
    auto* groups = child<QListWidget>(dialog, "lstKatalog");
    EXPECT_TRUE(groups->item(2)->isSelected());
    // Row 2 matches catalog.EventGroups[3], so the events list holds that group's MemberCount
    // entries.
    EXPECT_EQ(child<QListWidget>(dialog, "lstEvents")->count(), catalog.EventGroups[3].MemberCount);
    close(dialog, CloseBy::Cancel);
}

}  // namespace
