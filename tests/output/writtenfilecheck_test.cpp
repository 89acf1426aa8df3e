// Where the findings of the check after a run go: the status text in every language's forms and
// the log, newest run first and bounded.
#include "lang/interfacetexts.h"
#include "output/qdaschecklog.h"
#include "output/writtenfilecheck.h"
#include "runtime/textfile.h"
#include "codepagetexts.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantrel;

TEST(CheckStatusText, TakesTheFormForOneOrForAnyOtherCount) {
    InterfaceTexts texts;
    const QString dash = QStringLiteral("\u2013");
    // An older language file without line 282: the built-in English text.
    EXPECT_EQ(CheckStatusText(texts, 1), "1 value does not fit the Q-DAS format " + dash + " see QdasCheck.txt");
    EXPECT_EQ(CheckStatusText(texts, 2), "2 values do not fit the Q-DAS format " + dash + " see QdasCheck.txt");
    texts.set(282, QStringLiteral("un|%1 plusieurs"));
    EXPECT_EQ(CheckStatusText(texts, 1), "un");
    EXPECT_EQ(CheckStatusText(texts, 12), "12 plusieurs");
    texts.set(282, QStringLiteral("Anzahl: %1"));
    EXPECT_EQ(CheckStatusText(texts, 1), "Anzahl: 1");
}

TEST(QdasCheckLog, PutsTheNewestRunFirstAndDropsTheOldestBeyondItsBound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QdasCheck.txt"));
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 5, 9));
    ASSERT_TRUE(AddToQdasCheckLog(path, QdasCheckLogEntry("a.dfq", when, {"a.dfq:3: K0010/1: x"}), 1252));
    ASSERT_TRUE(AddToQdasCheckLog(path, QdasCheckLogEntry("b.dfq", when, {"b.dfq:4: K1001: y", "b.dfq:5: K1002: z"}), 1252));
    EXPECT_EQ(*ReadOwnTextLines(path, 1 << 20, 1252),
              (QStringList{"Check of b.dfq, 05.03.2024 14:05:09: 2 findings", "b.dfq:4: K1001: y", "b.dfq:5: K1002: z",
                           "Check of a.dfq, 05.03.2024 14:05:09: 1 finding", "a.dfq:3: K0010/1: x"}));

    // Runs of many findings: each lists its first ones, and the log keeps only whole runs that fit.
    QStringList many;
    for (int i = 0; i < 2 * QdasCheckLogMaxFindingsPerRun; ++i) many.append(QString(200, u'x'));
    const QStringList entry = QdasCheckLogEntry("c.dfq", when, many);
    EXPECT_EQ(entry.size(), QdasCheckLogMaxFindingsPerRun + 2);
    EXPECT_EQ(entry.last(), QStringLiteral("... and %1 more").arg(QdasCheckLogMaxFindingsPerRun));
    for (int run = 0; run < 5; ++run) ASSERT_TRUE(AddToQdasCheckLog(path, entry, 1252));
    EXPECT_LE(QFile(path).size(), QdasCheckLogMaxBytes);
    const QStringList lines = *ReadOwnTextLines(path, 1 << 20, 1252);
    EXPECT_EQ(lines.first(), entry.first());
    EXPECT_EQ(lines.size() % entry.size(), 0) << "whole runs only";
    EXPECT_FALSE(lines.contains("a.dfq:3: K0010/1: x"));
}

// The log is written in the transfer-file code page; the runs it keeps are read back in it, also
// where their bytes happen to form valid UTF-8.
TEST(QdasCheckLog, KeepsEarlierRunsAsTheyWereWrittenInEveryCodePage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QdasCheck.txt"));
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 5, 9));
    for (const auto& [codePage, text] : test::TextsThatLookLikeUtf8) {
        const QString file = QString::fromUtf16(text) + QStringLiteral(".dfq");
        const QStringList first = QdasCheckLogEntry(file, when, {file + QStringLiteral(":3: K0010/1: x")});
        const QStringList second = QdasCheckLogEntry("b.dfq", when, {});
        ASSERT_TRUE(AddToQdasCheckLog(path, first, codePage));
        ASSERT_TRUE(AddToQdasCheckLog(path, second, codePage));
        QFile log(path);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(log.readAll().toHex(' '), EncodeLines(second + first, codePage).toHex(' ')) << codePage;
        log.close();
        QFile::remove(path);
    }
}
