/*
 * Wraps IDispatch::Invoke for the bridge. GetMember and PutMember build DISPPARAMS and pass them
 * to Invoke, which bounds the call with a CallTimeoutScope and turns any failure into the
 * BridgeError from ErrorOf. A DISP_E_EXCEPTION is resolved to the host's own code and description
 * through TakeDescription, which also frees the EXCEPINFO strings.
 */
#include "host/windows/dispatchcall.h"

#include "host/windows/bridgeerror.h"
#include "host/windows/calltimeout.h"

#include <oleauto.h>

#include <vector>

namespace vantrel::host::win {

namespace {

// The host's description of its exception; the EXCEPINFO's strings are freed here.
std::wstring TakeDescription(EXCEPINFO& info, HRESULT& code) {
    // A deferred fill-in has to run before the EXCEPINFO fields are read.
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    std::wstring text = TextOf(info.bstrDescription);
    // scode takes precedence. A wCode alone becomes an error in FACILITY_ITF, so wCode 0x200 gives
    // 0x80040200.
    if (info.scode != S_OK) code = info.scode;
    else if (info.wCode != 0) code = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, info.wCode);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
    return text;
}

Variant Invoke(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params, const std::string& member) {
    if (!object) throw ErrorOf(member, E_POINTER, L"no object");
    Variant result;
    EXCEPINFO info{};
    UINT badArgument = 0;
    const CallTimeoutScope bounded;
    // A property write asks for no result, because a put returns none.
    HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                (flags & DISPATCH_PROPERTYPUT) ? nullptr : result.put(), &info, &badArgument);
    if (hr == DISP_E_EXCEPTION) {
        std::wstring description = TakeDescription(info, hr);
        if (hr == DISP_E_EXCEPTION) hr = E_FAIL;  // an exception that gives no code of its own
        throw ErrorOf(member, hr, std::move(description));
    }
    if (FAILED(hr)) throw ErrorOf(member, hr);
    return result;
}

}  // namespace

Variant GetMember(IDispatch* object, DISPID id, std::span<const Variant> args, const std::string& member) {
    // Invoke takes the arguments last to first; the copies stay owned by `args`.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(*it->get());
    DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
    // Both flags are passed, so one call serves a host that exposes the member either as a
    // property or as a method.
    return Invoke(object, id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, params, member);
}

void PutMember(IDispatch* object, DISPID id, const Variant& value, const std::string& member) {
    VARIANT arg = *value.get();
    DISPID named = DISPID_PROPERTYPUT;
    // IDispatch expects the value of a property write as one argument named DISPID_PROPERTYPUT.
    DISPPARAMS params{&arg, &named, 1, 1};
    Invoke(object, id, DISPATCH_PROPERTYPUT, params, member);
}

}  // namespace vantrel::host::win
