// The wire decoder on crafted frames: a frame is refused, never trusted for how much memory its
// counts ask for.
#include "host/hostwire.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>
#include <limits>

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
#ifndef Q_OS_UNIX
    Q_UNUSED(headroom);
    Q_UNUSED(work);
    return true;  // no limited child process here
#else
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
#endif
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

TEST(HostWire, AReplyIsInQDataStreamsEncodingAndReadsBackAsWritten) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<wire::Value> values = {
        {}, true, false, qint32(0), qint32(-7), std::numeric_limits<qint32>::min(), 1.5, nan,
        -std::numeric_limits<double>::infinity(), -0.0, QString(), QStringLiteral(""),
        QStringLiteral("Ä€\U0001F600 text"), wire::ObjectRef{9}};
    wire::Reply reply{77, {QStringLiteral("value"), std::nullopt}, {}};
    for (qsizetype i = 0; i < values.size(); ++i)
        reply.answers.append({quint32(i + 1), qint32(i) - 4, {values[i], qint32(i)}, {values[i], std::nullopt}});
    reply.answers.append({3, 5, {}, {{}, wire::Fault{QStringLiteral("Line"), QString()}}});

    // What a QDataStream writes for the same fields.
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        const auto put = [&out](const wire::Value& v) {
            std::visit([&out](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) out << quint8(0);
                else if constexpr (std::is_same_v<T, bool>) out << quint8(1) << x;
                else if constexpr (std::is_same_v<T, qint32>) out << quint8(2) << x;
                else if constexpr (std::is_same_v<T, double>) out << quint8(3) << x;
                else if constexpr (std::is_same_v<T, QString>) out << quint8(4) << x;
                else out << quint8(5) << x.handle;
            }, v);
        };
        out << quint8(3) << reply.id << quint8(1);
        put(reply.result.value);
        out << quint32(reply.answers.size());
        for (const wire::Answer& a : reply.answers) {
            out << a.handle << a.dispid << quint32(a.args.size());
            for (const wire::Value& v : a.args) put(v);
            if (a.result.fault) out << quint8(0) << a.result.fault->member << a.result.fault->reason;
            else out << quint8(1), put(a.result.value);
        }
    }
    const QByteArray frame = wire::Encode(reply);
    EXPECT_EQ(frame.mid(4), payload);

    wire::FrameReader reader;
    reader.append(frame);
    const auto back = reader.next();
    ASSERT_TRUE(back && std::holds_alternative<wire::Reply>(*back));
    EXPECT_EQ(wire::Encode(*back), frame);
    EXPECT_TRUE(std::get<QString>(std::get<wire::Reply>(*back).answers[10].result.value).isNull());
    EXPECT_FALSE(std::get<QString>(std::get<wire::Reply>(*back).answers[11].result.value).isNull());
}
