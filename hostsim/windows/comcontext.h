#pragma once
// What the served COM objects share with the server that made them. They live as long as a
// converter holds them, possibly longer than the server: once it has stopped (table nullptr)
// they refuse every call instead of reaching objects that are gone.

#include "objecttable.h"

#include <oaidl.h>

#include <functional>
#include <map>

namespace vantrel::hostsim {

struct ComContext {
    ObjectTable* table = nullptr;
    ITypeLib* typeLib = nullptr;  // the event interface and the event source's class
    // One object per event source handle, so that every read of Application.EventSource reaches
    // the same connection point; each holds a reference until the server stops.
    std::map<quint32, IDispatch*> sources;
    // A converter advised or unadvised a sink (or was found gone).
    std::function<void()> sinksChanged;
};

}  // namespace vantrel::hostsim
