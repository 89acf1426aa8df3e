/*
 * Builds the type library at run time, with the source's empty dispatch interface as default, the
 * event interface with its three event DISPIDs, and the event source's class.
 */
#include "windows/typelib.h"

#include "host/windows/comkit/typelibrary.h"

namespace vantrel::hostsim {

ITypeLib* BuildTypeLibrary(const std::wstring& path) {
    namespace comkit = host::win::comkit;
    return comkit::BuildTypeLibrary(
        path, {LIBID_OrvaneSim,
               L"ORVLRN",
               {{L"IOrvEventSource", DIID_OrvEventSource, {}, IMPLTYPEFLAG_FDEFAULT, "interface"},
                comkit::HostEventInterface(DIID_OrvEvents, EventObjectExecuted, EventEndExecution,
                                           EventClosePartProgram)},
               L"OrvEventSource",
               CLSID_OrvEventSource});
}

}  // namespace vantrel::hostsim
