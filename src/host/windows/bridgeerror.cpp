/*
 * Turns a failed COM call into a BridgeError. The error carries the host's description, or else
 * the system's text for the HRESULT, and a cause that tells a refusal from a server that cannot be
 * reached. Its message is the member name followed by the description in UTF-8.
 */
#include "host/windows/bridgeerror.h"

#include "host/windows/calltimeout.h"
#include "host/windows/comkit/peergone.h"

#include <winerror.h>

#include <cstdio>

namespace vantrel::host::win {

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    // The first pass only measures the output. If the conversion fails, n is 0 and the result is
    // an empty string rather than an error.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

BridgeError::BridgeError(std::string member, std::wstring description, HRESULT code, Cause cause)
    : std::runtime_error("host error in " + member + (description.empty() ? "" : ": " + Utf8(description))),
      member_(std::move(member)),
      description_(std::move(description)),
      code_(code),
      cause_(cause) {}

bool MeansServerGone(HRESULT code) {
    // A call that waited longer than the bound (CallTimeoutScope) is given up as well.
    return code == RPC_E_CALL_CANCELED || comkit::MeansPeerGone(code);
}

std::wstring DescribeHresult(HRESULT code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, which is why LocalFree follows.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (n > 0 && buffer) text.assign(buffer, n);
    if (buffer) LocalFree(buffer);
    // Strips trailing line ends, spaces and full stops, so the text reads cleanly after the colon
    // in the message.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty()) {
        wchar_t hex[32];
        std::swprintf(hex, 32, L"HRESULT 0x%08lX", static_cast<unsigned long>(code));
        text = hex;
    }
    return text;
}

BridgeError ErrorOf(std::string member, HRESULT code, std::wstring description) {
    // A cancelled call while a bound is set is reported as the bound expiring, replacing any
    // description the host gave. For example, with a bound of 10000 it reads "the host did not
    // answer within 10000 ms".
    if (code == RPC_E_CALL_CANCELED && CallTimeout() != 0)
        description = L"the host did not answer within " + std::to_wstring(CallTimeout()) + L" ms";
    if (description.empty()) description = DescribeHresult(code);
    // A cancelled call counts as unreachable even when no bound is set.
    return BridgeError(std::move(member), std::move(description), code,
                       MeansServerGone(code) ? BridgeError::Cause::Unreachable : BridgeError::Cause::Refused);
}

}  // namespace vantrel::host::win
