/*
 * Finds the connection point on the host's event source whose interface names the three converter
 * events, and reads their DISPIDs. FindEventInterface enumerates the source's connection points
 * one at a time and gets each point's interface IID. It looks up that interface's type information
 * first through the object's class information and then through the type library of its dispatch
 * interface. ReadDispids then fills in the DISPIDs by function name. The first point whose
 * interface names all three events is returned together with its connection point, and exhausting
 * the list raises a BridgeError.
 */
#include "host/windows/eventnames.h"

#include "host/windows/bridgeerror.h"
#include "host/windows/calltimeout.h"
#include "host/windows/variant.h"

#include <oleauto.h>

#include <cwchar>
#include <optional>

namespace vantrel::host::win {

namespace {

bool SameGuid(const GUID& a, const GUID& b) { return IsEqualGUID(a, b) != 0; }

std::optional<GUID> GuidOf(ITypeInfo* info) {
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr)) || !attr) return std::nullopt;
    const GUID guid = attr->guid;
    // The GUID is copied out before the attribute block is released, since the block is invalid
    // afterwards.
    info->ReleaseTypeAttr(attr);
    return guid;
}

// Through the class information the object offers (IProvideClassInfo): its source interfaces.
ComRef<ITypeInfo> FromClassInfo(IUnknown* source, const IID& iid) {
    auto provider = ComRef<IUnknown>::share(source).query<IProvideClassInfo>(IID_IProvideClassInfo);
    ComRef<ITypeInfo> coclass;
    if (!provider || FAILED(provider->GetClassInfo(coclass.put())) || !coclass) return {};
    TYPEATTR* attr = nullptr;
    if (FAILED(coclass->GetTypeAttr(&attr)) || !attr) return {};
    // The count is read before ReleaseTypeAttr for the same reason.
    const WORD count = attr->cImplTypes;
    coclass->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < count; ++i) {
        HREFTYPE ref = 0;
        ComRef<ITypeInfo> implemented;
        // An implemented type that cannot be resolved is skipped rather than ending the search.
        if (FAILED(coclass->GetRefTypeOfImplType(i, &ref)) || FAILED(coclass->GetRefTypeInfo(ref, implemented.put())))
            continue;
        // Only the GUID is compared, so the match is whichever implemented interface carries the
        // connection point's IID.
        if (const auto guid = GuidOf(implemented.get()); guid && SameGuid(*guid, iid)) return implemented;
    }
    return {};
}

// Through the type library that describes the object's own dispatch interface.
ComRef<ITypeInfo> FromTypeLibrary(IUnknown* source, const IID& iid) {
    auto dispatch = ComRef<IUnknown>::share(source).query<IDispatch>(IID_IDispatch);
    UINT count = 0;
    if (!dispatch || FAILED(dispatch->GetTypeInfoCount(&count)) || count == 0) return {};
    ComRef<ITypeInfo> own;
    // Only the first type information is used; its containing library is then searched for the
    // event interface by GUID.
    if (FAILED(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, own.put())) || !own) return {};
    ComRef<ITypeLib> library;
    UINT index = 0;
    if (FAILED(own->GetContainingTypeLib(library.put(), &index)) || !library) return {};
    ComRef<ITypeInfo> events;
    if (FAILED(library->GetTypeInfoOfGuid(iid, events.put()))) return {};
    return events;
}

// The three DISPIDs, read function by function (GetIDsOfNames of a type information that lives
// in the host's process does not cross process boundaries).
bool ReadDispids(ITypeInfo* info, EventInterface& out) {
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr)) || !attr) return false;
    const WORD functions = attr->cFuncs;
    info->ReleaseTypeAttr(attr);
    struct Wanted {
        const wchar_t* name;
        DISPID* id;
    } wanted[] = {{L"OnObjectExecuted", &out.objectExecuted},
                  {L"OnEndExecution", &out.endExecution},
                  {L"OnClosePartProgram", &out.closePartProgram}};
    for (UINT i = 0; i < functions; ++i) {
        FUNCDESC* desc = nullptr;
        if (FAILED(info->GetFuncDesc(i, &desc)) || !desc) continue;
        const MEMBERID id = desc->memid;
        info->ReleaseFuncDesc(desc);
        BSTR name = nullptr;
        UINT names = 0;
        // With one slot, GetNames yields only the function's own name, not its parameters.
        if (FAILED(info->GetNames(id, &name, 1, &names)) || names == 0) continue;
        const std::wstring text = TextOf(name);
        SysFreeString(name);
        // The comparison ignores case, and a later function with the same name overwrites an
        // earlier DISPID.
        for (Wanted& w : wanted)
            if (_wcsicmp(text.c_str(), w.name) == 0) *w.id = id;
    }
    // For example, an interface naming OnObjectExecuted and OnEndExecution but not
    // OnClosePartProgram leaves closePartProgram at DISPID_UNKNOWN, so the result is false and the
    // search moves on to the next point.
    for (const Wanted& w : wanted)
        if (*w.id == DISPID_UNKNOWN) return false;
    return true;
}

}  // namespace

EventInterface FindEventInterface(IUnknown* eventSource) {
    if (!eventSource) throw ErrorOf("EventSource", E_POINTER, L"no object");
    // The scope lasts until the function returns or throws, so it covers every call below.
    const CallTimeoutScope bounded;
    auto container = ComRef<IUnknown>::share(eventSource).query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    if (!container) throw ErrorOf("EventSource", E_NOINTERFACE, L"the event source serves no connection points");
    ComRef<IEnumConnectionPoints> points;
    HRESULT hr = container->EnumConnectionPoints(points.put());
    // A call that succeeds but yields no enumerator is reported as E_POINTER.
    if (FAILED(hr) || !points) throw ErrorOf("EventSource", FAILED(hr) ? hr : E_POINTER);
    for (;;) {
        ComRef<IConnectionPoint> point;
        ULONG fetched = 0;
        hr = points->Next(1, point.put(), &fetched);
        if (FAILED(hr)) throw ErrorOf("EventSource", hr);
        // S_FALSE, or nothing fetched, means the points are exhausted, which leads to the throw
        // below.
        if (hr != S_OK || fetched != 1) break;
        // Each point starts from a fresh EventInterface, so the DISPIDs begin at DISPID_UNKNOWN.
        EventInterface found;
        if (FAILED(point->GetConnectionInterface(&found.iid))) continue;
        ComRef<ITypeInfo> info = FromClassInfo(eventSource, found.iid);
        if (!info) info = FromTypeLibrary(eventSource, found.iid);
        if (info && ReadDispids(info.get(), found)) {
            // The point is kept only on a match; otherwise its reference is released when the
            // iteration ends.
            found.point = std::move(point);
            return found;
        }
    }
    throw ErrorOf("EventSource", E_NOINTERFACE,
                  L"the host's type information names no event interface with OnObjectExecuted, "
                  L"OnEndExecution and OnClosePartProgram");
}

}  // namespace vantrel::host::win
