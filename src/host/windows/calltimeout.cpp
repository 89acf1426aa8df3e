#include "host/windows/calltimeout.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace vantrel::host::win {

namespace {

std::atomic<DWORD> timeoutMs{10000};

// Without messages COM never asks the filter: while a call waits, its thread is sent an empty
// message this often (one ticker thread for the process, started at the first call).
constexpr auto kTick = std::chrono::milliseconds(100);

class Ticker {
public:
    void add(DWORD thread) {
        std::lock_guard guard(lock_);
        waiting_.insert(thread);
        if (!started_) {
            started_ = true;
            std::thread([this] { run(); }).detach();
        }
    }
    void remove(DWORD thread) {
        std::lock_guard guard(lock_);
        waiting_.erase(thread);
    }

private:
    [[noreturn]] void run() {
        for (;;) {
            std::this_thread::sleep_for(kTick);
            std::lock_guard guard(lock_);
            for (DWORD thread : waiting_) PostThreadMessageW(thread, WM_NULL, 0, 0);
        }
    }
    std::mutex lock_;
    std::set<DWORD> waiting_;
    bool started_ = false;
};

Ticker& TheTicker() {
    static Ticker* ticker = new Ticker;  // never destroyed: its thread runs until the process ends
    return *ticker;
}

class Filter final : public IMessageFilter {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMessageFilter)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // One static instance per process: no counting.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // The host's calls into the converter (its events) are always let in.
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
        return SERVERCALL_ISHANDLED;
    }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed, DWORD) override {
        const DWORD bound = timeoutMs.load();
        return bound == 0 || elapsed < bound ? 100 : DWORD(-1);
    }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD elapsed, DWORD) override {
        const DWORD bound = timeoutMs.load();
        return bound != 0 && elapsed >= bound ? PENDINGMSG_CANCELCALL : PENDINGMSG_WAITDEFPROCESS;
    }
};

Filter filter;
thread_local int depth = 0;  // nested scopes on this thread (a call made by an event handler)

}  // namespace

void SetCallTimeout(DWORD milliseconds) { timeoutMs = milliseconds; }
DWORD CallTimeout() { return timeoutMs.load(); }

CallTimeoutScope::CallTimeoutScope() {
    if (depth++ > 0) return;  // the outermost scope has set everything up
    installed_ = SUCCEEDED(CoRegisterMessageFilter(&filter, &previous_));
    if (installed_) TheTicker().add(GetCurrentThreadId());
}

CallTimeoutScope::~CallTimeoutScope() {
    --depth;
    if (!installed_) return;
    TheTicker().remove(GetCurrentThreadId());
    IMessageFilter* ours = nullptr;
    CoRegisterMessageFilter(previous_, &ours);
    if (previous_) previous_->Release();  // the reference CoRegisterMessageFilter handed out
}

}  // namespace vantrel::host::win
