#pragma once
// Test helpers around a real orvane-sim process (started from the test executable's folder,
// where the build puts every executable) and waits that never hang.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace vantrel::test {

struct SimStart {
    QStringList arguments;          // after "--socket NAME"
    bool socketArgument = true;     // pass "--socket" with a name of this test's own
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

class SimProcess {
public:
    explicit SimProcess(SimStart start = {});
    ~SimProcess();  // kills the process when it still runs
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // A socket name no other test uses.
    static QString UniqueSocketName();
    static QString ExecutablePath();

    // Waits (bounded) for the ready line; false when the process ended or did not print it.
    bool waitReady();
    QString socketName() const { return socketName_; }
    // Standard output and error read so far (reading what is waiting first).
    QByteArray standardOutput();
    QByteArray standardError();

    void send(const QByteArray& line);  // one line on standard input
    bool waitForExit(int ms = 5000);
    void kill();
    QProcess& process() { return process_; }

private:
    QProcess process_;
    QString socketName_;
    QByteArray out_;
    QByteArray err_;
};

// Runs the event loop (one level deeper) until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int ms = 5000);

}  // namespace vantrel::test
