#pragma once
// The registry access layer: named values addressed by their full name
// ("HKEY_LOCAL_MACHINE\SOFTWARE\VESTARA\ORVQDAS\Settings\DFD"), stored as text.

#include <QString>
#include <optional>

namespace vantrel {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nothing when the value is missing or cannot be read.
    virtual std::optional<QString> read(const QString& fullName) = 0;
    // Stores the text; false when it cannot be written.
    virtual bool write(const QString& fullName, const QString& value) = 0;
};

}  // namespace vantrel
