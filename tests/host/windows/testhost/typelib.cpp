// The host's type library, made at run time: the event interface with the converter's events
// under DISPIDs of its own, a second event interface with other events, and the event source's
// class that names both as its source interfaces.
#include "objects.h"

#include "host/windows/comkit/typelibrary.h"

namespace testhost {

ITypeLib* BuildTypeLibrary(const std::wstring& path) {
    namespace comkit = vantrel::host::win::comkit;
    return comkit::BuildTypeLibrary(
        path, {LIBID_OrvTestHost,
               L"ORVLRN",
               {{L"_OrvNotices", DIID_OrvNotices, {{1, {L"OnMessage", L"Text"}, {VT_BSTR}}}, IMPLTYPEFLAG_FSOURCE,
                 "notices"},
                comkit::HostEventInterface(DIID_OrvEvents, EventObjectExecuted, EventEndExecution,
                                           EventClosePartProgram)},
               L"OrvEventSource",
               CLSID_OrvEventSource});
}

}  // namespace testhost
