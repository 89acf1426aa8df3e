#pragma once
// The application with its main window (needs the UI library), joined as the program joins them
// (app/forms/converterwindow.h): MainWindowRig without run control, for a form driven directly;
// RunningAppRig with run control attached to the window, as the program starts it (Form_Load is
// left to the test).

#include "apprig.h"
#include "app/forms/converterwindow.h"
#include "app/forms/frmmainwindow.h"
#include "app/maincontroller.h"
#include "namedchild.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QTimer>

namespace vantrel::test {

struct MainWindowRig : AppRig {
    // A program that ended asked the application's loop to end (QCoreApplication::exit), and
    // until that loop has run every later loop of the process ends at once. Where tests share one
    // process (as under Windows, or a test program run whole), the next test's first message box
    // would: the application's loop runs once here, ended by the program's exit or by the bound.
    ~MainWindowRig() {
        if (!window.programEnded()) return;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        bound.start(500);
        QCoreApplication::exec();
    }

    // A control of the main window by its name.
    template <typename T>
    T* child(const char* name) {
        return NamedChild<T>(&window, QLatin1String(name));
    }

    ConverterWindow shown{converter};
    frmMainWindow& window = shown.window;
};

struct RunningAppRig : MainWindowRig {
    MainController& controller = shown.attachRunControl();
};

}  // namespace vantrel::test
