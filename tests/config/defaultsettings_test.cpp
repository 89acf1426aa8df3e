// A new user's settings file: a working output setup, written once and never over the user's.
#include "config/defaultsettings.h"
#include "config/settings.h"
#include "config/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantrel;

// A fresh home folder gets a seeded file, and a second seed must leave the user's edit alone.
TEST(DefaultSettings, ANewSettingsFileHoldsAWorkingOutputSetupAndAnExistingOneIsLeftAlone) {
    QTemporaryDir dir;
    // None of these folders exists in the new temporary directory, so seeding has to create the
    // output folder itself; the next check confirms it.
    const QString home = dir.filePath("home"), out = dir.filePath("Documents/Q-DAS"), path = dir.filePath("home/registry.ini");

    ASSERT_TRUE(SeedSettingsFile(path, home, out));
    EXPECT_TRUE(QFileInfo(out).isDir());
    SettingsFile file(path);
    Settings settings(file);
    EXPECT_EQ(settings.readSwitch(setting::DFQ), true);
    EXPECT_EQ(settings.readSwitch(setting::DFD), false);
    // Paths are stored with native separators, so on Windows the forward slashes of `out` come
    // back as backslashes.
    EXPECT_EQ(settings.readText(setting::DIR), QDir::toNativeSeparators(out));
    EXPECT_EQ(settings.readText(setting::CatalogPathName), QDir::toNativeSeparators(home + "/Catalogs/MyCatalog.dfd"));
    // Every value the writer needs before it names a file is there.
    for (QStringView name : {setting::FileName1, setting::FileName2, setting::FileName3, setting::FileName4,
                             setting::FileName5, setting::SEPERATOR})
        EXPECT_TRUE(settings.readInt(name).has_value()) << name.toString().toStdString();
    for (QStringView name : {setting::FileCounter, setting::SelectFolder, setting::PartProgFolder, setting::UseFolders})
        EXPECT_TRUE(settings.readSwitch(name).has_value()) << name.toString().toStdString();

    ASSERT_TRUE(settings.writeText(setting::DIR, "/srv/mine"));
    // Seeding again over an existing file returns false and keeps the DIR just written; the folder
    // listing then shows no second or temporary file beside registry.ini.
    EXPECT_FALSE(SeedSettingsFile(path, home, out));
    EXPECT_EQ(settings.readText(setting::DIR), "/srv/mine");
    EXPECT_EQ(QDir(dir.filePath("home")).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.ini"});
}
