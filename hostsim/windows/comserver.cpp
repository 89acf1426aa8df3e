#include "windows/comserver.h"

#include "windows/dispatchobject.h"
#include "windows/eventsource.h"
#include "windows/typelib.h"
#include "windows/variantvalue.h"

#include <QPointer>
#include <QTimer>

#include <oleauto.h>

#include <stdexcept>

namespace vantrel::hostsim {

using namespace host;

ComServer::ComServer(Application& application, QObject* parent)
    : EventServer(parent), application_(application), context_(std::make_shared<ComContext>()) {
    // The application object lives as long as the host: a no-op owner keeps its entry.
    const quint32 handle = table_.add(&application_, std::shared_ptr<Application>(&application_, [](Application*) {}));
    Q_ASSERT(handle == wire::ApplicationHandle);
    (void)handle;
    context_->table = &table_;
    context_->sinksChanged = [this] { sinksChanged(); };
}

ComServer::~ComServer() { stop(); }

QString ComServer::address() const { return QString::fromWCharArray(HostProgId); }

bool ComServer::listen(const QString&, QString* error) {
    // A single-threaded apartment on the thread of the event loop: converters' calls arrive as
    // window messages, which the event loop dispatches.
    const HRESULT started = OleInitialize(nullptr);
    if (FAILED(started)) {
        *error = QStringLiteral("cannot start COM (HRESULT 0x%1)").arg(quint32(started), 8, 16, QChar(u'0'));
        return false;
    }
    oleStarted_ = true;
    // One host at a time, as with the socket: converters find the host by its window.
    if (FindWindowW(HostWindowClass, nullptr)) {
        *error = QStringLiteral("another host is running (it has a window of the class %1)")
                     .arg(QString::fromWCharArray(HostWindowClass));
        return false;
    }

    wchar_t folder[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    typeLibPath_ = std::wstring(folder, n) + L"orvlrn-" + std::to_wstring(GetCurrentProcessId()) + L".tlb";
    try {
        context_->typeLib = BuildTypeLibrary(typeLibPath_);
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    if (!typeRegistration_.registerLibrary(context_->typeLib, typeLibPath_)) {
        *error = QStringLiteral("cannot register the type library %1").arg(QString::fromStdWString(typeLibPath_));
        return false;
    }
    if (!progId_.registerClass(CLSID_OrvApplication)) {
        *error = QStringLiteral("cannot register the ProgID %1").arg(address());
        return false;
    }
    applicationObject_ = ObjectFor(context_, wire::ApplicationHandle);
    const HRESULT hr = RegisterActiveObject(applicationObject_, CLSID_OrvApplication, ACTIVEOBJECT_STRONG, &runningCookie_);
    if (FAILED(hr)) {
        runningCookie_ = 0;
        *error = QStringLiteral("cannot register the running application object (HRESULT 0x%1)")
                     .arg(quint32(hr), 8, 16, QChar(u'0'));
        return false;
    }
    // The window last: a converter that finds it finds the running object too.
    window_ = CreateHostWindow();
    if (!window_) {
        *error = QStringLiteral("cannot create a window of the class %1").arg(QString::fromWCharArray(HostWindowClass));
        return false;
    }
    return true;
}

void ComServer::stop() {
    // Calls that arrive while this runs (COM serves them during its own outgoing calls) are
    // refused from here on, and objects a converter still holds refuse theirs later.
    context_->sinksChanged = nullptr;
    context_->table = nullptr;
    if (source_) source_->Advise(nullptr);
    source_ = nullptr;
    sourceHandle_ = 0;
    if (runningCookie_) RevokeActiveObject(runningCookie_, nullptr);
    runningCookie_ = 0;
    const auto sources = std::move(context_->sources);
    context_->sources.clear();
    for (const auto& [handle, source] : sources) {
        static_cast<EventSourceObject*>(source)->events().dropAll();
        CoDisconnectObject(source, 0);
        source->Release();
    }
    if (applicationObject_) {
        CoDisconnectObject(applicationObject_, 0);
        applicationObject_->Release();
        applicationObject_ = nullptr;
    }
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    typeRegistration_.unregister();
    progId_.unregister();
    if (context_->typeLib) context_->typeLib->Release();
    context_->typeLib = nullptr;
    if (!typeLibPath_.empty()) DeleteFileW(typeLibPath_.c_str());
    typeLibPath_.clear();
    if (oleStarted_) OleUninitialize();
    oleStarted_ = false;
}

EventSourceObject* ComServer::advisedSource() const {
    const auto it = context_->sources.find(sourceHandle_);
    return it == context_->sources.end() ? nullptr : static_cast<EventSourceObject*>(it->second);
}

// Attaches this server to the host's events while any converter has a sink advised, as the
// socket server does while any converter has attached.
void ComServer::sinksChanged() {
    quint32 advised = 0;
    for (const auto& [handle, source] : context_->sources)
        if (static_cast<EventSourceObject*>(source)->events().count() > 0) {
            advised = handle;
            break;
        }
    if (advised == sourceHandle_) return;
    if (source_) source_->Advise(nullptr);
    source_ = advised ? table_.find<EventSource>(advised) : nullptr;
    sourceHandle_ = source_ ? advised : 0;
    if (source_) source_->Advise(this);
    const bool first = source_ && !anyAttached_;
    anyAttached_ = source_ != nullptr;
    // After Advise has returned to the converter: the events it may start come after.
    if (first) QMetaObject::invokeMethod(this, [this] { emit attached(); }, Qt::QueuedConnection);
}

void ComServer::OnObjectExecuted(PartProgram& partProg, Command& cmmd) {
    raise(EventObjectExecuted, {wire::ObjectRef{table_.add(&partProg)}, wire::ObjectRef{table_.add(&cmmd)}});
}

void ComServer::OnEndExecution(PartProgram& partProg, qint32 terminationType) {
    raise(EventEndExecution, {wire::ObjectRef{table_.add(&partProg)}, terminationType});
}

void ComServer::OnClosePartProgram(PartProgram& partProg) {
    raise(EventClosePartProgram, {wire::ObjectRef{table_.add(&partProg)}});
}

void ComServer::raise(DISPID id, const QList<wire::Value>& args) {
    EventSourceObject* source = advisedSource();
    if (!source || source->events().count() == 0) return;
    std::vector<VARIANT> variants(size_t(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i) {
        VariantInit(&variants[size_t(i)]);
        ToVariant(context_, args[i], &variants[size_t(i)]);
    }
    // The event's part program: a new object for this event only.
    const quint64 event = ++eventCount_;
    if (!variants.empty() && variants[0].vt == VT_DISPATCH && variants[0].pdispVal) {
        DispatchObject* program = nullptr;
        if (SUCCEEDED(variants[0].pdispVal->QueryInterface(IID_HostObjectHandle, reinterpret_cast<void**>(&program)))) {
            QPointer<ComServer> server(this);
            program->whenReleased([server, event] {
                if (server && server->event_ == event) {
                    server->argumentReleased_ = true;
                    server->handled(event);
                }
            });
            program->Release();
        }
    }
    event_ = event;
    sinksReturned_ = false;
    argumentReleased_ = false;
    source->AddRef();  // a converter's call during the event may let go of it
    awaiting_ = true;
    const size_t reached = source->events().fire(id, variants);
    source->Release();
    if (reached == 0) {
        event_ = 0;
        for (VARIANT& v : variants) VariantClear(&v);
        awaiting_ = false;
        return;
    }
    sinksReturned_ = true;
    for (VARIANT& v : variants) VariantClear(&v);  // this host's own references
    handled(event);
    QTimer::singleShot(kHandledBoundMs, this, [this, event] {
        argumentReleased_ = true;  // a converter that keeps the object is not waited for longer
        handled(event);
    });
}

void ComServer::handled(quint64 event) {
    if (event_ != event || !sinksReturned_ || !argumentReleased_) return;
    event_ = 0;
    // The host goes on with the next event loop turn, as after the socket's acknowledgements.
    QMetaObject::invokeMethod(
        this,
        [this] {
            awaiting_ = false;
            emit acknowledged();
        },
        Qt::QueuedConnection);
}

}  // namespace vantrel::hostsim
