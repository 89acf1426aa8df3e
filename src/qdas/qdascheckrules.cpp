/*
 * Tests whether value text has the form its key format needs, and words the check's findings. The
 * tests read raw bytes and return false at the first byte that does not fit. The problem functions
 * fill numbers into fixed sentences.
 */
#include "qdas/qdascheckrules.h"

#include <QDate>
#include <QTime>

namespace vantrel::qdascheck {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits from position at, count of them; -1 when one is not a digit.
int Number(QByteArrayView text, qsizetype at, int count) {
    // This does no bounds check, so callers must keep at + count inside text. IsDateTimeText does
    // this by requiring exactly 19 bytes first.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!IsDigit(c)) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Digits from i on; the position after them.
qsizetype SkipDigits(QByteArrayView text, qsizetype i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

qsizetype SkipSign(QByteArrayView text) {
    // Gives the length of a leading sign, 1 or 0. An empty value gives 0 without reading any byte.
    return !text.isEmpty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
}

}  // namespace

bool IsIntegerText(QByteArrayView value) {
    const qsizetype start = SkipSign(value);
    const qsizetype end = SkipDigits(value, start);
    // end > start demands at least one digit, so "" and "-" fail. end == size rejects trailing
    // text: for "12a", end is 2 while the size is 3.
    return end > start && end == value.size();
}

bool IsDecimalText(QByteArrayView value) {
    const qsizetype start = SkipSign(value);
    qsizetype i = SkipDigits(value, start);
    if (i == start) return false;
    // The fraction is optional: "5" and "5.25" pass, but "5." fails because no digit follows the
    // point. ".5" fails earlier because no digit comes before the point.
    if (i < value.size() && value[i] == '.') {
        const qsizetype fraction = i + 1;
        i = SkipDigits(value, fraction);
        if (i == fraction) return false;
    }
    return i == value.size();
}

bool IsDateTimeText(QByteArrayView value) {
    // The separators must sit at positions 2, 5, 10, 13 and 16. Checking them and the size first
    // keeps every Number read inside the view.
    if (value.size() != 19 || value[2] != '.' || value[5] != '.' || value[10] != '/' || value[13] != ':' ||
        value[16] != ':')
        return false;
    const int day = Number(value, 0, 2), month = Number(value, 3, 2), year = Number(value, 6, 4);
    const int hour = Number(value, 11, 2), minute = Number(value, 14, 2), second = Number(value, 17, 2);
    if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) return false;
    // QDate and QTime reject impossible values, such as day 31 of month 2 or hour 24.
    return QDate::isValid(year, month, day) && QTime::isValid(hour, minute, second);
}

bool IsUuidText(QByteArrayView value) {
    if (value.size() == 38) {
        if (value[0] != '{' || value[37] != '}') return false;
        // The braced form of 38 bytes is checked and stripped, so both forms meet the same 36-byte
        // test.
        value = value.sliced(1, 36);
    }
    if (value.size() != 36) return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? value[i] != '-' : !IsHexDigit(value[i])) return false;
    }
    return true;
}

namespace problem {
QString TooLong(int maxLength, qint64 length) {
    return QStringLiteral("longer than %1 characters (%2)").arg(maxLength).arg(length);
}
QString IndexAboveCount(qint64 index, qint64 count) {
    return QStringLiteral("characteristic %1 is above K0100 (%2)").arg(index).arg(count);
}
QString NoK2001(qint64 index) { return QStringLiteral("characteristic %1 has no K2001").arg(index); }
QString CountMismatch(qint64 count, qint64 present) {
    return QStringLiteral("K0100 is %1, the file holds %2 characteristics").arg(count).arg(present);
}
QString ControlCharacter(char c) {
    // The byte is shown as two upper-case hex digits, padded with zero: 27 gives "1B" and 7 gives
    // "07".
    const QString hex = QString::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, u'0');
    return QStringLiteral("control character 0x%1 in the value").arg(hex);
}
QString TooManyFields(qint64 characteristic, qint64 fields) {
    return QStringLiteral("characteristic %1 has %2 fields, a value has at most %3")
        .arg(characteristic)
        .arg(fields)
        .arg(std::size(CompactValueFields));
}
QString LineCountMismatch(qint64 count, qint64 present) {
    return QStringLiteral("K0100 is %1, the line holds %2 characteristics").arg(count).arg(present);
}
QString Twice(qint64 firstLine) { return QStringLiteral("given twice, first on line %1").arg(firstLine); }
QString MoreFindings(qint64 count) { return QStringLiteral("%1 more findings not listed").arg(count); }
QString NoValueFile(const QString& valueFile) {
    return QStringLiteral("no value file %1 beside the DFD").arg(valueFile);
}
}  // namespace problem

}  // namespace vantrel::qdascheck
