// Every file the converter and the host read in, when what lies under its name is not a regular
// file: a link to a device, a FIFO that nobody writes, a link to one. Each reader refuses it as a
// file it cannot read, with that kind of file's own message, instead of filling the memory or
// waiting for ever.
#include "config/codepagesetting.h"
#include "config/exportfiles.h"
#include "config/settingnames.h"
#include "entry/dataentry.h"
#include "host/partprogramfile.h"
#include "lang/interfacelanguage.h"
#include "lang/languageview.h"
#include "output/catalog.h"
#include "output/filecounter.h"

#include "childprocess.h"
#include "numberedtexts.h"
#include "outputrig.h"
#include "runtime/programfolder.h"
#include "tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <sys/stat.h>

using namespace vantrel;

namespace {

class QuietWindow final : public LanguageView {
public:
    void setStatusPanel1(const QString&) override {}
    void setLanguageChecked(int, bool) override {}
    void rerunStartup() override {}
};

// What is read, from a program folder whose settings file VANTREL_REGISTRY names.
struct Reader {
    const char* kind;
    const char* relative;  // the file's place below the program folder
    // Reads the file and tells what the converter (or host) said about it.
    std::function<QString(const QString& path)> read;
    // What it must say; a link under the name of a file that is only ever replaced is not read.
    std::function<QString(const QString& path, bool link)> expected;
};

QString LastMessage(const RecordingPrompts& prompts) {
    return prompts.messages.empty() ? QStringLiteral("(no message)") : prompts.messages.back().text;
}

const Reader kReaders[] = {
    {"catalog", "Catalogs/Site.dfd",
     [](const QString& path) {
         SettingsFile store;
         Settings settings{store};
         settings.writeText(setting::CatalogPathName, path);
         RecordingPrompts prompts;
         CatalogTables tables;
         CatalogLists lists;
         ReadCatalogFile(settings, prompts, tables, lists);
         return LastMessage(prompts);
     },
     [](const QString& path, bool) {
         return "File " + NativePath(path) + " can't be found. After you have copied the file, please restart "
                                             "the converter.";
     }},
    {"value list", "Catalogs/K2320.dat",
     [](const QString&) {
         SettingsFile store;
         Settings settings{store};
         RecordingPrompts prompts;
         QStringList entries;
         return ReadValueList(settings, prompts, u"K2320", entries) ? QStringLiteral("read")
                                                                    : ValueListMissingMessage(u"K2320");
     },
     [](const QString&, bool) { return QStringLiteral("File K2320.dat did not exist."); }},
    {"part data file", "PartData/Default.cfg",
     [](const QString&) {
         SettingsFile store;
         Settings settings{store};
         settings.writeInt(setting::QDV, 1);
         settings.writeInt(setting::UseCFG, 1);
         CharacteristicTable table;
         CatalogTables catalog;
         RecordingPrompts prompts;
         const InterfaceTexts texts = test::NumberedTexts();
         DataEntry entry({table, catalog, settings, prompts, texts, false, [] { return PartIdentity{}; }});
         entry.Form_Load();
         return QStringLiteral("loaded without it");  // a part data file that cannot be read is skipped
     },
     [](const QString&, bool) { return QStringLiteral("loaded without it"); }},
    {"settings file", "registry.ini",
     [](const QString& path) {
         SettingsFile store(path);
         return store.read(QStringLiteral("Any\\Value")) ? QStringLiteral("read") : QStringLiteral("cannot be read");
     },
     [](const QString&, bool) { return QStringLiteral("cannot be read"); }},
    {"language file", "Languages/resource.dll",
     [](const QString&) {
         SettingsFile store;
         Settings settings{store};
         RecordingPrompts prompts;
         QuietWindow window;
         InterfaceTexts texts;
         modLanguage(texts, prompts, window).LoadInterfaceTexts(TransferCodePage(settings));
         return LastMessage(prompts);
     },
     [](const QString& path, bool) { return "File " + NativePath(path) + " was not found."; }},
    {"output settings import", "Export/OutputSettings.txt",
     [](const QString& path) {
         OutputSetupItems items;
         return ImportErrorText(ReadOutputSetupFile(path, items, 1252), InterfaceTexts());
     },
     [](const QString& path, bool) { return "The file " + NativePath(path) + " cannot be read."; }},
    {"field description import", "Export/FieldDescriptions.txt",
     [](const QString& path) {
         return ReadFieldLabelsFile(path, 1252) == FieldLabels{} ? QStringLiteral("no labels")
                                                                 : QStringLiteral("labels");
     },
     [](const QString&, bool) { return QStringLiteral("no labels"); }},
    {"file counter", "PartData/FileCounter__P__R__S.dat",
     [](const QString& path) {
         test::OutputRig rig;
         fctFileCounter(rig.ctx, path, 1252);
         return rig.prompts.messages.empty() ? QStringLiteral("(no message)") : LastMessage(rig.prompts);
     },
     [](const QString& path, bool link) {
         if (link) return QStringLiteral("(no message)");  // replaced by a new counter file
         return "File counter file " + NativePath(path) +
                " could not be written.\nFor the actual file the system will use 0001 as file counter; the next "
                "file may get the same counter.";
     }},
    {"part program (host)", "program.json",
     [](const QString& path) { return host::LoadPartProgramFile(path).error; },
     [](const QString& path, bool) { return path + ": cannot be read: not a regular file"; }},
};

struct Entry {
    const char* name;
    bool link;
    bool (*place)(const QString& path);
};

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

const Entry kEntries[] = {
    {"a link to /dev/zero", true, [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    {"a FIFO nobody writes", false, MakeFifo},
    {"a link to a FIFO", true,
     [](const QString& path) { return MakeFifo(path + QStringLiteral(".fifo")) && QFile::link(path + ".fifo", path); }},
};

}  // namespace

TEST(InputFiles, WhatIsNotARegularFileIsRefusedWithTheMessageOfAFileThatCannotBeRead) {
    for (const Reader& reader : kReaders) {
        for (const Entry& entry : kEntries) {
            SCOPED_TRACE(std::string(reader.kind) + " that is " + entry.name);
            test::TempProgramFolder folder;
            const QString path = folder.file(QString::fromLatin1(reader.relative));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            ASSERT_TRUE(entry.place(path));
            // The child says what differed on the standard error.
            const bool refusedAsUnreadable = test::PassesInChild([&] {
                const QString said = reader.read(path);
                const QString expected = reader.expected(path, entry.link);
                if (said == expected) return true;
                std::fprintf(stderr, "%s that is %s: said \"%s\", expected \"%s\"\n", reader.kind, entry.name,
                             qPrintable(said), qPrintable(expected));
                return false;
            });
            EXPECT_TRUE(refusedAsUnreadable);
        }
    }
}
#endif
