#pragma once
// The answers an event carries, so that the converter's handler reads the event's objects
// without a round trip per member: what the members answer at the moment the event is raised
// (failures included), served exactly as requests for them would be. A long text is left out:
// the converter asks for it if it reads it.

#include "host/hostwire.h"
#include "objecttable.h"

namespace vantrel::hostsim {

// The part program's texts.
void AddProgramAnswers(ObjectTable& table, quint32 program, QList<host::wire::Answer>& out);
// The command's members and, for the parts it has (HasDimension, ...), the members of those
// parts; comment lines up to the number the converter reads; for a tolerance frame the field
// reads the converter makes (wire::FrameFieldReads). With `collection` (the command handed out
// by its Item), a command with a dimension is first visited by that collection, as the offline
// walk does before it reads the dimension, and the visit's outcome is an answer too.
void AddCommandAnswers(ObjectTable& table, quint32 command, QList<host::wire::Answer>& out,
                       quint32 collection = 0);
// The reply to Item(first) with a read-ahead of `count` (command: the handle of its answer): the
// first command's answers, then for each later position Item's answer and that command's, until
// a position has no command, `count` commands are in or the snapshot has grown past
// wire::ReadAheadBytes or near wire::MaxAnswers.
void AddItemAnswers(ObjectTable& table, quint32 collection, qint32 first, qint32 count, quint32 command,
                    QList<host::wire::Answer>& out);

}  // namespace vantrel::hostsim
