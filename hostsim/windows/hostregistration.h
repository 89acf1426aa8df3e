#pragma once
// How converters find the host on Windows, as they find the real one: its ProgID in the
// registry, its event types registered for marshaling, and a window of the host's class.

#include <oaidl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace vantrel::hostsim {

// The ProgID for the class, for the current user; where the user's classes do not reach the
// merged view (Wine), for the machine too. unregister() puts back what was there before, so that
// an installed host is found again once the replacement has ended.
class ProgIdRegistration {
public:
    // False when the ProgID does not resolve to the class afterwards.
    bool registerClass(const GUID& clsid);
    void unregister();

private:
    struct Root {
        HKEY key;
        bool hadProgId;          // the ProgID's key was there before
        std::wstring previous;   // its CLSID before ("" for none)
    };
    GUID clsid_{};
    std::vector<Root> roots_;
};

// Registers the type library (from its file), so that COM can carry the event interface across
// processes: for the machine, else for the current user; unregister() undoes it.
class EventTypesRegistration {
public:
    bool registerLibrary(ITypeLib* library, const std::wstring& path);
    void unregister();

private:
    bool registered_ = false;
    bool forUser_ = false;
    GUID libid_{};
    WORD major_ = 0, minor_ = 0;
    LCID lcid_ = 0;
    SYSKIND syskind_ = SYS_WIN64;
};

// A hidden top-level window of the host's main window class (FindWindow finds no message-only
// window); nullptr when it cannot be made.
HWND CreateHostWindow();

}  // namespace vantrel::hostsim
