// Every dialog that stores settings, opened on a working settings file and confirmed without a
// change: the file stays byte for byte as it was, relative folders and folders on a share that
// is down included.
#include "config/advancedsettings.h"
#include "config/fielddescriptionsetup.h"
#include "config/folderchoice.h"
#include "config/kfieldsetup.h"
#include "config/monitoringsetup.h"
#include "config/outputsetup.h"
#include "config/pathselect.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "lang/interfacetexts.h"
#include "numberedtexts.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;
using vantrel::test::SourcePath;
using vantrel::test::TempProgramFolder;

namespace {

// An unreadable file gives an empty array, the same as an empty file, so callers treat empty as
// "could not be read".
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a dialog is given: the settings, the prompts and the run's
// flags as start-up took them from the settings.
struct Dialog {
    Settings& settings;
    RecordingPrompts& prompts;
    AdministratorGate administrator{[] { return true; }, QStringLiteral("vantrel")};
    // These initializers read through settings, which is declared above them and so is bound
    // first; moving these two fields above settings would read an unbound reference. An absent
    // switch counts as false.
    bool numberByCounter = settings.switchOr(setting::DimensionNumber, false);
    bool nameFromComment = settings.switchOr(setting::DimensionName, false);
    InterfaceTexts texts;  // no language file read: the messages in English
};

// The texts are built on the first call only and then shared by every dialog case and both tests.
const InterfaceTexts& Lines() {
    static const InterfaceTexts texts = test::NumberedTexts();
    return texts;
}

// Each dialog opened as its form opens it and confirmed with OK as it stands.
struct UntouchedDialog {
    const char* name;
    std::function<void(Dialog&)> openAndConfirm;
};

// Each entry opens its dialog and confirms it at once; the first test runs all six against each
// settings file, each time on a fresh copy.
const UntouchedDialog kDialogs[] = {
    {"output setup",
     [](Dialog& d) {
         OutputSetup setup(d.settings, d.prompts, d.administrator, d.texts);
         // The state Open returns goes straight to OK, so nothing the dialog shows is changed.
         setup.OKButton_Click(setup.Open());
     }},
    {"advanced settings",
     [](Dialog& d) {
         AdvancedSettings advanced(d.settings, d.prompts, Lines(), RunNamingFlags{d.numberByCounter, d.nameFromComment});
         const AdvancedSettingsState state = advanced.Load();
         // Yes is set before OK because cmdOK_Click asks a question; the expectation's message
         // below blames a false result on that question.
         d.prompts.answers = {MessageAnswer::Yes};
         EXPECT_TRUE(advanced.cmdOK_Click(state)) << "Yes to the question";
     }},
    {"K-field selection",
     [](Dialog& d) {
         KFieldSetup kfields(d.settings, d.prompts, d.administrator);
         // Only the ticked list that Load produced is passed back.
         kfields.cmdOK_Click(kfields.Load(Lines()).ticked);
     }},
    {"field descriptions",
     [](Dialog& d) {
         FieldDescriptionSetup descriptions(d.settings, d.prompts, d.administrator, FieldDescriptionExportPath());
         FieldDescriptionTexts texts = FieldDescriptionSetup::BuiltInTexts();
         // The built-in texts are first loaded over from the stored settings, and then saved back
         // unchanged.
         descriptions.LoadFieldDescriptions(texts);
         descriptions.SaveFieldDescriptions(texts);
     }},
    {"monitoring setup",
     [](Dialog& d) {
         MonitoringSetup monitoring(d.settings, d.prompts, d.administrator);
         monitoring.OKButton_Click(monitoring.Open());
     }},
    {"output path",
     [](Dialog& d) {
         // The main window's path label as start-up fills it.
         const QString label = d.settings.textOr(setting::LastSelectedPath, NativePath(ProgramFolder()));
         PathSelect path(d.settings);
         // OK must hand back the same label that went into Open.
         EXPECT_EQ(path.cmdOK_Click(path.Open(label)), label) << "the label keeps its folder";
     }},
};

// The values of a settings file that differ from another's, by value name below the key.
QMap<QString, QString> Values(const QByteArray& file) {
    // Worked example: for a line "<key>name=a=b", eq is the first '=', so the value is "a=b". eq >
    // 0 skips lines with no '=' (-1) and lines that begin with '=' (0). The first
    // SettingsKey.size() characters of each name are dropped. When a name repeats, insert keeps
    // the later line.
    QMap<QString, QString> values;
    for (const QByteArray& line : file.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !line.startsWith(';'))
            values.insert(QString::fromUtf8(line.left(eq)).mid(SettingsKey.size()), QString::fromUtf8(line.mid(eq + 1)));
    }
    return values;
}
// "name=value" of every value that is new or different in after, by name.
std::string Changed(const QByteArray& before, const QByteArray& after) {
    // Only names found in after are reported, so a value that after drops goes unnoticed. QMap
    // iterates by sorted key, which is why the expected text lists DFD, DFQ, DIR, DRIVE in that
    // order.
    const QMap<QString, QString> a = Values(before), b = Values(after);
    QStringList changed;
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()) || a.value(it.key()) != it.value()) changed.append(it.key() + u'=' + it.value());
    return changed.join(u' ').toStdString();
}

// The second file holds the share path and the relative "Catalogs/" folder that the second test
// reads back.
const char* const kSettingsFiles[] = {"samples/registry.ini", "tests/config/fixtures/registry-relative-unreachable.ini"};

}  // namespace

TEST(ConfigUntouchedDialogs, ConfirmingADialogWithoutAChangeLeavesTheSettingsFileByteIdentical) {
    for (const char* file : kSettingsFiles) {
        for (const UntouchedDialog& dialog : kDialogs) {
            SCOPED_TRACE(std::string(dialog.name) + " on " + file);
            // A new program folder for each pair means no case sees another's writes.
            TempProgramFolder home;
            QDir(home.path()).mkpath("Catalogs");  // the value lists' folder, as installed
            const QByteArray before = FileBytes(SourcePath(file));
            // A missing source file would read as empty, so this stops the case before it compares
            // against nothing.
            ASSERT_FALSE(before.isEmpty());
            home.writeFile("registry.ini", before);
            SettingsFile store(home.registry());
            Settings settings(store);
            RecordingPrompts prompts;
            Dialog d{settings, prompts};

            dialog.openAndConfirm(d);

            EXPECT_EQ(FileBytes(home.registry()), before);
            // Exactly one match: a backup or temporary copy left beside the settings file fails
            // the case.
            EXPECT_TRUE(QDir(home.path()).entryList({"registry.ini*"}, QDir::Files).size() == 1)
                << "no second settings file";
        }
    }
}

// One settings object runs through all three dialogs, so each dialog sees what the one before it
// stored.
TEST(ConfigUntouchedDialogs, WhatThePersonChangedIsStoredAsTheDialogStoresItAndNothingElse) {
    TempProgramFolder home;
    QDir(home.path()).mkpath("Catalogs");
    QDir(home.path()).mkpath("out");
    const QString out = QDir::toNativeSeparators(home.file("out"));
    const QByteArray before = FileBytes(SourcePath("tests/config/fixtures/registry-relative-unreachable.ini"));
    home.writeFile("registry.ini", before);
    SettingsFile store(home.registry());
    Settings settings(store);
    RecordingPrompts prompts;
    Dialog d{settings, prompts};

    OutputSetup setup(settings, prompts, d.administrator, d.texts);
    OutputSetupState s = setup.Open();
    // The folder on the unreachable share is shown as stored; it is not resolved or replaced.
    EXPECT_EQ(s.dir, "/vantrel-share-that-is-down/qdas/out") << "shown as stored";
    SetOption(s, OutputOption::DFQ, true);
    SetFolder(s, out);
    setup.OKButton_Click(s);
    // Turning on DFQ is also expected to store DFD=False. DRIVE is derived from the chosen folder
    // through FolderRoot.
    EXPECT_EQ(Changed(before, FileBytes(home.registry())),
              QStringLiteral("DFD=False DFQ=True DIR=%1 DRIVE=%2").arg(out, FolderRoot(out)).toStdString())
        << "a drive and its folder go together";

    AdvancedSettings advanced(settings, prompts, Lines(), RunNamingFlags{d.numberByCounter, d.nameFromComment});
    AdvancedSettingsState a = advanced.Load();
    EXPECT_EQ(a.valueFolder, "Catalogs/") << "shown as stored";
    AdvancedSettings::SetValueFolder(a, home.file("Catalogs"));
    prompts.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(advanced.cmdOK_Click(a));
    // The value folder is stored as an absolute native path, while CatalogPathName keeps its
    // relative "Catalogs/" form.
    EXPECT_EQ(settings.readText(setting::ValueFilePath), QDir::toNativeSeparators(home.file("Catalogs")));
    EXPECT_EQ(settings.readText(setting::CatalogPathName), "Catalogs/Plant.dfd");

    PathSelect path(settings);
    // Open returns a path on a share that is down unchanged.
    EXPECT_EQ(path.Open("/vantrel-share-that-is-down/qdas/chosen"), "/vantrel-share-that-is-down/qdas/chosen");
    EXPECT_EQ(path.cmdOK_Click(out), out);
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), out);
    PathSelect unset(settings);
    EXPECT_EQ(unset.cmdOK_Click(unset.Open(QString())), FolderText(home.path()))
        << "an empty label opens at the program folder, and OK takes it";
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), FolderText(home.path()));
}
