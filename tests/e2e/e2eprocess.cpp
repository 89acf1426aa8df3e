/*
 * Supports end-to-end tests that run the converter and the orvane-sim host as headless child
 * processes. ConverterHome copies Languages (and Catalogs, if present) from beside the executables
 * into a temporary folder, writes the settings file from the sample and edits it line by line. Its
 * environment() points both processes at that folder, that settings file and a socket name unique
 * to the instance. HostProcess and ConverterProcess start their binaries with that environment and
 * kill them in their destructors; waitReady and waitForLine poll in steps of at most 100 ms until
 * a deadline. ConverterProcess splits merged output into complete lines, which callers search by
 * index to resume after an earlier match.
 */
#include "e2eprocess.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace vantrel::e2e {

namespace {

// Each setting is one line of this key, the name, '=' and the value, and is found by that prefix.
const QString kSettingsKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\");

// Recursive copy that stops at the first failure; QFile::copy does not overwrite, so copying into
// a folder that already holds the same files fails.
bool CopyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !CopyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

QString UniqueSocketName() {
    static QAtomicInt counter;
    // The pid separates parallel test processes and the atomic counter separates homes within one
    // process, e.g. "vantrel-e2e-4711-2" for the second home.
    return QStringLiteral("vantrel-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// Starts a child that does not outlive the test (also when the test process dies).
void StartChild(QProcess& process, const QString& program, const QStringList& arguments) {
#ifdef Q_OS_LINUX
    // Runs in the child between fork and exec, so the kernel sends SIGKILL once the parent dies;
    // on other systems only KillChild ends the child.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    process.start(program, arguments);
    // The result is not checked; a failed start shows later as NotRunning, which the waits test.
    process.waitForStarted(kWaitMs);
}

void KillChild(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    // Waiting after kill() lets exitStatus() report the crash before the QProcess is reused or
    // destroyed.
    process.waitForFinished(kWaitMs);
}

}  // namespace

QString SourcePath(const QString& relative) { return QStringLiteral(VANTREL_E2E_SOURCE_DIR "/") + relative; }

QString BinPath(const QString& relative) { return QDir(QCoreApplication::applicationDirPath()).filePath(relative); }

ConverterHome::ConverterHome() : socket_(UniqueSocketName()) {
    if (!dir_.isValid()) return;
    // The && chain stops at the first failing step; Catalogs is copied only when it exists beside
    // the executables, and mkpath then creates it either way.
    valid_ = CopyFolder(BinPath(QStringLiteral("Languages")), file(QStringLiteral("Languages"))) &&
             (!QFileInfo(BinPath(QStringLiteral("Catalogs"))).isDir() ||
              CopyFolder(BinPath(QStringLiteral("Catalogs")), file(QStringLiteral("Catalogs")))) &&
             QDir().mkpath(file(QStringLiteral("Catalogs"))) && QDir().mkpath(outFolder()) &&
             QDir().mkpath(file(QStringLiteral("runtime")));
    // Qt expects XDG_RUNTIME_DIR to be accessible to its owner only.
    QFile::setPermissions(file(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile sample(SourcePath(QStringLiteral("samples/registry.ini")));
    if (!sample.open(QIODevice::ReadOnly)) valid_ = false;
    writeFile(QStringLiteral("registry.ini"), sample.readAll());
    // Points the catalog at the home's own folder, replacing any value from the sample.
    setSetting(QStringLiteral("CatalogPathName"), file(QStringLiteral("Catalogs/MyCatalog.dfd")));
}

namespace {

QStringList RegistryLines(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // A file ending in '\n' yields a trailing empty element; an unreadable file yields one empty
    // line.
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

}  // namespace

void ConverterHome::setSetting(const QString& name, const QString& value) {
    // Removing first leaves exactly one line for the name, even if the sample held duplicates.
    removeSetting(name);
    QStringList lines = RegistryLines(registry());
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Example: "A\nB\n" splits to [A, B, ""], loses the "" and is written as "A\nB\n" plus the new
    // line and '\n'.
    lines.append(kSettingsKey + name + u'=' + value);
    writeFile(QStringLiteral("registry.ini"), (lines.join(u'\n') + u'\n').toUtf8());
}

void ConverterHome::removeSetting(const QString& name) {
    QStringList lines = RegistryLines(registry());
    const QString full = kSettingsKey + name + u'=';
    lines.removeIf([&](const QString& line) { return line.startsWith(full); });
    // The trailing empty element survives removeIf, so a final newline is kept: "A\nX=1\n" becomes
    // "A\n".
    writeFile(QStringLiteral("registry.ini"), lines.join(u'\n').toUtf8());
}

std::optional<QString> ConverterHome::setting(const QString& name) const {
    // Including '=' keeps the name "Catalog" from matching "CatalogPathName".
    const QString full = kSettingsKey + name + u'=';
    for (const QString& line : RegistryLines(registry()))
        if (line.startsWith(full)) return line.mid(full.size()).trimmed();
    return std::nullopt;
}

QString ConverterHome::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    // If opening fails nothing is written, but the path is still returned.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return p;
}

QString ConverterHome::englishText(int line) const {
    QFile f(file(QStringLiteral("Languages/English.dll")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    return line >= 1 && line <= lines.size() ? QString::fromUtf8(lines[line - 1]).trimmed() : QString();
}

QProcessEnvironment ConverterHome::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_HOME"), path());
    env.insert(QStringLiteral("VANTREL_REGISTRY"), registry());
#ifdef Q_OS_WIN
    // On Windows both meet through COM, as the converter meets the real host, unless
    // VANTREL_E2E_TRANSPORT=socket asks for the local socket they use elsewhere.
    if (qEnvironmentVariable("VANTREL_E2E_TRANSPORT") == u"socket") env.insert(QStringLiteral("ORVANE_SOCKET"), socket_);
    else env.remove(QStringLiteral("ORVANE_SOCKET"));
#else
    // Outside Windows both processes always meet on the home's socket.
    env.insert(QStringLiteral("ORVANE_SOCKET"), socket_);
#endif
    env.insert(QStringLiteral("VANTREL_MESSAGES"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Silences Qt warnings that would otherwise mix into the converter's merged output.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false;qt.qpa.*=false"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
    return env;
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

HostProcess::HostProcess(const QProcessEnvironment& environment, const QStringList& arguments) {
    process_.setProcessEnvironment(environment);
    StartChild(process_, BinPath(QStringLiteral("orvane-sim")), arguments);
}

HostProcess::~HostProcess() { kill(); }

// Any complete line counts as ready; its text is not checked and is discarded.
bool HostProcess::waitReady(int ms) {
    const QDeadlineTimer deadline(ms);
    QByteArray out;
    while (!out.contains('\n')) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // The clamp rechecks the state and deadline at least every 100 ms and never passes 0 or -1
        // to the wait.
        process_.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
        out += process_.readAllStandardOutput();
    }
    return true;
}

void HostProcess::send(const QByteArray& line) {
    process_.write(line + '\n');
    process_.waitForBytesWritten(kWaitMs);
}

bool HostProcess::waitForExit(int ms) {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
}

QByteArray HostProcess::standardError() {
    // readAllStandardError drains the pipe, so the text is kept across calls.
    err_ += process_.readAllStandardError();
    return err_;
}

void HostProcess::kill() { KillChild(process_); }

ConverterProcess::ConverterProcess(const QProcessEnvironment& environment, const QStringList& arguments) {
    process_.setProcessEnvironment(environment);
    // Standard output and error arrive as one stream, so read() sees them in pipe order.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    clock_.start();
#ifdef Q_OS_WIN
    // On Windows the converter splits its raw command line at "/", not at blanks; options such
    // as --help are read from argv before that and go as they are.
    if (!arguments.isEmpty() && arguments.first().startsWith(u"--")) {
        // An option of its own (--check FILE...): its arguments are read from argv as they are.
        QStringList native;
        for (const QString& a : arguments) native.append(QDir::toNativeSeparators(a));
        StartChild(process_, BinPath(QStringLiteral("vantrel")), native);
        return;
    }
    QString line;
    for (const QString& a : arguments)
        line += a.startsWith(u'-') ? u' ' + a : QStringLiteral(" /") + QDir::toNativeSeparators(a);
    // setNativeArguments hands the line over without Qt's own quoting.
    process_.setNativeArguments(line);
    StartChild(process_, BinPath(QStringLiteral("vantrel")), {});
#else
    StartChild(process_, BinPath(QStringLiteral("vantrel")), arguments);
#endif
}

ConverterProcess::~ConverterProcess() { kill(); }

void ConverterProcess::read() {
    // A partial line stays in buffer_ until its '\n' arrives; "ab\r\ncd" adds "ab" and keeps "cd".
    buffer_ += process_.readAll();
    qsizetype end;
    while ((end = buffer_.indexOf('\n')) >= 0) {
        QByteArray line = buffer_.left(end);
        if (line.endsWith('\r')) line.chop(1);
        lines_.append(QString::fromUtf8(line));
        buffer_.remove(0, end + 1);
    }
}

QStringList ConverterProcess::lines() {
    read();
    return lines_;
}

int ConverterProcess::waitForLine(const std::function<bool(const QString&)>& condition, int from, int ms) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        read();
        for (int i = from; i < lines_.size(); ++i)
            if (condition(lines_[i])) return i;
        // Advancing `from` tests each line only once across loop passes.
        from = std::max(from, int(lines_.size()));
        if (deadline.hasExpired()) return -1;
        if (!running()) {
            // Whatever the process wrote before it ended.
            read();
            for (int i = from; i < lines_.size(); ++i)
                if (condition(lines_[i])) return i;
            return -1;
        }
        process_.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
    }
}

int ConverterProcess::waitForLine(const QString& exact, int from, int ms) {
    // The lambda runs only inside this call, so capturing by reference is enough.
    return waitForLine([&](const QString& line) { return line == exact; }, from, ms);
}

int ConverterProcess::waitForLineStartingWith(const QString& prefix, int from, int ms) {
    return waitForLine([&](const QString& line) { return line.startsWith(prefix); }, from, ms);
}

bool ConverterProcess::waitForExit(int ms) {
    const bool ended = !running() || process_.waitForFinished(ms);
    // Reading after the exit puts everything written before it into lines().
    read();
    return ended;
}

QString ConverterProcess::output() {
    read();
    // Unlike lines(), this includes a final piece not yet ended by '\n'.
    return lines_.join(u'\n') + (buffer_.isEmpty() ? QString() : u'\n' + QString::fromUtf8(buffer_));
}

void ConverterProcess::kill() { KillChild(process_); }

}  // namespace vantrel::e2e
