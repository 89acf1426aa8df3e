#pragma once
// What the configuration dialogs' logic needs from the layers above the settings store, passed
// in as callables: the interface texts live in lang/ and the host's AdministratorFlag in host/,
// both above config/.

#include <QString>
#include <functional>

namespace vantrel {

// Text of an interface text line (lang/InterfaceTexts::text).
using TextLookup = std::function<QString(int line)>;
// The host's AdministratorFlag; false when the host cannot tell.
using AdministratorCheck = std::function<bool()>;

// A control whose caption comes from a text line; the form's own object name stands for its
// window title.
struct CaptionLine {
    const char* control;
    int line;
};

// The one message of every saving that the host's administrator flag refuses.
inline constexpr QStringView NoAdministratorMessage = u"No Administrator Privilegs.";

}  // namespace vantrel
