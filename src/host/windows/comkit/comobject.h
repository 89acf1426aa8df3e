#pragma once
// The IUnknown part of a COM object that serves one interface besides IUnknown: its reference
// count and the interface look-up, written once for the converter's event sink, orvane-sim's
// objects and the test automation server's.

#include <unknwn.h>

#include <atomic>

namespace vantrel::host::win::comkit {

template <class Interface, const IID& InterfaceId>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, InterfaceId) || alsoAnswers(iid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            lastReleased();
            delete this;
        }
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    // Other interface IDs the same interface pointer answers to (an event sink's event interface).
    virtual bool alsoAnswers(REFIID) const { return false; }
    // The last reference has gone; the object is deleted right after.
    virtual void lastReleased() {}

private:
    std::atomic<ULONG> refs_{1};
};

}  // namespace vantrel::host::win::comkit
