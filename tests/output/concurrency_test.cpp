// Converters working side by side: two distributing into one monitoring folder at the same
// moment number every value file once and replace none; three started from one program folder
// deliver or keep every run.
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "output/distribution.h"
#include "output/noreplace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace vantrel;

namespace {

// A converter of its own whose program folder and settings file are home's.
std::unique_ptr<QProcess> StartConverter(const char* program, const QString& home, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VANTREL_HOME", home);
    env.insert("VANTREL_REGISTRY", home + "/registry.ini");
    auto child = std::make_unique<QProcess>();
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QString::fromLocal8Bit(program), args);
    return child;
}

}  // namespace

TEST(OutputConcurrency, TwoProcessesNumberEveryValueFileOnce) {
    constexpr int kPerProcess = 20;
    QTemporaryDir shared;
    const QString out = shared.filePath("out");
    const QString mon = shared.filePath("monitor");
    const QString go = shared.filePath("go");
    QDir().mkpath(out);
    QDir().mkpath(mon);  // the part's monitoring folder does not exist yet: both create it

    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char* tag : {"A", "B"}) {
        homes.push_back(std::make_unique<QTemporaryDir>());
        auto child = StartConverter(VANTREL_DISTRIBUTE_CHILD, homes.back()->path(),
                                    {out, mon, tag, QString::number(kPerProcess), go});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }

    // Numbers 1..40 without a gap, each holding a different run's values.
    const QDir folder(mon + "/COVER-7731_C_SN0042");
    std::map<QString, QString> byValues;
    for (int n = 1; n <= 2 * kPerProcess; ++n) {
        QFile f(folder.filePath(MonitoringValueFileName(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        const QString values = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(byValues.emplace(values, f.fileName()).second) << "twice: " << values.toStdString();
    }
    for (const char* tag : {"A", "B"})
        for (int i = 1; i <= kPerProcess; ++i)
            EXPECT_TRUE(byValues.count(QStringLiteral("%1_%2 values").arg(tag).arg(i, 3, 10, QChar(u'0'))));
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              2 * kPerProcess + 1);  // the values and one 00000001.dfd, no temporary file
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 4 * kPerProcess);
}

// Four converters sharing one program folder write its two logs at the same moments: the check
// log keeps every run's entry, and the upload log the run of each converter (each distribution
// begun before any ended), none replacing another's.
TEST(OutputConcurrency, ConvertersSharingAProgramFolderKeepEachOthersLogEntries) {
    constexpr int kConverters = 4;
    constexpr int kChecks = 100;
    QTemporaryDir shared;
    const QString home = shared.filePath("home");
    const QString out = shared.filePath("out");
    const QString go = shared.filePath("go");
    QDir().mkpath(home);
    QDir().mkpath(out);
    std::vector<std::unique_ptr<QProcess>> children;
    for (int k = 0; k < kConverters; ++k) {
        auto child = StartConverter(VANTREL_DISTRIBUTE_CHILD, home,
                                    {"--logs", out, QString(QChar(u'A' + k)), QString::number(kChecks), go,
                                     QString::number(kConverters)});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }

    QFile check(home + "/QdasCheck.txt");
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    const QByteArray checks = check.readAll();
    EXPECT_EQ(checks.count("Check of "), kConverters * kChecks);
    for (int k = 0; k < kConverters; ++k)
        for (int i = 1; i <= kChecks; ++i) {
            const QByteArray file = QStringLiteral("%1_%2.dfq").arg(QChar(u'A' + k)).arg(i, 3, 10, QChar(u'0')).toLatin1();
            EXPECT_EQ(checks.count("Check of " + file + ", "), 1) << file.toStdString();
        }

    QFile upload(home + "/UploadDebug.txt");
    ASSERT_TRUE(upload.open(QIODevice::ReadOnly));
    const QByteArray log = upload.readAll();
    EXPECT_EQ(log.count("\"Upload Debug File\"\r\n"), kConverters) << log.toStdString();
    for (int k = 0; k < kConverters; ++k) {
        const QByteArray run = "\"Upload Debug File\"\r\n\"run " + QByteArray(1, char('A' + k)) +
                               "\"\r\n\"Status Message: Upload started\"\r\n\"DFQ - Format\"\r\n"
                               "\"Delete DFQ File in TempData Folder\"\r\n\"End of Upload\"\r\n"
                               "\"fctUploadFiles= True\"\r\n";
        EXPECT_EQ(log.count(run), 1) << run.toStdString();
    }
}

// A converter whose copy is stuck in a share that never answers reports the copy as failed and
// ends normally: nothing waits for the stuck copy.
TEST(OutputConcurrency, ConverterEndsWhileACopyIsStuck) {
    QTemporaryDir home;
    const QString out = home.filePath("out");
    QDir().mkpath(out);
    const auto child = StartConverter(VANTREL_DISTRIBUTE_CHILD, home.path(), {"--stuck", out});
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);
    EXPECT_EQ(child->readAll().trimmed().toStdString(),
              QDir::toNativeSeparators("Copy of " + home.path() + "/TempData/X.dfq | to | " + out +
                                       " | failed. Please upload the file manually.")
                  .toStdString());
    EXPECT_EQ(QDir(home.filePath("TempData")).entryList(QDir::Files), QStringList{"X.dfq"});
}

// Publishing never replaces a name another converter took, and a name that already is the
// temporary file itself (a link the file server made before its reply was lost) is the file
// published, not a name taken.
TEST(OutputConcurrency, PublishingKeepsATakenNameAndKnowsItsOwnFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write("taken.dfq", "other converter"));
    ASSERT_TRUE(write(".tmp1", "this run"));
    EXPECT_EQ(PublishNoReplace(dir.filePath(".tmp1"), dir.filePath("taken.dfq")), PublishResult::Exists);
    QFile taken(dir.filePath("taken.dfq"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "other converter");
    EXPECT_TRUE(QFile::exists(dir.filePath(".tmp1")));

#ifdef Q_OS_UNIX
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(".tmp1")).constData(),
                     QFile::encodeName(dir.filePath("again.dfq")).constData()), 0);
    EXPECT_EQ(PublishNoReplace(dir.filePath(".tmp1"), dir.filePath("again.dfq")), PublishResult::Published);
    EXPECT_FALSE(QFile::exists(dir.filePath(".tmp1")));
    QFile again(dir.filePath("again.dfq"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "this run");
#endif
}

// Three converters started from one program folder (one TempData, one PartData), each writing 10
// runs of one file name, or of one part's counter: every run is delivered or kept for its manual
// upload (in TempData or TempData/Kept), none is written over, no two get the same counter, and
// nothing of the converters' own is left behind.
struct SharedFolderCase {
    const char* name;
    bool counter;
    bool dfd;
};

void PrintTo(const SharedFolderCase& c, std::ostream* os) { *os << c.name; }

class OutputSharedProgramFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(OutputSharedProgramFolder, ThreeConvertersDeliverOrKeepEveryRun) {
    constexpr int kConverters = 3;
    constexpr int kRuns = 10;
    const SharedFolderCase& c = GetParam();
    QTemporaryDir shared;
    const QString home = shared.filePath("home");
    const QString out = shared.filePath("out");
    const QString go = shared.filePath("go");
    QDir().mkpath(home);
    QDir().mkpath(out);
    {
        SettingsFile store(home + "/registry.ini");
        Settings settings(store);
        for (QStringView name : {setting::FileName1, setting::FileName2, setting::FileName3, setting::FileName4,
                                 setting::FileName5, setting::SEPERATOR})
            settings.writeInt(name, 0);
        settings.writeText(setting::DIR, out);
        settings.writeInt(setting::FileCounter, c.counter ? 1 : 0);
        settings.writeBool(setting::SelectFolder, false);
        settings.writeBool(setting::PartProgFolder, false);
        settings.writeInt(setting::UseFolders, 0);
        settings.writeBool(setting::DFD, c.dfd);
        settings.writeBool(setting::FileNameRule0, true);
        settings.writeInt(setting::MONITOR, 0);
    }

    std::vector<std::unique_ptr<QProcess>> children;
    for (int k = 0; k < kConverters; ++k) {
        auto child = StartConverter(VANTREL_OUTPUT_RUN_CHILD, home, {QString(QChar(u'A' + k)), QString::number(kRuns), go});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }
    QFile(go).open(QIODevice::WriteOnly);
    QString messages;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0);
        messages += QString::fromLocal8Bit(child->readAll());
    }

    // Which run each transfer file holds, wherever it is: the output folder, TempData, Kept.
    std::map<QString, QStringList> where;  // "<run> <extension>" -> files
    for (const QString& root : {out, home + "/TempData"}) {
        QDirIterator it(root, {"*.dfq", "*.dfd", "*.dfx"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // "K1001 A_01" in the description, "K0006/1 A_01" in the values.
            const qsizetype key = bytes.indexOf(f.fileName().endsWith(".dfx") ? "K0006" : "K1001");
            const qsizetype at = bytes.indexOf(' ', key);
            ASSERT_TRUE(key >= 0 && at >= 0) << f.fileName().toStdString();
            const QByteArray run = bytes.mid(at + 1, 4);
            where[QString::fromLatin1(run) + u' ' + f.fileName().right(3)].append(f.fileName());
        }
    }
    const QStringList extensions = c.dfd ? QStringList{"dfd", "dfx"} : QStringList{"dfq"};
    for (int k = 0; k < kConverters; ++k)
        for (int i = 1; i <= kRuns; ++i)
            for (const QString& ext : extensions) {
                const QString key = QStringLiteral("%1_%2 ").arg(QChar(u'A' + k)).arg(i, 2, 10, QChar(u'0')) + ext;
                EXPECT_EQ(where[key].size(), 1) << key.toStdString() << " in " << where[key].join(", ").toStdString()
                                                << "\n" << messages.toStdString();
            }
    EXPECT_EQ(where.size(), size_t(kConverters * kRuns * extensions.size()));
    if (c.counter) {
        // Every counter once: all runs delivered under their own names.
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), kConverters * kRuns * extensions.size()) << messages.toStdString();
    }
    // No temporary file and no claim left in the folders the converters share.
    for (const QString& folder : {home, home + "/TempData", home + "/PartData", out})
        EXPECT_EQ(QDir(folder).entryList({".~vantrel-*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList{}) << folder.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OutputConcurrency, OutputSharedProgramFolder,
                         ::testing::Values(SharedFolderCase{"OneNameDfq", false, false},
                                           SharedFolderCase{"OneNameDfdDfx", false, true},
                                           SharedFolderCase{"CounterDfq", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
