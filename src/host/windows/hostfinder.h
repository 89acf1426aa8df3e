#pragma once
// Finding the running host: its main window first, then its running application object (the
// instance the operator works with, never a new one).

#include "host/windows/dispobjects.h"

namespace vantrel::host::win {

inline constexpr char HostWindowClass[] = "TesselWorksOrvaneWndClass";
inline constexpr wchar_t HostProgId[] = L"ORVLRN.Application";

// True when a window of the host's main window class exists.
bool FindHostWindow();
// The process of the host's main window, opened only to wait for its end (the caller closes the
// handle); nullptr when there is no such window or the process cannot be opened.
void* OpenHostProcess();
// The running application object registered for the host's ProgID. Raises a BridgeError (member
// "Application") when the ProgID is unknown or no instance is running.
DispApplication AttachRunningApplication();

}  // namespace vantrel::host::win
