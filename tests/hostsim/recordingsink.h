#pragma once
// An event sink for tests: records each event as one line and notes how deeply handlers nest.

#include "host/hostinterface.h"

#include <functional>
#include <string>
#include <vector>

namespace vantrel::test {

class RecordingSink : public host::EventSink {
public:
    // "executed <CommandId>/<KindCode>", "end <type>", "close <program name>"
    std::vector<std::string> events;
    // Runs inside every handler, after the event was recorded.
    std::function<void()> inHandler;
    int depth = 0;
    int maxDepth = 0;

    void OnObjectExecuted(host::PartProgram&, host::Command& cmmd) override {
        record("executed " + read([&] { return cmmd.CommandId(); }) + "/" +
               read([&] { return QString::number(cmmd.KindCode()); }));
    }
    void OnEndExecution(host::PartProgram&, qint32 terminationType) override {
        record("end " + std::to_string(terminationType));
    }
    void OnClosePartProgram(host::PartProgram& partProg) override {
        record("close " + read([&] { return partProg.DefaultValue(); }));
    }

    bool ended() const { return !events.empty() && events.back().starts_with("end"); }

private:
    template <class F>
    static std::string read(F f) {
        try {
            return f().toStdString();
        } catch (const host::HostError&) {
            return "!";
        }
    }
    void record(std::string line) {
        maxDepth = std::max(maxDepth, ++depth);
        events.push_back(std::move(line));
        if (inHandler) inHandler();
        --depth;
    }
};

}  // namespace vantrel::test
