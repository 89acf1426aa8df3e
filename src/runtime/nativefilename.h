#pragma once
// File names as the system gives them. On Windows a name is UTF-16 and Qt keeps it whole. Elsewhere
// a name is bytes, nearly always UTF-8, but any bytes but "/" and NUL may make one, and Qt turns
// the bytes that are not UTF-8 into U+FFFD, which names no file. Here such a name is carried as
// text with each of those bytes as a lone surrogate U+DC80..U+DCFF (text read as UTF-8 never holds
// one), and turned back into the same bytes where the system is asked.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vantrel {

// Bytes as UTF-8, each byte that is not part of a UTF-8 character as the lone surrogate U+DC00
// plus the byte.
QString DecodeNativeName(QByteArrayView bytes);

// The inverse: text as UTF-8, each lone surrogate U+DC80..U+DCFF as its byte.
QByteArray EncodeNativeName(QStringView text);

// Whether something of that name is there (a file, a folder, anything; links followed).
bool FileEntryExists(const QString& path);

}  // namespace vantrel
