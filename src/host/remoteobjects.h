#pragma once
// The host's objects as the client presents them: each member call goes to the host by the
// object's handle and the member's DISPID, unless the event being handled or the reply that
// handed out the object (Commands.Item) carries the member's answer (a snapshot), which is then
// given without a round trip, failures included.

#include "host/hostinterface.h"
#include "host/hostwire.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <vector>

namespace vantrel::host {

class HostClient;

// What the host answered at one moment, for member calls of the objects it covers.
// An event's answers stay true until its handler returns: the host is blocked in its event call
// then, as a COM host is, so nothing changes them (expire() ends them). A reply's answers carry
// no such promise: they are used only until the client next talks to the host or its event loop
// turns (the client's snapshot epoch moves on), after which the members are asked again.
class AnswerCache {
public:
    // An event's answers.
    explicit AnswerCache(const QList<wire::Answer>& answers);
    // A reply's answers, received at the client's snapshot epoch `epoch` (taken over).
    AnswerCache(QList<wire::Answer>&& answers, quint64 epoch);
    // The answer for a member call, or nullptr when the cache does not carry it or is no longer
    // true at the client's epoch `now`.
    const wire::Result* find(quint32 handle, int dispid, const QList<wire::Value>& args, quint64 now) const;
    void expire() { live_ = false; }

private:
    // A call by its object, member and up to two arguments, each an integer or an object.
    struct Key {
        quint32 handle;
        qint32 dispid;
        qint32 arg0;
        qint32 arg1;
        quint8 shape;  // argument count, and which arguments are objects
        bool operator==(const Key&) const = default;
    };
    static std::optional<Key> keyOf(quint32 handle, int dispid, const QList<wire::Value>& args);
    void index();

    // The answers as received, and per object the chain of its answers (newest first): an
    // object has a few dozen answers at most, and a reply reading ahead thousands, so a small
    // table of objects keeps look-ups in cache.
    struct Link {
        Key key;
        qsizetype answer;  // position in answers_
        qsizetype next;    // the object's previous link, or -1
    };
    QList<wire::Answer> answers_;
    std::vector<Link> links_;
    QHash<quint32, qsizetype> newest_;  // handle -> its newest link
    std::optional<quint64> epoch_;  // set for a reply's answers
    bool live_ = true;
};

using Answers = std::shared_ptr<const AnswerCache>;

std::shared_ptr<Application> MakeRemoteApplication(HostClient& client);
std::shared_ptr<PartProgram> MakeRemotePartProgram(HostClient& client, quint32 handle, Answers answers);
std::shared_ptr<Command> MakeRemoteCommand(HostClient& client, quint32 handle, Answers answers);

// Hands a decoded event to the sink, its members answered from the event's snapshot and
// anything else asked of the client. Exceptions of the handler pass through.
void DeliverEvent(HostClient& client, const wire::Event& event, EventSink& sink);

}  // namespace vantrel::host
