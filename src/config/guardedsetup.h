#pragma once
// What the output setup and the monitoring setup share: the settings they load and store, the
// prompts they report to, and the administrator gate that every store on OK goes through.

#include "config/administratorgate.h"

#include <utility>

namespace vantrel {

class Prompts;
class Settings;

class GuardedSetup {
protected:
    GuardedSetup(Settings& settings, Prompts& prompts, AdministratorGate administrator)
        : settings_(settings), prompts_(prompts), administrator_(std::move(administrator)) {}

    // OK: saves for an administrator, otherwise shows the refusal and saves nothing; true when
    // saved.
    template <typename Save>
    bool saveIfAdministrator(Save&& save) {
        if (!administrator_.allowsSaving(prompts_)) return false;
        std::forward<Save>(save)();
        return true;
    }

    Settings& settings_;
    Prompts& prompts_;

private:
    AdministratorGate administrator_;
};

}  // namespace vantrel
