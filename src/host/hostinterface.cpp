/*
 * Builds HostError's what() text: "host error in PartName: no object", or just "host error in
 * PartName" when the reason is empty.
 */
#include "host/hostinterface.h"

namespace vantrel::host {

HostError::HostError(QString member, const QString& reason, Cause cause)
    : std::runtime_error(("host error in " + member + (reason.isEmpty() ? QString() : ": " + reason))
                             .toStdString()),
      member_(std::move(member)),
      reason_(reason),
      cause_(cause) {}

}  // namespace vantrel::host
