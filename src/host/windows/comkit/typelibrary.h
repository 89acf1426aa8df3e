#pragma once
// A type library made at run time (no IDL compiler needed): dispatch interfaces with their
// methods and one class that implements them all, as a host describes its event source. COM's
// standard marshaler reads it to carry events across processes, and clients find the events'
// DISPIDs there.

#include <oaidl.h>

#include <string>
#include <vector>

namespace vantrel::host::win::comkit {

struct DispMethod {
    DISPID id;
    std::vector<const wchar_t*> names;  // the method's name, then its parameters' names
    std::vector<VARTYPE> params;
};

struct DispInterface {
    const wchar_t* name;
    GUID iid;
    std::vector<DispMethod> methods;
    int implFlags;     // as an interface of the class (IMPLTYPEFLAG_...)
    const char* role;  // what a failed step names it by ("coclass events")
};

struct TypeLibrary {
    GUID libid;
    const wchar_t* name;
    std::vector<DispInterface> interfaces;  // the class implements them in this order
    const wchar_t* className;
    GUID clsid;
};

// The host's event interface, _OrvEvents, under the DISPIDs the host gives its events:
// OnObjectExecuted(PartProg, Cmmd), OnEndExecution(PartProg, TerminationType) and
// OnClosePartProgram(PartProg); the class's default source interface.
DispInterface HostEventInterface(const GUID& iid, DISPID objectExecuted, DISPID endExecution,
                                 DISPID closePartProgram);

// Writes the library into the file and loads it; throws std::runtime_error naming the step that
// failed.
ITypeLib* BuildTypeLibrary(const std::wstring& path, const TypeLibrary& library);

}  // namespace vantrel::host::win::comkit
