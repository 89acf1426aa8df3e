#include "host/windows/qt/comhost.h"

#include "host/windows/bridgeerror.h"
#include "host/windows/eventconnection.h"
#include "host/windows/hostfinder.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWinEventNotifier>
#include <QtDebug>

#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

namespace vantrel::host {

namespace {

namespace win = vantrel::host::win;

QString Text(const std::wstring& text) { return QString::fromStdWString(text); }

// Runs one bridge call; its failure as the converter's host error. While it waits for the
// host, COM lets the host's calls in: events that arrive meanwhile wait until it has returned.
template <class F>
auto Call(ComHost* host, F&& call) -> decltype(call()) {
    const auto inCall = host ? host->eventGate().hostCall() : EventGate::Scope();
    try {
        return call();
    } catch (const win::BridgeError& e) {
        const bool gone = e.cause() == win::BridgeError::Cause::Unreachable;
        if (gone && host) host->reportLoss();
        throw HostError(QString::fromStdString(e.member()), Text(e.description()),
                        gone ? HostError::Cause::Unreachable : HostError::Cause::Refused);
    }
}

// Every object keeps the host it belongs to (for loss reports), which may be gone first.
class Part {
public:
    explicit Part(ComHost* host) : host_(host) {}

protected:
    template <class F>
    auto call(F&& f) const -> decltype(f()) {
        return Call(host_.data(), std::forward<F>(f));
    }
    ComHost* host() const { return host_.data(); }

private:
    QPointer<ComHost> host_;
};

template <class T, class D>
std::shared_ptr<T> Wrap(ComHost* host, D object) {
    if (!object) return nullptr;  // "no object"; callers apply Require()
    return std::make_shared<T>(host, std::move(object));
}

class ComDimension final : public DimensionData, Part {
public:
    ComDimension(ComHost* h, win::DispDimension d) : Part(h), d_(std::move(d)) {}
    double DeviationValue() override { return call([&] { return d_.DeviationValue(); }); }
    QString DimensionLabel() override { return call([&] { return Text(d_.DimensionLabel()); }); }
    QString FeatureRef1() override { return call([&] { return Text(d_.FeatureRef1()); }); }
    QString FeatureRef2() override { return call([&] { return Text(d_.FeatureRef2()); }); }
    QString FeatureRef3() override { return call([&] { return Text(d_.FeatureRef3()); }); }
    double NominalValue() override { return call([&] { return d_.NominalValue(); }); }
    double MeasuredValue() override { return call([&] { return d_.MeasuredValue(); }); }
    double MinusTolerance() override { return call([&] { return d_.MinusTolerance(); }); }
    double PlusTolerance() override { return call([&] { return d_.PlusTolerance(); }); }
    double OutOfTolerance() override { return call([&] { return d_.OutOfTolerance(); }); }
    qint32 OutputMode() override { return call([&] { return d_.OutputMode(); }); }
    qint32 UnitCode() override { return call([&] { return d_.UnitCode(); }); }
    QString AxisLetterText() override { return call([&] { return Text(d_.AxisLetterText()); }); }
    bool IsGroupAxis() override { return call([&] { return d_.IsGroupAxis(); }); }
    bool IsPositionAxis() override { return call([&] { return d_.IsPositionAxis(); }); }

private:
    win::DispDimension d_;
};

class ComComment final : public CommentData, Part {
public:
    ComComment(ComHost* h, win::DispComment c) : Part(h), c_(std::move(c)) {}
    qint32 CommentKind() override { return call([&] { return c_.CommentKind(); }); }
    QString Line(qint32 n) override { return call([&] { return Text(c_.Line(n)); }); }

private:
    win::DispComment c_;
};

class ComStatistics final : public StatisticsData, Part {
public:
    ComStatistics(ComHost* h, win::DispStatistics s) : Part(h), s_(std::move(s)) {}
    qint32 Mode() override { return call([&] { return s_.Mode(); }); }
    QString TargetText() override { return call([&] { return Text(s_.TargetText()); }); }

private:
    win::DispStatistics s_;
};

class ComTrace final : public TraceData, Part {
public:
    ComTrace(ComHost* h, win::DispTrace t) : Part(h), t_(std::move(t)) {}
    QString TraceName() override { return call([&] { return Text(t_.TraceName()); }); }
    QString TraceValue() override { return call([&] { return Text(t_.TraceValue()); }); }

private:
    win::DispTrace t_;
};

class ComPrecision final : public PrecisionData, Part {
public:
    ComPrecision(ComHost* h, win::DispPrecision p) : Part(h), p_(std::move(p)) {}
    qint32 DecimalPlaces() override { return call([&] { return p_.DecimalPlaces(); }); }

private:
    win::DispPrecision p_;
};

class ComCommand final : public Command, Part {
public:
    ComCommand(ComHost* h, win::DispCommand c) : Part(h), c_(std::move(c)) {}
    const win::DispCommand& dispatch() const { return c_; }
    QString CommandId() override { return call([&] { return Text(c_.CommandId()); }); }
    qint32 KindCode() override { return call([&] { return c_.KindCode(); }); }
    std::shared_ptr<host::DimensionData> DimensionData() override {
        return call([&] { return Wrap<ComDimension>(host(), c_.DimensionData()); });
    }
    std::shared_ptr<host::PrecisionData> PrecisionData() override {
        return call([&] { return Wrap<ComPrecision>(host(), c_.PrecisionData()); });
    }
    bool HasDimension() override { return call([&] { return c_.HasDimension(); }); }
    bool MarkedForRun() override { return call([&] { return c_.MarkedForRun(); }); }
    std::shared_ptr<host::CommentData> CommentData() override {
        return call([&] { return Wrap<ComComment>(host(), c_.CommentData()); });
    }
    bool HasComment() override { return call([&] { return c_.HasComment(); }); }
    std::shared_ptr<host::StatisticsData> StatisticsData() override {
        return call([&] { return Wrap<ComStatistics>(host(), c_.StatisticsData()); });
    }
    bool HasStatistics() override { return call([&] { return c_.HasStatistics(); }); }
    std::shared_ptr<host::TraceData> TraceData() override {
        return call([&] { return Wrap<ComTrace>(host(), c_.TraceData()); });
    }
    bool HasTrace() override { return call([&] { return c_.HasTrace(); }); }
    QString FieldText(qint32 code, qint32 index) override { return call([&] { return Text(c_.FieldText(code, index)); }); }
    double FieldNumber(qint32 code, qint32 index) override { return call([&] { return c_.FieldNumber(code, index); }); }

private:
    win::DispCommand c_;
};

class ComCommands final : public Commands, Part {
public:
    ComCommands(ComHost* h, win::DispCommands c) : Part(h), c_(std::move(c)) {}
    qint32 Count() override { return call([&] { return c_.Count(); }); }
    std::shared_ptr<host::Command> Item(qint32 index) override {
        return call([&] { return Wrap<ComCommand>(host(), c_.Item(index)); });
    }
    void VisitCommand(host::Command& command) override {
        const auto* ours = dynamic_cast<const ComCommand*>(&command);
        if (!ours) throw HostError(QStringLiteral("VisitCommand"), QStringLiteral("not a command of this host"));
        call([&] { c_.VisitCommand(ours->dispatch()); });
    }

private:
    win::DispCommands c_;
};

class ComPartProgram final : public PartProgram, Part {
public:
    ComPartProgram(ComHost* h, win::DispPartProgram p) : Part(h), p_(std::move(p)) {}
    QString DefaultValue() override { return call([&] { return Text(p_.DefaultValue()); }); }
    QString PartName() override { return call([&] { return Text(p_.PartName()); }); }
    QString ProgramFolder() override { return call([&] { return Text(p_.ProgramFolder()); }); }
    QString RevisionNumber() override { return call([&] { return Text(p_.RevisionNumber()); }); }
    QString SerialNumber() override { return call([&] { return Text(p_.SerialNumber()); }); }
    QString ProgramName() override { return call([&] { return Text(p_.ProgramName()); }); }
    std::shared_ptr<host::Commands> Commands() override {
        return call([&] { return Wrap<ComCommands>(host(), p_.Commands()); });
    }

private:
    win::DispPartProgram p_;
};

}  // namespace

// The attached event connection: the bridge's events handed to the converter's sink.
class ComHost::Events final : public win::EventHandler {
public:
    // The host may raise its first events inside the advise (a run that starts once a converter
    // attaches): they wait for the gate like any other.
    Events(ComHost* host, IDispatch* source, EventSink& sink)
        : host_(host), sink_(sink), connection_(source, *this, &host->gate_) {
        host_->events_ = this;
    }
    ~Events() override {
        if (host_ && host_->events_ == this) host_->events_ = nullptr;
    }
    void deliverPending() { connection_.DeliverPending(); }
    bool hasPending() const { return connection_.PendingCount() > 0; }

    // Run by the host's gate, which keeps a handler's failure from reaching the host's call.
    void OnObjectExecuted(const win::DispPartProgram& p, const win::DispCommand& c) override {
        ComPartProgram program(host_, p);
        ComCommand command(host_, c);
        sink_.OnObjectExecuted(program, command);
    }
    void OnEndExecution(const win::DispPartProgram& p, int32_t terminationType) override {
        ComPartProgram program(host_, p);
        sink_.OnEndExecution(program, terminationType);
    }
    void OnClosePartProgram(const win::DispPartProgram& p) override {
        ComPartProgram program(host_, p);  // empty when the host names none: its reads fail
        sink_.OnClosePartProgram(program);
    }

private:
    QPointer<ComHost> host_;
    EventSink& sink_;
    win::EventConnection connection_;
};

namespace {

class ComEventSource final : public EventSource, Part {
public:
    ComEventSource(ComHost* h, win::ComRef<IDispatch> source) : Part(h), source_(std::move(source)) {}
    void Advise(EventSink* sink) override {
        if (!host()) {
            if (!sink) return;
            throw HostError(QStringLiteral("EventSource"), QStringLiteral("no connection to the host"),
                            HostError::Cause::Unreachable);
        }
        call([&] { host()->attachEvents(source_.get(), sink); });
    }

private:
    win::ComRef<IDispatch> source_;
};

class ComApplication final : public Application, Part {
public:
    ComApplication(ComHost* h, win::DispApplication a) : Part(h), a_(std::move(a)) {}
    std::shared_ptr<host::PartProgram> ActivePartProgram() override {
        return call([&] { return Wrap<ComPartProgram>(host(), a_.ActivePartProgram()); });
    }
    bool InteractiveFlag() override { return call([&] { return a_.InteractiveFlag(); }); }
    void SetInteractiveFlag(bool value) override { call([&] { a_.SetInteractiveFlag(value); }); }
    std::shared_ptr<host::EventSource> EventSource() override {
        return call([&] { return Wrap<ComEventSource>(host(), a_.EventSource()); });
    }
    bool AdministratorFlag() override { return call([&] { return a_.AdministratorFlag(); }); }

private:
    win::DispApplication a_;
};

}  // namespace

ComHost::ComHost(QObject* parent) : QObject(parent) {
    // The UI thread is a single-threaded apartment (Qt's platform plugin makes it one too).
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    gate_.followEventLoop([] { return QThread::currentThread()->loopLevel(); });
    gate_.reportFailures("host events", [](const std::string& line) { qWarning("%s", line.c_str()); });
    // Waiting events are handed over when the event loop starts its next turn (awake); when the
    // gate resumes them, it only makes sure that turn comes.
    gate_.onResume([this] {
        if (events_ && events_->hasPending()) wakeEventLoop();
    });
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            {
                const auto turn = gate_.loopTurn();
                if (events_) events_->deliverPending();
            }
            gate_.loopTurned();
        });
    }
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

// The host's calls reach this thread as messages to COM's window of the apartment, waiting events
// as messages to the connection's wake window. Passed in by the event loop (not by COM waiting
// for a call of the converter's, which never runs this filter), they may be handled at once.
bool ComHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    if (eventType != "windows_generic_MSG") return false;
    MSG* msg = static_cast<MSG*>(message);
    if (!msg->hwnd) return false;
    wchar_t name[32];
    const int length = GetClassNameW(msg->hwnd, name, int(std::size(name)));
    const std::wstring_view windowClass(name, length > 0 ? size_t(length) : 0);
    if (windowClass != L"OleMainThreadWndClass" && windowClass != win::EventWakeWindowClass) return false;
    const auto turn = gate_.loopTurn();
    const LRESULT answer = DispatchMessageW(msg);
    if (result) *result = answer;  // the event loop passes none
    return true;
}

void ComHost::wakeEventLoop() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) dispatcher->wakeUp();
}

ComHost::~ComHost() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    stopWatchingHostProcess();
    attached_.reset();
    // COM stays initialized until the process ends. Uninitializing waits for every call the host
    // is still making into this apartment (its last release of the converter's sink, an event),
    // and this thread, out of its event loop, would never serve them: the converter would hang
    // on its way out.
}

void ComHost::attachEvents(IDispatch* source, EventSink* sink) {
    attached_.reset();  // detaches the previous sink (a host that is gone is not asked)
    if (sink) attached_ = std::make_unique<Events>(this, source, *sink);
}

bool ComHost::FindHostWindow() { return win::FindHostWindow(); }

std::shared_ptr<Application> ComHost::AttachApplication() {
    lost_ = false;
    auto application = Call(this, [&] { return std::make_shared<ComApplication>(this, win::AttachRunningApplication()); });
    watchHostProcess();
    return application;
}

void ComHost::watchHostProcess() {
    stopWatchingHostProcess();
    if (HANDLE process = win::OpenHostProcess()) {
        hostProcess_ = new QWinEventNotifier(process, this);
        connect(hostProcess_, &QWinEventNotifier::activated, this, [this] {
            hostProcess_->setEnabled(false);  // an ended process stays signalled
            reportLoss();
        });
    }
}

void ComHost::stopWatchingHostProcess() {
    if (!hostProcess_) return;
    const HANDLE process = hostProcess_->handle();
    delete std::exchange(hostProcess_, nullptr);  // stops waiting before the handle goes
    CloseHandle(process);
}

void ComHost::reportLoss() {
    if (std::exchange(lost_, true)) return;
    QMetaObject::invokeMethod(this, [this] { emit hostLost(); }, Qt::QueuedConnection);
}

}  // namespace vantrel::host
