#pragma once
// The converter and the replacement host as real processes, side by side and headless: a program
// folder of their own (languages, catalogs, settings, output folder, socket name) and the
// converter's standard error read line by line. Every wait is bounded; the destructors kill
// what still runs.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace vantrel::e2e {

// Bound of every wait of the end-to-end tests, in milliseconds.
inline constexpr int kWaitMs = 20000;

// The source tree (set by the build).
QString SourcePath(const QString& relative);
// The folder of the executables (the test's own folder).
QString BinPath(const QString& relative);

class ConverterHome {
public:
    // Languages and catalogs beside the executables copied, the settings file made from
    // samples/registry.ini with the catalog set, an empty output folder "out" and a socket name
    // of its own.
    ConverterHome();
    ConverterHome(const ConverterHome&) = delete;
    ConverterHome& operator=(const ConverterHome&) = delete;

    bool valid() const { return valid_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }
    QString registry() const { return file(QStringLiteral("registry.ini")); }
    QString outFolder() const { return file(QStringLiteral("out")); }
    QString socketName() const { return socket_; }

    // Sets one value below the converter's settings key in the settings file.
    void setSetting(const QString& name, const QString& value);
    // Removes one value from there.
    void removeSetting(const QString& name);
    // One value from there; nothing when it is missing.
    std::optional<QString> setting(const QString& name) const;
    // A file below the folder (parent folders created); returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    // Text line n (1-based) of the English language file.
    QString englishText(int line) const;

    // The environment of both processes: program folder, settings file, socket, headless.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir dir_;
    QString socket_;
    bool valid_ = false;
};

// The files of a folder (names), sorted.
QStringList FilesIn(const QString& folder);

// orvane-sim on the home's socket and settings file (from the environment).
class HostProcess {
public:
    HostProcess(const QProcessEnvironment& environment, const QStringList& arguments);
    ~HostProcess();  // kills the process when it still runs
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Waits (bounded) for the line the host prints when it serves.
    bool waitReady(int ms = kWaitMs);
    void send(const QByteArray& line);  // one command line on its standard input
    bool waitForExit(int ms = kWaitMs);
    QByteArray standardError();
    void kill();

private:
    QProcess process_;
    QByteArray err_;
};

class ConverterProcess {
public:
    ConverterProcess(const QProcessEnvironment& environment, const QStringList& arguments);
    ~ConverterProcess();  // kills the process when it still runs
    ConverterProcess(const ConverterProcess&) = delete;
    ConverterProcess& operator=(const ConverterProcess&) = delete;

    // Complete lines of standard error (and output) so far.
    QStringList lines();
    // Waits (bounded) for a line from index `from` on that satisfies the condition; its index,
    // or -1.
    int waitForLine(const std::function<bool(const QString&)>& condition, int from = 0, int ms = kWaitMs);
    int waitForLine(const QString& exact, int from = 0, int ms = kWaitMs);
    int waitForLineStartingWith(const QString& prefix, int from = 0, int ms = kWaitMs);

    bool waitForExit(int ms = kWaitMs);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    // Milliseconds since the process was started.
    qint64 elapsed() const { return clock_.elapsed(); }
    QString output();
    void kill();

private:
    void read();
    QProcess process_;
    QElapsedTimer clock_;
    QByteArray buffer_;
    QStringList lines_;
};

}  // namespace vantrel::e2e
