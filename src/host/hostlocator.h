#pragma once
// How the connection module finds the running host and obtains its application object: the
// replacement host's client does it over a local socket, tests may hand in an in-process host,
// a Windows build may look for the host's window and attach through COM.

#include "host/hostinterface.h"

#include <memory>
#include <utility>

namespace vantrel::host {

class HostLocator {
public:
    virtual ~HostLocator() = default;
    // Looks for the running host (its main window); false when there is none.
    virtual bool FindHostWindow() = 0;
    // The running host's application object; may raise a HostError.
    virtual std::shared_ptr<Application> AttachApplication() = 0;
};

// A host that lives in the same process (tests, the offline tools).
class InProcessHostLocator final : public HostLocator {
public:
    explicit InProcessHostLocator(std::shared_ptr<Application> application)
        : application_(std::move(application)) {}
    bool FindHostWindow() override { return application_ != nullptr; }
    std::shared_ptr<Application> AttachApplication() override { return application_; }

private:
    std::shared_ptr<Application> application_;
};

}  // namespace vantrel::host
