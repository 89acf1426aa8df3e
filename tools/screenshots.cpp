// Screenshots of the main window and every dialog in every shipped language, for looking at
// captions that do not fit. Runs the real forms against the scripted host; for each window it
// writes <out>/<language>/<window>.png and lists controls narrower than their text needs.
//   vantrel_screenshots SOURCE_DIR OUT_DIR [LANGUAGE...]
#include "app/forms/accesskeymanager.h"
#include "app/forms/frmmainwindow.h"
#include "app/forms/qtprompts.h"
#include "app/maincontroller.h"
#include "capture/commandcapture.h"
#include "config/advancedsettings.h"
#include "capture/characteristictable.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "entry/dataentry.h"
#include "entry/forms/frm_dateneingabe.h"
#include "host/hostlocator.h"
#include "host/hostconnection.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"
#include "runtime/clock.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace vantrel;

namespace {

QTextStream report(stdout);

// Controls whose text needs more room than they have.
void listClipped(QWidget* window, const QString& where) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        QString text;
        int need = 0;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() &&
                                                    l->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
            text = l->text();
            need = l->sizeHint().width();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            text = b->text();
            need = b->sizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            text = g->title();
            need = g->fontMetrics().horizontalAdvance(g->title()) + 16;
        }
        if (need > 0 && w->width() < need)
            report << where << ": " << w->objectName() << " \"" << text << "\" has " << w->width() << " of "
                   << need << " px\n";
    }
}

QWidget* newestWindow(const QList<QWidget*>& before) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu")) found = w;
    return found;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Selects the first row of the window's list of that name.
void selectFirst(QWidget* window, const char* list) {
    if (auto* l = window->findChild<QListWidget*>(list); l && l->count() > 0) l->setCurrentRow(0);
    settle();
}

void shoot(QWidget* w, const QString& folder, const QString& name) {
    settle();
    w->grab().save(folder + "/" + name + ".png");
    listClipped(w, QFileInfo(folder).fileName() + "/" + name);
    report << QFileInfo(folder).fileName() << "/" << name << ": shot\n";
    report.flush();
}

void dismiss(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();  // a message box without an escape button ignores close()
    else
        w->close();
}

// Opens a window by an action, shoots it, closes it (a modal one from inside its loop). The
// timer lives no longer than this call: a window that is not modal is shot after the action
// returns, and a timer left running would fire into a later window with this call's locals gone.
// prepare fills the window's lists as an operator would before it is shot.
using Prepare = std::function<void(QWidget*)>;
void open(const QString& folder, const QString& name, const std::function<void()>& action,
          const Prepare& prepare = {}) {
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    bool done = false;
    QTimer modal;
    modal.setSingleShot(true);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (QWidget* w = newestWindow(before)) {
            if (prepare) prepare(w);
            shoot(w, folder, name);
            done = true;
            dismiss(w);
        }
    });
    modal.start(400);
    action();
    modal.stop();
    settle();
    if (!done) {
        QWidget* w = newestWindow(before);
        if (!w) {
            report << QFileInfo(folder).fileName() << "/" << name << ": no window opened\n";
            return;
        }
        if (prepare) prepare(w);
        shoot(w, folder, name);
        dismiss(w);
    }
    settle();
}

// Every list box shows its longest entry, the one most likely not to fit.
void chooseLongest(QWidget* window) {
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        int longest = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (longest < 0 || combo->itemText(i).size() > combo->itemText(longest).size()) longest = i;
        if (longest >= 0) combo->setCurrentIndex(longest);
    }
    settle();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program starts: every window with its access keys.
    ManageAccessKeys();
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vantrel_screenshots SOURCE_DIR OUT_DIR [LANGUAGE...]\n");
        return 2;
    }
    const QString source = args[1];
    const QString out = args[2];
    QStringList languages = args.mid(3);
    if (languages.isEmpty())
        languages = {"English", "German", "French", "Italian", "Czech", "Spanish", "Portuguese", "Hungaria"};

    QFile sample(source + "/samples/cover_op20.json");
    if (!sample.open(QIODevice::ReadOnly)) return 1;
    QByteArray program = sample.readAll();
    program.replace("\"Commands\"", "\"AdministratorFlag\": true, \"Commands\"");

    for (const QString& language : languages) {
        QTemporaryDir home;
        qputenv("VANTREL_HOME", home.path().toUtf8());
        qputenv("VANTREL_REGISTRY", (home.path() + "/registry.ini").toUtf8());
        QDir(home.path()).mkpath("Languages");
        QFile::copy(source + "/resources/Languages/" + language + ".dll", home.path() + "/Languages/resource.dll");
        const QString folder = out + "/" + language;
        QDir().mkpath(folder);

        SettingsFile store(home.path() + "/registry.ini");
        Settings settings(store);
        settings.writeText(setting::CatalogPathName, source + "/resources/Catalogs/MyCatalog.dfd");
        settings.writeText(setting::ValueFilePath, source + "/resources/Catalogs");
        settings.writeBool(setting::SelectFolder, true);  // shows the output path panel
        settings.writeText(setting::LastSelectedPath, home.path());
        RecordingPrompts prompts;
        InterfaceTexts texts;
        CharacteristicTable table;
        CatalogTables catalog;
        CommandArgs commandArgs;
        SystemClock clock;
        auto host = std::make_shared<host::ScriptedHost>();
        host->openJson(program);
        host::InProcessHostLocator locator{host};
        host::modOrvConnect connection(locator, texts, prompts);
        {
            frmMainWindow window(table, prompts);
            window.setDataEntryContext(DataEntryContext{table, catalog, settings, prompts, texts, false,
                                                        [] { return PartIdentity{"COVER-7731", "C", "SN0042"}; }});
            MainController controller(
                MainServices{table, settings, prompts, texts, commandArgs, connection, clock, "1.0.0", "vantrel"},
                window);
            window.setController(&controller);
            window.setDialogServices(DialogServices{&settings, AdministratorGate{[] { return true; }, "vantrel"}});
            if (!controller.Form_Load()) return 1;

            // The offline import fills the list and opens the data entry dialog.
            open(folder, "frm_Dateneingabe", [&] { controller.Toolbar1_ButtonClick(toolbar::OfflineImport); },
                 chooseLongest);
            // The process-parameter dialog opens from the data entry dialog, which closing it
            // above has deleted: load it again.
            if (QPointer<frm_Dateneingabe> entry = window.dataEntryDialog(true)) {
                entry->showAtOwner();
                settle();
                open(folder, "frmK0011", [&] { entry->findChild<QPushButton*>("cmdK0011")->click(); },
                     [](QWidget* w) {
                         // A parameter, its first value, taken into the selection.
                         selectFirst(w, "VListK4243");
                         selectFirst(w, "VListK4245");
                         if (auto* add = w->findChild<QAbstractButton*>("cmdAddValue")) add->click();
                         settle();
                     });
                if (entry) entry->close();
                settle();
            }
            window.show();
            settle();
            shoot(&window, folder, "frmMainWindow");
            // The menus, each opened under the window.
            for (const char* name : {"menuFile", "menuLanguage", "menuPreferences", "menuHelp"}) {
                if (auto* menu = window.findChild<QMenu*>(name)) {
                    menu->popup(window.mapToGlobal(QPoint(40, 40)));
                    settle();
                    shoot(menu, folder, name);
                    menu->hide();
                    settle();
                }
            }
            auto trigger = [&](const char* name) {
                return [&window, name] { window.findChild<QAction*>(name)->trigger(); };
            };
            open(folder, "frm_Ausgabedatei_Setup", trigger("menuSetup"), chooseLongest);
            window.show();
            open(folder, "frm_Ausgabedatei_Monitoring", trigger("menuMonitor"));
            window.show();
            open(folder, "frmQdasFieldDescription", trigger("menuQdasSettings"));
            window.show();
            open(folder, "frmKField", trigger("menuQdasKeySetup"));
            window.show();
            open(folder, "frmAbout", trigger("menuAbout"));
            window.show();
            open(folder, "frmPathSelect", [&] { window.findChild<QPushButton*>("cmdPathSelect")->click(); });
            window.show();
            open(folder, "frmAddQdasData", [&] { window.findChild<QPushButton*>("cmdQDASData")->click(); },
                 [](QWidget* w) { selectFirst(w, "lstKatalog"); });
            window.show();
            // Advanced settings open from the output setup dialog.
            const QList<QWidget*> before = QApplication::topLevelWidgets();
            trigger("menuSetup")();
            settle();
            if (QWidget* setup = newestWindow(before)) {
                open(folder, "frmAdvancedSettings",
                     [&] { setup->findChild<QPushButton*>("cmdAdvancedSettings")->click(); });
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != &window && w->isVisible()) w->close();
            }
            settle();

            // The message boxes with the longest texts, composed as the converter composes them.
            QtPrompts boxes(&window);
            const struct {
                const char* name;
                MessageRequest request;
            } messages[] = {
                {"msgCatalogPrompt",
                 {texts(TextCatalogPrompt1) + u'\n' + texts(TextCatalogPrompt2), MessageButtons::Ok,
                  MessageIcon::Information, {}}},
                {"msgAdvancedQuestion",
                 {texts(TextAdvancedQuestion1) + u'\n' + texts(TextAdvancedQuestion2), MessageButtons::YesNo,
                  MessageIcon::None, texts(TextAdvancedQuestionTitle)}},
                {"msgHostLost", {texts(TextHostLost), MessageButtons::Ok, MessageIcon::Exclamation, {}}},
                {"msgCaptureLimit", {texts(TextCaptureLimit), MessageButtons::Ok, MessageIcon::Exclamation, {}}},
            };
            for (const auto& m : messages) open(folder, m.name, [&] { boxes.message(m.request); });
        }
        report.flush();
    }
    return 0;
}
