#pragma once
// Host values and COM VARIANTs: answers go out as the VARIANT types a COM host uses, objects as
// new dispatch objects; arguments come in by value or by reference, and an object argument is
// one of this host's objects only when it is one this server handed out.

#include "host/hostwire.h"
#include "windows/comcontext.h"

#include <memory>

namespace vantrel::hostsim {

QString TextOf(BSTR text);
BSTR NewBstr(const QString& text);

// `out` must be empty (VariantInit).
HRESULT ToVariant(const std::shared_ptr<ComContext>& context, const host::wire::Value& value, VARIANT* out);
// False for a VARIANT type no member takes.
bool FromVariant(const VARIANT& in, host::wire::Value& out);

}  // namespace vantrel::hostsim
