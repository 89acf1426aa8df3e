// Two converters distributing into one monitoring folder at the same moment: every value file
// arrives under its own number and no file is replaced.
#include "output/distribution.h"
#include "output/noreplace.h"

#include <QDir>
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VANTREL_HOME", homes.back()->path());
        env.insert("VANTREL_REGISTRY", homes.back()->filePath("registry.ini"));
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(VANTREL_DISTRIBUTE_CHILD,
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

// A converter whose copy is stuck in a share that never answers reports the copy as failed and
// ends normally: nothing waits for the stuck copy.
TEST(OutputConcurrency, ConverterEndsWhileACopyIsStuck) {
    QTemporaryDir home;
    const QString out = home.filePath("out");
    QDir().mkpath(out);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VANTREL_HOME", home.path());
    env.insert("VANTREL_REGISTRY", home.filePath("registry.ini"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(VANTREL_DISTRIBUTE_CHILD, {"--stuck", out});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.readAll().trimmed().toStdString(),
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
