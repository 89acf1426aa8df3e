/*
 * Counts running handlers, holds, host calls and loop turns through Scopes, each of which raises
 * one counter and lowers it once. allows() answers yes only when the first three are zero and, if
 * a loop is followed, a turn is under way no deeper than the dispatch level.
 */
#include "host/eventgate.h"

namespace vantrel::host {

EventGate::Scope::Scope(EventGate& gate, int EventGate::*count, bool resumes)
    : gate_(&gate), count_(count), resumes_(resumes) {
    ++(gate.*count);
}

void EventGate::Scope::release() {
    EventGate* gate = std::exchange(gate_, nullptr);
    // Loop turns never resume on reaching zero, because the waiting event is handed over inside
    // the turn itself.
    if (gate && --(gate->*count_) == 0 && resumes_ && gate->resume_) gate->resume_();
}

bool EventGate::allows() {
    if (running_ > 0 || holds_ > 0 || calls_ > 0) return false;
    if (!loopLevel_) return true;
    if (turns_ == 0) return false;
    // Remembers a refusal caused by nesting, so that loopTurned resumes only after such a refusal.
    heldByNesting_ = loopLevel_() > dispatchLoopLevel_;
    return !heldByNesting_;
}

void EventGate::loopTurned() {
    if (!heldByNesting_ || !loopLevel_ || loopLevel_() > dispatchLoopLevel_) return;
    heldByNesting_ = false;
    if (resume_) resume_();
}

void EventGate::reportFailures(std::string name, std::function<void(const std::string&)> report) {
    name_ = std::move(name);
    report_ = std::move(report);
}

void EventGate::failed(const char* what) {
    lastFailure_ = what ? what : "unknown failure";
    if (report_) report_(name_ + ": an event handler failed" + (what ? std::string(": ") + what : std::string()));
}

}  // namespace vantrel::host
