#pragma once
// The rules of the check of transfer files, as tables: what a value of each kind of key must look
// like (as the converter's writer writes it: "." as the only decimal separator, dates and times
// as "dd.mm.yyyy/hh:mm:ss"), which characters no line can carry, the fields of a compact value
// line, and the words of each finding.

#include "qdas/qdaskeyfacts.h"
#include "qdas/transferfilereader.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <iterator>

namespace vantrel::qdascheck {

// Whole numbers: an optional sign and digits.
bool IsIntegerText(QByteArrayView value);
// Decimal numbers: an optional sign, digits, and "." with digits after it.
bool IsDecimalText(QByteArrayView value);
// "dd.mm.yyyy/hh:mm:ss" naming a day of the calendar and a time of the day.
bool IsDateTimeText(QByteArrayView value);
// 8-4-4-4-12 hexadecimal digits, with or without braces around them.
bool IsUuidText(QByteArrayView value);

struct ValueRule {
    QdasFormat format;
    bool (*fits)(QByteArrayView value);  // nullptr: any text
    QLatin1StringView problem;           // followed by ": " and the value
};

inline constexpr ValueRule ValueRules[] = {
    {QdasFormat::Text, nullptr, {}},
    {QdasFormat::Integer, IsIntegerText, QLatin1StringView("not an integer")},
    {QdasFormat::Decimal, IsDecimalText, QLatin1StringView("not a decimal number with \".\" as separator")},
    {QdasFormat::DateTime, IsDateTimeText, QLatin1StringView("not a date and time dd.mm.yyyy/hh:mm:ss")},
    {QdasFormat::Uuid, IsUuidText, QLatin1StringView("not a UUID")},
};

// The rows are in the order of QdasFormat, so a format finds its row at once.
constexpr bool RowsInFormatOrder() {
    for (size_t i = 0; i < std::size(ValueRules); ++i)
        if (size_t(ValueRules[i].format) != i) return false;
    return true;
}
static_assert(RowsInFormatOrder(), "value rules: one row per format, in the order of QdasFormat");

constexpr const ValueRule& ValueRuleOf(QdasFormat format) { return ValueRules[size_t(format)]; }

// Characters a line cannot carry: a reader stops at them or splits the line there.
struct LineRule {
    bool TransferLine::*flag;
    QLatin1StringView problem;
};

inline constexpr LineRule LineRules[] = {
    {&TransferLine::nul, QLatin1StringView("NUL character in the line")},
    {&TransferLine::bareCarriageReturn, QLatin1StringView("carriage return inside the line")},
    {&TransferLine::bareLineFeed, QLatin1StringView("line ends in a line feed without carriage return")},
};

// The fields of one characteristic's value in a compact value line, in their order: the value
// keys the writer writes as lines, but K0009 and K0053, which have no field there.
inline constexpr int CompactValueFields[] = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12};

constexpr bool EveryFieldHasFacts() {
    for (const int key : CompactValueFields)
        if (!qdaskeyfacts_detail::HasFact(key)) return false;
    return true;
}
static_assert(EveryFieldHasFacts(), "compact value fields: every field's key has its facts");

// The words of the other findings.
namespace problem {
inline constexpr QLatin1StringView NotAKeyLine("not a key line");
inline constexpr QLatin1StringView UnknownKey("unknown key");
inline constexpr QLatin1StringView NoBlankAfterKey("no blank between key and value");
inline constexpr QLatin1StringView BadIndex("characteristic number is not a number");
inline constexpr QLatin1StringView NoCount("no K0100 line");
inline constexpr QLatin1StringView ByteOrderMark("byte-order mark at the start of the file");
inline constexpr QLatin1StringView EmptyValueFile("the value file is empty");
QString ControlCharacter(char c);
QString TooManyFields(qint64 characteristic, qint64 fields);
QString LineCountMismatch(qint64 count, qint64 present);
QString Twice(qint64 firstLine);
QString MoreFindings(qint64 count);
QString TooLong(int maxLength, qint64 length);
QString IndexAboveCount(qint64 index, qint64 count);
QString NoK2001(qint64 index);
QString CountMismatch(qint64 count, qint64 present);
QString NoValueFile(const QString& valueFile);
}  // namespace problem

}  // namespace vantrel::qdascheck
