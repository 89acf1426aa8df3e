#pragma once
// The settings store on Windows: the registry values themselves, under the full names the
// converter uses (the settings file holds the same names and texts on other systems).

#include "config/settingsstore.h"

namespace vantrel {

class RegistryStore final : public SettingsStore {
public:
    std::optional<QString> read(const QString& fullName) override;
    bool write(const QString& fullName, const QString& value) override;
};

}  // namespace vantrel
