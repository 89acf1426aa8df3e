/*
 * Builds a type library file at run time with ICreateTypeLib2 and loads it back. BuildTypeLibrary
 * takes IDispatch's type info from stdole2 and hands it to AddDispInterface for each described
 * interface, so every interface derives from IDispatch. It then adds one coclass that implements
 * those interfaces in their given order with their flags. Each creating, laying-out and saving
 * step is reported through Check, which turns a failed HRESULT into a std::runtime_error naming
 * the step. HostEventInterface supplies the host's event interface for a TypeLibrary.
 */
#include "host/windows/comkit/typelibrary.h"

#include <oleauto.h>

#include <stdexcept>

namespace vantrel::host::win::comkit {

namespace {

void Check(HRESULT hr, const std::string& step) {
    if (FAILED(hr)) throw std::runtime_error("type library: " + step + " failed");
}

// Returns an owned ITypeInfo for the new interface; BuildTypeLibrary releases it once the coclass
// refers to it.
ITypeInfo* AddDispInterface(ICreateTypeLib2* lib, ITypeInfo* dispatch, const DispInterface& described) {
    ICreateTypeInfo* info = nullptr;
    Check(lib->CreateTypeInfo(const_cast<LPOLESTR>(described.name), TKIND_DISPATCH, &info), "CreateTypeInfo");
    Check(info->SetGuid(described.iid), "SetGuid");
    HREFTYPE base = 0;
    // The interface's only base is IDispatch, added by reference to the stdole2 type info.
    Check(info->AddRefTypeInfo(dispatch, &base), "AddRefTypeInfo");
    Check(info->AddImplType(0, base), "AddImplType");
    // Method i gets function index i, so its description and its names are paired by position.
    for (UINT i = 0; i < described.methods.size(); ++i) {
        const DispMethod& f = described.methods[i];
        std::vector<ELEMDESC> params(f.params.size());
        for (size_t k = 0; k < params.size(); ++k) {
            params[k].tdesc.vt = f.params[k];
            // Every parameter is described as an input of the given type; none is optional or out.
            params[k].paramdesc.wParamFlags = PARAMFLAG_FIN;
        }
        FUNCDESC desc{};
        desc.memid = f.id;
        desc.funckind = FUNC_DISPATCH;
        desc.invkind = INVOKE_FUNC;
        desc.callconv = CC_STDCALL;
        desc.cParams = SHORT(params.size());
        desc.lprgelemdescParam = params.data();
        desc.elemdescFunc.tdesc.vt = VT_VOID;
        Check(info->AddFuncDesc(i, &desc), "AddFuncDesc");
        // The names array holds the method name, then one name per parameter, e.g. OnEndExecution,
        // PartProg, TerminationType for two parameters.
        Check(info->SetFuncAndParamNames(i, const_cast<LPOLESTR*>(f.names.data()), UINT(f.names.size())),
              "SetFuncAndParamNames");
    }
    // LayOut must finish the interface before its ITypeInfo is queried and referenced by the
    // coclass.
    Check(info->LayOut(), "LayOut");
    ITypeInfo* typeInfo = nullptr;
    Check(info->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(&typeInfo)), "QueryInterface");
    info->Release();
    return typeInfo;
}

}  // namespace

DispInterface HostEventInterface(const GUID& iid, DISPID objectExecuted, DISPID endExecution,
                                 DISPID closePartProgram) {
    return {L"_OrvEvents",
            iid,
            {{objectExecuted, {L"OnObjectExecuted", L"PartProg", L"Cmmd"}, {VT_DISPATCH, VT_DISPATCH}},
             {endExecution, {L"OnEndExecution", L"PartProg", L"TerminationType"}, {VT_DISPATCH, VT_I4}},
             {closePartProgram, {L"OnClosePartProgram", L"PartProg"}, {VT_DISPATCH}}},
            IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT,
            "events"};
}

ITypeLib* BuildTypeLibrary(const std::wstring& path, const TypeLibrary& library) {
    ITypeLib* stdole = nullptr;
    Check(LoadTypeLib(L"stdole2.tlb", &stdole), "LoadTypeLib(stdole2)");
    ITypeInfo* dispatch = nullptr;
    Check(stdole->GetTypeInfoOfGuid(IID_IDispatch, &dispatch), "IDispatch");

    ICreateTypeLib2* lib = nullptr;
    // The target system follows this build's pointer size: an 8-byte pointer gives SYS_WIN64.
    Check(CreateTypeLib2(sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, path.c_str(), &lib), "CreateTypeLib2");
    Check(lib->SetGuid(library.libid), "SetGuid");
    Check(lib->SetName(const_cast<LPOLESTR>(library.name)), "SetName");
    Check(lib->SetVersion(1, 0), "SetVersion");

    std::vector<ITypeInfo*> interfaces;
    for (const DispInterface& i : library.interfaces) interfaces.push_back(AddDispInterface(lib, dispatch, i));

    ICreateTypeInfo* source = nullptr;
    Check(lib->CreateTypeInfo(const_cast<LPOLESTR>(library.className), TKIND_COCLASS, &source), "coclass");
    Check(source->SetGuid(library.clsid), "coclass guid");
    for (UINT i = 0; i < interfaces.size(); ++i) {
        // The role names a failed step, e.g. "coclass events flags".
        const std::string role = std::string("coclass ") + library.interfaces[i].role;
        HREFTYPE ref = 0;
        Check(source->AddRefTypeInfo(interfaces[i], &ref), role);
        Check(source->AddImplType(i, ref), role + " impl");
        Check(source->SetImplTypeFlags(i, library.interfaces[i].implFlags), role + " flags");
    }
    Check(source->LayOut(), "coclass layout");
    source->Release();
    for (ITypeInfo* i : interfaces) i->Release();
    // The library is saved only after the coclass is laid out and every ICreateTypeInfo is
    // released.
    Check(lib->SaveAllChanges(), "SaveAllChanges");
    lib->Release();
    dispatch->Release();
    stdole->Release();

    ITypeLib* loaded = nullptr;
    // REGKIND_NONE loads the saved file without registering it.
    Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &loaded), "LoadTypeLibEx");
    return loaded;
}

}  // namespace vantrel::host::win::comkit
