/*
 * Builds the typed view on DispObject, which holds an object's kind and one reference and offers
 * protected helpers that call by DISPID and convert the answer. Each derived class fixes its kind
 * in its constructor and exposes members as one-line calls to those helpers. Navigation runs from
 * Application to ActivePartProgram to Commands to each Command and its data objects, each answer
 * wrapped in the class for that object. Copies share the host reference, and copies of one
 * DispCommands also share its enumerator walk.
 */
#pragma once
// The host's objects as the bridge presents them: one small class per host object, each member a
// call by the DISPID of the shared member table (host/hostmembers.h), its answer converted to
// the converter's value type. Objects are values holding one reference to the host's object;
// an empty object ("no object") raises a BridgeError when a member is called on it.

#include "host/hostmembers.h"
#include "host/windows/comref.h"
#include "host/windows/variant.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace vantrel::host::win {

// The member's name for messages: the table's name, else "DISPID n".
std::string MemberName(HostObject object, int dispid);

// The kind chooses the names MemberName gives in error messages. A default object has kind
// Application and no reference.
class DispObject {
public:
    DispObject() = default;
    DispObject(HostObject kind, ComRef<IDispatch> object) : kind_(kind), object_(std::move(object)) {}
    // Tells only whether a reference is held, not whether the host still answers.
    explicit operator bool() const { return bool(object_); }
    IDispatch* dispatch() const { return object_.get(); }
    HostObject kind() const { return kind_; }
    // After reset, a member call fails with "no object".
    void reset() { object_.reset(); }

protected:
    // get passes arguments in the member's order, and put writes a property value. text, integer,
    // flag, number and object each call get, then convert the answer, passing the member's name to
    // the conversion.
    Variant get(int dispid, std::initializer_list<Variant> args = {}) const;
    void put(int dispid, const Variant& value) const;
    std::wstring text(int dispid, std::initializer_list<Variant> args = {}) const;
    int32_t integer(int dispid) const;
    bool flag(int dispid) const;
    double number(int dispid, std::initializer_list<Variant> args = {}) const;
    // Answers the raw reference; the classes below wrap it in the type of the object it leads to.
    ComRef<IDispatch> object(int dispid) const;

private:
    HostObject kind_ = HostObject::Application;
    ComRef<IDispatch> object_;
};

// Each accessor is a separate call to the host, each bounded on its own by the call timeout, so
// reading ten values makes ten round trips.
class DispDimension : public DispObject {
public:
    DispDimension() = default;
    explicit DispDimension(ComRef<IDispatch> d) : DispObject(HostObject::DimensionData, std::move(d)) {}
    double DeviationValue() const { return number(dispid::DeviationValue); }
    std::wstring DimensionLabel() const { return text(dispid::DimensionLabel); }
    std::wstring FeatureRef1() const { return text(dispid::FeatureRef1); }
    std::wstring FeatureRef2() const { return text(dispid::FeatureRef2); }
    std::wstring FeatureRef3() const { return text(dispid::FeatureRef3); }
    double NominalValue() const { return number(dispid::NominalValue); }
    double MeasuredValue() const { return number(dispid::MeasuredValue); }
    double MinusTolerance() const { return number(dispid::MinusTolerance); }
    double PlusTolerance() const { return number(dispid::PlusTolerance); }
    double OutOfTolerance() const { return number(dispid::OutOfTolerance); }
    int32_t OutputMode() const { return integer(dispid::OutputMode); }
    int32_t UnitCode() const { return integer(dispid::UnitCode); }
    std::wstring AxisLetterText() const { return text(dispid::AxisLetterText); }
    bool IsGroupAxis() const { return flag(dispid::IsGroupAxis); }
    bool IsPositionAxis() const { return flag(dispid::IsPositionAxis); }
};

class DispComment : public DispObject {
public:
    DispComment() = default;
    explicit DispComment(ComRef<IDispatch> d) : DispObject(HostObject::CommentData, std::move(d)) {}
    int32_t CommentKind() const { return integer(dispid::CommentKind); }
    // The line number n is the member's one argument.
    std::wstring Line(int32_t n) const { return text(dispid::Line, {Variant(n)}); }
};

class DispStatistics : public DispObject {
public:
    DispStatistics() = default;
    explicit DispStatistics(ComRef<IDispatch> d) : DispObject(HostObject::StatisticsData, std::move(d)) {}
    int32_t Mode() const { return integer(dispid::Mode); }
    std::wstring TargetText() const { return text(dispid::TargetText); }
};

class DispTrace : public DispObject {
public:
    DispTrace() = default;
    explicit DispTrace(ComRef<IDispatch> d) : DispObject(HostObject::TraceData, std::move(d)) {}
    std::wstring TraceName() const { return text(dispid::TraceName); }
    std::wstring TraceValue() const { return text(dispid::TraceValue); }
};

class DispPrecision : public DispObject {
public:
    DispPrecision() = default;
    explicit DispPrecision(ComRef<IDispatch> d) : DispObject(HostObject::PrecisionData, std::move(d)) {}
    int32_t DecimalPlaces() const { return integer(dispid::DecimalPlaces); }
};

class DispCommand : public DispObject {
public:
    DispCommand() = default;
    // DimensionData and the other data accessors make one call and wrap the answer. The Has...
    // flags are separate calls of their own.
    explicit DispCommand(ComRef<IDispatch> d) : DispObject(HostObject::Command, std::move(d)) {}
    std::wstring CommandId() const { return text(dispid::CommandId); }
    int32_t KindCode() const { return integer(dispid::KindCode); }
    DispDimension DimensionData() const { return DispDimension(object(dispid::DimensionData)); }
    DispPrecision PrecisionData() const { return DispPrecision(object(dispid::PrecisionData)); }
    bool HasDimension() const { return flag(dispid::HasDimension); }
    bool MarkedForRun() const { return flag(dispid::MarkedForRun); }
    DispComment CommentData() const { return DispComment(object(dispid::CommentData)); }
    bool HasComment() const { return flag(dispid::HasComment); }
    DispStatistics StatisticsData() const { return DispStatistics(object(dispid::StatisticsData)); }
    bool HasStatistics() const { return flag(dispid::HasStatistics); }
    DispTrace TraceData() const { return DispTrace(object(dispid::TraceData)); }
    bool HasTrace() const { return flag(dispid::HasTrace); }
    // FieldText and FieldNumber pass code, then index, as the member's two arguments, in that
    // order.
    std::wstring FieldText(int32_t code, int32_t index) const {
        return text(dispid::FieldText, {Variant(code), Variant(index)});
    }
    double FieldNumber(int32_t code, int32_t index) const {
        return number(dispid::FieldNumber, {Variant(code), Variant(index)});
    }
};

// The command collection. Item walks the collection's enumerator (_NewEnum) when the host
// serves one, keeping its place so that a walk from 1 to Count reads each command once; a host
// without an enumerator is asked for Item (the collection's default member) by position.
class DispCommands : public DispObject {
public:
    // A default collection holds no Walk. Item throws for the missing object before it would need
    // one, and the same holds after reset.
    DispCommands() = default;
    // Makes a fresh Walk. Copies made from this object share it, so a walk through one copy moves
    // the place of the others.
    explicit DispCommands(ComRef<IDispatch> d);
    int32_t Count() const { return integer(dispid::CommandsCount); }
    // Called with rising indexes, e.g. 1 to Count, each call costs a single Next on the
    // enumerator.
    DispCommand Item(int32_t index) const;  // 1-based
    void VisitCommand(const DispCommand& command) const;
    // Lets go of the collection and of its enumerator.
    void reset() {
        // Only this copy's share of the Walk goes; other copies keep the Walk and its enumerator.
        walk_.reset();
        DispObject::reset();
    }

private:
    struct Walk;
    std::shared_ptr<Walk> walk_;
};

class DispPartProgram : public DispObject {
public:
    DispPartProgram() = default;
    explicit DispPartProgram(ComRef<IDispatch> d) : DispObject(HostObject::PartProgram, std::move(d)) {}
    std::wstring DefaultValue() const { return text(dispid::DefaultValue); }
    std::wstring PartName() const { return text(dispid::PartName); }
    std::wstring ProgramFolder() const { return text(dispid::ProgramFolder); }
    std::wstring RevisionNumber() const { return text(dispid::RevisionNumber); }
    std::wstring SerialNumber() const { return text(dispid::SerialNumber); }
    std::wstring ProgramName() const { return text(dispid::ProgramName); }
    // Each call makes a new collection with its own Walk, so two calls of Commands give walks that
    // do not share a place.
    DispCommands Commands() const { return DispCommands(object(dispid::Commands)); }
};

class DispApplication : public DispObject {
public:
    DispApplication() = default;
    // The root of the navigation; the other objects are reached from it.
    explicit DispApplication(ComRef<IDispatch> d) : DispObject(HostObject::Application, std::move(d)) {}
    DispPartProgram ActivePartProgram() const { return DispPartProgram(object(dispid::ActivePartProgram)); }
    bool InteractiveFlag() const { return flag(dispid::InteractiveFlag); }
    // Writes the property through put, so no answer is read.
    void SetInteractiveFlag(bool value) const { put(dispid::InteractiveFlag, Variant(value)); }
    // The object whose connection point serves the events (see EventConnection).
    ComRef<IDispatch> EventSource() const { return object(dispid::EventSource); }
    bool AdministratorFlag() const { return flag(dispid::AdministratorFlag); }
};

}  // namespace vantrel::host::win
