#pragma once
// The host's objects as the client presents them: each member call goes to the host by the
// object's handle and the member's DISPID, unless the event being handled carries the member's
// answer (its snapshot), which is then given without a round trip, failures included.

#include "host/hostinterface.h"
#include "host/hostwire.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace vantrel::host {

class HostClient;

// The answers an event carries. They are what the host answered at the moment it raised the
// event; as a COM host is blocked in its event call, they stay true until the handler returns
// and are not used after that.
class AnswerCache {
public:
    explicit AnswerCache(const QList<wire::Answer>& answers);
    // The answer for a member call, or nullptr when the event does not carry it (or has ended).
    const wire::Result* find(quint32 handle, int dispid, const QList<wire::Value>& args) const;
    void expire() { live_ = false; }

private:
    struct Key {
        quint32 handle;
        qint32 dispid;
        qint32 arg;  // the single integer argument (Line(n)); 0 without arguments
        bool hasArg;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.handle, key.dispid, key.arg, key.hasArg);
    }
    static std::optional<Key> keyOf(quint32 handle, int dispid, const QList<wire::Value>& args);

    QHash<Key, wire::Result> answers_;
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
