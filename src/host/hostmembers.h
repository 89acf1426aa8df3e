#pragma once
// The host's members as numbers: every member the converter calls, tied to the dispatch
// identifier (DISPID) the host serves it under. Plain C++ without Qt, so that the Windows
// dispatch bridge addresses the host by the same numbers as the rest of the converter.

#include <span>

namespace vantrel::host {

enum class HostObject { Application, PartProgram, Commands, Command, DimensionData, CommentData,
                        StatisticsData, TraceData, PrecisionData };

// DISPIDs of the members used, per object.
namespace dispid {
// Application
inline constexpr int ActivePartProgram = 2;
inline constexpr int InteractiveFlag = 8;
inline constexpr int EventSource = 27;
inline constexpr int AdministratorFlag = 56;
// PartProgram
inline constexpr int DefaultValue = 0;
inline constexpr int PartName = 1;
inline constexpr int ProgramFolder = 2;
inline constexpr int RevisionNumber = 3;
inline constexpr int SerialNumber = 4;
inline constexpr int ProgramName = 5;
inline constexpr int Commands = 11;
// Commands collection
inline constexpr int CommandsCount = 3;
inline constexpr int VisitCommand = 5;
// Command
inline constexpr int CommandId = 3;
inline constexpr int KindCode = 6;
inline constexpr int DimensionData = 8;
inline constexpr int PrecisionData = 10;
inline constexpr int HasDimension = 17;
inline constexpr int MarkedForRun = 21;
inline constexpr int CommentData = 53;
inline constexpr int HasComment = 54;
inline constexpr int StatisticsData = 55;
inline constexpr int HasStatistics = 56;
inline constexpr int TraceData = 57;
inline constexpr int HasTrace = 58;
inline constexpr int FieldText = 102;
inline constexpr int FieldNumber = 104;
// DimensionData
inline constexpr int DeviationValue = 3;
inline constexpr int DimensionLabel = 5;
inline constexpr int FeatureRef1 = 6;
inline constexpr int FeatureRef2 = 7;
inline constexpr int FeatureRef3 = 8;
inline constexpr int NominalValue = 10;
inline constexpr int MeasuredValue = 12;
inline constexpr int MinusTolerance = 14;
inline constexpr int PlusTolerance = 15;
inline constexpr int OutOfTolerance = 16;
inline constexpr int OutputMode = 22;
inline constexpr int UnitCode = 25;
inline constexpr int AxisLetterText = 29;
inline constexpr int IsGroupAxis = 30;
inline constexpr int IsPositionAxis = 31;
// CommentData
inline constexpr int CommentKind = 1;
inline constexpr int Line = 5;
// StatisticsData
inline constexpr int Mode = 1;
inline constexpr int TargetText = 7;
// TraceData
inline constexpr int TraceName = 1;
inline constexpr int TraceValue = 2;
// PrecisionData
inline constexpr int DecimalPlaces = 2;
}  // namespace dispid

struct MemberInfo {
    HostObject object;
    int dispid;
    const char* name;  // the host's member name, as part program files and "Fail" lists use it
};

// Every member the converter calls, as a table (the replacement host serves exactly these).
std::span<const MemberInfo> Members();
const MemberInfo* FindMember(HostObject object, int dispid);

}  // namespace vantrel::host
