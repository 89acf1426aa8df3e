/*
 * Converts between the host's wire values and COM VARIANTs for this simulated COM server.
 * ToVariant fills an empty VARIANT and turns object references into dispatch objects through the
 * shared ComContext. FromVariant reads an argument through any by-reference indirection and maps
 * each family of VARIANT types to one wire alternative. TextOf and NewBstr carry text both ways
 * using the BSTR's stored length, so embedded null characters survive.
 */
#include "windows/variantvalue.h"

#include "windows/dispatchobject.h"

#include <oleauto.h>

namespace vantrel::hostsim {

using host::wire::ObjectRef;
using host::wire::Value;

QString TextOf(BSTR text) {
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text), qsizetype(SysStringLen(text))) : QString();
}

BSTR NewBstr(const QString& text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), UINT(text.size()));
}

HRESULT ToVariant(const std::shared_ptr<ComContext>& context, const Value& value, VARIANT* out) {
    if (const auto* b = std::get_if<bool>(&value)) {
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = *b ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (const auto* n = std::get_if<qint32>(&value)) {
        V_VT(out) = VT_I4;
        V_I4(out) = *n;
    } else if (const auto* d = std::get_if<double>(&value)) {
        V_VT(out) = VT_R8;
        V_R8(out) = *d;
    } else if (const auto* t = std::get_if<QString>(&value)) {
        V_VT(out) = VT_BSTR;
        V_BSTR(out) = NewBstr(*t);
        // SysAllocStringLen answers null when out of memory, and the VARIANT is then set back to
        // empty rather than left holding a null BSTR.
        if (!V_BSTR(out)) {
            V_VT(out) = VT_EMPTY;
            return E_OUTOFMEMORY;
        }
    } else if (const auto* ref = std::get_if<ObjectRef>(&value)) {
        // A part the command lacks is no object: a null dispatch, as a COM host answers it.
        V_VT(out) = VT_DISPATCH;
        V_DISPATCH(out) = ObjectFor(context, ref->handle);
    } else {
        // Empty values and any other alternative go out as VT_EMPTY.
        V_VT(out) = VT_EMPTY;
    }
    return S_OK;
}

namespace {

// The handle of one of this server's objects; 0 for another's (or none).
quint32 HandleOf(IUnknown* object) {
    if (!object) return 0;
    void* own = nullptr;
    if (FAILED(object->QueryInterface(IID_HostObjectHandle, &own)) || !own) return 0;
    auto* served = static_cast<DispatchObject*>(own);
    const quint32 handle = served->handle();
    // Releases the reference that QueryInterface added, after the handle has been read.
    served->Release();
    return handle;
}

}  // namespace

bool FromVariant(const VARIANT& in, Value& out) {
    VARIANT v;
    VariantInit(&v);
    // VariantCopyInd follows VT_BYREF, so an argument passed by reference is read like one passed
    // by value; the copy is cleared before returning.
    if (FAILED(VariantCopyInd(&v, const_cast<VARIANT*>(&in)))) return false;
    bool ok = true;
    switch (V_VT(&v)) {
    case VT_EMPTY:
    case VT_NULL: out = std::monostate{}; break;
    case VT_BOOL: out = V_BOOL(&v) != VARIANT_FALSE; break;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8: {
        // Any integer that fits: the host's integers are 32-bit.
        VARIANT n;
        VariantInit(&n);
        // Fails when the value is out of range, for example VT_UI4 4000000000, and FromVariant
        // then answers false.
        ok = SUCCEEDED(VariantChangeType(&n, &v, 0, VT_I4));
        if (ok) out = qint32(V_I4(&n));
        break;
    }
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL: {
        VARIANT d;
        VariantInit(&d);
        ok = SUCCEEDED(VariantChangeType(&d, &v, 0, VT_R8));
        if (ok) out = V_R8(&d);
        break;
    }
    case VT_BSTR: out = TextOf(V_BSTR(&v)); break;
    // A dispatch or unknown object from another server comes in as handle 0.
    case VT_DISPATCH: out = ObjectRef{HandleOf(V_DISPATCH(&v))}; break;
    case VT_UNKNOWN: out = ObjectRef{HandleOf(V_UNKNOWN(&v))}; break;
    default: ok = false; break;
    }
    VariantClear(&v);
    return ok;
}

}  // namespace vantrel::hostsim
