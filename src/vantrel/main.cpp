// The composition root: chooses the settings store, the prompts, the host and the clock, builds
// the converter and its window from them (app/converter.h, app/forms/converterwindow.h), wires
// the host's loss to run control and starts up once the event loop runs.
#include "app/checkcommand.h"
#include "app/commandline.h"
#include "app/converter.h"
#include "app/firststart.h"
#include "app/forms/accesskeymanager.h"
#include "app/forms/appicon.h"
#include "app/forms/converterwindow.h"
#include "app/forms/qtprompts.h"
#include "app/maincontroller.h"
#include "app/usage.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "config/settingslocation.h"
#include "host/hostclient.h"
#include "host/hostconnection.h"
#ifdef Q_OS_WIN
#include "host/windows/qt/comhost.h"
#endif
#include "output/startupcleanup.h"
#include "runtime/clock.h"
#include "runtime/conversions.h"
#include "runtime/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace vantrel;

int main(int argc, char** argv) {
    // Before anything starts: no window, no display, no host.
    if (argc >= 2) {
        const QString first = QString::fromLocal8Bit(argv[1]);
        const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        if (IsCheckRequest(first)) {
            QCoreApplication core(argc, argv);
            return RunCheckCommand(ParseCheckCommand(CheckArguments(argc, argv)), name, stdout, stderr);
        }
        const bool help = IsHelpRequest(first);
        if (help || IsVersionRequest(first)) {
            const QByteArray text = (help ? UsageText(name) : VersionText(name, ProgramVersion())).toLocal8Bit();
            std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    // The name the per-user data folder is called after (~/.local/share/vantrel); the desktop
    // entry is named after the application's id, which a Wayland desktop matches windows by.
    QApplication::setApplicationName(QStringLiteral("vantrel"));
    QApplication::setApplicationVersion(ProgramVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantrel.Vantrel"));
    QApplication::setWindowIcon(ApplicationIcon());
    ManageAccessKeys();
    for (const QString& problem : PrepareProgramFolder()) std::fprintf(stderr, "vantrel: %s\n", qPrintable(problem));
    // The program ends through endProgram (with its exit status), not because a message box
    // shown before the main window was the last window to close.
    QApplication::setQuitOnLastWindowClosed(false);

    QtPrompts* dialogs = nullptr;
    std::unique_ptr<Prompts> prompts;
    if (qEnvironmentVariable("VANTREL_MESSAGES") == u"stderr") {
        prompts = std::make_unique<HeadlessPrompts>();
    } else {
        auto qt = std::make_unique<QtPrompts>();
        dialogs = qt.get();
        prompts = std::move(qt);
    }

    const std::unique_ptr<SettingsStore> store = OpenSettingsStore();
    Settings settings(*store);
    CommandArgs commandArgs = ProgramCommandArgs(2);
    // What killed runs left behind; the output and monitoring folders are not waited for.
    CleanUpAtStartUp(settings, SettingsInRegistry() ? QString() : SettingsFile::DefaultPath(),
                     commandArgs.NumArgs() == 2 ? Trim(commandArgs.at(2)) : QString());
    SystemClock clock;
    host::HostClient client;
#ifdef Q_OS_WIN
    // The real host through its automation server; ORVANE_SOCKET picks the replacement host.
    host::ComHost comHost;
    const bool replacementHost = qEnvironmentVariableIsSet("ORVANE_SOCKET");
    host::HostLocator& locator = replacementHost ? static_cast<host::HostLocator&>(client) : comHost;
#else
    host::HostLocator& locator = client;
#endif
    Converter converter(settings, *prompts, locator, clock);
    converter.args = std::move(commandArgs);
    converter.executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (dialogs) dialogs->setTexts(&converter.texts);

    ConverterWindow shown(converter);
    frmMainWindow& window = shown.window;
    if (dialogs) dialogs->setWindow(&window);
    else window.setStatusEcho(stderr);
    MainController& controller = shown.attachRunControl();

    QObject::connect(&client, &host::HostClient::hostLost, &window, [&controller] { controller.OnHostLost(); });
#ifdef Q_OS_WIN
    QObject::connect(&comHost, &host::ComHost::hostLost, &window, [&controller] { controller.OnHostLost(); });
#endif
    // Start-up runs inside the event loop, so that the host's events and the program's end
    // (endProgram, also when start-up fails) go through it.
    QTimer::singleShot(0, &window, [&controller] { controller.Form_Load(); });
    return app.exec();
}
