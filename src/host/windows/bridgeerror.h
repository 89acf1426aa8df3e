#pragma once
// A host call that failed: the member's name, the host's own description (or the system's text
// for a failed HRESULT) and whether the host refused or cannot be reached any more.

#include <objbase.h>

#include <stdexcept>
#include <string>

namespace vantrel::host::win {

class BridgeError : public std::runtime_error {
public:
    enum class Cause { Refused, Unreachable };
    BridgeError(std::string member, std::wstring description, HRESULT code, Cause cause);
    const std::string& member() const { return member_; }
    const std::wstring& description() const { return description_; }
    HRESULT code() const { return code_; }
    Cause cause() const { return cause_; }

private:
    std::string member_;
    std::wstring description_;
    HRESULT code_;
    Cause cause_;
};

// A failed call as an error: the cause follows from the code (a server that is gone or that
// the call cannot reach is unreachable; anything else is the host refusing).
BridgeError ErrorOf(std::string member, HRESULT code, std::wstring description = {});
// The system's text for a code, without its line end; "HRESULT 0x8000FFFF" when it has none.
std::wstring DescribeHresult(HRESULT code);
// True for the codes COM gives when the server process has ended or is not reachable.
bool MeansServerGone(HRESULT code);

}  // namespace vantrel::host::win
