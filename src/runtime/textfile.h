#pragma once
// Text files as the converter exchanges them with other programs: written in a Windows code page
// (the transfer-file code page, Windows-1252 unless told) with CR LF after every line and no
// byte-order mark; read as UTF-8 when the bytes are valid UTF-8, otherwise in the code page, with
// CR LF, CR or LF ending a line.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel {

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeCp1252(QStringView text);
QString DecodeCp1252(QByteArrayView bytes);
// UTF-8 when valid (a leading byte-order mark is dropped), else the code page.
QString DecodeText(QByteArrayView bytes, int fallbackCodePage = 1252);
// Lines of a text; a final line end does not start another (empty) line.
QStringList SplitLines(QStringView text);

// The lines of a file, or nothing when it cannot be opened or read, is not a regular file or is
// larger than maxBytes (see readlimit in runtime/regularfile.h).
std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes, int fallbackCodePage = 1252);

// Writes the lines, each followed by CR LF, under a temporary name in the target folder and then
// replaces the target, so readers see the old file or the complete new one. False on any failure
// (the target is then unchanged). A link at the target is replaced by the file, never written
// through. Characters the code page cannot hold become "?" and set replaced when given.
bool WriteTextFileAtomic(const QString& path, const QStringList& lines, int codePage = 1252,
                         bool* replaced = nullptr);
bool WriteBytesAtomic(const QString& path, const QByteArray& bytes);

// The bytes of lines as they are written to disk.
QByteArray EncodeLines(const QStringList& lines, int codePage = 1252, bool* replaced = nullptr);

}  // namespace vantrel
