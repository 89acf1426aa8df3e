#pragma once
// Which connection point of the host's event source carries the converter's events, and under
// which DISPIDs. The host's type library is the only place that says so: the names are looked
// up in the type information of each connection point's interface at run time.

#include "host/windows/comref.h"

#include <ocidl.h>

namespace vantrel::host::win {

struct EventInterface {
    ComRef<IConnectionPoint> point;
    IID iid{};
    DISPID objectExecuted = DISPID_UNKNOWN;
    DISPID endExecution = DISPID_UNKNOWN;
    DISPID closePartProgram = DISPID_UNKNOWN;
};

// Raises a BridgeError (member "EventSource") when the object serves no connection point whose
// interface names OnObjectExecuted, OnEndExecution and OnClosePartProgram.
EventInterface FindEventInterface(IUnknown* eventSource);

}  // namespace vantrel::host::win
