#pragma once
// The identity of the active part program as the host delivers it: what names its counter file,
// its monitoring folder and its part data file.

#include <QString>

namespace vantrel {

namespace host {
class Application;
}

// As the host delivers it (not trimmed); a member the host refuses reads as empty text.
struct PartIdentity {
    QString PartName;
    QString RevisionNumber;
    QString SerialNumber;
};
PartIdentity ReadPartIdentity(host::Application& host);

}  // namespace vantrel
