// The configuration dialogs behind the main window's menu entries "Setup for Q-DAS Keys" and
// "Q-DAS Settings": each opens in place of the main window with its captions, and OK, Cancel
// and the frame's close button all bring the main window back.
#include "app/forms/frmmainwindow.h"
#include "capture/characteristictable.h"
#include "closedialog.h"
#include "config/kfieldsetup.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "namedchild.h"
#include "numberedtexts.h"
#include "recordingstore.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::RecordingStore;
using vantrel::test::TempProgramFolder;

namespace {

using test::CloseBy;

// Each test gets a fresh main window wired to a recording settings store. Members are built in
// declaration order, so store comes before settings, and table and prompts come before window.
class UiConfigDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The administrator gate calls back into the admin member when it is asked, so a test can
        // change admin before opening a dialog.
        window.setDialogServices(DialogServices{&settings, AdministratorGate{[this] { return admin; }, "vantrel"}});
        window.applyCaptions(texts);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Opens the dialog by its menu entry; it is shown and the main window hidden.
    QDialog* open(const char* menuEntry, const char* dialogName) {
        // Menu entries are found by their QAction object names and triggered directly, with no
        // menu opened.
        window.findChild<QAction*>(QLatin1String(menuEntry))->trigger();
        QDialog* found = nullptr;
        // The dialog is looked up among all top-level widgets by object name, and only a visible
        // one counts; if several match, the last one found is returned.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(dialogName) && w->isVisible()) found = qobject_cast<QDialog*>(w);
        EXPECT_NE(found, nullptr) << dialogName;
        EXPECT_FALSE(window.isVisible());
        return found;
    }
    template <typename T>
    T* child(QWidget* dialog, const QString& name) {
        return test::NamedChild<T>(dialog, name);
    }
    // Closes it as asked; the dialog goes away and the main window is back.
    void close(QDialog* dialog, CloseBy how) {
        test::CloseDialog(dialog, how, window);
    }

    TempProgramFolder tmp;
    RecordingStore store;
    Settings settings{store};
    RecordingPrompts prompts;
    bool admin = true;
    // NumberedTexts makes caption n read "T<n>", so an expected caption such as "T149" names the
    // text entry the control takes.
    InterfaceTexts texts = test::NumberedTexts();
    CharacteristicTable table;
    frmMainWindow window{table, prompts};
};

}  // namespace

TEST_F(UiConfigDialogs, KeySetupOpensWithItsCaptionsTicksAndLabels) {
    QDialog* d = open("menuQdasKeySetup", "frmKField");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "T149");
    EXPECT_EQ(child<QGroupBox>(d, "Frame1")->title(), "T150");
    EXPECT_EQ(child<QGroupBox>(d, "Frame2")->title(), "T151");
    EXPECT_EQ(child<QGroupBox>(d, "Frame4")->title(), "T152");
    EXPECT_EQ(child<QPushButton>(d, "cmdOK")->text(), "T153");
    EXPECT_EQ(child<QPushButton>(d, "cmdCancel")->text(), "T154");
    EXPECT_EQ(child<QLabel>(d, "lblK1007")->text(), "T155");
    EXPECT_EQ(child<QLabel>(d, "lblK2404")->text(), "T164");
    // This label keeps a built-in English text instead of a numbered caption.
    EXPECT_EQ(child<QLabel>(d, "lblK0006")->text(), "Part Serial Number");
    EXPECT_EQ(child<QCheckBox>(d, "chkK0006")->text(), "K0006");
    // With an empty store, K0006 starts ticked and K0053 does not.
    EXPECT_TRUE(child<QCheckBox>(d, "chkK0006")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d, "chkK0053")->isChecked());
    // Each frame holds its keys.
    EXPECT_NE(child<QGroupBox>(d, "Frame1")->findChild<QCheckBox*>("chkK0053"), nullptr);
    EXPECT_NE(child<QGroupBox>(d, "Frame2")->findChild<QCheckBox*>("chkK1900"), nullptr);
    EXPECT_NE(child<QGroupBox>(d, "Frame4")->findChild<QCheckBox*>("chkK2404"), nullptr);
    close(d, CloseBy::Cancel);
}

TEST_F(UiConfigDialogs, KeySetupStoresOnOkOnlyAndEveryWayOfClosingBringsTheMainWindowBack) {
    // Every key stored (OK stores whatever the store does not hold yet), none asked for.
    for (QStringView key : KFieldSelectionNames) store.values.insert(Settings::FullName(KFieldSettingName(key)), "0");
    // The same store serves all three closings in turn. Cancel and the frame's close button
    // discard the tick, so store.writes stays empty until OK stores the single changed key.
    for (const CloseBy how : {CloseBy::Cancel, CloseBy::Frame, CloseBy::Ok}) {
        QDialog* d = open("menuQdasKeySetup", "frmKField");
        ASSERT_TRUE(d);
        child<QCheckBox>(d, "chkK0053")->setChecked(true);
        close(d, how);
        EXPECT_EQ(store.writes.size(), how == CloseBy::Ok ? 1u : 0u) << "the one key changed";
    }
    // The ticked key is stored as "1" under K_Fields_Settings.
    EXPECT_EQ(store.values.value(Settings::FullName(u"K_Fields_Settings\\K0053")), "1");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(UiConfigDialogs, KeySetupOkWithoutAdministratorRightsSaysSoStoresNothingAndCloses) {
    // The gate now answers no, so OK shows the message checked below and still closes the dialog.
    admin = false;
    QDialog* d = open("menuQdasKeySetup", "frmKField");
    ASSERT_TRUE(d);
    close(d, CloseBy::Ok);
    EXPECT_TRUE(store.writes.empty());
    // The message text is compared exactly as the program shows it.
    EXPECT_EQ(prompts.texts(), QStringList{"No Administrator Privilegs."});
}

TEST_F(UiConfigDialogs, FieldDescriptionsOpenWithTheirCaptionsAndBuiltInTexts) {
    QDialog* d = open("menuQdasSettings", "frmQdasFieldDescription");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "T170");
    EXPECT_EQ(child<QPushButton>(d, "cmdOK")->text(), "T171");
    EXPECT_EQ(child<QPushButton>(d, "cmdCancel")->text(), "T172");
    EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "T173");
    EXPECT_EQ(child<QPushButton>(d, "cmdLoad")->text(), "T174");
    EXPECT_EQ(child<QGroupBox>(d, "frame1")->title(), "T175");
    // These boxes show built-in texts, while the K1209 label shows its key.
    EXPECT_EQ(child<QLineEdit>(d, "txtK0006")->text(), "Batch number");
    EXPECT_EQ(child<QLineEdit>(d, "txtK2402")->text(), "Gage description");
    EXPECT_EQ(child<QLabel>(d, "lblK1209")->text(), "K1209");
    close(d, CloseBy::Frame);
}

TEST_F(UiConfigDialogs, FieldDescriptionsSaveOnOkOnlyAndEveryWayOfClosingBringsTheMainWindowBack) {
    // Every label stored (OK stores whatever the store does not hold yet).
    for (const char* key : {"K0006", "K0007", "K0008", "K0009", "K0010", "K0011", "K0012", "K0053", "K2320", "K2401",
                            "K2402", "K1209"})
        store.values.insert(Settings::FullName(QStringLiteral("TXT") + QLatin1String(key)), key);
    // As with the key setup, only the final OK writes, and only the one box that changed.
    for (const CloseBy how : {CloseBy::Cancel, CloseBy::Frame, CloseBy::Ok}) {
        QDialog* d = open("menuQdasSettings", "frmQdasFieldDescription");
        ASSERT_TRUE(d);
        child<QLineEdit>(d, "txtK0011")->setText("Setup, spindle");
        close(d, how);
        EXPECT_EQ(store.writes.size(), how == CloseBy::Ok ? 1u : 0u) << "the one box changed";
    }
    // Field descriptions are stored under "TXT" followed by the key.
    EXPECT_EQ(store.values.value(Settings::FullName(u"TXTK0011")), "Setup, spindle");
}

TEST_F(UiConfigDialogs, FieldDescriptionsExportAndImportThroughTheProgramFoldersFile) {
    QDialog* d = open("menuQdasSettings", "frmQdasFieldDescription");
    ASSERT_TRUE(d);
    child<QLineEdit>(d, "txtK1209")->setText("Audit, \"final\"");
    // Save writes QDAS_Settings.cfg into the temporary program folder; the value is quoted with
    // its inner quotes doubled, and the line ends in CR LF.
    QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(tmp.readFile("QDAS_Settings.cfg").endsWith("\"Audit, \"\"final\"\"\"\r\n"));
    child<QLineEdit>(d, "txtK1209")->clear();
    // Load reads the file back into the cleared box; neither button writes to the settings store.
    QTest::mouseClick(child<QPushButton>(d, "cmdLoad"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(d, "txtK1209")->text(), "Audit, \"final\"");
    EXPECT_TRUE(store.writes.empty());
    close(d, CloseBy::Cancel);
}
