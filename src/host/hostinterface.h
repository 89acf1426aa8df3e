#pragma once
// The host's automation interface as the converter uses it. Every member is tied to the
// dispatch identifier (DISPID) the host serves it under; implementations are the client of the
// replacement host and the in-process scripted host of the tests. A read the host refuses
// throws HostError; each caller decides what a refusal means for it (host::ReadOr gives a
// fallback).

#include "host/hostmembers.h"

#include <QString>
#include <memory>
#include <stdexcept>

namespace vantrel::host {

// A tolerance frame (a command of kind FrameKind) gives its values through FieldText and
// FieldNumber, by these codes at index 1.
namespace field {
inline constexpr qint32 FrameKind = 184;
inline constexpr qint32 OutputTarget = 165;  // 2 and 4: targets that are not captured
inline constexpr qint32 UnitCode = 172;      // 1 inch, 2 mm
inline constexpr qint32 Feature = 657;
inline constexpr qint32 Measured = 662;
inline constexpr qint32 Nominal = 687;
inline constexpr qint32 UpperTolerance = 693;
inline constexpr qint32 LowerTolerance = 694;
inline constexpr qint32 OutOfTolerance = 766;
}  // namespace field

// The host refused a member (the automation call raised an error), or the call could not reach
// the host at all.
class HostError : public std::runtime_error {
public:
    enum class Cause {
        Refused,     // the host raised the error
        Unreachable  // no answer in time, the connection is gone, or the host's answer was unreadable
    };
    HostError(QString member, const QString& reason = QString(), Cause cause = Cause::Refused);
    const QString& member() const { return member_; }
    const QString& reason() const { return reason_; }
    Cause cause() const { return cause_; }

private:
    QString member_;
    QString reason_;
    Cause cause_;
};

// A host read that the host may refuse: its value, or the fallback when the host raises an
// error. The fallback says what a refusal means to the caller (empty text, no program, false for
// a call that did not go through).
template <typename Read, typename T>
auto ReadOr(Read&& read, T fallback) -> decltype(read()) {
    try {
        return read();
    } catch (const HostError&) {
        return fallback;
    }
}

// An object-valued read may answer "no object"; callers treat that as the host error of that
// read, so that the tolerance for a refused read applies and nothing is called through null.
template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T> object, const char* member) {
    if (!object) throw HostError(QString::fromLatin1(member), QStringLiteral("no object"));
    return object;
}

class DimensionData {
public:
    virtual ~DimensionData() = default;
    virtual double DeviationValue() = 0;
    virtual QString DimensionLabel() = 0;
    virtual QString FeatureRef1() = 0;
    virtual QString FeatureRef2() = 0;
    virtual QString FeatureRef3() = 0;
    virtual double NominalValue() = 0;
    virtual double MeasuredValue() = 0;
    virtual double MinusTolerance() = 0;
    virtual double PlusTolerance() = 0;
    virtual double OutOfTolerance() = 0;
    virtual qint32 OutputMode() = 0;
    virtual qint32 UnitCode() = 0;  // 0 inch, 1 mm
    virtual QString AxisLetterText() = 0;
    virtual bool IsGroupAxis() = 0;
    virtual bool IsPositionAxis() = 0;
};

class CommentData {
public:
    virtual ~CommentData() = default;
    virtual qint32 CommentKind() = 0;
    virtual QString Line(qint32 n) = 0;  // "" past the last line
};

class StatisticsData {
public:
    virtual ~StatisticsData() = default;
    virtual qint32 Mode() = 0;  // 0 off, 1 on, 2 end
    virtual QString TargetText() = 0;
};

class TraceData {
public:
    virtual ~TraceData() = default;
    virtual QString TraceName() = 0;
    virtual QString TraceValue() = 0;
};

class PrecisionData {
public:
    virtual ~PrecisionData() = default;
    virtual qint32 DecimalPlaces() = 0;
};

class Command {
public:
    virtual ~Command() = default;
    virtual QString CommandId() = 0;
    virtual qint32 KindCode() = 0;
    virtual std::shared_ptr<host::DimensionData> DimensionData() = 0;
    virtual std::shared_ptr<host::PrecisionData> PrecisionData() = 0;
    virtual bool HasDimension() = 0;
    virtual bool MarkedForRun() = 0;
    virtual std::shared_ptr<host::CommentData> CommentData() = 0;
    virtual bool HasComment() = 0;
    virtual std::shared_ptr<host::StatisticsData> StatisticsData() = 0;
    virtual bool HasStatistics() = 0;
    virtual std::shared_ptr<host::TraceData> TraceData() = 0;
    virtual bool HasTrace() = 0;
    virtual QString FieldText(qint32 code, qint32 index) = 0;
    virtual double FieldNumber(qint32 code, qint32 index) = 0;
};

class Commands {
public:
    virtual ~Commands() = default;
    virtual qint32 Count() = 0;
    // The command at a 1-based position (the collection's enumeration).
    virtual std::shared_ptr<host::Command> Item(qint32 index) = 0;
    // Makes the host load a command's results for reading outside of execution.
    virtual void VisitCommand(host::Command& command) = 0;
};

class PartProgram {
public:
    virtual ~PartProgram() = default;
    virtual QString DefaultValue() = 0;  // empty: no part program
    virtual QString PartName() = 0;
    virtual QString ProgramFolder() = 0;
    virtual QString RevisionNumber() = 0;
    virtual QString SerialNumber() = 0;
    virtual QString ProgramName() = 0;
    virtual std::shared_ptr<host::Commands> Commands() = 0;
};

// Receives the host's events (the converter's OrvEvents).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void OnObjectExecuted(PartProgram& partProg, Command& cmmd) = 0;
    virtual void OnEndExecution(PartProgram& partProg, qint32 terminationType) = 0;
    virtual void OnClosePartProgram(PartProgram& partProg) = 0;
};

class EventSource {
public:
    virtual ~EventSource() = default;
    // Events go to the sink from now on (one sink at a time); nullptr detaches.
    virtual void Advise(EventSink* sink) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual std::shared_ptr<host::PartProgram> ActivePartProgram() = 0;
    virtual bool InteractiveFlag() = 0;
    virtual void SetInteractiveFlag(bool value) = 0;
    virtual std::shared_ptr<host::EventSource> EventSource() = 0;
    virtual bool AdministratorFlag() = 0;
};

}  // namespace vantrel::host
