#pragma once
// Text and number conversions with the rules of the language the converter was first written
// in. Stored files and settings depend on these exact forms, so every module goes through here.

#include <QString>
#include <QStringView>
#include <optional>

namespace vantrel {

// Leading numeric prefix of a text: blanks (space, tab, line feed, carriage return) are skipped
// anywhere, "." is the decimal separator, an optional sign and an optional exponent (E or D)
// follow. 0 when there is no number. Overflow gives +/-infinity, underflow 0.
double Val(QStringView text);

// 16-bit conversion: rounds half to even; fails outside -32768..32767, for text that is not a
// whole number text (surrounding blanks allowed), and for non-finite values.
std::optional<qint16> CInt(QStringView text);
std::optional<qint16> CInt(double value);

// 32-bit conversion with the same rules, for keys whose bound exceeds the 16-bit range.
std::optional<qint32> CLng(QStringView text);
std::optional<qint32> CLng(double value);

// Boolean conversion: any non-zero number is true, 0 is false, "True"/"False" in any letter
// case; anything else fails.
std::optional<bool> CBool(QStringView text);

// The number a text stands for when the whole text (blanks around it allowed) is a number.
std::optional<double> ParseNumber(QStringView text);

// Blanks only: tabs and other white space stay.
QString Trim(QStringView text);
QString LTrim(QStringView text);
QString RTrim(QStringView text);
// Left(s, n), Right(s, n), Mid(s, start) / Mid(s, start, length) with a 1-based start; lengths
// past the end are clipped, never an error.
QString Left(QStringView text, qsizetype count);
QString Right(QStringView text, qsizetype count);
QString Mid(QStringView text, qsizetype start, qsizetype count = -1);

// Format "######0.00000": at least one integer digit, exactly five decimals, a point, no
// grouping; a minus sign only when the rounded value is not zero. The value is first taken to
// 15 significant digits and then rounded half away from zero. Non-finite values give "".
QString FormatFixed5(double value);

// Plain number-to-text conversion used for limits: at most 15 significant digits, "." as the
// separator, never an exponent, no trailing zeros, "0" before a leading point, "0" for a
// negative zero. Non-finite values give "".
QString NumberToText(double value);

}  // namespace vantrel
