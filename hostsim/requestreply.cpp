#include "requestreply.h"

#include "eventsnapshot.h"
#include "memberdispatch.h"

namespace vantrel::hostsim {

using namespace host;

wire::Reply ReplyTo(ObjectTable& table, wire::Request r) {
    // Commands.Item carries the command's snapshot, its visit included, and with a read-ahead
    // (a second argument) the snapshots of the commands after it: the offline walk reads many
    // commands in one round trip instead of one round trip per member.
    const bool item = r.dispid == wire::ItemDispid && !r.put && table.find<Commands>(r.handle);
    qint32 readAhead = 1;
    if (item && r.args.size() == 2)
        if (const auto* n = std::get_if<qint32>(&r.args[1])) {
            readAhead = *n;
            r.args.removeLast();
        }
    wire::Reply reply{r.id, Dispatch(table, r.handle, r.dispid, r.args, r.put), {}};
    const qint32* index = item && !r.args.isEmpty() ? std::get_if<qint32>(&r.args[0]) : nullptr;
    if (index && !reply.result.fault)
        if (const auto* ref = std::get_if<wire::ObjectRef>(&reply.result.value); ref && ref->handle)
            AddItemAnswers(table, r.handle, *index, readAhead, ref->handle, reply.answers);
    return reply;
}

}  // namespace vantrel::hostsim
