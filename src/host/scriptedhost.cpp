/*
 * Builds the test host's objects over a loaded part program file and sends its events when a test
 * drives it. Opening a file makes one ProgramData, holding the file and its fail set, that every
 * object shares through Part. The program, its command collection, one CommandObj per command and
 * their part objects are all created then, so events only pass references to them. A Link shared
 * by the event source, every program and the host's state holds the advised sink and the
 * VisitCommand log, so both outlive any program. Most members first ask the fail set whether the
 * open file lists them and throw HostError if it does.
 */
#include "host/scriptedhost.h"

#include <QSet>
#include <bitset>
#include <stdexcept>
#include <utility>

namespace vantrel::host {

namespace {

using O = HostObject;

// The members a program's "Fail" list names, by object and DISPID.
class FailSet {
public:
    // An empty set, so check never throws; ProgramData starts with one until MakeProgram assigns
    // the real set.
    FailSet() = default;
    // A name sets a bit for every object kind that has a member of that name, so a name shared by
    // two kinds fails both. Names that match no member are ignored.
    explicit FailSet(const QSet<QString>& names) {
        for (const MemberInfo& m : Members())
            if (names.contains(QString::fromLatin1(m.name))) bits_.set(slot(m.object, m.dispid));
    }

    // Throws HostError with the member's name as FindMember gives it for this kind and DISPID.
    void check(HostObject object, int id) const {
        if (bits_.test(slot(object, id))) [[unlikely]]
            throw HostError(QString::fromLatin1(FindMember(object, id)->name));
    }

private:
    static constexpr std::size_t kDispids = 128;  // every DISPID used is below this
    // Kinds lie in rows of 128 bits: a kind with value 3 and DISPID 17 maps to bit 3*128+17 = 401.
    // A slot past the end makes std::bitset's test and set throw std::out_of_range.
    static std::size_t slot(HostObject object, int id) {
        return static_cast<std::size_t>(object) * kDispids + static_cast<std::size_t>(id);
    }
    // One row for each kind up to PrecisionData, so every kind that is checked must have an enum
    // value no greater than that.
    std::bitset<(static_cast<std::size_t>(O::PrecisionData) + 1) * kDispids> bits_;
};

// What a loaded program's objects share: the file and its failing members.
struct ProgramData {
    // Record objects keep references into this file. These stay valid because each object also
    // holds the shared ProgramData through Part, and the data is const once MakeProgram returns.
    PartProgramFile file;
    FailSet fails;
    // Read through a command that lacks the part (its Has... member is false).
    DimensionRecord noDimension;
    CommentRecord noComment;
    StatisticsRecord noStatistics;
    TraceRecord noTrace;
    PrecisionRecord noPrecision;
};
using Data = std::shared_ptr<const ProgramData>;

// What the host objects share with the host: the advised sink and the visit log.
struct Link {
    // Set by Advise, and nullptr until then, in which case events are dropped. Each event reads it
    // afresh, so a handler that re-advises takes effect at the next event.
    EventSink* sink = nullptr;
    // Lives in the Link, so it survives open and close. ScriptedHost::visited hands out a mutable
    // reference to it.
    std::vector<QString> visited;
};

// Base of the host objects: the program data and the fail check for one object kind.
template <HostObject Kind>
class Part {
public:
    // Holding Data here keeps alive the records that the derived objects reference.
    explicit Part(Data data) : data_(std::move(data)) {}

protected:
    // Kind picks the fail set's row, so a DISPID fails only in the kinds whose member of that name
    // is listed.
    void check(int id) const { data_->fails.check(Kind, id); }
    const ProgramData& data() const { return *data_; }

private:
    Data data_;
};

class DimensionObj final : public DimensionData, Part<O::DimensionData> {
public:
    DimensionObj(Data data, const DimensionRecord& r) : Part(std::move(data)), r_(r) {}
    double DeviationValue() override { check(dispid::DeviationValue); return r_.DeviationValue; }
    QString DimensionLabel() override { check(dispid::DimensionLabel); return r_.DimensionLabel; }
    QString FeatureRef1() override { check(dispid::FeatureRef1); return r_.FeatureRef1; }
    QString FeatureRef2() override { check(dispid::FeatureRef2); return r_.FeatureRef2; }
    QString FeatureRef3() override { check(dispid::FeatureRef3); return r_.FeatureRef3; }
    double NominalValue() override { check(dispid::NominalValue); return r_.NominalValue; }
    double MeasuredValue() override { check(dispid::MeasuredValue); return r_.MeasuredValue; }
    double MinusTolerance() override { check(dispid::MinusTolerance); return r_.MinusTolerance; }
    double PlusTolerance() override { check(dispid::PlusTolerance); return r_.PlusTolerance; }
    double OutOfTolerance() override { check(dispid::OutOfTolerance); return r_.OutOfTolerance; }
    qint32 OutputMode() override { check(dispid::OutputMode); return r_.OutputMode; }
    qint32 UnitCode() override { check(dispid::UnitCode); return r_.UnitCode; }
    QString AxisLetterText() override { check(dispid::AxisLetterText); return r_.AxisLetterText; }
    bool IsGroupAxis() override { check(dispid::IsGroupAxis); return r_.IsGroupAxis; }
    bool IsPositionAxis() override { check(dispid::IsPositionAxis); return r_.IsPositionAxis; }

private:
    // Refers into the command's record, or to ProgramData::noDimension when the command has no
    // dimension.
    const DimensionRecord& r_;
};

class CommentObj final : public CommentData, Part<O::CommentData> {
public:
    CommentObj(Data data, const CommentRecord& r) : Part(std::move(data)), r_(r) {}
    qint32 CommentKind() override { check(dispid::CommentKind); return r_.CommentKind; }
    // Positions are 1-based. With three lines, n=3 gives Lines[2], and n=0 or n=4 gives an empty
    // string. The fail check comes first, so a listed Line throws even for an out-of-range n.
    QString Line(qint32 n) override {
        check(dispid::Line);
        return n >= 1 && n <= r_.Lines.size() ? r_.Lines[n - 1] : QString();
    }

private:
    const CommentRecord& r_;
};

class StatisticsObj final : public StatisticsData, Part<O::StatisticsData> {
public:
    StatisticsObj(Data data, const StatisticsRecord& r) : Part(std::move(data)), r_(r) {}
    qint32 Mode() override { check(dispid::Mode); return r_.Mode; }
    QString TargetText() override { check(dispid::TargetText); return r_.TargetText; }

private:
    const StatisticsRecord& r_;
};

class TraceObj final : public TraceData, Part<O::TraceData> {
public:
    TraceObj(Data data, const TraceRecord& r) : Part(std::move(data)), r_(r) {}
    QString TraceName() override { check(dispid::TraceName); return r_.TraceName; }
    QString TraceValue() override { check(dispid::TraceValue); return r_.TraceValue; }

private:
    const TraceRecord& r_;
};

class PrecisionObj final : public PrecisionData, Part<O::PrecisionData> {
public:
    PrecisionObj(Data data, const PrecisionRecord& r) : Part(std::move(data)), r_(r) {}
    qint32 DecimalPlaces() override { check(dispid::DecimalPlaces); return r_.DecimalPlaces; }

private:
    const PrecisionRecord& r_;
};

// The part objects of a command without that part: one set per program.
struct NoParts {
    std::shared_ptr<DimensionObj> dimension;
    std::shared_ptr<CommentObj> comment;
    std::shared_ptr<StatisticsObj> statistics;
    std::shared_ptr<TraceObj> trace;
    std::shared_ptr<PrecisionObj> precision;
};

template <class Obj, class Record>
std::shared_ptr<Obj> PartOf(const Data& data, const std::optional<Record>& record,
                            const std::shared_ptr<Obj>& none) {
    // A command that has the part gets its own object. Commands without it share the program's
    // placeholder, so they get the same pointer and the default record's values.
    return record ? std::make_shared<Obj>(data, *record) : none;
}

class CommandObj final : public Command, Part<O::Command> {
public:
    // Part objects are built once here, so each part getter returns the same object on every call.
    CommandObj(const Data& data, const CommandRecord& r, const NoParts& none)
        : Part(data),
          r_(r),
          dimension_(PartOf(data, r.Dimension, none.dimension)),
          comment_(PartOf(data, r.Comment, none.comment)),
          statistics_(PartOf(data, r.Statistics, none.statistics)),
          trace_(PartOf(data, r.Trace, none.trace)),
          precision_(PartOf(data, r.Precision, none.precision)) {}

    const CommandRecord& record() const { return r_; }

    QString CommandId() override { check(dispid::CommandId); return r_.CommandId; }
    qint32 KindCode() override { check(dispid::KindCode); return r_.KindCode; }
    std::shared_ptr<host::DimensionData> DimensionData() override {
        check(dispid::DimensionData);
        return dimension_;
    }
    std::shared_ptr<host::PrecisionData> PrecisionData() override {
        check(dispid::PrecisionData);
        return precision_;
    }
    // Reports the record, not the object. DimensionData still returns the placeholder when this is
    // false.
    bool HasDimension() override { check(dispid::HasDimension); return r_.Dimension.has_value(); }
    bool MarkedForRun() override { check(dispid::MarkedForRun); return r_.MarkedForRun; }
    std::shared_ptr<host::CommentData> CommentData() override {
        check(dispid::CommentData);
        return comment_;
    }
    bool HasComment() override { check(dispid::HasComment); return r_.Comment.has_value(); }
    std::shared_ptr<host::StatisticsData> StatisticsData() override {
        check(dispid::StatisticsData);
        return statistics_;
    }
    bool HasStatistics() override { check(dispid::HasStatistics); return r_.Statistics.has_value(); }
    std::shared_ptr<host::TraceData> TraceData() override { check(dispid::TraceData); return trace_; }
    bool HasTrace() override { check(dispid::HasTrace); return r_.Trace.has_value(); }
    // The index is ignored; the result depends only on the code, as the record's FieldText
    // resolves it.
    QString FieldText(qint32 code, qint32 /*index*/) override {
        check(dispid::FieldText);
        return r_.FieldText(code);
    }
    double FieldNumber(qint32 code, qint32 /*index*/) override {
        check(dispid::FieldNumber);
        return r_.FieldNumber(code);
    }

private:
    const CommandRecord& r_;
    std::shared_ptr<DimensionObj> dimension_;
    std::shared_ptr<CommentObj> comment_;
    std::shared_ptr<StatisticsObj> statistics_;
    std::shared_ptr<TraceObj> trace_;
    std::shared_ptr<PrecisionObj> precision_;
};

class CommandsObj final : public Commands, Part<O::Commands> {
public:
    CommandsObj(const Data& data, std::shared_ptr<Link> link) : Part(data), link_(std::move(link)) {
        // Placeholders made once per program and shared by all of its commands that lack a part.
        const NoParts none{std::make_shared<DimensionObj>(data, data->noDimension),
                           std::make_shared<CommentObj>(data, data->noComment),
                           std::make_shared<StatisticsObj>(data, data->noStatistics),
                           std::make_shared<TraceObj>(data, data->noTrace),
                           std::make_shared<PrecisionObj>(data, data->noPrecision)};
        // Commands are built in file order and never added or removed afterwards. Positions
        // therefore stay fixed, and the references that run and executeCommand hold stay valid.
        items_.reserve(data->file.Commands.size());
        for (const CommandRecord& r : data->file.Commands)
            items_.push_back(std::make_shared<CommandObj>(data, r, none));
    }

    const std::vector<std::shared_ptr<CommandObj>>& items() const { return items_; }

    qint32 Count() override {
        check(dispid::CommandsCount);
        return static_cast<qint32>(items_.size());
    }
    std::shared_ptr<host::Command> Item(qint32 index) override {
        // Positions are 1-based: with 4 commands, 1 to 4 are valid, and 0 or 5 throw HostError
        // naming Item.
        if (index < 1 || static_cast<std::size_t>(index) > items_.size())
            throw HostError(QStringLiteral("Item"), QStringLiteral("no command at %1").arg(index));
        return items_[static_cast<std::size_t>(index) - 1];
    }
    void VisitCommand(host::Command& command) override {
        check(dispid::VisitCommand);
        // Only objects made by this file's CommandObj are accepted. Any other Command
        // implementation is refused with HostError before anything is logged.
        const auto* ours = dynamic_cast<const CommandObj*>(&command);
        if (!ours)
            throw HostError(QStringLiteral("VisitCommand"), QStringLiteral("not a command of this host"));
        // Logs the CommandId, so two commands with the same id cannot be told apart in visited.
        link_->visited.push_back(ours->record().CommandId);
    }

private:
    std::shared_ptr<Link> link_;
    std::vector<std::shared_ptr<CommandObj>> items_;
};

class ProgramObj final : public PartProgram, Part<O::PartProgram> {
public:
    // The collection is created once with the program; Commands hands out that same object every
    // time.
    ProgramObj(const Data& data, std::shared_ptr<Link> link)
        : Part(data), commands_(std::make_shared<CommandsObj>(data, std::move(link))) {}

    const ProgramData& program() const { return data(); }
    const CommandsObj& commands() const { return *commands_; }

    // Gives the file's ProgramName, the same text as ProgramName, but fails through its own
    // DISPID.
    QString DefaultValue() override { check(dispid::DefaultValue); return data().file.ProgramName; }
    QString PartName() override { check(dispid::PartName); return data().file.PartName; }
    QString ProgramFolder() override { check(dispid::ProgramFolder); return data().file.ProgramFolder; }
    QString RevisionNumber() override { check(dispid::RevisionNumber); return data().file.RevisionNumber; }
    QString SerialNumber() override { check(dispid::SerialNumber); return data().file.SerialNumber; }
    QString ProgramName() override { check(dispid::ProgramName); return data().file.ProgramName; }
    std::shared_ptr<host::Commands> Commands() override { check(dispid::Commands); return commands_; }

private:
    std::shared_ptr<CommandsObj> commands_;
};

class EventSourceObj final : public EventSource {
public:
    explicit EventSourceObj(std::shared_ptr<Link> link) : link_(std::move(link)) {}
    // Replaces any earlier sink without notifying it; nullptr stops event delivery. The sink is
    // not owned.
    void Advise(EventSink* sink) override { link_->sink = sink; }

private:
    std::shared_ptr<Link> link_;
};

std::shared_ptr<ProgramObj> MakeProgram(PartProgramFile file, const std::shared_ptr<Link>& link) {
    auto data = std::make_shared<ProgramData>();
    // Builds the fail set before the file is moved in, because file.Fail is unspecified once file
    // has been moved from.
    data->fails = FailSet(file.Fail);
    data->file = std::move(file);
    return std::make_shared<ProgramObj>(std::move(data), link);
}

}  // namespace

struct ScriptedHost::State {
    // Declared first because eventSource and none are initialised from it in declaration order.
    // Below them, they would be handed an empty pointer.
    std::shared_ptr<Link> link = std::make_shared<Link>();
    std::shared_ptr<EventSourceObj> eventSource = std::make_shared<EventSourceObj>(link);
    // Stands for "no program". isOpen compares against this pointer, so an opened file with no
    // commands still counts as open.
    std::shared_ptr<ProgramObj> none = MakeProgram(PartProgramFile{}, link);
    std::shared_ptr<ProgramObj> program = none;  // the open program, or `none`
    bool interactive = true;

    // Application members fail through the open program's list, in the Application row. With no
    // program open, the empty program's list applies.
    void check(int id) const { program->program().fails.check(O::Application, id); }
};

ScriptedHost::ScriptedHost() : state_(std::make_unique<State>()) {}

ScriptedHost::ScriptedHost(PartProgramFile program) : ScriptedHost() { open(std::move(program)); }

ScriptedHost::~ScriptedHost() = default;

std::shared_ptr<PartProgram> ScriptedHost::ActivePartProgram() {
    state_->check(dispid::ActivePartProgram);
    return state_->program;
}

bool ScriptedHost::InteractiveFlag() {
    state_->check(dispid::InteractiveFlag);
    return state_->interactive;
}

void ScriptedHost::SetInteractiveFlag(bool value) {
    // The setter uses the getter's DISPID, so listing InteractiveFlag fails both reading and
    // writing it.
    state_->check(dispid::InteractiveFlag);
    state_->interactive = value;
}

std::shared_ptr<EventSource> ScriptedHost::EventSource() {
    state_->check(dispid::EventSource);
    return state_->eventSource;
}

bool ScriptedHost::AdministratorFlag() {
    state_->check(dispid::AdministratorFlag);
    return state_->program->program().file.AdministratorFlag;
}

void ScriptedHost::open(PartProgramFile program) {
    // Closing first means the sink hears OnClosePartProgram for the old program before the new one
    // replaces it.
    closeProgram();
    state_->program = MakeProgram(std::move(program), state_->link);
}

void ScriptedHost::openJson(const QByteArray& json) {
    PartProgramLoad load = ParsePartProgram(json, QStringLiteral("(JSON text)"));
    if (!load.program) throw std::invalid_argument(load.error.toStdString());
    open(std::move(*load.program));
}

void ScriptedHost::closeProgram() {
    if (!isOpen()) return;
    // The program is swapped out before the sink hears of it. During OnClosePartProgram, isOpen is
    // false and ActivePartProgram gives the empty program, while `closing` keeps the closed
    // objects alive for the handler.
    const auto closing = std::exchange(state_->program, state_->none);
    if (EventSink* sink = state_->link->sink) sink->OnClosePartProgram(*closing);
}

void ScriptedHost::run(qint32 terminationType) {
    if (!isOpen()) throw std::logic_error("ScriptedHost: no part program open");
    const auto program = state_->program;  // stays alive even if a handler closes it
    // Iterates the copied program's items and re-reads the sink for each command, so a handler
    // that closes the program or re-advises does not break the loop. An exception from a handler
    // ends the run without OnEndExecution.
    for (const auto& command : program->commands().items())
        if (EventSink* sink = state_->link->sink) sink->OnObjectExecuted(*program, *command);
    if (EventSink* sink = state_->link->sink) sink->OnEndExecution(*program, terminationType);
}

// With no program open, this reads the empty program's TerminationType and then run throws
// logic_error.
void ScriptedHost::execute() { run(state_->program->program().file.TerminationType); }

void ScriptedHost::cancel() { run(2); }

void ScriptedHost::executeCommand(qint32 index) {
    if (!isOpen()) throw std::logic_error("ScriptedHost: no part program open");
    const auto& items = state_->program->commands().items();
    if (index < 1 || static_cast<std::size_t>(index) > items.size())
        throw std::out_of_range("ScriptedHost: no command at that position");
    const auto program = state_->program;
    // Copied so the program and command outlive a handler that closes the program.
    const auto command = items[static_cast<std::size_t>(index) - 1];
    if (EventSink* sink = state_->link->sink) sink->OnObjectExecuted(*program, *command);
}

void ScriptedHost::endExecution(qint32 terminationType) {
    if (!isOpen()) throw std::logic_error("ScriptedHost: no part program open");
    const auto program = state_->program;
    if (EventSink* sink = state_->link->sink) sink->OnEndExecution(*program, terminationType);
}

// Compares pointers, not contents: only the shared empty program counts as closed.
bool ScriptedHost::isOpen() const { return state_->program != state_->none; }

EventSink* ScriptedHost::sink() const { return state_->link->sink; }

std::vector<QString>& ScriptedHost::visited() { return state_->link->visited; }

}  // namespace vantrel::host
