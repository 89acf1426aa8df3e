#pragma once
// Part program files: the JSON files that the replacement host and the scripted test host load
// (one loader for both). Member names are the host's member names. Absent members take their
// defaults; members this loader does not know are ignored, so newer files still load.

#include "runtime/regularfile.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace vantrel::host {

// In a file the number members also take the texts "NaN", "Infinity" and "-Infinity": JSON has no
// non-finite numbers, and tests feed the converter the non-finite readings a host can deliver.
struct DimensionRecord {
    QString DimensionLabel;
    QString AxisLetterText;
    QString FeatureRef1;
    QString FeatureRef2;
    QString FeatureRef3;
    double NominalValue = 0;
    double MeasuredValue = 0;
    double PlusTolerance = 0;
    double MinusTolerance = 0;
    double DeviationValue = 0;
    double OutOfTolerance = 0;
    qint32 OutputMode = 0;
    qint32 UnitCode = 1;  // 0 inch, 1 mm
    bool IsGroupAxis = false;
    bool IsPositionAxis = false;
};

struct CommentRecord {
    qint32 CommentKind = 0;
    QStringList Lines;
};

struct TraceRecord {
    QString TraceName;
    QString TraceValue;
};

struct StatisticsRecord {
    qint32 Mode = 0;
    QString TargetText;
};

struct PrecisionRecord {
    qint32 DecimalPlaces = 0;
};

// A field value as the file gives it: a number or a text.
using FieldValue = std::variant<double, QString>;

struct CommandRecord {
    QString CommandId;
    qint32 KindCode = 0;
    bool MarkedForRun = true;
    std::optional<DimensionRecord> Dimension;  // present: HasDimension
    std::optional<CommentRecord> Comment;      // present: HasComment
    std::optional<TraceRecord> Trace;          // present: HasTrace
    std::optional<StatisticsRecord> Statistics;  // present: HasStatistics
    std::optional<PrecisionRecord> Precision;
    std::map<qint32, FieldValue> Fields;  // field code -> value at index 1

    // A number value as plain number text, a text as it is; "" for a code the command lacks.
    QString FieldText(qint32 code) const;
    // A text value by its leading number (Val); 0 for a code the command lacks.
    double FieldNumber(qint32 code) const;
};

struct PartProgramFile {
    QString ProgramName;  // the program's title: the part program object's default value
    QString PartName;
    QString RevisionNumber;
    QString SerialNumber;
    QString ProgramFolder;
    bool AdministratorFlag = true;
    qint32 TerminationType = 1;  // passed with OnEndExecution
    QSet<QString> Fail;          // host member names whose call raises a host error
    std::optional<qint32> DimensionDecimalPlaces;  // host option, when the file carries it
    std::vector<CommandRecord> Commands;
};

struct PartProgramLoad {
    std::optional<PartProgramFile> program;
    QString error;  // when program is empty: names the file and the place of the fault
};

// A part program file larger than this is refused rather than read into memory.
inline constexpr qint64 MaxPartProgramFileBytes = readlimit::PartProgram;

// Reads and parses a file. Faults are reported as "<file>: line L, column C: <reason>" for JSON
// syntax, "<file>: Commands[3].Dimension.NominalValue: expected a number" for a member of the
// wrong type (array positions count from 0), "<file>: Fail[0]: ..." for a name that is not a
// host member, "<file>: cannot be read: <reason>" for a file that cannot be opened or is not a
// regular file (a FIFO, a device, a folder) and "<file>: is larger than 256 MiB; ..." for a file
// over MaxPartProgramFileBytes.
PartProgramLoad LoadPartProgramFile(const QString& path);
// The same from bytes; sourceName stands for the file in messages.
PartProgramLoad ParsePartProgram(const QByteArray& bytes, const QString& sourceName);

}  // namespace vantrel::host
