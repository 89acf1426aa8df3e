// The facts table of the Q-DAS keys is the tsv beside it, row for row.
#include "qdas/qdaskeyfacts.h"
#include "tempfolder.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Turns a format into the word the tsv uses in its second column, so table entries and tsv rows
// compare as plain text. A format the switch does not name gives empty text, which never matches a
// row.
QString FormatName(QdasFormat f) {
    switch (f) {
    case QdasFormat::Text: return QStringLiteral("text");
    case QdasFormat::Integer: return QStringLiteral("integer");
    case QdasFormat::Decimal: return QStringLiteral("decimal");
    case QdasFormat::DateTime: return QStringLiteral("datetime");
    case QdasFormat::Uuid: return QStringLiteral("uuid");
    }
    return {};
}

}  // namespace

TEST(QdasKeyFacts, HoldEveryRowOfTheKeyListAndNothingElse) {
    QFile tsv(test::SourcePath(QStringLiteral("src/qdas/qdas-keys.tsv")));
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly));
    QMap<QString, QString> listed;
    for (const QByteArray& raw : tsv.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QStringLiteral("key\t"))) continue;
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        // Each row keeps its format and length joined by one space, the same shape the table side
        // builds from format and maxLength. A key listed twice keeps only its last row, so a
        // duplicate shows up as a count below the expected total.
        listed.insert(fields[0], fields[1] + u' ' + fields[2]);
    }
    EXPECT_EQ(listed.size(), 471);

    QMap<QString, QString> table;
    for (const QdasKeyFact& f : QdasKeyFacts)
        table.insert(QString::fromLatin1(f.key), FormatName(f.format) + u' ' + QString::number(f.maxLength));
    // QMap equality compares every key with its value, so a key on one side only, or any differing
    // format or length, fails here.
    EXPECT_EQ(table, listed);
}

TEST(QdasKeyFacts, AreFoundByKeyWithTheFileCountBesideThem) {
    ASSERT_NE(FindQdasKeyFact(QLatin1StringView("K0010")), nullptr);
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("K0010"))->format, QdasFormat::Integer);
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("K1001"))->maxLength, 30);
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("K0004"))->format, QdasFormat::DateTime);
    ASSERT_NE(FindQdasKeyFact(QLatin1StringView("K0100")), nullptr);
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("K0100"))->format, QdasFormat::Integer);
    // Lookup is by exact key text. A missing key, an indexed key such as K2001/1 and a name not
    // starting with K all give null.
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("K0003")), nullptr);
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("K2001/1")), nullptr);
    EXPECT_EQ(FindQdasKeyFact(QLatin1StringView("X0001")), nullptr);
}
