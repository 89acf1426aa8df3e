#pragma once
// The IUnknown part of a COM object that serves one interface besides IUnknown (the host's
// enumerators): reference counting and the interface look-up, written once.

#include <unknwn.h>

#include <atomic>

namespace vantrel::hostsim {

template <class Interface, const IID& InterfaceId>
class SingleInterface : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, InterfaceId)) {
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
        if (left == 0) delete this;
        return left;
    }

protected:
    SingleInterface() = default;
    virtual ~SingleInterface() = default;

private:
    std::atomic<ULONG> refs_{1};
};

}  // namespace vantrel::hostsim
