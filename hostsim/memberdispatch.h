#pragma once
// Serves one member call as a converter's request names it: the object by handle, the member
// by DISPID. Objects the member returns enter the table; a host error becomes a fault that
// names the member.

#include "host/hostwire.h"
#include "objecttable.h"

namespace vantrel::hostsim {

host::wire::Result Dispatch(ObjectTable& table, quint32 handle, int dispid,
                           const QList<host::wire::Value>& args, bool put = false);

}  // namespace vantrel::hostsim
