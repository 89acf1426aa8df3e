#pragma once
// Serves one member call as a converter's request names it: the object by handle, the member
// by DISPID. Objects the member returns enter the table; a host error becomes a fault that
// names the member.

#include "host/hostwire.h"
#include "objecttable.h"

namespace vantrel::hostsim {

// A reply's room for its value: a frame less what the rest of the reply takes.
inline constexpr qsizetype ReplyRoom = qsizetype(host::wire::MaxFrameSize) - 64;

// room: the bytes the answer may take on the wire. A longer text is refused as a host error that
// says the value is too large, so that the connection carries on.
host::wire::Result Dispatch(ObjectTable& table, quint32 handle, int dispid,
                           const QList<host::wire::Value>& args, bool put = false,
                           qsizetype room = ReplyRoom);

// About the bytes an answer takes in an event (at least as many).
qsizetype AnswerBytes(const host::wire::Answer& answer);

}  // namespace vantrel::hostsim
