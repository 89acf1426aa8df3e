#include "windows/typelib.h"

#include "host/windows/comkit/typelibrary.h"

namespace vantrel::hostsim {

ITypeLib* BuildTypeLibrary(const std::wstring& path) {
    return host::win::comkit::BuildTypeLibrary(
        path, {LIBID_OrvaneSim,
               L"ORVLRN",
               {{L"IOrvEventSource", DIID_OrvEventSource, {}, IMPLTYPEFLAG_FDEFAULT, "interface"},
                {L"_OrvEvents",
                 DIID_OrvEvents,
                 {{EventObjectExecuted, {L"OnObjectExecuted", L"PartProg", L"Cmmd"}, {VT_DISPATCH, VT_DISPATCH}},
                  {EventEndExecution, {L"OnEndExecution", L"PartProg", L"TerminationType"}, {VT_DISPATCH, VT_I4}},
                  {EventClosePartProgram, {L"OnClosePartProgram", L"PartProg"}, {VT_DISPATCH}}},
                 IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT,
                 "events"}},
               L"OrvEventSource",
               CLSID_OrvEventSource});
}

}  // namespace vantrel::hostsim
