#pragma once
// The replacement host's reply to one member request: the member's answer and, for
// Commands.Item, the returned command's snapshot. orvane-sim's server and the recording of
// host replies for the fuzz seeds both answer through it, so the seeds follow the protocol.

#include "host/hostwire.h"
#include "objecttable.h"

namespace vantrel::hostsim {

host::wire::Reply ReplyTo(ObjectTable& table, host::wire::Request request);

}  // namespace vantrel::hostsim
