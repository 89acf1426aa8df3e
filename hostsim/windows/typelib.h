#pragma once
// The names the automation server goes by (its class, its event interface and the event source's
// class) and its type library, made at run time: the converter finds the events' DISPIDs only
// there, and COM's standard marshaler reads it to carry the events into the converter's process.

#include <oaidl.h>

#include <string>

namespace vantrel::hostsim {

// {83AA3CD7-9D5D-4F90-80BF-E5DFE21AA2F0}
inline constexpr GUID LIBID_OrvaneSim = {0x83aa3cd7, 0x9d5d, 0x4f90, {0x80, 0xbf, 0xe5, 0xdf, 0xe2, 0x1a, 0xa2, 0xf0}};
// {B7730745-508C-4053-A47F-60CA785BCE5C}: the events.
inline constexpr GUID DIID_OrvEvents = {0xb7730745, 0x508c, 0x4053, {0xa4, 0x7f, 0x60, 0xca, 0x78, 0x5b, 0xce, 0x5c}};
// {AB1F8633-04CF-4096-951A-DCC5D22D09E7}: the event source's own dispatch interface (no members).
inline constexpr GUID DIID_OrvEventSource = {0xab1f8633, 0x04cf, 0x4096, {0x95, 0x1a, 0xdc, 0xc5, 0xd2, 0x2d, 0x09, 0xe7}};
// {7E7C6769-0D57-49EE-827A-681D1B76BBAF}: the event source's class.
inline constexpr GUID CLSID_OrvEventSource = {0x7e7c6769, 0x0d57, 0x49ee, {0x82, 0x7a, 0x68, 0x1d, 0x1b, 0x76, 0xbb, 0xaf}};
// {13006FC3-5BF6-4FAA-9F55-7C1CC95C80CC}: the class registered for the ProgID.
inline constexpr GUID CLSID_OrvApplication = {0x13006fc3, 0x5bf6, 0x4faa, {0x9f, 0x55, 0x7c, 0x1c, 0xc9, 0x5c, 0x80, 0xcc}};

inline constexpr wchar_t HostProgId[] = L"ORVLRN.Application";
inline constexpr wchar_t HostWindowClass[] = L"TesselWorksOrvaneWndClass";

inline constexpr DISPID EventObjectExecuted = 17;
inline constexpr DISPID EventEndExecution = 4;
inline constexpr DISPID EventClosePartProgram = 9;

// Writes the type library into the file and loads it; throws std::runtime_error naming the step
// that failed.
ITypeLib* BuildTypeLibrary(const std::wstring& path);

}  // namespace vantrel::hostsim
