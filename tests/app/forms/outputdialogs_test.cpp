// The output setup, advanced settings, monitoring and output path dialogs opened from the main
// window: their captions, the windows hiding and showing, what OK and Cancel leave behind, a
// first-time setup and a setup saved through the dialog steering the next run of the real
// converter, and switch settings in every stored form.
#include "app/maincontroller.h"
#include "config/folderchoice.h"
#include "config/forms/frm_ausgabedatei_monitoring.h"
#include "config/forms/frm_ausgabedatei_setup.h"
#include "config/forms/frmadvancedsettings.h"
#include "config/forms/frmpathselect.h"
#include "config/kfieldsetup.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "e2eprocess.h"
#include "lang/interfacetexts.h"
#include "mainwindowrig.h"
#include "namedchild.h"
#include "numberedtexts.h"
#include "runtime/prompts.h"
#include "tabinto.h"
#include "tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// The top-level window of that name that is still open, or nullptr.
QWidget* OpenWindow(const QString& name) {
    // Runs pending deferred deletions first, so a window that has closed and been scheduled for
    // deletion is gone before the lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return test::VisibleWindow(name);
}

// Shorthand for a named child within one dialog rather than within the main window.
template <typename T>
T* In(QWidget* form, const char* name) {
    return test::NamedChild<T>(form, QLatin1String(name));
}

// A click on the button's indicator (a wide option button's middle may lie beyond its text).
void Click(QAbstractButton* button) {
    // A fatal assertion here leaves only Click; the calling test goes on.
    ASSERT_NE(button, nullptr);
    // Six pixels from the left at half height, where check and option buttons draw their
    // indicator, so the click lands on the button whatever its width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Chooses a folder in a folder chooser's tree as a click would.
void ChooseFolder(QWidget* form, const char* tree, const QString& path) {
    // Makes the model's index for path the tree's current index, which the dialogs follow as the
    // chosen folder. The tree must be backed by a QFileSystemModel.
    auto* view = In<QTreeView>(form, tree);
    auto* model = qobject_cast<QFileSystemModel*>(view->model());
    ASSERT_NE(model, nullptr);
    view->setCurrentIndex(model->index(path));
}

// An empty part program whose AdministratorFlag start fills with true or false.
const char* kProgram = R"({ "ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": "C",
  "SerialNumber": "SN0042", "AdministratorFlag": %1, "Commands": [] })";

// Runs the whole application: a host, the run control, the window and a settings file in a
// temporary folder. The dialog services ask the host connection whether the user is an
// administrator.
class UiOutputDialogs : public ::testing::Test, protected test::RunningAppRig {
protected:
    // Each test starts from English lines "E<n>", a catalog, output folder selection off, a last
    // path that does not exist here, and an empty "out" folder for the tests that write.
    UiOutputDialogs() {
        folder.writeFile("Languages/resource.dll", test::NumberedLanguageFile("E"));
        settings.writeText(setting::CatalogPathName, "/catalogs/MyCatalog.dfd");
        settings.writeBool(setting::SelectFolder, false);
        settings.writeText(setting::LastSelectedPath, "/srv/last");
        QDir(folder.path()).mkdir("out");
        window.setDialogServices(
            DialogServices{&settings, AdministratorGate{[this] { return connection.AdministratorFlag(); }, "vantrel"}});
    }
    // Closes every other visible top-level window and runs deferred deletions, so no dialog from
    // one test is still open when the next begins.
    ~UiOutputDialogs() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Loads the empty program with or without administrator rights and shows the window; the
    // caller stops at the first failed step.
    void start(bool administrator = true) {
        hostApp->openJson(QString::fromLatin1(kProgram).arg(administrator ? "true" : "false").toUtf8());
        ASSERT_TRUE(controller.Form_Load());
        ASSERT_TRUE(window.isVisible());
    }
    // The output folder with native separators, the form the dialogs show and store.
    QString out() const { return QDir::toNativeSeparators(folder.file("out")); }
    // The raw settings file, for byte-for-byte comparisons.
    QByteArray settingsBytes() const { return folder.readFile("registry.ini"); }
    void storeValues(std::initializer_list<std::pair<QStringView, QString>> values) {
        for (const auto& [name, value] : values) settings.writeText(name, value);
    }
    // Starts the converter on a part program with one dimension and opens a dialog by its menu
    // entry; nullptr when it did not open.
    QWidget* startAndOpen(const char* menu, const char* dialog);
};

// The folder choosers of a first-time setup open at the current folder: a folder of the test's
// own while it runs.
class CurrentFolderIs {
public:
    // Sets the process's current folder for the object's lifetime. previous_ is initialized before
    // this body runs, so it holds the folder that was current before.
    explicit CurrentFolderIs(const QString& folder) { QDir::setCurrent(folder); }
    // Restores the earlier folder so later tests are unaffected.
    ~CurrentFolderIs() { QDir::setCurrent(previous_); }

private:
    QString previous_ = QDir::currentPath();
};

// One dimension to capture, and an administrator who may store settings.
const char* kOneDimension = R"({ "ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": "C",
  "SerialNumber": "SN0042", "AdministratorFlag": true, "Commands": [
    { "CommandId": "DIAM1", "KindCode": 1105, "Dimension": { "DimensionLabel": "DIAM1", "AxisLetterText": "Q",
      "NominalValue": 12.0, "MeasuredValue": 12.0134, "PlusTolerance": 0.02, "MinusTolerance": 0.01 } } ] })";

// An online run from the toolbar, then "Create Q-DAS ASCII file": true when the run was written
// and distributed (the program then ends).
QWidget* UiOutputDialogs::startAndOpen(const char* menu, const char* dialog) {
    // A failed Form_Load returns nullptr before any menu entry is touched.
    hostApp->openJson(kOneDimension);
    if (!controller.Form_Load()) return nullptr;
    child<QAction>(menu)->trigger();
    return OpenWindow(dialog);
}

// Runs online import, executes the host's program, then creates the file. The callers print the
// recorded prompts when the program has not ended, to show why.
bool CaptureAndWrite(test::RunningAppRig& app) {
    app.window.toolbarButton(toolbar::OnlineImport)->trigger();
    app.hostApp->execute();
    app.window.toolbarButton(toolbar::CreateFile)->trigger();
    return app.window.programEnded();
}

}  // namespace

TEST_F(UiOutputDialogs, SetupOpensWithItsCaptionsAndOKShowsTheWindowWithItsPathPanel) {
    start();
    // SelectFolder is stored off, so the path panel starts hidden.
    EXPECT_FALSE(child<QGroupBox>("framePathForOutput")->isVisible());
    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    // Opening the setup hides the main window.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(setup->windowTitle(), "E67");
    // Most captions come from language lines, while "DFD + DFX" keeps its designed text.
    const std::pair<const char*, const char*> captions[] = {
        {"cmdExport", "E68"}, {"OKButton", "E70"}, {"optDefaultFolder", "E79"}, {"Label8", "E81"},
        {"chkQDASDataDefaultValue", "E89"}, {"chkFensterMinimieren", "E105"}, {"optDFD", "DFD + DFX"},
        // Lines the first language files did not have; a file without them keeps the designed captions.
        {"chkStatCmds", "E324"}, {"cmdAdvancedSettings", "E327"},
    };
    for (const auto& [name, caption] : captions) {
        auto* control = setup->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        const QString text = qobject_cast<QAbstractButton*>(control) ? qobject_cast<QAbstractButton*>(control)->text()
                                                                      : qobject_cast<QLabel*>(control)->text();
        EXPECT_EQ(text, caption) << name;
    }
    EXPECT_EQ(In<QGroupBox>(setup, "Frame1")->title(), "E72");
    auto* component2 = In<QComboBox>(setup, "comboFileName2");
    EXPECT_EQ(component2->count(), 7);
    EXPECT_EQ(component2->itemText(0), "E96");
    EXPECT_EQ(component2->itemText(6), "Trace 'FileName'");
    EXPECT_EQ(In<QComboBox>(setup, "comboFileName1")->itemText(0), "E90");
    EXPECT_EQ(In<QComboBox>(setup, "comboSeperator")->itemText(0), "___");
    // The default folder option starts checked, with its folder tree enabled.
    EXPECT_TRUE(In<QRadioButton>(setup, "optDefaultFolder")->isChecked());
    EXPECT_TRUE(In<QTreeView>(setup, "Dir_Ergebnis")->isEnabled());

    // Choosing the selected-folder option disables the tree and the drive list.
    Click(In<QRadioButton>(setup, "optSelectedFolder"));
    EXPECT_FALSE(In<QTreeView>(setup, "Dir_Ergebnis")->isEnabled());
    EXPECT_FALSE(In<QComboBox>(setup, "Drive_Ergebnis")->isEnabled());
    // OK closes the setup and shows the window. Since selected folder is now on, the path panel
    // appears with the stored last path, and the switch is stored as "True".
    Click(In<QPushButton>(setup, "OKButton"));
    EXPECT_EQ(OpenWindow("frm_Ausgabedatei_Setup"), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(child<QGroupBox>("framePathForOutput")->isVisible());
    EXPECT_EQ(window.pathLabel(), "/srv/last");
    EXPECT_EQ(settings.readText(setting::SelectFolder), QString("True"));
}

TEST_F(UiOutputDialogs, SetupListsTheCodePagesAndOKStoresTheChosenOne) {
    start();
    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(In<QLabel>(setup, "lblCodePage")->text(), "E279");
    auto* list = In<QComboBox>(setup, "comboCodePage");
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentText(), "1252 (E301)");  // the script named in the interface language
    // Index 0 stores code page 1250.
    list->setCurrentIndex(0);
    Click(In<QPushButton>(setup, "OKButton"));
    EXPECT_EQ(settings.readInt(setting::CodePage), qint16(1250));
}

TEST_F(UiOutputDialogs, SetupGreysTheNameControlsAndItsFrameCloseCancels) {
    start();
    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    // File name rule 1 greys the name composition combos, the file counter and labels 3 to 8.
    Click(In<QRadioButton>(setup, "optFileNameRule_1"));
    for (const char* name : {"comboFileName1", "comboFileName5", "comboSeperator"})
        EXPECT_FALSE(In<QComboBox>(setup, name)->isEnabled()) << name;
    EXPECT_FALSE(In<QCheckBox>(setup, "chkFileCounter")->isEnabled());
    for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        EXPECT_FALSE(In<QLabel>(setup, name)->isEnabled()) << name;
    // Closing the frame stores nothing and leaves the path panel hidden as before.
    setup->close();
    EXPECT_EQ(OpenWindow("frm_Ausgabedatei_Setup"), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(settings.readText(setting::FileNameRule1).has_value()) << "nothing stored";
    EXPECT_FALSE(child<QGroupBox>("framePathForOutput")->isVisible()) << "Cancel leaves the layout";
}

TEST_F(UiOutputDialogs, ANonAdministratorSeesTheRefusalAndTheWindowKeepsItsLayout) {
    // The host reports no administrator.
    start(false);
    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    Click(In<QRadioButton>(setup, "optSelectedFolder"));
    // OK is refused with a message and nothing is stored, so SelectFolder still reads "False" and
    // the path panel stays hidden.
    Click(In<QPushButton>(setup, "OKButton"));
    EXPECT_EQ(prompts.texts(), QStringList{"No Administrator Privilegs."});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(child<QGroupBox>("framePathForOutput")->isVisible());
    EXPECT_EQ(settings.readText(setting::SelectFolder), QString("False"));
}

TEST_F(UiOutputDialogs, AdvancedSettingsHideTheSetupAndYesTakesEffectAtOnce) {
    start();
    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    // Advanced settings take the setup's place, which hides along with the main window.
    Click(In<QPushButton>(setup, "cmdAdvancedSettings"));
    QWidget* advanced = OpenWindow("frmAdvancedSettings");
    ASSERT_NE(advanced, nullptr);
    EXPECT_FALSE(setup->isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(advanced->windowTitle(), "E257");
    EXPECT_EQ(In<QGroupBox>(advanced, "Frame5")->title(), "E263");
    EXPECT_EQ(In<QRadioButton>(advanced, "Option2")->text(), "E265");
    EXPECT_EQ(In<QPushButton>(advanced, "cmdOK")->text(), "E259");
    EXPECT_EQ(In<QLabel>(advanced, "lblQDASCatalog")->text(), "/catalogs/MyCatalog.dfd");  // as stored
    // Option1 and Option5 start checked.
    EXPECT_TRUE(In<QRadioButton>(advanced, "Option1")->isChecked());
    EXPECT_TRUE(In<QRadioButton>(advanced, "Option5")->isChecked());

    // Option2 switches to numbering by counter; the catalog search is cancelled and the label
    // keeps the stored path.
    Click(In<QRadioButton>(advanced, "Option2"));
    Click(In<QPushButton>(advanced, "cmdSearchQDASCatalog"));  // cancelled
    EXPECT_EQ(In<QLabel>(advanced, "lblQDASCatalog")->text(), "/catalogs/MyCatalog.dfd");  // as stored
    // The next question is answered Yes.
    prompts.answers = {MessageAnswer::Yes};
    Click(In<QPushButton>(advanced, "cmdOK"));
    EXPECT_EQ(prompts.texts(), QStringList{"E270\nE271"});
    EXPECT_TRUE(table.NumberByCounter);
    EXPECT_FALSE(table.NameFromComment);
    EXPECT_EQ(settings.readText(setting::DimensionNumber), QString("True"));
    EXPECT_EQ(OpenWindow("frmAdvancedSettings"), nullptr);
    // Closing advanced settings brings the setup back, still without the main window.
    EXPECT_TRUE(setup->isVisible()) << "the setup dialog comes back";
    EXPECT_FALSE(window.isVisible());

    // Cancel on the setup then shows the window again.
    Click(In<QPushButton>(setup, "CancelButton"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(UiOutputDialogs, MonitoringStoresTheFolderAndTheSwitch) {
    start();
    child<QAction>("menuMonitor")->trigger();
    QWidget* monitoring = OpenWindow("frm_Ausgabedatei_Monitoring");
    ASSERT_NE(monitoring, nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(monitoring->windowTitle(), "E60");
    EXPECT_EQ(In<QCheckBox>(monitoring, "chkMonitoring")->text(), "E64");
    EXPECT_EQ(In<QLabel>(monitoring, "Label1")->text(), "E65");
    EXPECT_EQ(In<QPushButton>(monitoring, "CancelButton")->text(), "E61");
    // Monitoring starts off and, with no folder stored, shows the current folder.
    EXPECT_FALSE(In<QCheckBox>(monitoring, "chkMonitoring")->isChecked());
    EXPECT_EQ(In<QLabel>(monitoring, "Label_Verzeichnis")->text(), CurrentFolder());

    // Switching monitoring on and choosing "out" updates the label to the native path.
    In<QCheckBox>(monitoring, "chkMonitoring")->click();
    ChooseFolder(monitoring, "Dir_Ergebnis", folder.file("out"));
    EXPECT_EQ(In<QLabel>(monitoring, "Label_Verzeichnis")->text(), out());
    // OK stores the switch as "1", the folder, and the folder's root as the drive.
    Click(In<QPushButton>(monitoring, "OKButton"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(settings.readText(setting::MONITOR), QString("1"));
    EXPECT_EQ(settings.readText(setting::DIR_MONITOR), out());
    EXPECT_EQ(settings.readText(setting::DRIVE_MONITOR), FolderRoot(out()));
}

// A first-time setup: OK stores what the dialog shows, the folder it opened at included, though
// the settings file held none of it; the next run delivers there.
TEST_F(UiOutputDialogs, AFirstTimeOutputSetupStoresTheFolderItShowsAndTheNextRunDeliversThere) {
    // The current folder is "out" while the test runs, so the setup opens there with nothing
    // stored.
    const CurrentFolderIs current(folder.file("out"));
    QWidget* setup = startAndOpen("menuSetup", "frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(In<QLabel>(setup, "Label_Verzeichnis")->text(), out());
    // comboFileName1 index 0 is the part name, so the run's files are named "COVER-7731".
    In<QComboBox>(setup, "comboFileName1")->setCurrentIndex(0);  // part name; the rest as shown
    Click(In<QPushButton>(setup, "OKButton"));
    // OK stores the folder shown even though none was chosen, together with DFD "True".
    EXPECT_EQ(settings.readText(setting::DIR), out());
    EXPECT_EQ(settings.readText(setting::DFD), QString("True")) << "the dialog's initial choice";

    // The run writes both files into "out"; on failure, the prompts show why.
    ASSERT_TRUE(CaptureAndWrite(*this)) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(e2e::FilesIn(folder.file("out")), (QStringList{"COVER-7731.dfd", "COVER-7731.dfx"}));
}

TEST_F(UiOutputDialogs, AFirstTimeMonitoringSetupStoresTheFolderItShowsAndTheNextRunCopiesThere) {
    // A complete output setup into "out" with DFD on, the file name settings at 0, no counter, no
    // part program folder and no subfolders, so files are named after the part as in the
    // first-time setup test.
    storeValues({{setting::DIR, out()}, {setting::DFD, "True"}, {setting::FileName1, "0"}, {setting::FileName2, "0"},
                 {setting::FileName3, "0"}, {setting::FileName4, "0"}, {setting::FileName5, "0"},
                 {setting::SEPERATOR, "2"}, {setting::FileCounter, "0"}, {setting::PartProgFolder, "False"},
                 {setting::UseFolders, "0"}});
    // The monitoring folder is current, so the monitoring dialog opens there.
    QDir(folder.path()).mkdir("monitor");
    const CurrentFolderIs current(folder.file("monitor"));
    QWidget* monitoring = startAndOpen("menuMonitor", "frm_Ausgabedatei_Monitoring");
    ASSERT_NE(monitoring, nullptr);
    EXPECT_EQ(In<QLabel>(monitoring, "Label_Verzeichnis")->text(), QDir::toNativeSeparators(folder.file("monitor")));
    // Switching monitoring on and pressing OK stores the folder shown.
    In<QCheckBox>(monitoring, "chkMonitoring")->click();
    Click(In<QPushButton>(monitoring, "OKButton"));
    EXPECT_EQ(settings.readText(setting::DIR_MONITOR), QDir::toNativeSeparators(folder.file("monitor")));

    ASSERT_TRUE(CaptureAndWrite(*this)) << prompts.texts().join(" | ").toStdString();
    // The monitoring copy goes into a subfolder named part, revision and serial joined by "_",
    // with files numbered "00000001"; the output folder still gets the part-named files.
    EXPECT_EQ(e2e::FilesIn(folder.file("monitor/COVER-7731_C_SN0042")), (QStringList{"00000001.dfd", "00000001.dfx"}));
    EXPECT_EQ(e2e::FilesIn(folder.file("out")), (QStringList{"COVER-7731.dfd", "COVER-7731.dfx"}));
}

// A window the program has not placed is placed by the window manager, anew each time it is
// mapped (under X: no position in its size hints). Shown again after a dialog took its place,
// the main window asks for the place it had, as a place of the program's own.
TEST_F(UiOutputDialogs, TheMainWindowComesBackWhereItWas) {
    start();
    // Before any dialog opens, the window manager chose the position.
    ASSERT_FALSE(window.testAttribute(Qt::WA_Moved)) << "placed by the window system";
    const QPoint at = window.pos();
    // Opening monitoring hides the window; Cancel shows it again at the recorded position, now
    // marked as set by the program.
    child<QAction>("menuMonitor")->trigger();
    QWidget* monitoring = OpenWindow("frm_Ausgabedatei_Monitoring");
    ASSERT_NE(monitoring, nullptr);
    Click(In<QPushButton>(monitoring, "CancelButton"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), at);
    EXPECT_TRUE(window.testAttribute(Qt::WA_Moved)) << "a place of the program's own, which the window manager keeps";
}

TEST_F(UiOutputDialogs, TheFrameCloseOfAdvancedSettingsAndMonitoringIsCancel) {
    start();
    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    Click(In<QPushButton>(setup, "cmdAdvancedSettings"));
    QWidget* advanced = OpenWindow("frmAdvancedSettings");
    ASSERT_NE(advanced, nullptr);
    // Option4 is chosen and then the frame closed: NameFromComment stays off and no question is
    // asked.
    Click(In<QRadioButton>(advanced, "Option4"));
    advanced->close();
    EXPECT_EQ(OpenWindow("frmAdvancedSettings"), nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(table.NameFromComment);
    EXPECT_TRUE(prompts.messages.empty()) << "no question";
    // Closing the setup's frame brings the window back.
    setup->close();
    EXPECT_TRUE(window.isVisible());

    child<QAction>("menuMonitor")->trigger();
    QWidget* monitoring = OpenWindow("frm_Ausgabedatei_Monitoring");
    ASSERT_NE(monitoring, nullptr);
    // The monitoring switch turned on and then discarded by the frame's close leaves MONITOR
    // unstored.
    In<QCheckBox>(monitoring, "chkMonitoring")->click();
    monitoring->close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(settings.readText(setting::MONITOR).has_value());
}

TEST_F(UiOutputDialogs, ThePathDialogOpensAtTheWindowAndSetsOrEmptiesTheLabel) {
    // SelectFolder is on, so cmdPathSelect is enabled.
    settings.writeBool(setting::SelectFolder, true);
    start();
    auto* button = child<QPushButton>("cmdPathSelect");
    ASSERT_TRUE(button->isEnabled());
    // The window is moved first, and the path dialog must open at that same position while hiding
    // the window.
    window.move(40, 30);
    Click(button);
    QWidget* path = OpenWindow("frmPathSelect");
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(path->pos(), window.pos());
    EXPECT_EQ(path->windowTitle(), "E166");
    EXPECT_EQ(In<QPushButton>(path, "cmdOK")->text(), "E167");
    EXPECT_EQ(In<QPushButton>(path, "cmdCancel")->text(), "E168");
    // "/srv/last" cannot be reached here: it is kept, and the tree shows no folder.
    auto* tree = In<QTreeView>(path, "Dir1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
#ifndef Q_OS_WIN  // under Wine the drives' tree selects its first drive as it takes the focus
    EXPECT_TRUE(tree->selectionModel()->selectedIndexes().isEmpty());
#endif

    // Choosing "out" and pressing OK sets the label and stores the folder as the last path.
    ChooseFolder(path, "Dir1", folder.file("out"));
    Click(In<QPushButton>(path, "cmdOK"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pathLabel(), out());
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), out());

    // On reopening, the tree's current index is the label's folder.
    Click(button);
    path = OpenWindow("frmPathSelect");
    ASSERT_NE(path, nullptr);
    tree = In<QTreeView>(path, "Dir1");
    model = qobject_cast<QFileSystemModel*>(tree->model());
    EXPECT_EQ(QDir::toNativeSeparators(model->filePath(tree->currentIndex())), out()) << "opens at lblPath";
    // Closing the frame empties the label but leaves the stored last path at "out".
    path->close();  // the frame's close button cancels
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pathLabel(), "");
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), out());
}

TEST_F(UiOutputDialogs, ThePathTreeTakingTheFocusChoosesNoFolder) {
    settings.writeBool(setting::SelectFolder, true);
    start();
    Click(child<QPushButton>("cmdPathSelect"));
    QWidget* path = OpenWindow("frmPathSelect");
    ASSERT_NE(path, nullptr);
    auto* tree = In<QTreeView>(path, "Dir1");
    // Giving the tree focus by Tab alone must not make a folder current, so OK keeps "/srv/last"
    // in both label and setting.
    path->activateWindow();
    tree->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Click(In<QPushButton>(path, "cmdOK"));
    EXPECT_EQ(window.pathLabel(), "/srv/last");
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), "/srv/last");

    // A click into the tree gives it the focus and chooses the folder clicked.
    Click(child<QPushButton>("cmdPathSelect"));
    path = OpenWindow("frmPathSelect");
    ASSERT_NE(path, nullptr);
    tree = In<QTreeView>(path, "Dir1");
    path->activateWindow();
    QTRY_VERIFY(path->isActiveWindow());
    // Focus goes to OK first, so the click into the tree is what moves the focus.
    In<QPushButton>(path, "cmdOK")->setFocus();
    // Waits until the background read has filled the root's rows.
    QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) > 0);
    const QModelIndex first = tree->model()->index(0, 0, tree->rootIndex());
    const QString chosen = QDir::toNativeSeparators(qobject_cast<QFileSystemModel*>(tree->model())->filePath(first));
    // A click on the first row gives the tree focus and chooses that folder, which OK then stores.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(first).center());
    EXPECT_TRUE(tree->hasFocus());
    Click(In<QPushButton>(path, "cmdOK"));
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), chosen);
}

// The output setup saved through its dialog steers the next unattended run of the converter.
TEST(UiSetupToRun, ASetupSavedInTheDialogMakesTheNextRunWriteDfdAndDfxAsChosen) {
    // A converter home in a temporary folder, with a "chosen" output folder inside it.
    e2e::ConverterHome home;
    ASSERT_TRUE(home.valid());
    ASSERT_TRUE(QDir(home.path()).mkdir("chosen"));
    {
        // The settings objects live only within this block, so they are gone before the host and
        // converter processes start.
        SettingsFile store(home.registry());
        Settings settings(store);
        RecordingPrompts prompts;
        InterfaceTexts texts;
        bool numberByCounter = false, nameFromComment = false;
        // The dialog is built directly with its services, outside the main window; the naming
        // flags refer to the two locals.
        auto* setup = new frm_Ausgabedatei_Setup(
            ConfigDialogServices{settings, prompts, texts, AdministratorGate{[] { return true; }, "vantrel"},
                                 RunNamingFlags{numberByCounter, nameFromComment}});
        setup->show();
        Click(In<QRadioButton>(setup, "optDFD"));
        Click(In<QRadioButton>(setup, "optDefaultFolder"));
        Click(In<QRadioButton>(setup, "optFileNameRule_0"));
        // Part name, then revision, with no third component, "-" between the parts and no counter,
        // so the run names its files "COVER-7731-C".
        In<QComboBox>(setup, "comboFileName1")->setCurrentIndex(0);  // part name
        In<QComboBox>(setup, "comboFileName2")->setCurrentIndex(3);  // revision number
        In<QComboBox>(setup, "comboFileName3")->setCurrentIndex(0);  // no value
        In<QComboBox>(setup, "comboSeperator")->setCurrentIndex(5);  // "-"
        In<QCheckBox>(setup, "chkFileCounter")->setChecked(false);
        ChooseFolder(setup, "Dir_Ergebnis", home.file("chosen"));
        Click(In<QPushButton>(setup, "OKButton"));
        // Deferred deletions run, so the dialog is gone before the settings are.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No prompt appears, since the administrator gate here always grants.
        EXPECT_TRUE(prompts.messages.empty());
    }

    // The host simulator executes the sample program as soon as a client attaches and quits
    // afterwards. The converter, started with "I", captures and writes with no one at the screen.
    e2e::HostProcess sim(home.environment(), {"--execute-when-attached", "--quit-after-execution",
                                               e2e::SourcePath("samples/cover_op20.json")});
    ASSERT_TRUE(sim.waitReady());
    e2e::ConverterProcess converter(home.environment(), {"I"});
    ASSERT_TRUE(converter.waitForExit());
    EXPECT_EQ(converter.exitCode(), 0) << converter.output().toStdString();
    // Both files land in the chosen folder and none in the default output folder.
    EXPECT_EQ(e2e::FilesIn(home.file("chosen")), (QStringList{"COVER-7731-C.dfd", "COVER-7731-C.dfx"}))
        << converter.output().toStdString();
    EXPECT_TRUE(e2e::FilesIn(home.outFolder()).isEmpty());
}

// A folder stored relative to the program folder or on a share that is down is shown as stored,
// and stays stored when the dialog is confirmed: also after the person tabbed through the folder
// tree, which makes its first folder current when none is shown.
TEST(UiStoredFolders, AFolderThatIsRelativeOrOutOfReachIsShownAndKeptByOK) {
    using Open = QDialog* (*)(const ConfigDialogServices&);
    // Names the dialog to open, its folder label, its folder tree, its OK button, and the folder
    // text the label must show from the fixture file.
    struct Case {
        const char* dialog;
        Open open;
        const char* label;
        const char* tree;
        const char* ok;
        QString stored;
    };
    const Case cases[] = {
        {"setup", [](const ConfigDialogServices& s) -> QDialog* { return new frm_Ausgabedatei_Setup(s); },
         "Label_Verzeichnis", "Dir_Ergebnis", "OKButton", "/vantrel-share-that-is-down/qdas/out"},
        {"monitoring", [](const ConfigDialogServices& s) -> QDialog* { return new frm_Ausgabedatei_Monitoring(s); },
         "Label_Verzeichnis", "Dir_Ergebnis", "OKButton", "Monitor"},
        {"advanced settings", [](const ConfigDialogServices& s) -> QDialog* { return new frmAdvancedSettings(s); },
         "lblPathForUserDefinedValues", "Dir1", "cmdOK", "Catalogs/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        test::TempProgramFolder home;
        // "Catalogs" exists, so that relative folder resolves inside the program folder.
        QDir(home.path()).mkpath("Catalogs");
        QFile fixture(test::SourcePath("tests/config/fixtures/registry-relative-unreachable.ini"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        // The fixture's bytes, compared with the file after OK.
        const QByteArray before = fixture.readAll();
        home.writeFile("registry.ini", before);
        SettingsFile store(home.registry());
        Settings settings(store);
        RecordingPrompts prompts;
        // Any question is answered Yes, so a dialog that asks still goes on to confirm.
        prompts.answers = {MessageAnswer::Yes};
        InterfaceTexts texts;
        bool numberByCounter = true, nameFromComment = false;  // as start-up took them from the file
        const ConfigDialogServices services{settings, prompts, texts, AdministratorGate{[] { return true; }, "vantrel"},
                                            RunNamingFlags{numberByCounter, nameFromComment}};
        QDialog* dialog = c.open(services);
        // The dialog deletes itself on close; the flush after OK destroys it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

        EXPECT_EQ(In<QLabel>(dialog, c.label)->text(), c.stored);
        auto* tree = In<QTreeView>(dialog, c.tree);
        // Gives the background folder read time before tabbing, so the tree has folders it could
        // make current.
        QTest::qWait(200);  // the folders are read in the background
        // Tabbing into the tree may make its first folder current when none is shown, yet the
        // label must still show the stored text.
        test::TabInto(tree);
        EXPECT_EQ(In<QLabel>(dialog, c.label)->text(), c.stored);

        Click(In<QPushButton>(dialog, c.ok));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile after(home.registry());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // OK leaves the settings file byte for byte as it was.
        EXPECT_EQ(after.readAll(), before);
    }
}

// The folder a dialog shows is the tree's current folder and in view, when the dialog opens and
// when the tree takes the keyboard focus; Down moves on from it to the next folder, and OK
// stores that one.
TEST(UiFolderTrees, TheShownFolderIsCurrentAndInViewAndDownMovesOnFromIt) {
    using Open = QDialog* (*)(const ConfigDialogServices&, const QString& shown);
    // Open takes the folder to show because the path dialog receives it from its caller; the other
    // three dialogs read theirs from settings and ignore it.
    struct Case {
        const char* dialog;
        QStringView setting;
        Open open;
        const char* tree;
        const char* ok;
    };
    const Case cases[] = {
        {"setup", setting::DIR,
         [](const ConfigDialogServices& s, const QString&) -> QDialog* { return new frm_Ausgabedatei_Setup(s); },
         "Dir_Ergebnis", "OKButton"},
        {"monitoring", setting::DIR_MONITOR,
         [](const ConfigDialogServices& s, const QString&) -> QDialog* { return new frm_Ausgabedatei_Monitoring(s); },
         "Dir_Ergebnis", "OKButton"},
        {"advanced settings", setting::ValueFilePath,
         [](const ConfigDialogServices& s, const QString&) -> QDialog* { return new frmAdvancedSettings(s); }, "Dir1",
         "cmdOK"},
        {"output path", setting::LastSelectedPath,
         [](const ConfigDialogServices& s, const QString& shown) -> QDialog* {
             // The path dialog gets settings, texts and the folder directly.
             return new frmPathSelect(s.settings, s.texts, shown);
         },
         "Dir1", "cmdOK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        test::TempProgramFolder home;
        // More folders than the tree shows at once, the chosen one far down.
        for (int i = 10; i < 70; ++i) QDir(home.path()).mkpath(QStringLiteral("tree/f%1").arg(i));
        const QString chosen = QDir::toNativeSeparators(home.file("tree/f60"));
        SettingsFile store(home.registry());
        Settings settings(store);
        // Each dialog's folder setting starts at f60.
        settings.writeText(c.setting, chosen);
        RecordingPrompts prompts;
        prompts.answers = {MessageAnswer::Yes};
        InterfaceTexts texts;
        bool numberByCounter = false, nameFromComment = false;
        const ConfigDialogServices services{settings, prompts, texts, AdministratorGate{[] { return true; }, "vantrel"},
                                            RunNamingFlags{numberByCounter, nameFromComment}};
        QDialog* dialog = c.open(services, chosen);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* tree = In<QTreeView>(dialog, c.tree);
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        auto current = [&] { return QDir::toNativeSeparators(model->filePath(tree->currentIndex())); };
        // A row is in view when its top and bottom lie within the viewport's height and it starts
        // left of the viewport's right edge.
        auto inView = [&] {
            const QRect row = tree->visualRect(tree->currentIndex());
            return row.top() >= 0 && row.bottom() < tree->viewport()->height() && row.left() < tree->viewport()->width();
        };
        // The folders are read in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(home.file("tree"))) == 60; }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(current(), chosen);
        EXPECT_TRUE(inView());

        // Tabbing in keeps f60 current and visible.
        test::TabInto(tree);
        QApplication::processEvents();
        EXPECT_EQ(current(), chosen);
        EXPECT_TRUE(inView());
        // Down moves to f61, which must also be in view.
        QTest::keyClick(tree, Qt::Key_Down);
        const QString next = QDir::toNativeSeparators(home.file("tree/f61"));
        EXPECT_EQ(current(), next);
        EXPECT_TRUE(inView());

        Click(In<QPushButton>(dialog, c.ok));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // OK stores f61 with native separators.
        EXPECT_EQ(settings.readText(c.setting), next);
    }
}

// Every switch setting as another writer may have stored it (a check box state, a Boolean, the
// Boolean's number): each reader sees it on or off alike, start-up rewrites none of them, and the
// dialogs that show them show them so and leave the settings file byte for byte as it was.
struct StoredSwitch {
    const char* text;
    bool on;
};

// Runs the whole-application fixture once for each stored form.
class UiStoredSwitches : public UiOutputDialogs, public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(UiStoredSwitches, ReadTheSameByEveryReaderAndStayAsStored) {
    const struct {
        QStringView name;
        const char* checkBox;  // in the output setup; nullptr: an option button or another dialog's
    } switches[] = {
        {setting::FileCounter, "chkFileCounter"},  {setting::MultiLine, "chkMultiLine"},
        {setting::UseCFG, "chkCFG"},               {setting::UseQPos, "chkQDASPos"},
        {setting::UseFolders, "chkUseFolders"},    {setting::AxisLetter, "chkAxisLetter"},
        {setting::QDV, "chkQDASDataDefaultValue"}, {setting::Minimize, "chkFensterMinimieren"},
        {setting::StatCmds, "chkStatCmds"},        {setting::PartProgFolder, nullptr},
        {setting::SelectFolder, nullptr},          {setting::DFD, nullptr},
        {setting::DFQ, nullptr},                   {setting::DefaultFolder, nullptr},
        {setting::Attribute255, nullptr},          {setting::Attribute256, nullptr},
        {setting::FileNameRule0, nullptr},         {setting::FileNameRule1, nullptr},
        {setting::DimensionNumber, nullptr},       {setting::DimensionName, nullptr},
        {setting::MONITOR, nullptr},
    };
    const QString stored = QString::fromLatin1(GetParam().text);
    const bool on = GetParam().on;
    QStringList names;
    for (const auto& s : switches) names.append(s.name.toString());
    // The K-field selection switches join the list under their setting names.
    for (QStringView key : KFieldSelectionNames) names.append(KFieldSettingName(key));
    // Every switch gets the same text, for example "-1" for all of them.
    for (const QString& name : names) settings.writeText(name, stored);
    // The rest of a complete settings file.
    QDir(folder.path()).mkdir("monitor");
    // The rest of a complete settings file, written before the snapshot.
    storeValues({{setting::DRIVE, FolderRoot(out())}, {setting::DIR, out()}, {setting::FileName1, "0"},
                 {setting::FileName2, "0"}, {setting::FileName3, "0"}, {setting::FileName4, "0"},
                 {setting::FileName5, "0"}, {setting::SEPERATOR, "2"}, {setting::Language, "1"},
                 {setting::DRIVE_MONITOR, FolderRoot(out())},
                 {setting::DIR_MONITOR, QDir::toNativeSeparators(folder.file("monitor"))},
                 {setting::LastSelectedPath, out()}, {setting::ValueFilePath, "Catalogs/"}});
    // The file as it stands before start-up.
    const QByteArray before = settingsBytes();

    hostApp->openJson(kOneDimension);
    ASSERT_TRUE(controller.Form_Load());
    EXPECT_EQ(settingsBytes(), before) << "start-up rewrites no readable value";
    for (const QString& name : names) {
        // Both readers agree whatever the stored form: on reads as true and as check box state 1,
        // off reads as false and 0.
        EXPECT_EQ(settings.readSwitch(name), on) << name.toStdString();
        EXPECT_EQ(settings.readCheckBox(name), qint16(on ? 1 : 0)) << name.toStdString();
    }
    // The switches reach the window and table at start-up: SelectFolder shows the path panel, and
    // DimensionNumber and DimensionName set the table's naming flags.
    EXPECT_EQ(child<QGroupBox>("framePathForOutput")->isVisible(), on) << "SelectFolder";
    EXPECT_EQ(table.NumberByCounter, on);
    EXPECT_EQ(table.NameFromComment, on);

    child<QAction>("menuSetup")->trigger();
    QWidget* setup = OpenWindow("frm_Ausgabedatei_Setup");
    ASSERT_NE(setup, nullptr);
    // Each setup check box shows the switch.
    for (const auto& s : switches)
        if (s.checkBox) EXPECT_EQ(In<QCheckBox>(setup, s.checkBox)->isChecked(), on) << s.checkBox;
    Click(In<QPushButton>(setup, "cmdAdvancedSettings"));
    QWidget* advanced = OpenWindow("frmAdvancedSettings");
    ASSERT_NE(advanced, nullptr);
    // Option2 and Option4 show DimensionNumber and DimensionName.
    EXPECT_EQ(In<QRadioButton>(advanced, "Option2")->isChecked(), on) << "DimensionNumber";
    EXPECT_EQ(In<QRadioButton>(advanced, "Option4")->isChecked(), on) << "DimensionName";
    // Yes to the question, then OK on advanced settings and on the setup, with nothing changed.
    prompts.answers = {MessageAnswer::Yes};
    Click(In<QPushButton>(advanced, "cmdOK"));
    Click(In<QPushButton>(setup, "OKButton"));

    child<QAction>("menuMonitor")->trigger();
    QWidget* monitoring = OpenWindow("frm_Ausgabedatei_Monitoring");
    ASSERT_NE(monitoring, nullptr);
    // Monitoring shows the switch and is confirmed unchanged.
    EXPECT_EQ(In<QCheckBox>(monitoring, "chkMonitoring")->isChecked(), on);
    Click(In<QPushButton>(monitoring, "OKButton"));

    child<QAction>("menuQdasKeySetup")->trigger();
    QWidget* kfields = OpenWindow("frmKField");
    ASSERT_NE(kfields, nullptr);
    // Each K-field check box is named "chk" followed by its key.
    for (QStringView key : KFieldSelectionNames)
        EXPECT_EQ(In<QCheckBox>(kfields, qPrintable("chk" + key.toString()))->isChecked(), on) << key.toString().toStdString();
    Click(In<QPushButton>(kfields, "cmdOK"));
    // After every dialog is confirmed as it opened, the file is unchanged, so a stored "-1" or
    // "TRUE" is not rewritten in another form.
    EXPECT_EQ(settingsBytes(), before) << "the dialogs confirmed as they opened";

    // Starting online import reads Minimize into MinimizeOnRun as 1 or 0 and sets the table's
    // capture by command, still without changing a byte.
    window.toolbarButton(toolbar::OnlineImport)->trigger();
    EXPECT_EQ(controller.MinimizeOnRun, qint16(on ? 1 : 0));
    EXPECT_EQ(table.CaptureByCommand, on);
    EXPECT_EQ(settingsBytes(), before) << "the data entry dialog writes back no readable value";
}

// Nine stored forms: five that mean on (1, -1 and three spellings of True) and four that mean off
// (0 and three spellings of False).
INSTANTIATE_TEST_SUITE_P(Forms, UiStoredSwitches,
                         ::testing::Values(StoredSwitch{"1", true}, StoredSwitch{"-1", true},
                                           StoredSwitch{"True", true}, StoredSwitch{"true", true},
                                           StoredSwitch{"TRUE", true}, StoredSwitch{"0", false},
                                           StoredSwitch{"False", false}, StoredSwitch{"false", false},
                                           StoredSwitch{"FALSE", false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "-1"
                             // is named "Minus1"; the other texts are used as they are.
                             return std::string(info.param.text[0] == '-' ? "Minus1" : info.param.text);
                         });
