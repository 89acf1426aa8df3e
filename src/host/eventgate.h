#pragma once
// Holds the host's events back while the converter is busy with something that must not be
// interleaved with an event handler (capture being switched on, a dialog that is open). Events
// that arrive meanwhile wait in the client's queue and are handled, in order, once the last
// hold is released.

#include <QObject>
#include <utility>

namespace vantrel::host {

class EventGate : public QObject {
    Q_OBJECT
public:
    // One reason to hold events back; releasing it (by destruction or release()) lets them
    // through once no other hold remains. A hold must not outlive its gate.
    class Hold {
    public:
        Hold() = default;
        explicit Hold(EventGate& gate) : gate_(&gate) { ++gate.holds_; }
        Hold(Hold&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}
        Hold& operator=(Hold&& other) noexcept {
            if (this != &other) {
                release();
                gate_ = std::exchange(other.gate_, nullptr);
            }
            return *this;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { release(); }
        void release();

    private:
        EventGate* gate_ = nullptr;
    };

    using QObject::QObject;

    [[nodiscard]] Hold hold() { return Hold(*this); }
    bool isOpen() const { return holds_ == 0; }

signals:
    // The last hold was released: waiting events may be handled now.
    void opened();

private:
    int holds_ = 0;
};

}  // namespace vantrel::host
