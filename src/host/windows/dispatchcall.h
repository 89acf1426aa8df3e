#pragma once
// One call of a host member by its DISPID through IDispatch::Invoke. The host's exception
// (DISP_E_EXCEPTION with its EXCEPINFO) and any other failed HRESULT become a BridgeError that
// names the member and carries the host's description.

#include "host/windows/variant.h"

#include <span>
#include <string>

namespace vantrel::host::win {

// A property read or method call (the host decides which it serves); arguments in the member's
// order.
Variant GetMember(IDispatch* object, DISPID id, std::span<const Variant> args, const std::string& member);
// A property write.
void PutMember(IDispatch* object, DISPID id, const Variant& value, const std::string& member);

}  // namespace vantrel::host::win
