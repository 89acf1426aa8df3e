#pragma once
// What the main window's dialogs need beyond the window itself; set once by the composition
// root.

#include "config/administratorgate.h"

namespace vantrel {

class Settings;

struct DialogServices {
    Settings* settings = nullptr;
    // The host's AdministratorFlag and the executable's name as the refusal's title.
    AdministratorGate administrator;
};

}  // namespace vantrel
