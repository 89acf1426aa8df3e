#pragma once
// A bound on how long one call may wait for the host. COM blocks an outgoing call of a
// single-threaded apartment until the host answers; a host that hangs would hang the converter.
// While a CallTimeout lives, the thread's message filter cancels a call that has waited longer
// than the bound (it then fails with RPC_E_CALL_CANCELED, which counts as an unreachable host),
// and a call the busy host rejects is retried until the bound.

#include <objbase.h>

namespace vantrel::host::win {

// The bound for every call through the bridge (default 10 s); 0 waits without bound.
void SetCallTimeout(DWORD milliseconds);
DWORD CallTimeout();

class CallTimeoutScope {
public:
    CallTimeoutScope();
    ~CallTimeoutScope();
    CallTimeoutScope(const CallTimeoutScope&) = delete;
    CallTimeoutScope& operator=(const CallTimeoutScope&) = delete;

private:
    IMessageFilter* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace vantrel::host::win
