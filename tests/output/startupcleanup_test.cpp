// At start-up the converter removes what killed runs left in every folder it writes into: its
// own temporary files older than an hour and claims no living converter holds; nothing else.
#include "output/startupcleanup.h"

#include "config/settingnames.h"
#include "config/settings.h"
#include "output/nameclaim.h"
#include "recordingstore.h"
#include "tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace vantrel;
using namespace Qt::StringLiterals;

TEST(StartUpCleanUp, OwnLeftoversGoFromEveryFolderWrittenIntoAndNothingElse) {
    test::TempProgramFolder folder;
    test::RecordingStore store;
    Settings settings(store);
    settings.writeText(setting::DIR, folder.file(u"out"_s));
    settings.writeText(setting::DIR_MONITOR, folder.file(u"monitor"_s));
    const QString settingsFile = folder.file(u"settings/registry.ini"_s);
    const QStringList written = {u""_s, u"TempData/"_s, u"TempData/Kept/"_s, u"TempData/Kept/1/"_s, u"PartData/"_s,
                                 u"settings/"_s, u"out/"_s, u"out/PartOK/"_s, u"out/PartOOT/"_s, u"out/FirstParts/"_s,
                                 u"monitor/"_s, u"monitor/COVER-7731_C_SN0042/"_s, u"given/"_s, u"given/PartOK/"_s};
    const QString stale = u".~vantrel-0123456789abcdef.tmp"_s;
    const QStringList staying = {u".~vantrel-00000000000000ff.tmp"_s /* fresh */, u".~vantrel-partial.tmp"_s,
                                 u"other.tmp"_s, u"0123456789abcdef.tmp"_s};
    const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
    for (const QString& dir : written) {
        for (const QString& name : QStringList{stale} + staying) {
            folder.writeFile(dir + name, "left over");
            if (name.startsWith(u".~vantrel-00")) continue;
            QFile f(folder.file(dir + name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
        }
    }
#ifdef Q_OS_UNIX
    // A link of the temporary pattern stays, and what it points to with it.
    ASSERT_TRUE(QFile::link(folder.file(u"out/other.tmp"_s), folder.file(u"PartData/.~vantrel-fedcba9876543210.tmp"_s)));
    // A link among the part folders of the monitoring root is not cleaned through.
    folder.writeFile(u"elsewhere/"_s + stale, "not the converter's folder");
    {
        QFile f(folder.file(u"elsewhere/"_s + stale));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::link(folder.file(u"elsewhere"_s), folder.file(u"monitor/linked_C_SN1"_s)));
    // A claim that a killed converter left in TempData goes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NameClaim claim(folder.file(u"TempData"_s), u"COVER-7731.dfq"_s);
        ::_exit(claim.claim(std::chrono::milliseconds(0)) == NameClaim::Result::Claimed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
#endif
    // A claim a living converter holds stays.
    NameClaim living(folder.file(u"PartData"_s), u"FileCounter__COVER-7731__C__SN0042.dat"_s);
    ASSERT_EQ(living.claim(std::chrono::milliseconds(0)), NameClaim::Result::Claimed);

    CleanUpAtStartUp(settings, settingsFile, folder.file(u"given"_s)).wait();

    for (const QString& dir : written) {
        EXPECT_FALSE(QFileInfo::exists(folder.file(dir + stale))) << dir.toStdString();
        for (const QString& name : staying) EXPECT_TRUE(QFileInfo::exists(folder.file(dir + name))) << (dir + name).toStdString();
    }
    EXPECT_EQ(QDir(folder.file(u"TempData"_s)).entryList({u"*.lock"_s}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(QDir(folder.file(u"PartData"_s)).entryList({u"*.lock"_s}, QDir::Files | QDir::Hidden).size(), 1);
#ifdef Q_OS_UNIX
    EXPECT_TRUE(QFileInfo(folder.file(u"PartData/.~vantrel-fedcba9876543210.tmp"_s)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(folder.file(u"elsewhere/"_s + stale)));
#endif
}
