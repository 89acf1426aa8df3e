#include "runtime/clock.h"

namespace vantrel {

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

}  // namespace vantrel
