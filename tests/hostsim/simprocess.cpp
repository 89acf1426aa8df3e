/*
 * Runs one orvane-sim process for a test. It starts the executable from the test binary's folder,
 * with its socket given either as an argument or through the environment. It keeps everything the
 * process wrote to standard output and error, feeds it command lines on standard input, and kills
 * it when the object goes away. WaitUntil spins a nested event loop, so sockets and signals are
 * served while a test waits on a condition.
 */
#include "simprocess.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

namespace vantrel::test {

QString SimProcess::UniqueSocketName() {
    // The random part keeps apart names of processes that got the same id one after the other
    // (a host killed by a test leaves its socket file behind).
    static QAtomicInt counter;
    // The process id, a per-process counter and eight zero-padded hex digits of randomness, for
    // example "vantrel-test-4242-3-00a1b2c3".
    return QStringLiteral("vantrel-test-%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

QString SimProcess::ExecutablePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvane-sim"));
}

SimProcess::SimProcess(SimStart start) {
    QStringList arguments;
    if (start.socketArgument) {
        socketName_ = UniqueSocketName();
        arguments << QStringLiteral("--socket") << socketName_;
    } else {
        // Without the argument, the name is whatever ORVANE_SOCKET holds in the environment given
        // to the child, or empty when it is unset.
        socketName_ = start.environment.value(QStringLiteral("ORVANE_SOCKET"));
    }
    arguments += start.arguments;
    process_.setProcessEnvironment(start.environment);
    process_.start(ExecutablePath(), arguments);
    // A start that fails is not reported here; waitReady and waitForExit then see the process as
    // NotRunning.
    process_.waitForStarted(5000);
}

SimProcess::~SimProcess() { kill(); }

bool SimProcess::waitReady() {
    const QDeadlineTimer deadline(5000);
    // Any first complete line counts as the ready line; its text is checked by the tests.
    while (!standardOutput().contains('\n')) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // remainingTime is 0 once expired and -1 for no deadline, and QProcess treats -1 as
        // waiting forever, so the wait is kept at 1 ms or more.
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

QByteArray SimProcess::standardOutput() {
    // Appends what is waiting to the kept copy, so each call returns all output so far, not just
    // the new bytes.
    out_ += process_.readAllStandardOutput();
    return out_;
}

QByteArray SimProcess::standardError() {
    err_ += process_.readAllStandardError();
    return err_;
}

void SimProcess::send(const QByteArray& line) {
    process_.write(line + '\n');
    process_.waitForBytesWritten(2000);
}

bool SimProcess::waitForExit(int ms) {
    // A process that already ended is not waited on. The output is drained afterwards, so it is
    // complete once the process is gone.
    const bool ended = process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
    standardOutput();
    standardError();
    return ended;
}

void SimProcess::kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    // Waits so the process is reaped before the QProcess member is destroyed.
    process_.waitForFinished(5000);
}

bool WaitUntil(const std::function<bool()>& condition, int ms) {
    // A condition that already holds returns without entering the event loop.
    if (condition()) return true;
    QEventLoop loop;
    QTimer poll;
    // Polls every 2 ms inside the nested loop. The single shot ends the loop at the time limit;
    // the last check decides the result, so a condition that turns true at the deadline still
    // counts.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

}  // namespace vantrel::test
