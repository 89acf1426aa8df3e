#include "host/windows/comkit/peergone.h"

#include <winerror.h>

#include <algorithm>
#include <iterator>

namespace vantrel::host::win::comkit {

bool MeansPeerGone(HRESULT code) {
    // HRESULT_FROM_WIN32 is a function in some SDKs: no switch over these.
    const HRESULT gone[] = {
        RPC_E_DISCONNECTED,
        RPC_E_SERVER_DIED,
        RPC_E_SERVER_DIED_DNE,
        CO_E_OBJNOTCONNECTED,
        HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE),
        HRESULT_FROM_WIN32(RPC_S_CALL_FAILED),
        HRESULT_FROM_WIN32(RPC_S_CALL_FAILED_DNE),
        HRESULT_FROM_WIN32(ERROR_BROKEN_PIPE),
    };
    return std::find(std::begin(gone), std::end(gone), code) != std::end(gone);
}

}  // namespace vantrel::host::win::comkit
