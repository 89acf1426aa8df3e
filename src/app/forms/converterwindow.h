#pragma once
// The converter with its main window, joined as the program joins them: the window shows the
// converter's table and prompts, opens the data entry dialogs on its parts and the setup
// dialogs behind the host's administrator flag; once run control is attached, the window's
// toolbar and menus drive it and it drives the window.

#include "app/forms/frmmainwindow.h"

#include <memory>

namespace vantrel {

class Converter;
class MainController;

class ConverterWindow {
public:
    explicit ConverterWindow(Converter& converter);
    ~ConverterWindow();
    ConverterWindow(const ConverterWindow&) = delete;
    ConverterWindow& operator=(const ConverterWindow&) = delete;

    // Run control on this window, built the first time.
    MainController& attachRunControl();

    frmMainWindow window;

private:
    Converter& converter_;
    std::unique_ptr<MainController> controller_;
};

}  // namespace vantrel
