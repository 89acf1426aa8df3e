/*
 * Holds a COM VARIANT so that any string or interface it carries is owned by the wrapper and freed
 * once. The constructors set the type tag and the value directly. Copying goes through
 * VariantCopy. Moving takes the raw struct and resets the source, and assignment swaps with a
 * by-value copy. Each to* reader returns the value directly when the type is already the expected
 * one. Otherwise it calls Converted, which converts in the invariant locale and turns a failure
 * into an error naming the member.
 */
#include "host/windows/variant.h"

#include "host/windows/bridgeerror.h"

#include <oleauto.h>

#include <utility>

namespace vantrel::host::win {

namespace {

// A by-reference answer as the value it points to; numbers and texts are read in the invariant
// locale so that a host's regional settings never change a value.
Variant Converted(const VARIANT& from, VARTYPE to, const char* member) {
    Variant out;
    const HRESULT hr = VariantChangeTypeEx(out.put(), const_cast<VARIANT*>(&from), LOCALE_INVARIANT, 0, to);
    if (FAILED(hr)) throw ErrorOf(member, hr, L"unexpected answer (" + DescribeHresult(hr) + L")");
    return out;
}

}  // namespace

std::wstring TextOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

Variant::Variant(int32_t value) : Variant() {
    V_VT(&v_) = VT_I4;
    V_I4(&v_) = value;
}

Variant::Variant(bool value) : Variant() {
    V_VT(&v_) = VT_BOOL;
    V_BOOL(&v_) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(double value) : Variant() {
    V_VT(&v_) = VT_R8;
    V_R8(&v_) = value;
}

Variant::Variant(const std::wstring& text) : Variant() {
    // The length is passed explicitly, so embedded zeros survive. A null result can only be a
    // failed allocation, since the source pointer is always valid, even for empty text.
    BSTR b = SysAllocStringLen(text.data(), UINT(text.size()));
    if (!b) throw std::bad_alloc();
    V_VT(&v_) = VT_BSTR;
    V_BSTR(&v_) = b;
}

Variant::Variant(IDispatch* object) : Variant() {
    V_VT(&v_) = VT_DISPATCH;
    V_DISPATCH(&v_) = object;
    // The destructor's VariantClear releases the object, so this AddRef balances it and the caller
    // keeps its own reference.
    if (object) object->AddRef();
}

Variant::Variant(const Variant& o) : Variant() {
    // The delegated default constructor leaves v_ as VT_EMPTY before the copy. Any failure of
    // VariantCopy is reported as bad_alloc.
    if (FAILED(VariantCopy(&v_, const_cast<VARIANT*>(&o.v_)))) throw std::bad_alloc();
}

// The source is reset to VT_EMPTY, so only this object will clear the payload.
Variant::Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }

// Copy-and-swap: o arrives already copied or moved, and its destructor clears the contents this
// object held before.
Variant& Variant::operator=(Variant o) noexcept {
    std::swap(v_, o.v_);
    return *this;
}

std::wstring Variant::toText(const char* member) const {
    // Empty and null answers give empty text rather than whatever the conversion would make of
    // them.
    if (V_VT(&v_) == VT_BSTR) return TextOf(V_BSTR(&v_));
    if (V_VT(&v_) == VT_EMPTY || V_VT(&v_) == VT_NULL) return {};
    const Variant text = Converted(v_, VT_BSTR, member);
    return TextOf(V_BSTR(text.get()));
}

int32_t Variant::toInt32(const char* member) const {
    switch (V_VT(&v_)) {
    case VT_I4: return V_I4(&v_);
    // VT_I2 widens without loss. Any other type goes through Converted, so a VT_R8 of 2.6 becomes
    // 3, and a value beyond the 32-bit range throws.
    case VT_I2: return V_I2(&v_);
    default: return V_I4(Converted(v_, VT_I4, member).get());
    }
}

bool Variant::toBool(const char* member) const {
    // Any value other than VARIANT_FALSE counts as true, not only VARIANT_TRUE.
    if (V_VT(&v_) == VT_BOOL) return V_BOOL(&v_) != VARIANT_FALSE;
    return V_BOOL(Converted(v_, VT_BOOL, member).get()) != VARIANT_FALSE;
}

double Variant::toDouble(const char* member) const {
    if (V_VT(&v_) == VT_R8) return V_R8(&v_);
    return V_R8(Converted(v_, VT_R8, member).get());
}

ComRef<IDispatch> Variant::toObject(const char* member) const {
    const VARIANT* v = &v_;
    // Only one level of variant reference is followed; a deeper one falls to the default case.
    if (V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    switch (V_VT(v)) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_DISPATCH: return ComRef<IDispatch>::share(V_DISPATCH(v));
    case VT_DISPATCH | VT_BYREF: return ComRef<IDispatch>::share(*V_DISPATCHREF(v));
    case VT_UNKNOWN:
    case VT_UNKNOWN | VT_BYREF: {
        IUnknown* u = V_VT(v) == VT_UNKNOWN ? V_UNKNOWN(v) : *V_UNKNOWNREF(v);
        if (!u) return {};
        // A null IUnknown means no object, but a non-null object without IDispatch is an error.
        auto d = ComRef<IUnknown>::share(u).query<IDispatch>(IID_IDispatch);
        if (!d) throw ErrorOf(member, E_NOINTERFACE, L"unexpected answer (the object has no dispatch interface)");
        return d;
    }
    default:
        throw ErrorOf(member, DISP_E_TYPEMISMATCH, L"unexpected answer (not an object)");
    }
}

ComRef<IUnknown> Variant::toUnknown(const char* member) const {
    const VARIANT* v = &v_;
    if (V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    switch (V_VT(v)) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_UNKNOWN:
    // IDispatch derives from IUnknown and shares its union slot, so the IUnknown accessors read
    // both types.
    case VT_DISPATCH: return ComRef<IUnknown>::share(V_UNKNOWN(v));
    case VT_UNKNOWN | VT_BYREF:
    case VT_DISPATCH | VT_BYREF: return ComRef<IUnknown>::share(*V_UNKNOWNREF(v));
    default: throw ErrorOf(member, DISP_E_TYPEMISMATCH, L"unexpected answer (not an object)");
    }
}

}  // namespace vantrel::host::win
