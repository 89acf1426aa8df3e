#pragma once
// The test host's automation objects: hand-written IDispatch objects that serve the host's
// members by DISPID from the fixed program, an event source with connection points and class
// information, and a command collection with an enumerator.

#include "program.h"

#include <oaidl.h>
#include <ocidl.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testhost {

// The event interfaces: the converter's events under DISPIDs that only the type library tells,
// and a second interface the event source also serves, whose events are others.
// {6E1C2F0A-4B1D-4C55-9A3E-1F2D3C4B5A61}
inline constexpr GUID DIID_OrvEvents = {0x6e1c2f0a, 0x4b1d, 0x4c55, {0x9a, 0x3e, 0x1f, 0x2d, 0x3c, 0x4b, 0x5a, 0x61}};
// {6E1C2F0A-4B1D-4C55-9A3E-1F2D3C4B5A62}
inline constexpr GUID DIID_OrvNotices = {0x6e1c2f0a, 0x4b1d, 0x4c55, {0x9a, 0x3e, 0x1f, 0x2d, 0x3c, 0x4b, 0x5a, 0x62}};
// {6E1C2F0A-4B1D-4C55-9A3E-1F2D3C4B5A63}
inline constexpr GUID CLSID_OrvEventSource = {0x6e1c2f0a, 0x4b1d, 0x4c55, {0x9a, 0x3e, 0x1f, 0x2d, 0x3c, 0x4b, 0x5a, 0x63}};
// {6E1C2F0A-4B1D-4C55-9A3E-1F2D3C4B5A64}
inline constexpr GUID LIBID_OrvTestHost = {0x6e1c2f0a, 0x4b1d, 0x4c55, {0x9a, 0x3e, 0x1f, 0x2d, 0x3c, 0x4b, 0x5a, 0x64}};
// {6E1C2F0A-4B1D-4C55-9A3E-1F2D3C4B5A65}: the class registered for the ProgID.
inline constexpr GUID CLSID_OrvApplication = {0x6e1c2f0a, 0x4b1d, 0x4c55, {0x9a, 0x3e, 0x1f, 0x2d, 0x3c, 0x4b, 0x5a, 0x65}};

inline constexpr DISPID EventObjectExecuted = 17;
inline constexpr DISPID EventEndExecution = 4;
inline constexpr DISPID EventClosePartProgram = 9;

struct HostOptions {
    bool hasProgram = true;
    bool newEnum = true;        // the collection serves _NewEnum (else only Item by position)
    bool classInfo = true;      // the event source offers IProvideClassInfo
    std::set<std::string> fail;      // members that raise an exception with a description
    std::set<std::string> failCode;  // members that fail with a bare HRESULT
    std::set<std::string> hang;      // members that keep the caller waiting for 5 s
};

// What the objects share: the program, the options, the host's own state and its log.
struct HostState {
    Program program = FixedProgram();
    HostOptions options;
    bool interactive = true;
    ITypeLib* typeLib = nullptr;  // the event interfaces and the event source's class
    std::function<void(const std::string&)> log;             // one line per notable call
    std::function<void(const std::string&)> finalRelease;    // an object's last reference went
};

// The application object (one per host).
IDispatch* NewApplication(std::shared_ptr<HostState> state);

// Raises an event on every attached sink of the application's event source.
class EventSourceControl {
public:
    virtual ~EventSourceControl() = default;
    // Runs the program: OnObjectExecuted for every command, then OnEndExecution.
    virtual void Execute(int terminationType) = 0;
    // With its PartProg argument, or without (the event may be declared without arguments).
    virtual void ClosePartProgram(bool withProgram = true) = 0;
    virtual size_t SinkCount() const = 0;
};
EventSourceControl& EventsOf(IDispatch* application);

// Builds the type library in a file beside the temporary files and loads it.
ITypeLib* BuildTypeLibrary(const std::wstring& path);

}  // namespace testhost
