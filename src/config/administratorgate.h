#pragma once
// Saving settings needs the host's AdministratorFlag. Without it the user is told so and
// nothing is stored; the dialogs still close.

#include <QString>
#include <QStringView>
#include <functional>

namespace vantrel {

class Prompts;

inline constexpr QStringView NoAdministratorText = u"No Administrator Privilegs.";

struct AdministratorGate {
    // The host's AdministratorFlag; empty counts as no rights.
    std::function<bool()> isAdministrator;
    // Title of the refusal: the executable's name.
    QString title;

    // True when saving may go on; otherwise shows the refusal (information icon) and is false.
    bool allowsSaving(Prompts& prompts) const;
};

}  // namespace vantrel
