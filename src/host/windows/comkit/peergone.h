#pragma once
// What COM answers a call whose other process has ended or cannot be reached: the converter's
// bridge finds the host gone by it, orvane-sim a converter's sink.

#include <objbase.h>

namespace vantrel::host::win::comkit {

bool MeansPeerGone(HRESULT code);

}  // namespace vantrel::host::win::comkit
