#pragma once
// What the host saw of the converter's speed: how long it waited for each event's
// acknowledgement, and the time from the first event to the end of execution (the
// acknowledgement of OnEndExecution).

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel::hostsim {

class AckStats {
public:
    // An event was raised at the given time (nanoseconds on one steady clock).
    void raised(std::int64_t atNs, bool endOfExecution);
    // The awaited event was acknowledged.
    void acknowledged(std::int64_t atNs);

    int events() const { return int(waitsNs_.size()); }
    // The q-quantile (0..1) of the waits by the nearest-rank rule; 0 without events.
    std::int64_t waitQuantileNs(double q) const;
    std::int64_t maxWaitNs() const;
    // First event raised -> end of execution acknowledged; nothing until a run ended.
    std::optional<std::int64_t> runNs() const;

    // One line: "orvane-sim stats: events N, ack wait median X us, p99 Y us, max Z us, first
    // event -> end of execution T ms".
    QString report() const;

private:
    std::vector<std::int64_t> waitsNs_;
    std::optional<std::int64_t> pendingSince_;
    bool pendingIsEnd_ = false;
    std::optional<std::int64_t> firstRaised_;
    std::optional<std::int64_t> runNs_;
};

}  // namespace vantrel::hostsim
