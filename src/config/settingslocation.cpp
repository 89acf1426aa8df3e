/*
 * Chooses the settings store. On Windows it is the registry, unless VANTREL_REGISTRY holds any
 * non-empty text; that case, and every other system, uses the settings file at its default path.
 */
#include "config/settingslocation.h"

#include "config/settingsfile.h"

#ifdef Q_OS_WIN
#include "config/windows/qt/registrystore.h"
#endif

namespace vantrel {

bool SettingsInRegistry() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("VANTREL_REGISTRY").isEmpty();
#else
    return false;
#endif
}

std::unique_ptr<SettingsStore> OpenSettingsStore() {
#ifdef Q_OS_WIN
    if (SettingsInRegistry()) return std::make_unique<RegistryStore>();
#endif
    return std::make_unique<SettingsFile>(SettingsFile::DefaultPath());
}

}  // namespace vantrel
