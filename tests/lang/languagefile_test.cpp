// The English language file shipped with the converter keeps the layout the program reads.
#include "lang/interfacetexts.h"
#include "runtime/textfile.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(LangEnglishFile, HasTheLayoutOfALanguageFile) {
    const QByteArray bytes = readAll(test::SourcePath("resources/Languages/English.dll"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.count("\r\n"), InterfaceTexts::Count);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
    const QStringList lines = SplitLines(DecodeText(bytes));
    ASSERT_EQ(lines.size(), InterfaceTexts::Count);
    for (int n = 1; n <= InterfaceTexts::Count; ++n)
        EXPECT_FALSE(lines[n - 1].trimmed().isEmpty()) << "line " << n;
}

TEST(LangEnglishFile, AxisDesignationsTheTolerancesRelyOn) {
    const QStringList lines =
        SplitLines(DecodeText(readAll(test::SourcePath("resources/Languages/English.dll"))));
    ASSERT_GE(lines.size(), 52);
    EXPECT_EQ(lines[33 - 1], "X");
    EXPECT_EQ(lines[34 - 1], "Y");
    EXPECT_EQ(lines[35 - 1], "Z");
    EXPECT_EQ(lines[27 - 1], "PA");  // kind 1208
    EXPECT_EQ(lines[28 - 1], "PR");  // kind 1207
}

TEST(LangEnglishFile, BuildPlacesTheActiveCopyBesideTheExecutables) {
    // The test programs are built into the same folder as the converter.
    const QString bin = QCoreApplication::applicationDirPath();
    EXPECT_EQ(readAll(bin + "/Languages/resource.dll"),
              readAll(test::SourcePath("resources/Languages/English.dll")));
    EXPECT_FALSE(readAll(bin + "/Languages/English.dll").isEmpty());
}
