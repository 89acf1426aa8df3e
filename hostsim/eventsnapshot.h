#pragma once
// The answers an event carries, so that the converter's handler reads the event's objects
// without a round trip per member: what the members answer at the moment the event is raised
// (failures included), served exactly as requests for them would be.

#include "host/hostwire.h"
#include "objecttable.h"

namespace vantrel::hostsim {

// The part program's texts.
void AddProgramAnswers(ObjectTable& table, quint32 program, QList<host::wire::Answer>& out);
// The command's members and, for the parts it has (HasDimension, ...), the members of those
// parts; comment lines up to the number the converter reads. Field accessors are not included.
void AddCommandAnswers(ObjectTable& table, quint32 command, QList<host::wire::Answer>& out);

}  // namespace vantrel::hostsim
