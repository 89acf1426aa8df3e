/*
 * Joins a Converter to its main window and attaches run control on demand; the window keeps a raw
 * pointer to the controller.
 */
#include "app/forms/converterwindow.h"

#include "app/converter.h"
#include "app/maincontroller.h"

namespace vantrel {

ConverterWindow::ConverterWindow(Converter& converter)
    : window(converter.table, converter.prompts), converter_(converter) {
    window.setDataEntryContext(converter.dataEntry());
    window.setDialogServices(DialogServices{&converter.settings, converter.administrator()});
}

// Run control goes before the window it drives.
ConverterWindow::~ConverterWindow() {
    // The window's pointer is cleared first, so the window never calls a destroyed controller.
    window.setController(nullptr);
    controller_.reset();
}

MainController& ConverterWindow::attachRunControl() {
    if (!controller_) {
        controller_ = converter_.runControl(window);
        window.setController(controller_.get());
    }
    return *controller_;
}

}  // namespace vantrel
