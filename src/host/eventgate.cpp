#include "host/eventgate.h"

namespace vantrel::host {

void EventGate::Hold::release() {
    EventGate* gate = std::exchange(gate_, nullptr);
    if (gate && --gate->holds_ == 0) emit gate->opened();
}

}  // namespace vantrel::host
