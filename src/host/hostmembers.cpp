/*
 * Holds the table that ties each host object and DISPID to the member's name, and answers lookups
 * in it. Members hands out the whole table as a span, and FindMember searches it for one
 * object-and-DISPID pair. The table is a constexpr array in an unnamed namespace, so both
 * functions see the same entries and the span stays valid for the whole program run.
 */
#include "host/hostmembers.h"

namespace vantrel::host {

namespace {

using O = HostObject;
// DISPIDs repeat across objects (2 is ActivePartProgram on Application, ProgramFolder on
// PartProgram and DecimalPlaces on PrecisionData), so an entry is identified only by its object
// and DISPID together. The Commands enumeration's Item is not listed here.
constexpr MemberInfo kMembers[] = {
    {O::Application, dispid::ActivePartProgram, "ActivePartProgram"},
    {O::Application, dispid::InteractiveFlag, "InteractiveFlag"},
    {O::Application, dispid::EventSource, "EventSource"},
    {O::Application, dispid::AdministratorFlag, "AdministratorFlag"},
    {O::PartProgram, dispid::DefaultValue, "DefaultValue"},
    {O::PartProgram, dispid::PartName, "PartName"},
    {O::PartProgram, dispid::ProgramFolder, "ProgramFolder"},
    {O::PartProgram, dispid::RevisionNumber, "RevisionNumber"},
    {O::PartProgram, dispid::SerialNumber, "SerialNumber"},
    {O::PartProgram, dispid::ProgramName, "ProgramName"},
    {O::PartProgram, dispid::Commands, "Commands"},
    {O::Commands, dispid::CommandsCount, "Count"},
    {O::Commands, dispid::VisitCommand, "VisitCommand"},
    {O::Command, dispid::CommandId, "CommandId"},
    {O::Command, dispid::KindCode, "KindCode"},
    {O::Command, dispid::DimensionData, "DimensionData"},
    {O::Command, dispid::PrecisionData, "PrecisionData"},
    {O::Command, dispid::HasDimension, "HasDimension"},
    {O::Command, dispid::MarkedForRun, "MarkedForRun"},
    {O::Command, dispid::CommentData, "CommentData"},
    {O::Command, dispid::HasComment, "HasComment"},
    {O::Command, dispid::StatisticsData, "StatisticsData"},
    {O::Command, dispid::HasStatistics, "HasStatistics"},
    {O::Command, dispid::TraceData, "TraceData"},
    {O::Command, dispid::HasTrace, "HasTrace"},
    {O::Command, dispid::FieldText, "FieldText"},
    {O::Command, dispid::FieldNumber, "FieldNumber"},
    {O::DimensionData, dispid::DeviationValue, "DeviationValue"},
    {O::DimensionData, dispid::DimensionLabel, "DimensionLabel"},
    {O::DimensionData, dispid::FeatureRef1, "FeatureRef1"},
    {O::DimensionData, dispid::FeatureRef2, "FeatureRef2"},
    {O::DimensionData, dispid::FeatureRef3, "FeatureRef3"},
    {O::DimensionData, dispid::NominalValue, "NominalValue"},
    {O::DimensionData, dispid::MeasuredValue, "MeasuredValue"},
    {O::DimensionData, dispid::MinusTolerance, "MinusTolerance"},
    {O::DimensionData, dispid::PlusTolerance, "PlusTolerance"},
    {O::DimensionData, dispid::OutOfTolerance, "OutOfTolerance"},
    {O::DimensionData, dispid::OutputMode, "OutputMode"},
    {O::DimensionData, dispid::UnitCode, "UnitCode"},
    {O::DimensionData, dispid::AxisLetterText, "AxisLetterText"},
    {O::DimensionData, dispid::IsGroupAxis, "IsGroupAxis"},
    {O::DimensionData, dispid::IsPositionAxis, "IsPositionAxis"},
    {O::CommentData, dispid::CommentKind, "CommentKind"},
    {O::CommentData, dispid::Line, "Line"},
    {O::StatisticsData, dispid::Mode, "Mode"},
    {O::StatisticsData, dispid::TargetText, "TargetText"},
    {O::TraceData, dispid::TraceName, "TraceName"},
    {O::TraceData, dispid::TraceValue, "TraceValue"},
    {O::PrecisionData, dispid::DecimalPlaces, "DecimalPlaces"},
};

}  // namespace

// The span points into the static array, so it never dangles; callers get the entries in table
// order.
std::span<const MemberInfo> Members() { return kMembers; }

const MemberInfo* FindMember(HostObject object, int id) {
    // Both object and DISPID must match: (Command, 3) gives CommandId, never DeviationValue, which
    // has 3 under DimensionData.
    for (const auto& m : kMembers)
        if (m.object == object && m.dispid == id) return &m;
    // Null for a pair that is not in the table, such as the enumeration's Item; MemberName then
    // falls back to "Item" or "DISPID n".
    return nullptr;
}

}  // namespace vantrel::host
