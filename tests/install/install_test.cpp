// The .deb packages as a new user gets them: built by cpack, unpacked into a temporary root,
// and run from there with an empty home folder, the unpacked replacement host beside them.
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vantrel::test::SourcePath;

namespace {

constexpr int kWaitMs = 240000;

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

}  // namespace

TEST(InstalledPackage, TheUnpackedConverterRunsFromAnEmptyHomeSeedsItsFolderAndDeliversAFile) {
    QTemporaryDir tmp;
    const QString packages = tmp.filePath("packages"), root = tmp.filePath("root"), home = tmp.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));

    const Finished cpack = RunProgram(VANTREL_CPACK, {"-G", "DEB", "-B", packages}, {}, VANTREL_BUILD_DIR);
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output.toStdString();
    const QStringList debs = QDir(packages).entryList({"*.deb"}, QDir::Files, QDir::Name);
    // The converter and the replacement host, each a package of its own.
    ASSERT_EQ(debs.size(), 2) << debs.join(' ').toStdString();
    EXPECT_TRUE(debs[0].startsWith("vantrel-orvane-sim_") && debs[1].startsWith("vantrel_")) << debs.join(' ').toStdString();
    for (const QString& deb : debs) {
        const Finished unpack = RunProgram(VANTREL_DPKG_DEB, {"-x", QDir(packages).filePath(deb), root});
        ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
    }
    const QString vantrel = root + "/usr/bin/vantrel", sim = root + "/usr/bin/orvane-sim";

    // Nothing of this machine's own setup may leak in: only HOME says where the user's files go.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"VANTREL_HOME", "VANTREL_REGISTRY", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_DOCUMENTS_DIR", "XDG_DATA_DIRS", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VANTREL_MESSAGES", "stderr");
    env.insert("ORVANE_SOCKET", QStringLiteral("vantrel-install-%1").arg(QCoreApplication::applicationPid()));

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
