// The .deb packages as a new user gets them: built by cpack, unpacked into a temporary root,
// and run from there with an empty home folder, the unpacked replacement host beside them;
// the desktop entry started as a desktop starts it; the packages as the distribution checks them.
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

using vantrel::test::SourcePath;

namespace {

constexpr int kWaitMs = 240000;
const QString kAppId = QStringLiteral("org.vantrel.Vantrel");

struct Finished {
    int exitCode = -1;
    QString output;
};

Finished RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {},
               const QString& folder = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, arguments);
    if (!p.waitForFinished(kWaitMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, QString::fromLocal8Bit(p.readAll()) + "\n(timed out)"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Both packages, built by cpack into a folder of their own and unpacked into one root.
struct Packages {
    QString folder, root;
    QStringList debs;  // file names, sorted
    QString failure;   // empty when built and unpacked
    QStringList paths() const {
        QStringList all;
        for (const QString& deb : debs) all.append(QDir(folder).filePath(deb));
        return all;
    }
};

Packages BuildAndUnpack(const QTemporaryDir& tmp) {
    Packages built{tmp.filePath("packages"), tmp.filePath("root"), {}, {}};
    const Finished cpack = RunProgram(VANTREL_CPACK, {"-G", "DEB", "-B", built.folder}, {}, VANTREL_BUILD_DIR);
    if (cpack.exitCode != 0) {
        built.failure = "cpack: " + cpack.output;
        return built;
    }
    built.debs = QDir(built.folder).entryList({"*.deb"}, QDir::Files, QDir::Name);
    for (const QString& deb : built.debs) {
        const Finished unpack = RunProgram(VANTREL_DPKG_DEB, {"-x", QDir(built.folder).filePath(deb), built.root});
        if (unpack.exitCode != 0) {
            built.failure = "dpkg-deb: " + unpack.output;
            return built;
        }
    }
    return built;
}

// A program the test needs from the distribution; scripts/install-deps.sh installs them all.
QString Tool(const char* name, const char* package) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty()) ADD_FAILURE() << name << " is missing: apt-get install " << package;
    return path;
}

// Nothing of this machine's own setup may leak in: only HOME says where the user's files go.
QProcessEnvironment UserEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"VANTREL_HOME", "VANTREL_REGISTRY", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_DOCUMENTS_DIR", "XDG_DATA_DIRS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                             "VANTREL_MESSAGES"})
        env.remove(name);
    env.insert("HOME", home);
    env.insert("ORVANE_SOCKET", QStringLiteral("vantrel-install-%1").arg(QCoreApplication::applicationPid()));
    return env;
}

// The processes running a given executable (this test's unpacked converter: no other has its path).
QList<pid_t> ProcessesOf(const QString& executable) {
    QList<pid_t> found;
    const QString wanted = QFileInfo(executable).canonicalFilePath();
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == wanted) found.append(pid);
    }
    return found;
}

// A value of the desktop entry's main group.
QString EntryValue(const QString& entryFile, const QString& key) {
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.startsWith(key + '=')) return line.mid(key.size() + 1).trimmed();
    return {};
}

}  // namespace

TEST(InstalledPackage, TheUnpackedConverterRunsFromAnEmptyHomeSeedsItsFolderAndDeliversAFile) {
    QTemporaryDir tmp;
    const QString home = tmp.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    const Packages packages = BuildAndUnpack(tmp);
    ASSERT_TRUE(packages.failure.isEmpty()) << packages.failure.toStdString();
    // The converter and the replacement host, each a package of its own.
    const QStringList& debs = packages.debs;
    ASSERT_EQ(debs.size(), 2) << debs.join(' ').toStdString();
    EXPECT_TRUE(debs[0].startsWith("vantrel-orvane-sim_") && debs[1].startsWith("vantrel_")) << debs.join(' ').toStdString();
    const QString vantrel = packages.root + "/usr/bin/vantrel", sim = packages.root + "/usr/bin/orvane-sim";

    QProcessEnvironment env = UserEnvironment(home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VANTREL_MESSAGES", "stderr");

    const Finished version = RunProgram(vantrel, {"--version"}, env);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.startsWith("vantrel 1.")) << version.output.toStdString();

    QProcess host;
    host.setProcessEnvironment(env);
    host.start(sim, {"--registry", tmp.filePath("host-registry.ini"), "--execute-when-attached",
                     "--quit-after-execution", SourcePath("samples/cover_op20.json")});
    ASSERT_TRUE(host.waitForReadyRead(20000)) << host.readAllStandardError().toStdString();
    ASSERT_TRUE(host.readAllStandardOutput().startsWith("orvane-sim ready on "));

    const Finished run = RunProgram(vantrel, {"I"}, env);
    host.waitForFinished(20000);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    const QString folder = home + "/.local/share/vantrel";
    const QStringList seeded = FilesBelow(folder);
    for (const char* file : {"Languages/resource.dll", "Languages/German.dll", "Catalogs/MyCatalog.dfd", "registry.ini"})
        EXPECT_TRUE(seeded.contains(file)) << file << " in " << seeded.join(' ').toStdString();
    const QStringList delivered = FilesBelow(home + "/Documents/Q-DAS");
    ASSERT_EQ(delivered.size(), 1) << delivered.join(' ').toStdString() << "\n" << run.output.toStdString();
    EXPECT_TRUE(delivered.front().startsWith("COVER-7731_")) << delivered.front().toStdString();
    EXPECT_TRUE(delivered.front().endsWith(".dfq")) << delivered.front().toStdString();
}

TEST(InstalledPackage, TheDesktopEntryStartedAsADesktopStartsItShowsTheConvertersWindow) {
    const QString xvfb = Tool("Xvfb", "xvfb"), gio = Tool("gio", "libglib2.0-bin"), xdotool = Tool("xdotool", "xdotool"),
                  xprop = Tool("xprop", "x11-utils");
    ASSERT_FALSE(xvfb.isEmpty() || gio.isEmpty() || xdotool.isEmpty() || xprop.isEmpty());
    QTemporaryDir tmp;
    const QString home = tmp.filePath("home"), runtime = tmp.filePath("run");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const Packages packages = BuildAndUnpack(tmp);
    ASSERT_TRUE(packages.failure.isEmpty()) << packages.failure.toStdString();
    const QString share = packages.root + "/usr/share", vantrel = packages.root + "/usr/bin/vantrel";
    const QString entry = share + "/applications/" + kAppId + ".desktop";
    ASSERT_TRUE(QFileInfo::exists(entry)) << FilesBelow(share + "/applications").join(' ').toStdString();

    // The software centre finds the application by its metadata, which names the entry.
    QFile metainfo(share + "/metainfo/" + kAppId + ".metainfo.xml");
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QByteArray metadata = metainfo.readAll();
    EXPECT_TRUE(metadata.contains("<id>" + kAppId.toUtf8() + "</id>"));
    EXPECT_TRUE(metadata.contains("<launchable type=\"desktop-id\">" + kAppId.toUtf8() + ".desktop</launchable>"));

    // A virtual display on the first free display number, which Xvfb writes to its standard output.
    QProcess display;
    struct StopDisplay {  // ended as a server wants to be, its lock file removed
        QProcess& server;
        ~StopDisplay() {
            server.terminate();
            server.waitForFinished(10000);
        }
    } stopDisplay{display};
    display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(display.waitForReadyRead(30000)) << display.readAllStandardError().toStdString();
    const QString number = QString::fromLatin1(display.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(number.isEmpty());

    // The desktop session's environment: the unpacked programs on the PATH, its data folders first.
    QProcessEnvironment session = UserEnvironment(home);
    session.insert("DISPLAY", ":" + number);
    session.insert("XDG_RUNTIME_DIR", runtime);
    session.insert("XDG_DATA_DIRS", share + ":/usr/local/share:/usr/share");
    session.insert("PATH", packages.root + "/usr/bin:" + session.value("PATH"));

    // Whatever happens below, the converter this test started does not outlive it.
    struct StopConverters {
        QString executable;
        ~StopConverters() {
            for (const pid_t pid : ProcessesOf(executable)) ::kill(pid, SIGKILL);
        }
    } stop{vantrel};

    const Finished launch = RunProgram(gio, {"launch", entry}, session);
    ASSERT_EQ(launch.exitCode, 0) << launch.output.toStdString();

    // The converter's main window appears, shown by the unpacked converter itself, with the window
    // class the entry says its windows have (a desktop groups the windows under the entry's icon by it).
    const QString windowClass = EntryValue(entry, "StartupWMClass");
    ASSERT_FALSE(windowClass.isEmpty());
    const QString caption = QStringLiteral("Vantrel Version %1").arg(VANTREL_VERSION);
    QProcessEnvironment onDisplay = QProcessEnvironment::systemEnvironment();
    onDisplay.insert("DISPLAY", ":" + number);
    pid_t shown = 0;
    QString classHint;
    for (int attempt = 0; attempt < 600 && shown == 0; ++attempt) {
        const Finished search = RunProgram(xdotool, {"search", "--onlyvisible", "--name", "."}, onDisplay);
        for (const QString& window : search.output.split('\n', Qt::SkipEmptyParts)) {
            if (RunProgram(xdotool, {"getwindowname", window}, onDisplay).output.trimmed() != caption) continue;
            const pid_t pid = pid_t(RunProgram(xdotool, {"getwindowpid", window}, onDisplay).output.trimmed().toInt());
            if (!ProcessesOf(vantrel).contains(pid)) continue;
            shown = pid;
            classHint = RunProgram(xprop, {"-id", window, "WM_CLASS"}, onDisplay).output.trimmed();
        }
        if (shown == 0) QThread::msleep(100);
    }
    ASSERT_NE(shown, 0) << "no window \"" << caption.toStdString() << "\" of " << vantrel.toStdString();
    // WM_CLASS(STRING) = "<instance>", "<class>"
    EXPECT_TRUE(classHint.contains("\"" + windowClass + "\"")) << classHint.toStdString();

    // Closed as a session ends a program.
    ASSERT_EQ(::kill(shown, SIGTERM), 0);
    for (int attempt = 0; attempt < 300 && ProcessesOf(vantrel).contains(shown); ++attempt) QThread::msleep(100);
    EXPECT_FALSE(ProcessesOf(vantrel).contains(shown));
}

TEST(InstalledPackage, LintianFindsNoErrorWarningOrHardeningTagInEitherPackage) {
    if (!VANTREL_HARDENED) GTEST_SKIP() << "this build is not hardened (a sanitized or debug build): not the packages that ship";
    const QString lintian = Tool("lintian", "lintian");
    ASSERT_FALSE(lintian.isEmpty());
    QTemporaryDir tmp;
    const Packages packages = BuildAndUnpack(tmp);
    ASSERT_TRUE(packages.failure.isEmpty()) << packages.failure.toStdString();
    ASSERT_EQ(packages.debs.size(), 2);

    // Informational tags shown too: the hardening tags are among them.
    const Finished run = RunProgram(lintian, QStringList{"--profile", "debian", "--display-info"} + packages.paths());
    QStringList faults;
    for (const QString& line : run.output.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("E: ") || line.startsWith("W: ") || line.contains(" hardening-")) faults.append(line);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    // A package it could not read fails the run as well.
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}
