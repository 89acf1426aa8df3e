/*
 * Lets saving go on only when the host's administrator callback is set and returns true; otherwise
 * it shows the refusal.
 */
#include "config/administratorgate.h"

#include "runtime/prompts.h"

namespace vantrel {

bool AdministratorGate::allowsSaving(Prompts& prompts) const {
    if (isAdministrator && isAdministrator()) return true;
    prompts.message(NoAdministratorText.toString(), MessageIcon::Information, MessageButtons::Ok, title);
    return false;
}

}  // namespace vantrel
