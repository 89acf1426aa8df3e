// The events dialog as a window: named controls with their captions, the group list copied with
// its selection, and OK, Cancel and the frame each finishing it (where its opener comes back).
#include "entry/forms/frmaddqdasdata.h"

#include "capture/characteristictable.h"
#include "lang/interfacetexts.h"
#include "namedchild.h"
#include "tabinto.h"
#include "output/catalog.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Each test gets a fresh fixture: a table with four characteristics, a catalog parsed from the
// lines below, and interface texts whose captions read back as their own line numbers.
class UiAddQdasData : public ::testing::Test {
protected:
    CharacteristicTable table;
    // The two K4220 lines become the two rows of the group list. The first test shows the second
    // row listing only the Offset event and the first row listing both events.
    ParsedCatalog catalog = ParseCatalogLines(QString::fromLatin1("K4220/1 All events\n"
                                                                  "K4220/6 Tooling\n"
                                                                  "K4221 5\n"
                                                                  "K4222/3 Tool change\n"
                                                                  "K4223 worn\n"
                                                                  "K4222/5 Offset\n"
                                                                  "K4223 corrected\n")
                                                  .split(u'\n'));
    InterfaceTexts texts;
    // QPointer turns null once the dialog deletes itself, which is how expectClosed sees that it
    // has gone.
    QPointer<frmAddQdasData> dialog;
    // The spy is attached right after construction and before show, so no finish is missed;
    // expectClosed wants exactly one.
    std::unique_ptr<QSignalSpy> finished;

    void SetUp() override {
        for (int line = 142; line <= 147; ++line) texts.set(line, QStringLiteral("T%1").arg(line));
        for (int i = 0; i < 4; ++i) table.appendCharacteristic();
    }
    // groupRow is the group row to preselect, or -1 for none. currentRow and rowCount reach the
    // captions and decide where OK stores, as the tests show. The dialog is shown without being
    // modal.
    void open(int groupRow, int currentRow, int rowCount) {
        dialog = new frmAddQdasData(table, catalog.tables, texts, catalog.lists.eventGroups, groupRow, currentRow,
                                    rowCount);
        // The dialog deletes itself after closing, so every test must finish it, and the QPointer
        // can then report it gone.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        finished = std::make_unique<QSignalSpy>(dialog.data(), &QDialog::finished);
        dialog->show();
    }
    template <typename T>
    T* child(const char* name) {
        return test::NamedChild<T>(dialog, QLatin1String(name));
    }
    // The dialog finished once and has gone (deleted on close).
    void expectClosed() {
        EXPECT_EQ(finished->count(), 1);
        // Deletion on close is deferred. Delivering the pending DeferredDelete events here lets
        // the QPointer turn null before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
};

TEST_F(UiAddQdasData, OpensWithItsCaptionsAndTheCopiedGroupSelection) {
    open(1, 2, 4);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // T143 followed by 3: with current row 2, the captions number it one up, as K0005/3 and
    // K2060/3 below do too.
    EXPECT_EQ(dialog->windowTitle(), "T143 3");
    EXPECT_EQ(child<QLabel>("lblKey")->text(), "K0005/3");
    EXPECT_EQ(child<QLabel>("lblK2060")->text(), "K2060/3");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "T144");
    EXPECT_EQ(child<QLabel>("Label28")->text(), "T145");
    EXPECT_EQ(child<QPushButton>("cmdOK")->text(), "T146");
    EXPECT_EQ(child<QPushButton>("cmdCancel")->text(), "T147");
    auto* groups = child<QListWidget>("lstKatalog");
    ASSERT_EQ(groups->count(), 2);
    // The group row passed to open arrives selected. Its events are listed, but none is chosen.
    EXPECT_TRUE(groups->item(1)->isSelected());
    auto* events = child<QListWidget>("lstEvents");
    ASSERT_EQ(events->count(), 1);
    EXPECT_EQ(events->item(0)->text(), "Offset  corrected  (5)");
    EXPECT_FALSE(events->item(0)->isSelected());

    // A real click at the item's centre in the viewport, so the list's own click and selection
    // handling runs instead of a direct setSelected.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(0)).center());
    EXPECT_EQ(events->count(), 2);  // the first row lists every event
    // Closed so that the self-deleting dialog goes away before the fixture ends.
    dialog->close();
}

TEST_F(UiAddQdasData, OkStoresTheChoiceAndFinishes) {
    // Group row -1 preselects nothing, so the events list stays empty until a group is clicked.
    open(-1, 1, 4);
    auto* groups = child<QListWidget>("lstKatalog");
    auto* events = child<QListWidget>("lstEvents");
    EXPECT_EQ(events->count(), 0);
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(0)).center());
    ASSERT_EQ(events->count(), 2);
    // Row 1 is clicked before row 0 and both stay chosen; the stored value below still comes out
    // in list order.
    for (int row : {1, 0})
        QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, events->visualItemRect(events->item(row)).center());
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    expectClosed();
    // Current row 1 stores into characteristic 2 of charKField, the same one-up numbering the
    // captions use; K2060 gets 1 for group row 0.
    EXPECT_EQ(table.charKField(2, QdasSlot(u"K0005")), "3,5");  // list order, not click order
    EXPECT_EQ(table.charKField(2, QdasSlot(u"K2060")), "1");
}

TEST_F(UiAddQdasData, CancelEscapeAndTheFrameFinishWithoutStoring) {
    // Each pass opens a new dialog and finishes it a different way: 0 is Cancel, 1 is Escape, 2
    // closes the frame.
    for (int way : {0, 1, 2}) {
        open(1, 0, 4);
        // An event is chosen first, so that any store would show in the count below.
        child<QListWidget>("lstEvents")->item(0)->setSelected(true);
        if (way == 0) QTest::mouseClick(child<QPushButton>("cmdCancel"), Qt::LeftButton);
        else if (way == 1) QTest::keyClick(dialog.data(), Qt::Key_Escape);
        else dialog->close();
        expectClosed();
        // No K-field was written, whichever of the three ways finished the dialog.
        EXPECT_EQ(table.charKFieldCount(), 0);
    }
}

TEST_F(UiAddQdasData, WithAnEmptyListTheCaptionsArePlainAndOkStoresNothing) {
    // Current row -1 and zero rows: the captions drop the number, and OK writes nothing even with
    // an event chosen.
    open(0, -1, 0);
    EXPECT_EQ(dialog->windowTitle(), "T142");
    EXPECT_EQ(child<QLabel>("lblKey")->text(), "K0005");
    EXPECT_EQ(child<QLabel>("lblK2060")->text(), "K2060");
    // Group row 0 lists every event, so item 0 exists here.
    child<QListWidget>("lstEvents")->item(0)->setSelected(true);
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    expectClosed();
    EXPECT_EQ(table.charKFieldCount(), 0);
}

}  // namespace

// Tabbing into a list and pressing Down makes its first row the current one: the group list
// chooses it, the events list (where Space chooses) stands on it.
TEST_F(UiAddQdasData, TheFirstDownInAListGoesToItsFirstRow) {
    open(-1, 0, 1);
    // lstKatalog goes first: choosing its first row fills lstEvents, and the count check on the
    // second pass relies on that.
    for (const char* name : {"lstKatalog", "lstEvents"}) {
        SCOPED_TRACE(name);
        auto* list = child<QListWidget>(name);
        ASSERT_GT(list->count(), 1);
        test::TabInto(list);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 0);
    }
    // Only the group list selects on Down; for lstEvents only the current row was checked.
    EXPECT_TRUE(child<QListWidget>("lstKatalog")->item(0)->isSelected());
}
