#pragma once
// Dates and times come from here so that file names and logs can be tested.

#include <QDateTime>

namespace vantrel {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;  // local time
};

// Local time. The offset from UTC is looked up once a minute: the lookup consults the time
// zone database and is far slower than reading the time, and the writer asks once per
// characteristic.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;

private:
    mutable qint64 offsetMinute_ = -1;
    mutable int offsetSeconds_ = 0;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

}  // namespace vantrel
