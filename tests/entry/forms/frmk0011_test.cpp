// The process-parameter dialog as a window, over the sample catalog: named controls with their
// captions, choosing a group, a parameter and a value, adding and deleting pairs, and the
// signals of OK, Cancel and the frame.
#include "entry/forms/frmk0011.h"

#include "lang/interfacetexts.h"
#include "namedchild.h"
#include "tabinto.h"
#include "output/catalog.h"
#include "runtime/codepage.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Each test reads the installed sample catalog and sets texts 249 to 255 to T249 to T255. The
// dialog reports through its accepted and closed signals, which the spies count.
class UiK0011 : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample catalog as the build installs it beside the executables.
        const auto lines =
            ReadSuppliedTextLines(QCoreApplication::applicationDirPath() + "/Catalogs/MyCatalog.dfd",
                                  readlimit::Catalog, DefaultCodePage);
        // A fatal failure in SetUp stops the test before its body runs, so a missing catalog fails
        // here rather than through empty lists.
        ASSERT_TRUE(lines);
        catalog = ParseCatalogLines(*lines);
        for (int line = 249; line <= 255; ++line) texts.set(line, QStringLiteral("T%1").arg(line));
    }
    void open(const QString& label) {
        // label is the "[...]" text, and its comma-separated entries fill VListK0011.
        dialog = new frmK0011(catalog.tables, texts, label);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Both spies are attached before show, so no signal is missed.
        accepted = std::make_unique<QSignalSpy>(dialog.data(), &frmK0011::accepted);
        closed = std::make_unique<QSignalSpy>(dialog.data(), &frmK0011::closed);
        dialog->show();
    }
    template <typename T>
    T* child(const char* name) {
        return test::NamedChild<T>(dialog, QLatin1String(name));
    }
    QListWidget* list(const char* name) { return child<QListWidget>(name); }
    QStringList rows(const char* name) {
        QStringList r;
        // Collects the text of every row, from top to bottom.
        for (int i = 0; i < list(name)->count(); ++i) r.append(list(name)->item(i)->text());
        return r;
    }
    // Sets the selection directly instead of clicking. The dialog still refills the lists that
    // depend on it, as the next checks show.
    void choose(const char* name, int row) { list(name)->item(row)->setSelected(true); }
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // Runs the deferred deletion from WA_DeleteOnClose, then expects the dialog gone and closed
    // emitted exactly once.
    void expectGone() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(closed->count(), 1);
    }

    ParsedCatalog catalog;
    InterfaceTexts texts;
    QPointer<frmK0011> dialog;
    std::unique_ptr<QSignalSpy> accepted;
    std::unique_ptr<QSignalSpy> closed;
};

}  // namespace

TEST_F(UiK0011, OpensWithItsCaptionsTheGroupsAndTheLabelsEntries) {
    open("[1 2,4 9]");
    EXPECT_EQ(dialog->windowTitle(), "T249");
    EXPECT_EQ(child<QPushButton>("cmdCancel")->text(), "T250");
    EXPECT_EQ(child<QPushButton>("cmdOK")->text(), "T251");
    EXPECT_EQ(child<QLabel>("Label1")->text(), "T252");
    EXPECT_EQ(child<QLabel>("Label3")->text(), "T253");
    EXPECT_EQ(child<QLabel>("Label4")->text(), "T254");
    EXPECT_EQ(child<QLabel>("Label5")->text(), "T255");
    child<QGroupBox>("Frame1");
    child<QToolButton>("cmdAddValue");
    child<QToolButton>("cmdDeleteK0011");
    QComboBox* groups = child<QComboBox>("ComboK4240");
    // The sample catalog has three groups. The first is current and its three parameters are
    // listed; values stay empty until a parameter is chosen.
    ASSERT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->itemText(0), "1   Cutting data");
    EXPECT_EQ(groups->currentIndex(), 0);
    EXPECT_EQ(rows("VListK4243").size(), 3);
    EXPECT_TRUE(rows("VListK4243")[0].startsWith("1   Spindle speed   1/min"));
    EXPECT_TRUE(rows("VListK4245").isEmpty());
    // The label's entries, split at the comma and without the brackets.
    EXPECT_EQ(rows("VListK0011"), (QStringList{"1 2", "4 9"}));
    dialog->close();
    expectGone();
    // Closing through the frame emits closed but not accepted.
    EXPECT_EQ(accepted->count(), 0);
}

TEST_F(UiK0011, ChoosingAddingAndDeletingComposeTheLabelTextThatOkHandsOver) {
    open("[]");
    child<QComboBox>("ComboK4240")->setCurrentIndex(1);  // Coolant: parameters 4 and 5
    EXPECT_TRUE(rows("VListK4243")[0].startsWith("4   Coolant concentration"));
    choose("VListK4243", 1);
    EXPECT_EQ(rows("VListK4245").size(), 2);
    choose("VListK4245", 1);
    click("cmdAddValue");
    // A second add appends the same pair again; duplicates are kept.
    click("cmdAddValue");
    choose("VListK4243", 0);
    choose("VListK4245", 0);
    click("cmdAddValue");
    // Pairs are appended in the order added: "5 13" twice, then "4 9" from the first parameter and
    // the first value.
    EXPECT_EQ(rows("VListK0011"), (QStringList{"5 13", "5 13", "4 9"}));
    choose("VListK0011", 0);
    // Only the chosen row goes, which leaves one of the two duplicates.
    click("cmdDeleteK0011");
    EXPECT_EQ(rows("VListK0011"), (QStringList{"5 13", "4 9"}));
    click("cmdOK");
    ASSERT_EQ(accepted->count(), 1);
    // The signal's first argument is the remaining entries, joined with commas inside brackets.
    EXPECT_EQ(accepted->at(0).at(0).toString(), "[5 13,4 9]");
    expectGone();
}

TEST_F(UiK0011, DeleteWithNothingChosenEmptiesTheListAndCancelHandsNothingOver) {
    open("[1 2,4 9]");
    // With no row chosen, delete clears every entry instead of one.
    click("cmdDeleteK0011");
    EXPECT_TRUE(rows("VListK0011").isEmpty());
    click("cmdCancel");
    EXPECT_EQ(accepted->count(), 0);
    expectGone();
}

// Tabbing into a list and pressing Down chooses its first row; the parameter chosen so lists its
// values for the next list.
TEST_F(UiK0011, TheFirstDownInAListChoosesItsFirstRow) {
    open("[1 2,4 9]");
    // The order matters: choosing a parameter in VListK4243 fills VListK4245, so that list's row
    // count check passes only after the first pass.
    for (const char* name : {"VListK4243", "VListK4245", "VListK0011"}) {
        SCOPED_TRACE(name);
        ASSERT_GT(list(name)->count(), 1);
        test::TabInto(list(name));
        QTest::keyClick(list(name), Qt::Key_Down);
        EXPECT_EQ(list(name)->currentRow(), 0);
        // Down makes the first row current and also selects it alone.
        ASSERT_EQ(list(name)->selectedItems().size(), 1);
        EXPECT_EQ(list(name)->row(list(name)->selectedItems().first()), 0);
    }
}
