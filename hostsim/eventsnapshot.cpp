#include "eventsnapshot.h"

#include "memberdispatch.h"

#include <limits>

namespace vantrel::hostsim {

namespace {

using namespace host;
using wire::Value;

// The converter reads at most this many lines of a comment.
constexpr qint32 kCommentLines = 20;

// What an event's frame holds besides its answers.
constexpr qsizetype kEventHead = 64 * 1024;

// A text answer longer than this is left out of a snapshot: the converter asks for it when it
// reads it. Pre-sending it would copy the text into every event (a part program's name goes with
// each one) whether it is read or not, and a few of them would not fit into one frame beside
// each other although each alone fits into a reply.
constexpr qsizetype kSnapshotTextBytes = 64 * 1024;

bool IsLongText(const wire::Answer& a) {
    const auto* text = std::get_if<QString>(&a.result.value);
    return text && AnswerBytes(a) > kSnapshotTextBytes;
}

// Asks members for one snapshot. Every answer is the one a request would get; an answer that is
// a long text, or that would not fit into the frame beside the answers before it, is left out.
class Asker {
public:
    Asker(ObjectTable& table, QList<wire::Answer>& out) : table_(table), out_(out) {
        for (const wire::Answer& a : out_) used_ += AnswerBytes(a);
    }

    qsizetype bytes() const { return used_ - kEventHead; }
    qsizetype count() const { return out_.size(); }

    wire::Result ask(quint32 handle, int id, const QList<Value>& args = {}) {
        wire::Answer answer{handle, id, args, Dispatch(table_, handle, id, args)};
        const qsizetype bytes = AnswerBytes(answer);
        if (IsLongText(answer) || used_ + bytes > qsizetype(wire::MaxFrameSize)) return answer.result;
        used_ += bytes;
        out_.append(std::move(answer));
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
