// The wire decoder on crafted frames: a frame is refused, never trusted for how much memory its
// counts ask for.
#include "host/hostwire.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace vantrel::host;

namespace {

// The process's data size now (VmData), in bytes; 0 when unknown.
qint64 DataBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmData:")) return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Runs work in a child process that may allocate at most `headroom` more bytes than the parent
// holds; true when it returned normally (an allocation beyond that ends the child).
bool RunsWithin(qint64 headroom, const std::function<bool()>& work) {
    const qint64 base = DataBytes();
    if (base == 0) return true;  // no way to measure here
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{rlim_t(base + headroom), rlim_t(base + headroom)};
        ::setrlimit(RLIMIT_DATA, &limit);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {  // bad_alloc: the child must end here, never return into the test runner
        }
        ::_exit(ok ? 0 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A frame whose element count matches its size at one byte per element: 16 MiB of zeros.
QByteArray Crafted(quint8 type) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << type << quint32(7);
        if (type == 4) out << quint8(1) << quint32(2) << quint32(3) << qint32(0);  // an event
        else out << quint32(1) << qint32(2) << false;                               // a request
    }
    const quint32 count = wire::MaxFrameSize - quint32(payload.size()) - 4;
    QByteArray countBytes(4, '\0');
    qToBigEndian(count, countBytes.data());
    payload += countBytes + QByteArray(qsizetype(count), '\0');
    QByteArray length(4, '\0');
    qToBigEndian(quint32(payload.size()), length.data());
    return length + payload;
}

}  // namespace

TEST(HostWire, ACraftedCountIsRefusedWithinTheMemoryOfItsFrame) {
    const struct {
        const char* name;
        quint8 type;
    } cases[] = {{"event answers", 4}, {"request arguments", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray frame = Crafted(c.type);
        ASSERT_EQ(frame.size(), qsizetype(wire::MaxFrameSize) + 4);
        EXPECT_TRUE(RunsWithin(qint64(256) << 20, [&] {
            wire::FrameReader reader;
            reader.append(frame);
            return !reader.next() && reader.failed();
        }));
    }
}
