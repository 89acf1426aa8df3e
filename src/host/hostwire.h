#pragma once
// The messages between the converter's host client and the replacement host, and their framing
// on the local socket (hostsim/PROTOCOL.md describes the protocol). Both sides share this file
// so that they cannot disagree about the format.

#include "host/hostinterface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace vantrel::host::wire {

// The host's application object has this handle on every connection.
inline constexpr quint32 ApplicationHandle = 1;
// The command collection's enumeration (the host's DISPID_NEWENUM): item at a 1-based position.
inline constexpr int ItemDispid = -4;
// An Item request may carry a second argument, a read-ahead: the reply's snapshot then covers
// the commands at up to that many positions from the first on (as far as they exist and the
// snapshot stays within ReadAheadBytes), each later one with the answer of Item at its position.
inline constexpr qint32 MaxReadAhead = 256;
inline constexpr qsizetype ReadAheadBytes = 256 * 1024;
// A frame larger than this is a protocol fault, not a message.
inline constexpr quint32 MaxFrameSize = 16u << 20;
// More arguments than any member takes, or more answers than any event's snapshot holds, are a
// protocol fault too.
inline constexpr quint32 MaxArguments = 4;
inline constexpr quint32 MaxAnswers = 4096;

// The field reads a tolerance frame's snapshot carries (at index 1): those the converter makes.
struct FieldRead {
    int dispid;  // FieldText or FieldNumber
    qint32 code;
};
inline constexpr std::array FrameFieldReads = {
    FieldRead{dispid::FieldNumber, field::OutputTarget},    FieldRead{dispid::FieldText, field::Measured},
    FieldRead{dispid::FieldText, field::Nominal},           FieldRead{dispid::FieldText, field::UpperTolerance},
    FieldRead{dispid::FieldText, field::LowerTolerance},    FieldRead{dispid::FieldText, field::OutOfTolerance},
    FieldRead{dispid::FieldNumber, field::UnitCode},        FieldRead{dispid::FieldText, field::Feature},
};

// A host object as a value; handle 0 is no object.
struct ObjectRef {
    quint32 handle = 0;
    bool operator==(const ObjectRef&) const = default;
};

// The member's name for messages: the table's name, "Item" for the enumeration, else "DISPID n".
QString MemberName(HostObject object, int dispid);

using Value = std::variant<std::monostate, bool, qint32, double, QString, ObjectRef>;

// The host raised an error for a member.
struct Fault {
    QString member;
    QString reason;
    bool operator==(const Fault&) const = default;
};

// A host error as a fault, and back: HostError(fault.member, fault.reason) is the same error.
Fault FaultOf(const HostError& error);

struct Result {
    Value value;
    std::optional<Fault> fault;  // set: the call failed, value is empty
    bool operator==(const Result&) const = default;
};

// Converter -> host: read (or with put, set) a member of an object.
struct Request {
    quint32 id = 0;
    quint32 handle = 0;
    qint32 dispid = 0;
    bool put = false;
    QList<Value> args;
};

// Converter -> host: attach to (on) or detach from an event source object.
struct Advise {
    quint32 id = 0;
    quint32 source = 0;
    bool on = false;
};

// Host -> converter: the answer to a Request or Advise with the same id.
// What a member answered at one moment (an event's or a reply's snapshot).
struct Answer {
    quint32 handle = 0;
    qint32 dispid = 0;
    QList<Value> args;
    Result result;
};

struct Reply {
    quint32 id = 0;
    Result result;
    // Commands.Item: what the returned command's members answer and the collection's visit of
    // it, so that reading a command takes one round trip (empty for every other member).
    QList<Answer> answers;
};

enum class EventKind : quint8 { ObjectExecuted = 1, EndExecution = 2, ClosePartProgram = 3 };

// Host -> converter. The host sends nothing more until this event is acknowledged.
struct Event {
    quint32 id = 0;
    EventKind kind = EventKind::ObjectExecuted;
    quint32 program = 0;          // the PartProg argument
    quint32 command = 0;          // ObjectExecuted: the Cmmd argument
    qint32 terminationType = 0;   // EndExecution
    QList<Answer> answers;
};

// Converter -> host: the handler of event `id` has returned.
struct Ack {
    quint32 id = 0;
};

using Message = std::variant<Request, Advise, Reply, Event, Ack>;

// One message as a complete frame (length prefix included).
QByteArray Encode(const Message& message);

// Cuts the byte stream of a connection into messages.
class FrameReader {
public:
    void append(const QByteArray& bytes);
    // The next complete message, or nothing when more bytes are needed or the stream is broken.
    std::optional<Message> next();
    // The stream held something that is not a message; nothing more can be read from it.
    bool failed() const { return failed_; }

private:
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool failed_ = false;
};

}  // namespace vantrel::host::wire
