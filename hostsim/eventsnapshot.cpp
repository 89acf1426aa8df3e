#include "eventsnapshot.h"

#include "memberdispatch.h"

namespace vantrel::hostsim {

namespace {

using namespace host;
using wire::Value;

// The converter reads at most this many lines of a comment.
constexpr qint32 kCommentLines = 20;

// What an event's frame holds besides its answers, with room for faults that replace the values
// refused later.
constexpr qsizetype kEventHead = 64 * 1024;

// One member's answer, refused as too large when it would not fit into the event's frame beside
// the answers before it.
wire::Result Ask(ObjectTable& table, quint32 handle, int id, QList<wire::Answer>& out,
                        const QList<Value>& args = {}) {
    qsizetype used = kEventHead;
    for (const wire::Answer& a : out) used += AnswerBytes(a);
    const wire::Answer probe{handle, id, args, {}};
    const qsizetype room = qsizetype(wire::MaxFrameSize) - used - AnswerBytes(probe);
    out.append(wire::Answer{handle, id, args, Dispatch(table, handle, id, args, false, room)});
    return out.back().result;
}

bool IsTrue(const wire::Result& r) {
    const auto* b = std::get_if<bool>(&r.value);
    return b && *b;
}

quint32 HandleOf(const wire::Result& r) {
    const auto* ref = std::get_if<wire::ObjectRef>(&r.value);
    return ref ? ref->handle : 0;
}

void AskAll(ObjectTable& table, quint32 handle, std::initializer_list<int> ids, QList<wire::Answer>& out) {
    if (handle == 0) return;
    for (int id : ids) Ask(table, handle, id, out);
}

}  // namespace

void AddProgramAnswers(ObjectTable& table, quint32 program, QList<wire::Answer>& out) {
    AskAll(table, program,
           {dispid::DefaultValue, dispid::PartName, dispid::ProgramFolder, dispid::RevisionNumber,
            dispid::SerialNumber, dispid::ProgramName},
           out);
}

void AddCommandAnswers(ObjectTable& table, quint32 command, QList<wire::Answer>& out) {
    AskAll(table, command, {dispid::CommandId, dispid::KindCode, dispid::MarkedForRun}, out);
    const bool hasDimension = IsTrue(Ask(table, command, dispid::HasDimension, out));
    const bool hasComment = IsTrue(Ask(table, command, dispid::HasComment, out));
    const bool hasStatistics = IsTrue(Ask(table, command, dispid::HasStatistics, out));
    const bool hasTrace = IsTrue(Ask(table, command, dispid::HasTrace, out));

    // Every command has a precision object; the other parts are read when the command has them.
    AskAll(table, HandleOf(Ask(table, command, dispid::PrecisionData, out)), {dispid::DecimalPlaces}, out);
    if (hasDimension)
        AskAll(table, HandleOf(Ask(table, command, dispid::DimensionData, out)),
               {dispid::DeviationValue, dispid::DimensionLabel, dispid::FeatureRef1, dispid::FeatureRef2,
                dispid::FeatureRef3, dispid::NominalValue, dispid::MeasuredValue, dispid::MinusTolerance,
                dispid::PlusTolerance, dispid::OutOfTolerance, dispid::OutputMode, dispid::UnitCode,
                dispid::AxisLetterText, dispid::IsGroupAxis, dispid::IsPositionAxis},
               out);
    if (hasComment) {
        const quint32 comment = HandleOf(Ask(table, command, dispid::CommentData, out));
        AskAll(table, comment, {dispid::CommentKind}, out);
        if (comment != 0)
            for (qint32 n = 1; n <= kCommentLines; ++n) Ask(table, comment, dispid::Line, out, {n});
    }
    if (hasStatistics)
        AskAll(table, HandleOf(Ask(table, command, dispid::StatisticsData, out)),
               {dispid::Mode, dispid::TargetText}, out);
    if (hasTrace)
        AskAll(table, HandleOf(Ask(table, command, dispid::TraceData, out)),
               {dispid::TraceName, dispid::TraceValue}, out);
}

}  // namespace vantrel::hostsim
