#pragma once
// Where this converter keeps its settings: on Windows the registry values themselves, unless
// VANTREL_REGISTRY names a settings file; elsewhere always a settings file.

#include "config/settingsstore.h"

#include <memory>

namespace vantrel {

// True when the settings are registry values (Windows without VANTREL_REGISTRY).
bool SettingsInRegistry();

// The store the converter reads and writes its settings through.
std::unique_ptr<SettingsStore> OpenSettingsStore();

}  // namespace vantrel
