// The host's type library, made at run time: the event interface with the converter's events
// under DISPIDs of its own, a second event interface with other events, and the event source's
// class that names both as its source interfaces.
#include "objects.h"

#include "host/windows/comkit/typelibrary.h"

namespace testhost {

ITypeLib* BuildTypeLibrary(const std::wstring& path) {
    return vantrel::host::win::comkit::BuildTypeLibrary(
        path, {LIBID_OrvTestHost,
               L"ORVLRN",
               {{L"_OrvNotices", DIID_OrvNotices, {{1, {L"OnMessage", L"Text"}, {VT_BSTR}}}, IMPLTYPEFLAG_FSOURCE,
                 "notices"},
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

}  // namespace testhost
