#pragma once
// A VARIANT that owns what it holds (VariantClear on destruction, VariantCopy on copy), and the
// conversions of a host's answer into the converter's value types. A conversion that fails
// raises a BridgeError naming the member.

#include "host/windows/comref.h"

#include <oaidl.h>

#include <cstdint>
#include <string>

namespace vantrel::host::win {

class Variant {
public:
    Variant() { VariantInit(&v_); }
    explicit Variant(int32_t value);
    explicit Variant(bool value);
    explicit Variant(double value);
    explicit Variant(const std::wstring& text);
    explicit Variant(IDispatch* object);  // shares a reference; nullptr is an empty object
    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(Variant o) noexcept;
    ~Variant() { VariantClear(&v_); }

    VARIANT* get() { return &v_; }
    const VARIANT* get() const { return &v_; }
    VARTYPE type() const { return V_VT(&v_); }
    // Clears what is held and hands out the slot, for an out-parameter.
    VARIANT* put() {
        VariantClear(&v_);
        return &v_;
    }

    // The value as each kind of answer; `member` names the member in the error.
    std::wstring toText(const char* member) const;
    int32_t toInt32(const char* member) const;
    bool toBool(const char* member) const;
    double toDouble(const char* member) const;
    // An object, or empty for "no object" (empty, null or a null reference).
    ComRef<IDispatch> toObject(const char* member) const;
    // Any interface (an enumerator), or empty.
    ComRef<IUnknown> toUnknown(const char* member) const;

private:
    VARIANT v_;
};

// The text of a BSTR, its full length (embedded zeros kept); empty for a null BSTR.
std::wstring TextOf(BSTR text);

}  // namespace vantrel::host::win
