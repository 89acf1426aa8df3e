#pragma once
// A host object as a COM object: IDispatch over one handle of the object table, every member
// call served generically by DISPID (memberdispatch's Dispatch). Objects an answer returns become
// new dispatch objects; a host error becomes DISP_E_EXCEPTION with its reason as description.
// The command collection also serves Item as its default member and an enumerator (_NewEnum).

#include "host/windows/comkit/comobject.h"
#include "windows/comcontext.h"

#include <oaidl.h>

#include <functional>
#include <memory>

namespace vantrel::hostsim {

// Answered only by this server's own objects (in its own apartment): how an object argument,
// such as VisitCommand's, is known again by its handle.
// {8C447C4A-4FF0-43A7-9B65-2DF831F88076}
inline constexpr GUID IID_HostObjectHandle = {0x8c447c4a, 0x4ff0, 0x43a7, {0x9b, 0x65, 0x2d, 0xf8, 0x31, 0xf8, 0x80, 0x76}};

class DispatchObject : public host::win::comkit::ComObject<IDispatch, IID_IDispatch> {
public:
    DispatchObject(std::shared_ptr<ComContext> context, quint32 handle);
    virtual ~DispatchObject() = default;
    quint32 handle() const { return handle_; }
    // Called once the last reference is gone (the object is then destroyed).
    void whenReleased(std::function<void()> released) { released_ = std::move(released); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* badArgument) override;

protected:
    // Known again by its handle (IID_HostObjectHandle), through the same interface pointer.
    bool alsoAnswers(REFIID iid) const override;
    void lastReleased() override;

    std::shared_ptr<ComContext> context_;

private:
    quint32 handle_;
    std::function<void()> released_;
};

// The object behind a handle with one reference for the caller; nullptr for handle 0 or a
// handle the table does not know.
IDispatch* ObjectFor(const std::shared_ptr<ComContext>& context, quint32 handle);

}  // namespace vantrel::hostsim
