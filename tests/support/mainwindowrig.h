#pragma once
// The application with its main window (needs the UI library): MainWindowRig without run
// control, for a form driven directly; RunningAppRig with the run control attached to the window,
// as the program starts it (Form_Load is left to the test).

#include "apprig.h"
#include "app/forms/frmmainwindow.h"
#include "app/maincontroller.h"
#include "namedchild.h"

#include <QLatin1String>

namespace vantrel::test {

struct MainWindowRig : AppRig {
    // A control of the main window by its name.
    template <typename T>
    T* child(const char* name) {
        return NamedChild<T>(&window, QLatin1String(name));
    }

    frmMainWindow window{table, prompts};
};

struct RunningAppRig : MainWindowRig {
    RunningAppRig() { window.setController(&controller); }

    MainController controller{services(), window};
};

}  // namespace vantrel::test
