#pragma once
// The host's event source as a COM object: a connection point for the event interface, on which
// converters advise their sinks, and the class information that names that interface (the
// converter reads the events' DISPIDs there). Events reach each sink by a synchronous
// IDispatch::Invoke: when the call returns, that sink has handled the event.

#include "windows/dispatchobject.h"

#include <ocidl.h>

#include <map>
#include <vector>

namespace vantrel::hostsim {

class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(IConnectionPointContainer* owner, std::shared_ptr<ComContext> context);
    ~ConnectionPoint();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

    // Calls every advised sink in the order they were advised; args in the event's order. A sink
    // whose converter is gone is dropped. Returns how many sinks the event went to.
    size_t fire(DISPID id, std::vector<VARIANT> args);
    size_t count() const { return sinks_.size(); }
    void dropAll();

private:
    IConnectionPointContainer* owner_;
    std::shared_ptr<ComContext> context_;
    DWORD nextCookie_ = 1;
    std::map<DWORD, IDispatch*> sinks_;
};

class EventSourceObject final : public DispatchObject, public IConnectionPointContainer, public IProvideClassInfo {
public:
    EventSourceObject(std::shared_ptr<ComContext> context, quint32 handle);
    ~EventSourceObject() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return DispatchObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return DispatchObject::Release(); }
    // Its own dispatch interface, described in the same type library as the events.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) override;

    ConnectionPoint& events() { return events_; }

private:
    ConnectionPoint events_;
};

IDispatch* NewEventSourceObject(std::shared_ptr<ComContext> context, quint32 handle);

}  // namespace vantrel::hostsim
