#pragma once
// Runs a part of a test in a child process of its own, for work that, when it goes wrong, waits
// for ever (a FIFO nobody writes) or takes all memory (a read of /dev/zero): the child's memory is
// capped and it is ended after a generous while, so the test fails instead of hanging or taking
// the test runner down. Unix only.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

// The process's data size now (VmData), in bytes; 0 when unknown.
inline qint64 DataBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmData:")) return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// True when work returned true in a child process that may allocate at most headroom bytes more
// than this process holds (where that can be measured) and did not outlive the guard.
inline bool PassesInChild(const std::function<bool()>& work, qint64 headroom = qint64(64) << 20) {
    constexpr unsigned kGuardSeconds = 20;  // only ends a child that would wait for ever
    const qint64 base = DataBytes();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (base > 0) {
            const rlimit limit{rlim_t(base + headroom), rlim_t(base + headroom)};
            ::setrlimit(RLIMIT_DATA, &limit);
        }
        ::alarm(kGuardSeconds);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {  // bad_alloc: the child must end here, never return into the test runner
        }
        ::_exit(ok ? 0 : 2);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vantrel::test
#endif
