/*
 * Times host events against their acknowledgements: raised() opens a pending wait, and
 * acknowledged() closes it and stores its length. When the closed event ended an execution,
 * acknowledged() also keeps the span from the run's first raised event. Only one event is pending
 * at a time, so a second raised() before an acknowledgement replaces the first. report() gives the
 * waits in microseconds and the last run's span in milliseconds.
 */
#include "ackstats.h"

#include <algorithm>
#include <cmath>

namespace vantrel::hostsim {

void AckStats::raised(std::int64_t atNs, bool endOfExecution) {
    if (!firstRaised_) firstRaised_ = atNs;
    pendingSince_ = atNs;
    pendingIsEnd_ = endOfExecution;
}

void AckStats::acknowledged(std::int64_t atNs) {
    if (!pendingSince_) return;
    waitsNs_.push_back(atNs - *pendingSince_);
    if (pendingIsEnd_ && firstRaised_) {
        runNs_ = atNs - *firstRaised_;
        firstRaised_.reset();  // the next run starts its own span
    }
    pendingSince_.reset();
}

std::int64_t AckStats::waitQuantileNs(double q) const {
    if (waitsNs_.empty()) return 0;
    std::vector<std::int64_t> sorted = waitsNs_;
    // Nearest rank: with 4 waits, q 0.5 gives ceil(2.0) = 2, and q 0.99 gives ceil(3.96) = 4, the
    // largest; the clamp keeps q 0 at rank 1.
    const auto rank = size_t(std::clamp(std::ceil(q * double(sorted.size())), 1.0, double(sorted.size())));
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(rank - 1), sorted.end());
    return sorted[rank - 1];
}

std::int64_t AckStats::maxWaitNs() const {
    return waitsNs_.empty() ? 0 : *std::max_element(waitsNs_.begin(), waitsNs_.end());
}

std::optional<std::int64_t> AckStats::runNs() const { return runNs_; }

QString AckStats::report() const {
    const auto us = [](std::int64_t ns) { return QString::number(double(ns) / 1e3, 'f', 1); };
    QString line = QStringLiteral("orvane-sim stats: events %1, ack wait median %2 us, p99 %3 us, max %4 us")
                       .arg(events())
                       .arg(us(waitQuantileNs(0.5)), us(waitQuantileNs(0.99)), us(maxWaitNs()));
    line += runNs_ ? QStringLiteral(", first event -> end of execution %1 ms").arg(double(*runNs_) / 1e6, 0, 'f', 1)
                   : QStringLiteral(", no run ended");
    return line;
}

}  // namespace vantrel::hostsim
