/*
 * Implements the event source as an EventSourceObject, which is a DispatchObject and also a
 * connection-point container holding one ConnectionPoint for the event interface. Converters find
 * the point through FindConnectionPoint or EnumConnectionPoints and then Advise a sink. The point
 * stores the sink's event-interface IDispatch under a cookie and tells the context through
 * sinksChanged. fire then calls each stored sink in cookie order, dropping sinks whose peer is
 * gone. The point keeps no reference count of its own; it delegates to the container that embeds
 * it.
 */
#include "windows/eventsource.h"

#include "host/windows/comkit/comobject.h"
#include "host/windows/comkit/peergone.h"
#include "windows/typelib.h"

#include <oleauto.h>
#include <olectl.h>

#include <algorithm>

namespace vantrel::hostsim {

namespace {

namespace comkit = host::win::comkit;

// Enumerates the single connection point: position 0 is before it and 1 after it. The reference
// held on the owner keeps the point alive, because the point is a member of the owner.
class PointEnum final : public comkit::ComObject<IEnumConnectionPoints, IID_IEnumConnectionPoints> {
public:
    PointEnum(IUnknown* owner, IConnectionPoint* point, ULONG position = 0)
        : owner_(owner), point_(point), position_(position) {
        owner_->AddRef();
    }
    ~PointEnum() override { owner_->Release(); }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG n = 0;
        // Only one point exists, so at most one item is returned whatever count asks for: Next(2)
        // from the start returns the point and S_FALSE.
        if (count > 0 && position_ == 0) {
            out[n++] = point_;
            point_->AddRef();
            position_ = 1;
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        position_ = std::min<ULONG>(1, position_ + count);
        return count <= 1 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** out) override {
        if (!out) return E_POINTER;
        *out = new PointEnum(owner_, point_, position_);
        return S_OK;
    }

private:
    IUnknown* owner_;
    IConnectionPoint* point_;  // lives as long as its owner
    ULONG position_;
};

}  // namespace

// ---- the connection point ---------------------------------------------------------------------

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* owner, std::shared_ptr<ComContext> context)
    : owner_(owner), context_(std::move(context)) {}

ConnectionPoint::~ConnectionPoint() { dropAll(); }

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// Part of its container: they live and die together.
ULONG ConnectionPoint::AddRef() { return owner_->AddRef(); }
ULONG ConnectionPoint::Release() { return owner_->Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = DIID_OrvEvents;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = owner_;
    owner_->AddRef();
    return S_OK;
}

// Keeps the pointer that QueryInterface for the event interface returned, together with its
// reference, not the sink pointer passed in. A sink that does not answer the event interface is
// refused. Cookies start at 1 and rise by one for each Advise.
HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    // As a host built with the usual class libraries: the sink answers the event interface.
    IDispatch* events = nullptr;
    if (!sink || FAILED(sink->QueryInterface(DIID_OrvEvents, reinterpret_cast<void**>(&events))) || !events)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_[*cookie] = events;
    if (context_->sinksChanged) context_->sinksChanged();
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    const auto it = sinks_.find(cookie);
    // An unknown or already-removed cookie returns CONNECT_E_NOCONNECTION and leaves the map
    // unchanged.
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    IDispatch* sink = it->second;
    sinks_.erase(it);
    sink->Release();
    if (context_->sinksChanged) context_->sinksChanged();
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

size_t ConnectionPoint::fire(DISPID id, std::vector<VARIANT> args) {
    // The arguments are taken by value so they can be reversed in place into rgvarg order; fire
    // does not clear the VARIANTs.
    std::reverse(args.begin(), args.end());  // Invoke takes them last to first
    DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
    // A sink may be unadvised while another handles the event (its call lets COM serve others).
    const auto sinks = sinks_;
    size_t reached = 0;
    bool dropped = false;
    for (const auto& [cookie, sink] : sinks) {
        // Iterating a copy keeps the loop valid when sinks_ changes during a call. This check
        // skips sinks unadvised meanwhile, and the AddRef keeps a sink alive if its own Unadvise
        // releases the map's reference during its Invoke.
        if (!sinks_.count(cookie)) continue;
        sink->AddRef();
        const HRESULT hr = sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                                        nullptr, nullptr);
        sink->Release();
        // A sink counts as reached whether its Invoke succeeded or failed.
        ++reached;
        // The sink's converter has ended or cannot be reached: it will never take another event.
        if (comkit::MeansPeerGone(hr)) {
            // Looked up again because the sink may have been unadvised during its own call, in
            // which case its reference was already released.
            if (const auto it = sinks_.find(cookie); it != sinks_.end()) {
                it->second->Release();
                sinks_.erase(it);
                dropped = true;
            }
        }
    }
    // sinksChanged is called once after the loop, not once per dropped sink.
    if (dropped && context_->sinksChanged) context_->sinksChanged();
    return reached;
}

void ConnectionPoint::dropAll() {
    // Releases every stored sink; the destructor also runs this.
    for (auto& [cookie, sink] : sinks_) sink->Release();
    sinks_.clear();
}

// ---- the event source -------------------------------------------------------------------------

EventSourceObject::EventSourceObject(std::shared_ptr<ComContext> context, quint32 handle)
    : DispatchObject(context, handle), events_(this, context) {}

EventSourceObject::~EventSourceObject() = default;

HRESULT EventSourceObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    // Answers the container and class-info interfaces by casting to the matching base and passes
    // every other IID to DispatchObject, so that IUnknown stays one identity.
    if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
        *out = static_cast<IConnectionPointContainer*>(this);
    } else if (IsEqualIID(iid, IID_IProvideClassInfo)) {
        *out = static_cast<IProvideClassInfo*>(this);
    } else {
        return DispatchObject::QueryInterface(iid, out);
    }
    AddRef();
    return S_OK;
}

HRESULT EventSourceObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = context_->typeLib ? 1 : 0;
    return S_OK;
}

HRESULT EventSourceObject::GetTypeInfo(UINT index, LCID, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index != 0 || !context_->typeLib) return DISP_E_BADINDEX;
    return context_->typeLib->GetTypeInfoOfGuid(DIID_OrvEventSource, out);
}

HRESULT EventSourceObject::EnumConnectionPoints(IEnumConnectionPoints** out) {
    if (!out) return E_POINTER;
    *out = new PointEnum(static_cast<IConnectionPointContainer*>(this), &events_);
    return S_OK;
}

HRESULT EventSourceObject::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    if (!IsEqualIID(iid, DIID_OrvEvents)) {
        *out = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    *out = &events_;
    // This AddRef reaches this object through ConnectionPoint::AddRef.
    events_.AddRef();
    return S_OK;
}

HRESULT EventSourceObject::GetClassInfo(ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!context_->typeLib) return E_FAIL;
    // The class info is the source's coclass, where converters read the event interface.
    return context_->typeLib->GetTypeInfoOfGuid(CLSID_OrvEventSource, out);
}

IDispatch* NewEventSourceObject(std::shared_ptr<ComContext> context, quint32 handle) {
    return new EventSourceObject(std::move(context), handle);
}

}  // namespace vantrel::hostsim
