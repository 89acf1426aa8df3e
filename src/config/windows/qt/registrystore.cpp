/*
 * Adapts the registry functions to the store interface by converting names and texts between
 * QString and wide strings; a failed read gives nothing and a failed write gives false.
 */
#include "config/windows/qt/registrystore.h"

#include "config/windows/registryvalues.h"

namespace vantrel {

std::optional<QString> RegistryStore::read(const QString& fullName) {
    const std::optional<std::wstring> text = win::ReadRegistryText(fullName.toStdWString());
    if (!text) return std::nullopt;
    return QString::fromStdWString(*text);
}

bool RegistryStore::write(const QString& fullName, const QString& value) {
    return win::WriteRegistryText(fullName.toStdWString(), value.toStdWString());
}

}  // namespace vantrel
