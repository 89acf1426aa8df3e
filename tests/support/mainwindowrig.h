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

#include <QLatin1String>

namespace vantrel::test {

struct MainWindowRig : AppRig {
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
