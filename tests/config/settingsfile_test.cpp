// The settings file that stands in for the registry: format, untidy files, failures and two
// converters sharing one file.
#include "config/settingsfile.h"
#include "config/settings.h"
#include "filesizelimit.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::TempProgramFolder;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
std::string S(const QByteArray& b) { return b.toStdString(); }

// Full name of a converter value.
QString Name(const char* valueName) {
    return U("HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\") + U(valueName);
}

QStringList FolderEntries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(ConfigSettingsFile, WritesNameEqualsValueLinesAndReadsThemBack) {
    TempProgramFolder tmp;
    SettingsFile file(tmp.registry());
    ASSERT_TRUE(file.write(Name("DFD"), "True"));
    ASSERT_TRUE(file.write(Name("DIR"), U("/srv/qdas/Müller out")));
    ASSERT_TRUE(file.write(Name("TXTK0006"), "a=b ; c"));
    ASSERT_TRUE(file.write(Name("DFD"), "False"));  // replaced in place
    ASSERT_TRUE(file.write(Name("Empty"), ""));

    EXPECT_EQ(S(tmp.readFile("registry.ini")),
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFD=False\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=/srv/qdas/M\xC3\xBCller out\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\TXTK0006=a=b ; c\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\Empty=\n");

    SettingsFile fresh(tmp.registry());
    EXPECT_EQ(fresh.read(Name("DFD")), "False");
    EXPECT_EQ(fresh.read(Name("DIR")), U("/srv/qdas/Müller out"));
    EXPECT_EQ(fresh.read(Name("TXTK0006")), "a=b ; c");
    EXPECT_EQ(fresh.read(Name("Empty")), "");  // present but empty is not missing
    EXPECT_EQ(fresh.read(Name("dfd").toUpper()), "False");  // names ignore letter case
    EXPECT_EQ(fresh.read(Name("DFQ")), std::nullopt);
}

TEST(ConfigSettingsFile, ReadsAnUntidyFileAndKeepsItsOtherLinesOnWrite) {
    TempProgramFolder tmp;
    // The line with the byte FC is not valid UTF-8, so it reads as Windows-1252.
    tmp.writeFile("registry.ini",
                  "; written by hand\r\n"
                  "\r\n"
                  "garbage without separator\r\n"
                  "=no name\r\n"
                  "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=C:\\M\xFCller=1\r\n"
                  "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFD=True\r\n"
                  ";HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFQ=True\r\n"
                  "hkey_local_machine\\software\\vestara\\orvqdas\\settings\\dfd=False\r\n"
                  "   \r\n"
                  "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\UseQPos=1");
    SettingsFile file(tmp.registry());

    EXPECT_EQ(file.read(Name("DIR")), U("C:\\Müller=1"));  // the first "=" separates
    EXPECT_EQ(file.read(Name("DFD")), "False");             // the last duplicate wins
    EXPECT_EQ(file.read(Name("DFQ")), std::nullopt);        // commented out
    EXPECT_EQ(file.read(Name("UseQPos")), "1");             // last line without line end
    EXPECT_EQ(file.read(U("garbage without separator")), std::nullopt);
    EXPECT_EQ(file.read(U("")), std::nullopt);

    ASSERT_TRUE(file.write(Name("DFD"), "True"));
    EXPECT_EQ(S(tmp.readFile("registry.ini")),
              "; written by hand\n"
              "\n"
              "garbage without separator\n"
              "=no name\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=C:\\M\xC3\xBCller=1\n"
              ";HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFQ=True\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFD=True\n"
              "   \n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\UseQPos=1\n");
    EXPECT_EQ(SettingsFile(tmp.registry()).read(Name("DIR")), U("C:\\Müller=1"));
}

// Each line is decoded on its own: one Windows-1252 byte (here in a comment) does not change how
// the UTF-8 lines read, and a write stores every line as UTF-8.
TEST(ConfigSettingsFile, DecodesEachLineOnItsOwnAndWritesUtf8) {
    TempProgramFolder tmp;
    tmp.writeFile("registry.ini",
                  "; Pr\xFC" "fung\r\n"
                  "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=/srv/Ausgabe-Pr\xC3\xBC" "fung\r\n"
                  "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DRIVE=C:\\M\xFCller\r\n");
    SettingsFile file(tmp.registry());
    EXPECT_EQ(file.read(Name("DIR")), U("/srv/Ausgabe-Prüfung"));
    EXPECT_EQ(file.read(Name("DRIVE")), U("C:\\Müller"));

    ASSERT_TRUE(file.write(Name("DFD"), "True"));
    EXPECT_EQ(S(tmp.readFile("registry.ini")),
              "; Pr\xC3\xBC" "fung\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=/srv/Ausgabe-Pr\xC3\xBC" "fung\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DRIVE=C:\\M\xC3\xBCller\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFD=True\n");
    SettingsFile fresh(tmp.registry());
    EXPECT_EQ(fresh.read(Name("DIR")), U("/srv/Ausgabe-Prüfung"));
    EXPECT_EQ(fresh.read(Name("DRIVE")), U("C:\\Müller"));
}

// Byte-order marks (here two at the start of the file) are not part of the first name; the file
// reads the same before and after a write.
TEST(ConfigSettingsFile, ByteOrderMarksDoNotHideTheFirstValue) {
    TempProgramFolder tmp;
    QFile repro(vantrel::test::SourcePath("tests/config/fixtures/settings-two-byte-order-marks.ini"));
    ASSERT_TRUE(repro.open(QIODevice::ReadOnly));
    const QByteArray bytes = repro.readAll();
    EXPECT_EQ(ParseSettingsText(bytes).values, (QHash<QString, QString>{{SettingsKeyOf(Name("DRIVE")), "x"}}));
    tmp.writeFile("registry.ini", bytes);

    EXPECT_EQ(SettingsFile(tmp.registry()).read(Name("DRIVE")), "x");
    ASSERT_TRUE(SettingsFile(tmp.registry()).write(Name("DFD"), "True"));
    EXPECT_EQ(S(tmp.readFile("registry.ini")),
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DRIVE=x\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DFD=True\n");
    EXPECT_EQ(SettingsFile(tmp.registry()).read(Name("DRIVE")), "x");
}

TEST(ConfigSettingsFile, MissingFileReadsNothingUntilTheFirstWriteCreatesIt) {
    TempProgramFolder tmp;
    SettingsFile file(tmp.registry());
    EXPECT_EQ(file.read(Name("DFD")), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(tmp.registry()));  // reading creates nothing

    ASSERT_TRUE(file.write(Name("AxisLetter"), "0"));
    EXPECT_EQ(S(tmp.readFile("registry.ini")),
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\AxisLetter=0\n");
    EXPECT_EQ(file.read(Name("AxisLetter")), "0");
}

TEST(ConfigSettingsFile, RefusesLineBreaksAndSeparatorsAndLeavesTheFileAlone) {
    TempProgramFolder tmp;
    const QByteArray before = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=old\n";
    tmp.writeFile("registry.ini", before);
    SettingsFile file(tmp.registry());
    struct Case {
        QString name;
        QString value;
    };
    const Case cases[] = {
        {Name("DIR"), "new\rline"},
        {Name("DIR"), "new\nline"},
        {Name("DIR"), "new\r\n"},
        {Name("D\nIR"), "new"},
        {Name("DIR=x"), "new"},
        {"", "new"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(file.write(c.name, c.value)) << c.name.toStdString();
        EXPECT_EQ(S(tmp.readFile("registry.ini")), S(before));
        EXPECT_EQ(file.read(Name("DIR")), "old");
    }
}

TEST(ConfigSettingsFile, WriteWhereNoFileCanBeMadeFailsAndTouchesNothing) {
    TempProgramFolder tmp;
    tmp.writeFile("plain.txt", "keep me\n");
    const QString paths[] = {
        tmp.file("no/such/folder/registry.ini"),
        tmp.file("plain.txt/registry.ini"),  // the "folder" is a regular file
    };
    for (const QString& path : paths) {
        SettingsFile file(path);
        EXPECT_FALSE(file.write(Name("DFD"), "True")) << path.toStdString();
        EXPECT_EQ(file.read(Name("DFD")), std::nullopt);
    }
    EXPECT_EQ(S(tmp.readFile("plain.txt")), "keep me\n");
    EXPECT_EQ(FolderEntries(tmp.path()), QStringList{"plain.txt"});
}

#ifdef Q_OS_UNIX
// On a full disk a write fails (the store reports it to its caller, which skips the value), and
// the file keeps every value it had.
TEST(ConfigSettingsFile, WriteOnAFullDiskFailsAndKeepsTheOldFile) {
    TempProgramFolder tmp;
    const QByteArray before = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\DIR=old\n";
    tmp.writeFile("registry.ini", before);
    SettingsFile file(tmp.registry());
    Settings settings(file);
    bool written = true;
    {
        vantrel::test::FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        written = settings.writeText(u"TXTK0006", QString(4000, u'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(S(tmp.readFile("registry.ini")), S(before));
    EXPECT_EQ(file.read(Name("DIR")), "old");
    EXPECT_EQ(file.read(Name("TXTK0006")), std::nullopt);
    EXPECT_EQ(FolderEntries(tmp.path()), QStringList{"registry.ini"});

    ASSERT_TRUE(file.write(Name("DFD"), "True"));  // with room again, writing goes on as before
    EXPECT_EQ(SettingsFile(tmp.registry()).read(Name("DIR")), "old");
}
#endif

TEST(ConfigSettingsFile, TwoConvertersSeeEachOthersWritesAndTheLastWriteWins) {
    TempProgramFolder tmp;
    SettingsFile first(tmp.registry());
    SettingsFile second(tmp.registry());
    ASSERT_TRUE(first.write(Name("DFD"), "True"));
    ASSERT_EQ(first.read(Name("DFD")), "True");

    // Quick writes of values of the same length, two between reads (a replaced file can get
    // the number of the file before it back), are all seen.
    for (int i = 0; i < 50; ++i) {
        const QString value = QString::number(i % 10);
        ASSERT_TRUE(second.write(Name("UseQPos"), "x"));
        ASSERT_TRUE(second.write(Name("UseQPos"), value));
        ASSERT_EQ(first.read(Name("UseQPos")), value) << i;
    }

    // Each write starts from the file on disk, so neither converter loses the other's values.
    ASSERT_TRUE(first.write(Name("DIR"), "/a"));
    ASSERT_TRUE(second.write(Name("DRIVE"), "/"));
    ASSERT_TRUE(first.write(Name("DIR"), "/b"));
    ASSERT_TRUE(second.write(Name("DIR"), "/c"));  // last write
    for (SettingsFile* f : {&first, &second}) {
        EXPECT_EQ(f->read(Name("DIR")), "/c");
        EXPECT_EQ(f->read(Name("DRIVE")), "/");
        EXPECT_EQ(f->read(Name("UseQPos")), "9");
    }
    EXPECT_EQ(FolderEntries(tmp.path()), QStringList{"registry.ini"});  // no temporary or lock files
}

TEST(ConfigSettingsFile, DefaultPathFollowsTheEnvironment) {
    TempProgramFolder tmp;  // sets VANTREL_REGISTRY and VANTREL_HOME
    EXPECT_EQ(SettingsFile::DefaultPath(), tmp.registry());
    const QByteArray registry = qgetenv("VANTREL_REGISTRY");
    qunsetenv("VANTREL_REGISTRY");
    EXPECT_EQ(SettingsFile::DefaultPath(), tmp.path() + "/registry.ini");
    qputenv("VANTREL_REGISTRY", registry);
}
