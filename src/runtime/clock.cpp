/*
 * Gives local time, reusing the UTC offset looked up earlier in the same minute.
 */
#include "runtime/clock.h"

namespace vantrel {

QDateTime SystemClock::now() const {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = ms / 60000;
    // A new minute refreshes the offset, so a daylight-saving switch shows within a minute.
    if (minute != offsetMinute_) {
        offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
        offsetMinute_ = minute;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offsetSeconds_);
}

}  // namespace vantrel
