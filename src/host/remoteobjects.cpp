/*
 * Exposes the host's objects (application, part program, commands and their data records) as local
 * objects whose getters call the host through HostClient. Before calling, a getter looks for the
 * answer in an attached AnswerCache. A snapshot is a list of recorded calls with their results,
 * arriving with an event or with a reply. AnswerCache indexes it per handle and stops answering
 * when no longer live, or when the client's snapshot epoch differs from the one it was made with.
 * Objects reached from a snapshot-bearing object share its snapshot, so a tree of reads can be
 * served without round trips. DeliverEvent builds the objects for one event, hands them to the
 * sink and expires the snapshot afterwards.
 */
#include "host/remoteobjects.h"

#include "host/hostclient.h"

#include <QScopeGuard>

namespace vantrel::host {

// Copies the answers and records no epoch, so only being live bounds when it answers; DeliverEvent
// uses this form.
AnswerCache::AnswerCache(const QList<wire::Answer>& answers) : answers_(answers) { index(); }

// The epoch is the client's at the time of the reply; find answers only while the client still
// reports it.
AnswerCache::AnswerCache(QList<wire::Answer>&& answers, quint64 epoch)
    : answers_(std::move(answers)), epoch_(epoch) {
    index();
}

// Builds one chain per handle through links_, newest first: newest_ holds a handle's latest link,
// and each Link points to the earlier one, -1 ending the chain. For answers A0(h=5), A1(h=7),
// A2(h=5): newest_[5]=2, whose next is 0, and newest_[7]=1. Answers without a key get no link and
// are never found.
void AnswerCache::index() {
    links_.reserve(size_t(answers_.size()));
    for (qsizetype i = 0; i < answers_.size(); ++i) {
        const wire::Answer& a = answers_.at(i);
        if (const auto key = keyOf(a.handle, a.dispid, a.args)) {
            auto newest = newest_.find(a.handle);
            if (newest == newest_.end()) newest = newest_.insert(a.handle, -1);
            links_.push_back(Link{*key, i, *newest});
            *newest = qsizetype(links_.size()) - 1;
        }
    }
}

// At most two arguments, each a qint32 or an object reference, fit a key; other calls are neither
// stored nor found. shape holds the argument count in its low bits, plus bit 4<<i for each
// reference, so an integer 5 and a reference to handle 5 give different keys.
std::optional<AnswerCache::Key> AnswerCache::keyOf(quint32 handle, int dispid,
                                                   const QList<wire::Value>& args) {
    if (args.size() > 2) return std::nullopt;
    Key key{handle, dispid, 0, 0, quint8(args.size())};
    for (qsizetype i = 0; i < args.size(); ++i) {
        qint32& slot = i == 0 ? key.arg0 : key.arg1;
        if (const auto* n = std::get_if<qint32>(&args[i])) {
            slot = *n;
        } else if (const auto* ref = std::get_if<wire::ObjectRef>(&args[i])) {
            slot = qint32(ref->handle);
            key.shape |= quint8(4u << i);
        } else {
            return std::nullopt;  // calls with other arguments are not kept
        }
    }
    return key;
}

const wire::Result* AnswerCache::find(quint32 handle, int dispid, const QList<wire::Value>& args,
                                      quint64 now) const {
    // A cache with an epoch answers only while now equals it.
    if (!live_ || (epoch_ && *epoch_ != now)) return nullptr;
    const auto key = keyOf(handle, dispid, args);
    if (!key) return nullptr;
    const auto it = newest_.constFind(handle);
    // Walking from the newest link means that when the same call was recorded twice, the later
    // result wins. The returned pointer stays valid for the cache's lifetime.
    for (qsizetype l = it == newest_.constEnd() ? -1 : *it; l >= 0; l = links_[size_t(l)].next)
        if (links_[size_t(l)].key == *key) return &answers_[links_[size_t(l)].answer].result;
    return nullptr;
}

namespace {

using O = HostObject;

// Base of the remote objects: the handle, and member calls answered from the event's snapshot
// when it has them, otherwise by the host.
template <HostObject Kind>
class Remote {
public:
    Remote(HostClient& client, quint32 handle, Answers answers)
        : client_(&client), handle_(handle), answers_(std::move(answers)) {}
    quint32 handle() const { return handle_; }

    // The answer this object's snapshot holds for a call of another object (the command
    // collection's visit of this command), or nullptr.
    const wire::Result* snapshotAnswer(quint32 handle, int dispid, const QList<wire::Value>& args) const {
        // Passes the client's current epoch, so a cache made before the client moved on stops
        // answering.
        return answers_ ? answers_->find(handle, dispid, args, epoch()) : nullptr;
    }

protected:
    // A recorded fault is rethrown as a HostError, so a snapshot read fails the same way a host
    // call would.
    wire::Value get(int dispid, const QList<wire::Value>& args = {}) const {
        if (const wire::Result* r = snapshotAnswer(handle_, dispid, args)) {
            if (r->fault) throw HostError(r->fault->member, r->fault->reason);
            return r->value;
        }
        if (!client_)  // the client is gone: nothing can reach the host any more
            throw HostError(wire::MemberName(Kind, dispid), QStringLiteral("no connection to the host"),
                            HostError::Cause::Unreachable);
        return client_->call(Kind, handle_, dispid, args);
    }
    // Writes bypass the snapshot and always go to the host.
    void put(int dispid, const wire::Value& value) const {
        if (!client_)
            throw HostError(wire::MemberName(Kind, dispid), QStringLiteral("no connection to the host"),
                            HostError::Cause::Unreachable);
        client_->call(Kind, handle_, dispid, {value}, true);
    }

    // A qint32 answer is widened when a double is asked for, so a number member answered with an
    // integer still reads. Any other mismatch throws "unexpected answer" naming the member.
    template <class T>
    T as(int dispid, const wire::Value& v) const {
        if (const T* x = std::get_if<T>(&v)) return *x;
        if constexpr (std::is_same_v<T, double>)
            if (const auto* i = std::get_if<qint32>(&v)) return *i;
        throw HostError(wire::MemberName(Kind, dispid), QStringLiteral("unexpected answer"));
    }
    QString text(int dispid, const QList<wire::Value>& args = {}) const {
        return as<QString>(dispid, get(dispid, args));
    }
    double number(int dispid, const QList<wire::Value>& args = {}) const {
        return as<double>(dispid, get(dispid, args));
    }
    qint32 integer(int dispid) const { return as<qint32>(dispid, get(dispid)); }
    bool flag(int dispid) const { return as<bool>(dispid, get(dispid)); }
    // An object member; the object answers from the same snapshot. Handle 0 is no object.
    template <class T>
    std::shared_ptr<T> object(int dispid, const QList<wire::Value>& args = {}) const {
        // The child shares this object's snapshot, so a command's DimensionData answers from the
        // same event answers. A lost client gives nullptr, not an object.
        const quint32 h = as<wire::ObjectRef>(dispid, get(dispid, args)).handle;
        if (h == 0 || !client_) return nullptr;
        return std::make_shared<T>(*client_, h, answers_);
    }
    // The same for a member whose reply carries a snapshot (args: the request's arguments, which
    // may ask for more than the member takes): the object answers from that snapshot, which is
    // kept in *kept for the objects it covers beside this one.
    template <class T>
    std::shared_ptr<T> objectWithSnapshot(int dispid, const QList<wire::Value>& args, Answers* kept) const {
        // Always calls the host, bypassing any snapshot, because the reply's snapshot is what is
        // wanted. An empty snapshot leaves *kept null, and the child then falls back to this
        // object's snapshot.
        if (!client_) throw HostError(wire::MemberName(Kind, dispid), QStringLiteral("no connection to the host"));
        QList<wire::Answer> snapshot;
        const quint32 h = as<wire::ObjectRef>(dispid, client_->call(Kind, handle_, dispid, args, &snapshot)).handle;
        *kept = snapshot.isEmpty() ? nullptr : std::make_shared<const AnswerCache>(std::move(snapshot), epoch());
        if (h == 0 || !client_) return nullptr;
        return std::make_shared<T>(*client_, h, *kept ? *kept : answers_);
    }
    // An object answered by a snapshot, answering from it.
    template <class T>
    std::shared_ptr<T> objectFrom(int dispid, const wire::Result& answer, const Answers& snapshot) const {
        // Takes a result already found in a snapshot, so no host call is made; a recorded fault is
        // thrown as the host's error.
        if (answer.fault) throw HostError(answer.fault->member, answer.fault->reason);
        const quint32 h = as<wire::ObjectRef>(dispid, answer.value).handle;
        if (h == 0 || !client_) return nullptr;
        return std::make_shared<T>(*client_, h, snapshot);
    }
    // No client, no epoch: a reply's answers are then never true.
    quint64 epoch() const { return client_ ? client_->snapshotEpoch() : ~quint64(0); }

private:
    // A QPointer, so it reads null once the HostClient is destroyed; every path checks it before
    // calling.
    QPointer<HostClient> client_;
    quint32 handle_;
    Answers answers_;
};

// Each getter is one member read by its dispid, typed by as<>. Nothing is kept locally beyond the
// shared snapshot, so a read without a snapshot answer is a host round trip.
class RemoteDimension final : public DimensionData, Remote<O::DimensionData> {
public:
    using Remote::Remote;
    double DeviationValue() override { return number(dispid::DeviationValue); }
    QString DimensionLabel() override { return text(dispid::DimensionLabel); }
    QString FeatureRef1() override { return text(dispid::FeatureRef1); }
    QString FeatureRef2() override { return text(dispid::FeatureRef2); }
    QString FeatureRef3() override { return text(dispid::FeatureRef3); }
    double NominalValue() override { return number(dispid::NominalValue); }
    double MeasuredValue() override { return number(dispid::MeasuredValue); }
    double MinusTolerance() override { return number(dispid::MinusTolerance); }
    double PlusTolerance() override { return number(dispid::PlusTolerance); }
    double OutOfTolerance() override { return number(dispid::OutOfTolerance); }
    qint32 OutputMode() override { return integer(dispid::OutputMode); }
    qint32 UnitCode() override { return integer(dispid::UnitCode); }
    QString AxisLetterText() override { return text(dispid::AxisLetterText); }
    bool IsGroupAxis() override { return flag(dispid::IsGroupAxis); }
    bool IsPositionAxis() override { return flag(dispid::IsPositionAxis); }
};

class RemoteComment final : public CommentData, Remote<O::CommentData> {
public:
    using Remote::Remote;
    qint32 CommentKind() override { return integer(dispid::CommentKind); }
    // n is the single argument, so per-line answers can be keyed and served from the snapshot.
    QString Line(qint32 n) override { return text(dispid::Line, {n}); }
};

class RemoteStatistics final : public StatisticsData, Remote<O::StatisticsData> {
public:
    using Remote::Remote;
    qint32 Mode() override { return integer(dispid::Mode); }
    QString TargetText() override { return text(dispid::TargetText); }
};

class RemoteTrace final : public TraceData, Remote<O::TraceData> {
public:
    using Remote::Remote;
    QString TraceName() override { return text(dispid::TraceName); }
    QString TraceValue() override { return text(dispid::TraceValue); }
};

class RemotePrecision final : public PrecisionData, Remote<O::PrecisionData> {
public:
    using Remote::Remote;
    qint32 DecimalPlaces() override { return integer(dispid::DecimalPlaces); }
};

// Derives Remote publicly so RemoteCommands can reach handle() and snapshotAnswer on a command it
// receives as host::Command.
class RemoteCommand final : public Command, public Remote<O::Command> {
public:
    using Remote::Remote;
    QString CommandId() override { return text(dispid::CommandId); }
    qint32 KindCode() override { return integer(dispid::KindCode); }
    std::shared_ptr<host::DimensionData> DimensionData() override {
        return object<RemoteDimension>(dispid::DimensionData);
    }
    std::shared_ptr<host::PrecisionData> PrecisionData() override {
        return object<RemotePrecision>(dispid::PrecisionData);
    }
    bool HasDimension() override { return flag(dispid::HasDimension); }
    bool MarkedForRun() override { return flag(dispid::MarkedForRun); }
    std::shared_ptr<host::CommentData> CommentData() override {
        return object<RemoteComment>(dispid::CommentData);
    }
    bool HasComment() override { return flag(dispid::HasComment); }
    std::shared_ptr<host::StatisticsData> StatisticsData() override {
        return object<RemoteStatistics>(dispid::StatisticsData);
    }
    bool HasStatistics() override { return flag(dispid::HasStatistics); }
    std::shared_ptr<host::TraceData> TraceData() override { return object<RemoteTrace>(dispid::TraceData); }
    bool HasTrace() override { return flag(dispid::HasTrace); }
    // Two integer arguments still fit a snapshot key, so field reads can come from the snapshot.
    QString FieldText(qint32 code, qint32 index) override { return text(dispid::FieldText, {code, index}); }
    double FieldNumber(qint32 code, qint32 index) override {
        return number(dispid::FieldNumber, {code, index});
    }
};

class RemoteCommands final : public Commands, Remote<O::Commands> {
public:
    using Remote::Remote;
    qint32 Count() override { return integer(dispid::CommandsCount); }
    // A hit in the last reply's snapshot costs no round trip and still counts as reading in order.
    // Example: Item(0) asks with span 2; if the reply carries Item(1), Item(1) is served from it
    // and sets next_ to 2, and Item(2) then asks with span 4. A jump, say to Item(10), resets the
    // span to 1 and sends only the index. Each request replaces readAhead_.
    std::shared_ptr<host::Command> Item(qint32 index) override {
        const QList<wire::Value> at{index};
        // The reply to an earlier Item may have carried this command already.
        if (readAhead_)
            if (const wire::Result* r = readAhead_->find(handle(), wire::ItemDispid, at, epoch())) {
                next_ = index + 1;
                return objectFrom<RemoteCommand>(wire::ItemDispid, *r, readAhead_);
            }
        // Reading on in order asks for twice as many commands each time, up to the host's bound.
        span_ = index == next_ ? qMin(span_ * 2, wire::MaxReadAhead) : 1;
        next_ = index + 1;
        const QList<wire::Value> args = span_ > 1 ? QList<wire::Value>{index, span_} : at;
        return objectWithSnapshot<RemoteCommand>(wire::ItemDispid, args, &readAhead_);
    }
    // Only commands made here are accepted, since the call needs the command's handle. The lookup
    // uses this collection's handle in the command's snapshot, which is why snapshotAnswer takes
    // another object's handle; a recorded visit is not repeated. Otherwise the visit goes to the
    // host and its value is ignored.
    void VisitCommand(host::Command& command) override {
        const auto* ours = dynamic_cast<const RemoteCommand*>(&command);
        if (!ours)
            throw HostError(QStringLiteral("VisitCommand"), QStringLiteral("not a command of this host"));
        const QList<wire::Value> args{wire::ObjectRef{ours->handle()}};
        // The host visits a command with a dimension when it hands it out by Item; the reply
        // carries the visit's outcome.
        if (const wire::Result* visited = ours->snapshotAnswer(handle(), dispid::VisitCommand, args)) {
            if (visited->fault) throw HostError(visited->fault->member, visited->fault->reason);
            return;
        }
        get(dispid::VisitCommand, args);
    }

private:
    Answers readAhead_;   // the last Item reply's snapshot
    qint32 next_ = 0;     // the position that would continue reading in order
    qint32 span_ = 1;     // the read-ahead of the last request
};

class RemotePartProgram final : public PartProgram, Remote<O::PartProgram> {
public:
    using Remote::Remote;
    QString DefaultValue() override { return text(dispid::DefaultValue); }
    QString PartName() override { return text(dispid::PartName); }
    QString ProgramFolder() override { return text(dispid::ProgramFolder); }
    QString RevisionNumber() override { return text(dispid::RevisionNumber); }
    QString SerialNumber() override { return text(dispid::SerialNumber); }
    QString ProgramName() override { return text(dispid::ProgramName); }
    // The collection shares the program's snapshot, so Count may be answered from an event's
    // answers.
    std::shared_ptr<host::Commands> Commands() override { return object<RemoteCommands>(dispid::Commands); }
};

// Not a Remote: it only forwards Advise with its handle to the client. The answers parameter
// exists so object<RemoteEventSource> can construct it like the other objects.
class RemoteEventSource final : public EventSource {
public:
    RemoteEventSource(HostClient& client, quint32 handle, const Answers&)
        : client_(&client), handle_(handle) {}
    void Advise(EventSink* sink) override {
        // With no client, advising a null sink does nothing, while a real sink throws.
        if (client_) client_->advise(handle_, sink);
        else if (sink)
            throw HostError(QStringLiteral("Advise"), QStringLiteral("no connection to the host"),
                            HostError::Cause::Unreachable);
    }

private:
    QPointer<HostClient> client_;
    quint32 handle_;
};

class RemoteApplication final : public Application, Remote<O::Application> {
public:
    using Remote::Remote;
    std::shared_ptr<host::PartProgram> ActivePartProgram() override {
        return object<RemotePartProgram>(dispid::ActivePartProgram);
    }
    bool InteractiveFlag() override { return flag(dispid::InteractiveFlag); }
    // Goes through put, so it never consults a snapshot.
    void SetInteractiveFlag(bool value) override { put(dispid::InteractiveFlag, value); }
    std::shared_ptr<host::EventSource> EventSource() override {
        return object<RemoteEventSource>(dispid::EventSource);
    }
    bool AdministratorFlag() override { return flag(dispid::AdministratorFlag); }
};

}  // namespace

// Made without a snapshot at the fixed wire::ApplicationHandle, so each application read goes to
// the host.
std::shared_ptr<Application> MakeRemoteApplication(HostClient& client) {
    return std::make_shared<RemoteApplication>(client, wire::ApplicationHandle, nullptr);
}

std::shared_ptr<PartProgram> MakeRemotePartProgram(HostClient& client, quint32 handle, Answers answers) {
    return std::make_shared<RemotePartProgram>(client, handle, std::move(answers));
}

std::shared_ptr<Command> MakeRemoteCommand(HostClient& client, quint32 handle, Answers answers) {
    return std::make_shared<RemoteCommand>(client, handle, std::move(answers));
}

// One cache per event is shared by the program and, for ObjectExecuted, the command, so reads
// during the handler can come from the event's answers. The guard expires it on return or
// exception alike; objects the handler keeps afterwards fall back to the host. The cache has no
// epoch, so only this expiry ends it.
void DeliverEvent(HostClient& client, const wire::Event& event, EventSink& sink) {
    const auto answers = std::make_shared<AnswerCache>(event.answers);
    // The snapshot is no longer true once the handler has returned, however it returns.
    const auto expire = qScopeGuard([&] { answers->expire(); });
    const auto program = MakeRemotePartProgram(client, event.program, answers);
    switch (event.kind) {
    case wire::EventKind::ObjectExecuted:
        sink.OnObjectExecuted(*program, *MakeRemoteCommand(client, event.command, answers));
        break;
    case wire::EventKind::EndExecution:
        sink.OnEndExecution(*program, event.terminationType);
        break;
    case wire::EventKind::ClosePartProgram:
        sink.OnClosePartProgram(*program);
        break;
    }
}

}  // namespace vantrel::host
