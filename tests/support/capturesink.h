#pragma once
// Forwards the host's executed-command events to the handler; the end of execution and the
// closing of the part program are not under test where this is used.

#include "capture/commandcapture.h"
#include "host/hostinterface.h"

namespace vantrel::test {

class CaptureSink final : public host::EventSink {
public:
    explicit CaptureSink(CommandCapture& capture) : capture_(capture) {}
    void OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd) override {
        capture_.OnObjectExecuted(partProg, cmmd);
    }
    void OnEndExecution(host::PartProgram&, qint32) override {}
    void OnClosePartProgram(host::PartProgram&) override {}

private:
    CommandCapture& capture_;
};

}  // namespace vantrel::test
