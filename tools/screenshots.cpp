// Screenshots of the main window and every dialog in every shipped language, as a person sees
// them: each window is cut from the screen with the title bar its window manager drew, and every
// text it cannot show whole is listed (see clippedtexts.h), with a summary per language. Runs the
// real forms against the scripted host; for each window it writes <out>/<language>/<window>.png.
//   vantrel_screenshots [--report-only] SOURCE_DIR OUT_DIR [LANGUAGE...]
// Exit status: 0 when every text fits and every window fits the screen, 1 when one does not
// (0 with --report-only), 2 when the tool could not do its work (the reason is on standard error).
#include "clippedtexts.h"
#include "languagenames.h"

#include "app/converter.h"
#include "app/forms/accesskeymanager.h"
#include "app/forms/converterwindow.h"
#include "app/forms/frmmainwindow.h"
#include "app/forms/qtprompts.h"
#include "app/maincontroller.h"
#include "capture/commandcapture.h"
#include "config/advancedsettings.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "entry/forms/frm_dateneingabe.h"
#include "host/hostlocator.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "runtime/clock.h"
#include "runtime/prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace vantrel;

namespace {

QTextStream report(stdout);

// What one language's run found.
struct Tally {
    int windows = 0;
    int clipped = 0;
    int tooLarge = 0;
    QStringList faults;  // what kept the tool from showing a window as it is
};
Tally tally;

QWidget* newestWindow(const QList<QWidget*>& before) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu")) found = w;
    return found;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window as the X server shows it: the window manager's frame around it (the top-level
// window under the root that holds it), in screen coordinates; the window itself when nothing
// holds it. Asked from the server, as Qt learns of a frame only later, if at all.
QRect frameOnScreen(QWidget* w, bool* framed) {
    *framed = false;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle()) return w->frameGeometry();
    xcb_connection_t* c = x11->connection();
    xcb_window_t window = xcb_window_t(w->winId());
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) return w->frameGeometry();
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        window = parent;
        *framed = true;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g) return w->frameGeometry();
    const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return frame;
}

// Lets the window manager frame the window (a title bar above it) and the window paint itself.
// A popup has no frame.
bool waitUntilShown(QWidget* w, QRect* frame) {
    const bool wantsFrame = w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
    QDeadlineTimer deadline(3000);
    bool shown = false;
    while (!deadline.hasExpired()) {
        QApplication::processEvents();
        const QWindow* handle = w->windowHandle();
        bool framed = false;
        *frame = frameOnScreen(w, &framed);
        shown = handle && handle->isExposed() &&
                (!wantsFrame || (framed && frame->height() > w->height() && frame->width() >= w->width()));
        if (shown) break;
        QThread::msleep(20);
    }
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    bool framed = false;
    *frame = frameOnScreen(w, &framed);
    return shown;
}

// Selects the first row of the window's list of that name.
void selectFirst(QWidget* window, const char* list) {
    if (auto* l = window->findChild<QListWidget*>(list); l && l->count() > 0) l->setCurrentRow(0);
    settle();
}

// The window as the screen shows it: title bar and frame included, cut where the screen ends.
void shoot(QWidget* w, const QString& folder, const QString& name) {
    const QString where = QFileInfo(folder).fileName() + "/" + name;
    w->raise();
    w->activateWindow();
    QRect frame;
    if (!waitUntilShown(w, &frame)) {
        const QString why = where + ": the window manager drew no title bar within 3 s";
        report << why << "\n";
        tally.faults.append(why);
    }
    QScreen* screen = w->screen();
    const QRect onScreen = frame & screen->geometry();
    const QRect local = onScreen.translated(-screen->geometry().topLeft());
    screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).save(folder + "/" + name + ".png");
    ++tally.windows;
    report << where << ": shot, " << frame.width() << "x" << frame.height() << " px with its frame\n";
    if (onScreen != frame) {
        ++tally.tooLarge;
        report << where << ": the window (" << frame.width() << "x" << frame.height() << " px at " << frame.x() << ","
               << frame.y() << ") does not fit the " << screen->geometry().width() << "x"
               << screen->geometry().height() << " screen\n";
    }
    // An open list that cuts a row is drawn too, as it is shown over its window.
    const auto openList = [&](QWidget* list, const QString& control) {
        bool framed = false;
        const QRect shown = frameOnScreen(list, &framed) & screen->geometry();
        const QRect at = shown.translated(-screen->geometry().topLeft());
        screen->grabWindow(0, at.x(), at.y(), at.width(), at.height())
            .save(folder + "/" + name + "." + control + ".open.png");
    };
    for (const tools::ClippedText& c : tools::FindClippedTexts(w, openList)) {
        ++tally.clipped;
        report << where << ": " << tools::Describe(c) << "\n";
    }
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
            const QString why = QFileInfo(folder).fileName() + "/" + name + ": no window opened";
            report << why << "\n";
            tally.faults.append(why);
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
    QStringList args = app.arguments().mid(1);
    const bool reportOnly = args.removeAll(QStringLiteral("--report-only")) > 0;
    auto fail = [](const QString& why) {
        std::fprintf(stderr, "vantrel_screenshots: %s\n", qPrintable(why));
        return 2;
    };
    if (args.size() < 2 || args[0].startsWith(u'-') || args[1].startsWith(u'-'))
        return fail("usage: vantrel_screenshots [--report-only] SOURCE_DIR OUT_DIR [LANGUAGE...]");
    const QString source = args[0];
    const QString out = args[1];
    const QString languageFolder = source + "/resources/Languages";
    const tools::LanguageChoice choice = tools::ChooseLanguages(languageFolder, args.mid(2));
    if (!choice.error.isEmpty()) return fail(choice.error);

    const QString samplePath = source + "/samples/cover_op20.json";
    QFile sample(samplePath);
    if (!sample.open(QIODevice::ReadOnly)) return fail("cannot read the part program " + samplePath + ": " + sample.errorString());
    QByteArray program = sample.readAll();
    program.replace("\"Commands\"", "\"AdministratorFlag\": true, \"Commands\"");

    struct Result {
        QString language;
        Tally tally;
    };
    QList<Result> results;
    for (const tools::ShotLanguage& language : choice.languages) {
        tally = Tally{};
        // The program folder, where the folder dialogs open: the same names on every run.
        QDir home(out + "/program/" + language.caption);
        home.removeRecursively();
        if (!home.mkpath(".")) return fail("cannot make the program folder " + home.path());
        qputenv("VANTREL_HOME", home.path().toUtf8());
        qputenv("VANTREL_REGISTRY", (home.path() + "/registry.ini").toUtf8());
        QDir(home.path()).mkpath("Languages");
        const QString languageFile = languageFolder + "/" + language.file + ".dll";
        if (!QFile::copy(languageFile, home.path() + "/Languages/resource.dll"))
            return fail("cannot copy the language file " + languageFile + " into the program folder " + home.path());
        const QString folder = out + "/" + language.caption;
        if (!QDir().mkpath(folder)) return fail("cannot make the folder " + folder);

        SettingsFile store(home.path() + "/registry.ini");
        Settings settings(store);
        // The sample catalog where the sample settings keep it: in the program folder, named
        // relative to it, so that no checkout's path shows in a window.
        home.mkpath("Catalogs");
        for (const QFileInfo& f : QDir(source + "/resources/Catalogs").entryInfoList(QDir::Files))
            if (!QFile::copy(f.filePath(), home.filePath("Catalogs/" + f.fileName())))
                return fail("cannot copy the catalog file " + f.filePath() + " into " + home.filePath("Catalogs"));
        settings.writeText(setting::CatalogPathName, "Catalogs/MyCatalog.dfd");
        settings.writeText(setting::ValueFilePath, "Catalogs/");
        settings.writeBool(setting::SelectFolder, true);  // shows the output path panel
        settings.writeText(setting::LastSelectedPath, home.path());
        RecordingPrompts prompts;
        SystemClock clock;
        auto host = std::make_shared<host::ScriptedHost>();
        host->openJson(program);  // its AdministratorFlag (set above) lets every setup dialog store
        host::InProcessHostLocator locator{host};
        // The converter and its window as the program assembles them.
        Converter converter(settings, prompts, locator, clock);
        const InterfaceTexts& texts = converter.texts;
        {
            ConverterWindow shown(converter);
            frmMainWindow& window = shown.window;
            MainController& controller = shown.attachRunControl();
            if (!controller.Form_Load())
                return fail("the converter did not start in " + language.caption + ": " +
                            (prompts.texts().isEmpty() ? QStringLiteral("no message") : prompts.texts().join(" | ")));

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
            boxes.setTexts(&texts);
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
        results.append({language.caption, tally});
    }

    // One line per language, then the verdict.
    report << "\nSummary (screen " << QApplication::primaryScreen()->geometry().width() << "x"
           << QApplication::primaryScreen()->geometry().height() << ")\n";
    int clipped = 0;
    int tooLarge = 0;
    QStringList faults;
    for (const Result& r : results) {
        report << QStringLiteral("  %1 %2 windows, %3 clipped texts, %4 windows larger than the screen%5\n")
                      .arg(r.language + ":", -12)
                      .arg(r.tally.windows, 2)
                      .arg(r.tally.clipped, 3)
                      .arg(r.tally.tooLarge)
                      .arg(r.tally.faults.isEmpty() ? QString() : QStringLiteral(", %1 not shown as they are").arg(r.tally.faults.size()));
        clipped += r.tally.clipped;
        tooLarge += r.tally.tooLarge;
        faults += r.tally.faults;
    }
    report.flush();
    if (!faults.isEmpty()) {
        for (const QString& f : faults) std::fprintf(stderr, "vantrel_screenshots: %s\n", qPrintable(f));
        return 2;
    }
    if (clipped + tooLarge == 0) {
        report << "Every text fits and every window fits the screen.\n";
        return 0;
    }
    report << clipped << " clipped texts, " << tooLarge << " windows larger than the screen"
           << (reportOnly ? " (--report-only: exit status 0)" : "") << "\n";
    report.flush();
    return reportOnly ? 0 : 1;
}
