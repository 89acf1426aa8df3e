#include "windows/typelib.h"

#include <oleauto.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::hostsim {

namespace {

void Check(HRESULT hr, const char* step) {
    if (FAILED(hr)) throw std::runtime_error(std::string("type library: ") + step + " failed");
}

struct Function {
    DISPID id;
    std::vector<const wchar_t*> names;  // the function's name, then its parameters' names
    std::vector<VARTYPE> params;
};

ITypeInfo* AddDispInterface(ICreateTypeLib2* lib, ITypeInfo* dispatch, const wchar_t* name, const GUID& iid,
                            const std::vector<Function>& functions) {
    ICreateTypeInfo* info = nullptr;
    Check(lib->CreateTypeInfo(const_cast<LPOLESTR>(name), TKIND_DISPATCH, &info), "CreateTypeInfo");
    Check(info->SetGuid(iid), "SetGuid");
    HREFTYPE base = 0;
    Check(info->AddRefTypeInfo(dispatch, &base), "AddRefTypeInfo");
    Check(info->AddImplType(0, base), "AddImplType");
    for (UINT i = 0; i < functions.size(); ++i) {
        const Function& f = functions[i];
        std::vector<ELEMDESC> params(f.params.size());
        for (size_t k = 0; k < params.size(); ++k) {
            params[k].tdesc.vt = f.params[k];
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
        Check(info->SetFuncAndParamNames(i, const_cast<LPOLESTR*>(f.names.data()), UINT(f.names.size())),
              "SetFuncAndParamNames");
    }
    Check(info->LayOut(), "LayOut");
    ITypeInfo* described = nullptr;
    Check(info->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(&described)), "QueryInterface");
    info->Release();
    return described;
}

}  // namespace

ITypeLib* BuildTypeLibrary(const std::wstring& path) {
    ITypeLib* stdole = nullptr;
    Check(LoadTypeLib(L"stdole2.tlb", &stdole), "LoadTypeLib(stdole2)");
    ITypeInfo* dispatch = nullptr;
    Check(stdole->GetTypeInfoOfGuid(IID_IDispatch, &dispatch), "IDispatch");

    ICreateTypeLib2* lib = nullptr;
    Check(CreateTypeLib2(sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, path.c_str(), &lib), "CreateTypeLib2");
    Check(lib->SetGuid(LIBID_OrvaneSim), "SetGuid");
    Check(lib->SetName(const_cast<LPOLESTR>(L"ORVLRN")), "SetName");
    Check(lib->SetVersion(1, 0), "SetVersion");

    ITypeInfo* own = AddDispInterface(lib, dispatch, L"IOrvEventSource", DIID_OrvEventSource, {});
    ITypeInfo* events = AddDispInterface(
        lib, dispatch, L"_OrvEvents", DIID_OrvEvents,
        {{EventObjectExecuted, {L"OnObjectExecuted", L"PartProg", L"Cmmd"}, {VT_DISPATCH, VT_DISPATCH}},
         {EventEndExecution, {L"OnEndExecution", L"PartProg", L"TerminationType"}, {VT_DISPATCH, VT_I4}},
         {EventClosePartProgram, {L"OnClosePartProgram", L"PartProg"}, {VT_DISPATCH}}});

    ICreateTypeInfo* source = nullptr;
    Check(lib->CreateTypeInfo(const_cast<LPOLESTR>(L"OrvEventSource"), TKIND_COCLASS, &source), "coclass");
    Check(source->SetGuid(CLSID_OrvEventSource), "coclass guid");
    HREFTYPE ref = 0;
    Check(source->AddRefTypeInfo(own, &ref), "coclass interface");
    Check(source->AddImplType(0, ref), "coclass interface impl");
    Check(source->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT), "coclass interface flags");
    Check(source->AddRefTypeInfo(events, &ref), "coclass events");
    Check(source->AddImplType(1, ref), "coclass events impl");
    Check(source->SetImplTypeFlags(1, IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT), "coclass events flags");
    Check(source->LayOut(), "coclass layout");
    source->Release();
    own->Release();
    events->Release();
    Check(lib->SaveAllChanges(), "SaveAllChanges");
    lib->Release();
    dispatch->Release();
    stdole->Release();

    ITypeLib* loaded = nullptr;
    Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &loaded), "LoadTypeLibEx");
    return loaded;
}

}  // namespace vantrel::hostsim
