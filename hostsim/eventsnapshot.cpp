#include "eventsnapshot.h"

#include "memberdispatch.h"

#include <limits>

namespace vantrel::hostsim {

namespace {

using namespace host;
using wire::Value;

// The converter reads at most this many lines of a comment.
constexpr qint32 kCommentLines = 20;

// What an event's frame holds besides its answers, with room for faults that replace the values
// refused later.
constexpr qsizetype kEventHead = 64 * 1024;

// Asks members for one snapshot. An answer is refused as too large when it would not fit into
// the frame beside the answers before it (counted as they are added, not again per answer).
class Asker {
public:
    Asker(ObjectTable& table, QList<wire::Answer>& out) : table_(table), out_(out) {
        for (const wire::Answer& a : out_) used_ += AnswerBytes(a);
    }

    qsizetype bytes() const { return used_ - kEventHead; }
    qsizetype count() const { return out_.size(); }

    wire::Result ask(quint32 handle, int id, const QList<Value>& args = {}) {
        const wire::Answer probe{handle, id, args, {}};
        const qsizetype room = qsizetype(wire::MaxFrameSize) - used_ - AnswerBytes(probe);
        out_.append(wire::Answer{handle, id, args, Dispatch(table_, handle, id, args, false, room)});
        used_ += AnswerBytes(out_.back());
        return out_.back().result;
    }
    void askAll(quint32 handle, std::initializer_list<int> ids) {
        if (handle == 0) return;
        for (int id : ids) ask(handle, id);
    }

private:
    ObjectTable& table_;
    QList<wire::Answer>& out_;
    qsizetype used_ = kEventHead;
};

bool IsTrue(const wire::Result& r) {
    const auto* b = std::get_if<bool>(&r.value);
    return b && *b;
}

quint32 HandleOf(const wire::Result& r) {
    const auto* ref = std::get_if<wire::ObjectRef>(&r.value);
    return ref ? ref->handle : 0;
}

}  // namespace

void AddProgramAnswers(ObjectTable& table, quint32 program, QList<wire::Answer>& out) {
    Asker(table, out).askAll(program, {dispid::DefaultValue, dispid::PartName, dispid::ProgramFolder,
                                       dispid::RevisionNumber, dispid::SerialNumber, dispid::ProgramName});
}

namespace {

// The most answers one command adds to an Item snapshot: Item, the command's members, the
// fields, the visit, and every member of every part (20 comment lines).
constexpr qsizetype kMostAnswersPerCommand = 64;

void AskCommand(Asker& a, quint32 command, quint32 collection) {
    a.ask(command, dispid::CommandId);
    const wire::Result kind = a.ask(command, dispid::KindCode);
    a.ask(command, dispid::MarkedForRun);
    const bool hasDimension = IsTrue(a.ask(command, dispid::HasDimension));
    const bool hasComment = IsTrue(a.ask(command, dispid::HasComment));
    const bool hasStatistics = IsTrue(a.ask(command, dispid::HasStatistics));
    const bool hasTrace = IsTrue(a.ask(command, dispid::HasTrace));

    if (const auto* code = std::get_if<qint32>(&kind.value); code && *code == field::FrameKind)
        for (const wire::FieldRead& read : wire::FrameFieldReads) a.ask(command, read.dispid, {read.code, qint32(1)});
    if (collection != 0 && hasDimension) a.ask(collection, dispid::VisitCommand, {wire::ObjectRef{command}});

    // Every command has a precision object; the other parts are read when the command has them.
    a.askAll(HandleOf(a.ask(command, dispid::PrecisionData)), {dispid::DecimalPlaces});
    if (hasDimension)
        a.askAll(HandleOf(a.ask(command, dispid::DimensionData)),
                 {dispid::DeviationValue, dispid::DimensionLabel, dispid::FeatureRef1, dispid::FeatureRef2,
                  dispid::FeatureRef3, dispid::NominalValue, dispid::MeasuredValue, dispid::MinusTolerance,
                  dispid::PlusTolerance, dispid::OutOfTolerance, dispid::OutputMode, dispid::UnitCode,
                  dispid::AxisLetterText, dispid::IsGroupAxis, dispid::IsPositionAxis});
    if (hasComment) {
        const quint32 comment = HandleOf(a.ask(command, dispid::CommentData));
        a.askAll(comment, {dispid::CommentKind});
        if (comment != 0)
            for (qint32 n = 1; n <= kCommentLines; ++n) a.ask(comment, dispid::Line, {n});
    }
    if (hasStatistics)
        a.askAll(HandleOf(a.ask(command, dispid::StatisticsData)), {dispid::Mode, dispid::TargetText});
    if (hasTrace) a.askAll(HandleOf(a.ask(command, dispid::TraceData)), {dispid::TraceName, dispid::TraceValue});
}

}  // namespace

void AddCommandAnswers(ObjectTable& table, quint32 command, QList<wire::Answer>& out, quint32 collection) {
    Asker a(table, out);
    AskCommand(a, command, collection);
}

void AddItemAnswers(ObjectTable& table, quint32 collection, qint32 first, qint32 count, quint32 command,
                    QList<wire::Answer>& out) {
    out.reserve(out.size() + qMin<qsizetype>(qsizetype(qMax(count, 1)) * 32, wire::MaxAnswers));
    Asker a(table, out);
    AskCommand(a, command, collection);
    for (qint32 k = 1; k < qMin(count, wire::MaxReadAhead); ++k) {
        if (a.bytes() > wire::ReadAheadBytes || a.count() + kMostAnswersPerCommand > wire::MaxAnswers) break;
        if (first > std::numeric_limits<qint32>::max() - k) break;
        const quint32 next = HandleOf(a.ask(collection, wire::ItemDispid, {first + k}));
        if (next == 0) break;  // no command there: its answer says why
        AskCommand(a, next, collection);
    }
}

}  // namespace vantrel::hostsim
