/*
 * Turns one converter request into a host call and its answer. Dispatch finds the object by
 * handle, builds a Call with the object's kind, and visits the object to reach the Serve overload
 * for its type. Each Serve switches on the DISPID, checks the arguments through Call and calls the
 * host; object answers enter the table through Call::ref. A HostError or std::exception thrown on
 * the way, including Call's own fail, becomes a Result holding a Fault instead of a value.
 * AnswerBytes sizes an answer with the same per-value rules the room check uses.
 */
#include "memberdispatch.h"

namespace vantrel::hostsim {

namespace {

using namespace host;
using O = HostObject;
using wire::Value;

// The std::visit calls in Dispatch need a KindOf for each type the table can hold; the kind only
// names members in faults.
constexpr std::optional<O> KindOf(Application*) { return O::Application; }
constexpr std::optional<O> KindOf(PartProgram*) { return O::PartProgram; }
constexpr std::optional<O> KindOf(Commands*) { return O::Commands; }
constexpr std::optional<O> KindOf(Command*) { return O::Command; }
constexpr std::optional<O> KindOf(DimensionData*) { return O::DimensionData; }
constexpr std::optional<O> KindOf(CommentData*) { return O::CommentData; }
constexpr std::optional<O> KindOf(StatisticsData*) { return O::StatisticsData; }
constexpr std::optional<O> KindOf(TraceData*) { return O::TraceData; }
constexpr std::optional<O> KindOf(PrecisionData*) { return O::PrecisionData; }
// Without a kind, member() names the member as "DISPID n".
constexpr std::optional<O> KindOf(EventSource*) { return std::nullopt; }  // no members, only events

// One request: its member, its arguments, and the objects its answer hands out.
class Call {
public:
    // args_ is kept by reference, so a Call must not outlive the argument list handed to Dispatch.
    Call(ObjectTable& table, std::optional<O> kind, int dispid, const QList<Value>& args, bool put)
        : table_(table), kind_(kind), dispid_(dispid), args_(args), put_(put) {}

    int dispid() const { return dispid_; }
    bool isPut() const { return put_; }
    QString member() const {
        return kind_ ? wire::MemberName(*kind_, dispid_) : QStringLiteral("DISPID %1").arg(dispid_);
    }
    // Both throw, so a Serve that ends in c.unknown() needs no return after it.
    [[noreturn]] void fail(const QString& reason) const { throw HostError(member(), reason); }
    [[noreturn]] void unknown() const { fail(QStringLiteral("no such member")); }

    // A plain read.
    void get() const {
        // A put or any argument makes a read fail, e.g. PartName with one argument gives "takes no
        // arguments".
        if (put_) fail(QStringLiteral("cannot be set"));
        if (!args_.isEmpty()) fail(QStringLiteral("takes no arguments"));
    }
    // The arguments of a method call (or the value of a put).
    void arity(qsizetype n) const {
        // Every method call checks arity before integer, flag or object read args_[i], since those
        // do not check i themselves.
        if (args_.size() != n) fail(QStringLiteral("wrong number of arguments"));
    }
    qint32 integer(qsizetype i) const {
        // Only a qint32 passes; a bool or text at index 0 fails as "argument 1 is not an integer".
        if (const auto* n = std::get_if<qint32>(&args_[i])) return *n;
        fail(QStringLiteral("argument %1 is not an integer").arg(i + 1));
    }
    bool flag(qsizetype i) const {
        if (const auto* b = std::get_if<bool>(&args_[i])) return *b;
        fail(QStringLiteral("argument %1 is not a boolean").arg(i + 1));
    }
    template <class T>
    T* object(qsizetype i) const {
        // The handle must name a table entry of type T; an unknown handle or an object of another
        // type fails alike.
        if (const auto* ref = std::get_if<wire::ObjectRef>(&args_[i]))
            if (T* o = table_.find<T>(ref->handle)) return o;
        fail(QStringLiteral("argument %1 is not an object of this host").arg(i + 1));
    }
    // An object answer: handed out by handle and kept alive while the host runs.
    template <class T>
    Value ref(std::shared_ptr<T> object) const {
        // The table keeps the shared_ptr, so a handed-out object stays alive for as long as the
        // table holds the entry.
        return wire::ObjectRef{table_.add(object.get(), object)};
    }

private:
    ObjectTable& table_;
    std::optional<O> kind_;
    int dispid_;
    const QList<Value>& args_;
    bool put_;
};

Value Serve(const Call& c, Application& a) {
    switch (c.dispid()) {
    case dispid::ActivePartProgram: c.get(); return c.ref(a.ActivePartProgram());
    // The one member here that can be set: a put takes exactly one boolean and answers with an
    // empty value.
    case dispid::InteractiveFlag:
        if (c.isPut()) {
            c.arity(1);
            a.SetInteractiveFlag(c.flag(0));
            return {};
        }
        c.get();
        return a.InteractiveFlag();
    case dispid::EventSource: c.get(); return c.ref(a.EventSource());
    case dispid::AdministratorFlag: c.get(); return a.AdministratorFlag();
    }
    // Every DISPID not listed above falls through to the fault "no such member".
    c.unknown();
}

Value Serve(const Call& c, PartProgram& p) {
    switch (c.dispid()) {
    case dispid::DefaultValue: c.get(); return p.DefaultValue();
    case dispid::PartName: c.get(); return p.PartName();
    case dispid::ProgramFolder: c.get(); return p.ProgramFolder();
    case dispid::RevisionNumber: c.get(); return p.RevisionNumber();
    case dispid::SerialNumber: c.get(); return p.SerialNumber();
    case dispid::ProgramName: c.get(); return p.ProgramName();
    case dispid::Commands: c.get(); return c.ref(p.Commands());
    }
    c.unknown();
}

Value Serve(const Call& c, Commands& s) {
    switch (c.dispid()) {
    case dispid::CommandsCount: c.get(); return s.Count();
    // Takes one argument that must be a Command of this host; the visit itself has no value to
    // answer.
    case dispid::VisitCommand:
        c.arity(1);
        s.VisitCommand(*c.object<Command>(0));
        return {};
    // Item takes one integer position and hands out the command there as a new table entry.
    case wire::ItemDispid: c.arity(1); return c.ref(s.Item(c.integer(0)));
    }
    c.unknown();
}

Value Serve(const Call& c, Command& m) {
    switch (c.dispid()) {
    case dispid::CommandId: c.get(); return m.CommandId();
    case dispid::KindCode: c.get(); return m.KindCode();
    case dispid::DimensionData: c.get(); return c.ref(m.DimensionData());
    case dispid::PrecisionData: c.get(); return c.ref(m.PrecisionData());
    case dispid::HasDimension: c.get(); return m.HasDimension();
    case dispid::MarkedForRun: c.get(); return m.MarkedForRun();
    case dispid::CommentData: c.get(); return c.ref(m.CommentData());
    case dispid::HasComment: c.get(); return m.HasComment();
    case dispid::StatisticsData: c.get(); return c.ref(m.StatisticsData());
    case dispid::HasStatistics: c.get(); return m.HasStatistics();
    case dispid::TraceData: c.get(); return c.ref(m.TraceData());
    case dispid::HasTrace: c.get(); return m.HasTrace();
    // These take two integers and are never reads, so c.get() is not used and a put is not
    // refused.
    case dispid::FieldText: c.arity(2); return m.FieldText(c.integer(0), c.integer(1));
    case dispid::FieldNumber: c.arity(2); return m.FieldNumber(c.integer(0), c.integer(1));
    }
    c.unknown();
}

Value Serve(const Call& c, DimensionData& d) {
    switch (c.dispid()) {
    case dispid::DeviationValue: c.get(); return d.DeviationValue();
    case dispid::DimensionLabel: c.get(); return d.DimensionLabel();
    case dispid::FeatureRef1: c.get(); return d.FeatureRef1();
    case dispid::FeatureRef2: c.get(); return d.FeatureRef2();
    case dispid::FeatureRef3: c.get(); return d.FeatureRef3();
    case dispid::NominalValue: c.get(); return d.NominalValue();
    case dispid::MeasuredValue: c.get(); return d.MeasuredValue();
    case dispid::MinusTolerance: c.get(); return d.MinusTolerance();
    case dispid::PlusTolerance: c.get(); return d.PlusTolerance();
    case dispid::OutOfTolerance: c.get(); return d.OutOfTolerance();
    case dispid::OutputMode: c.get(); return d.OutputMode();
    case dispid::UnitCode: c.get(); return d.UnitCode();
    case dispid::AxisLetterText: c.get(); return d.AxisLetterText();
    case dispid::IsGroupAxis: c.get(); return d.IsGroupAxis();
    case dispid::IsPositionAxis: c.get(); return d.IsPositionAxis();
    }
    c.unknown();
}

Value Serve(const Call& c, CommentData& d) {
    switch (c.dispid()) {
    case dispid::CommentKind: c.get(); return d.CommentKind();
    case dispid::Line: c.arity(1); return d.Line(c.integer(0));
    }
    c.unknown();
}

Value Serve(const Call& c, StatisticsData& d) {
    switch (c.dispid()) {
    case dispid::Mode: c.get(); return d.Mode();
    case dispid::TargetText: c.get(); return d.TargetText();
    }
    c.unknown();
}

Value Serve(const Call& c, TraceData& d) {
    switch (c.dispid()) {
    case dispid::TraceName: c.get(); return d.TraceName();
    case dispid::TraceValue: c.get(); return d.TraceValue();
    }
    c.unknown();
}

Value Serve(const Call& c, PrecisionData& d) {
    // PrecisionData has one member, so an if replaces the switch.
    if (c.dispid() == dispid::DecimalPlaces) {
        c.get();
        return d.DecimalPlaces();
    }
    c.unknown();
}

// Attaching to the event source is a message of its own, not a member call.
Value Serve(const Call& c, EventSource&) { c.unknown(); }

// A text on the wire: its length and its UTF-16 code units.
qsizetype TextBytes(const QString& text) { return 4 + 2 * text.size(); }

// One byte for the value's kind, then a text's length and code units or 8 bytes for any other
// value: "abc" takes 1 + 4 + 6 = 11 bytes, an integer 9.
qsizetype ValueBytes(const Value& value) {
    const auto* text = std::get_if<QString>(&value);
    return 1 + (text ? TextBytes(*text) : 8);
}

}  // namespace

qsizetype AnswerBytes(const wire::Answer& a) {
    // 13 fixed bytes per answer, then its arguments and either the fault's two texts or the value;
    // a PartName answer "Part" without arguments takes 13 + 1 + 4 + 8 = 26 bytes.
    qsizetype n = 4 + 4 + 4 + 1;
    for (const Value& v : a.args) n += ValueBytes(v);
    if (a.result.fault) return n + TextBytes(a.result.fault->member) + TextBytes(a.result.fault->reason);
    return n + ValueBytes(a.result.value);
}

wire::Result Dispatch(ObjectTable& table, quint32 handle, int dispid, const QList<Value>& args, bool put,
                      qsizetype room) {
    const auto object = table.find(handle);
    // With no object there is no kind to name the member by, so the fault names only the DISPID.
    if (!object)
        return {{}, wire::Fault{QStringLiteral("DISPID %1").arg(dispid), QStringLiteral("no such object")}};
    const Call call(table, std::visit([](auto* o) { return KindOf(o); }, *object), dispid, args, put);
    try {
        // The visit picks the Serve overload for the object's type at run time.
        Value value = std::visit([&call](auto* o) { return Serve(call, *o); }, *object);
        // Only text values are checked against room: a text of n characters takes 4 + 2n bytes,
        // and one longer than room becomes a fault through call.fail, which the HostError handler
        // below catches, so the connection carries on.
        if (const auto* text = std::get_if<QString>(&value); text && TextBytes(*text) > room)
            call.fail(QStringLiteral("the value is too large to be sent (%1 characters; a message of the host "
                                     "holds at most %2 MiB)")
                          .arg(text->size())
                          .arg(wire::MaxFrameSize >> 20));
        return {std::move(value), std::nullopt};
    } catch (const HostError& e) {
        // A host error keeps the member and reason it carries.
        return {{}, wire::FaultOf(e)};
    } catch (const std::exception& e) {
        // Any other exception is named by the member being served, with its what() text as the
        // reason.
        return {{}, wire::Fault{call.member(), QString::fromUtf8(e.what())}};
    }
}

}  // namespace vantrel::hostsim
