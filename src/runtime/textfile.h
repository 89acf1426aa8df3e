#pragma once
// Text files as the converter exchanges them with other programs: written in Windows-1252 with
// CR LF after every line and no byte-order mark; read as UTF-8 when the bytes are valid UTF-8,
// otherwise as Windows-1252, with CR LF, CR or LF ending a line.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel {

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeCp1252(QStringView text);
QString DecodeCp1252(QByteArrayView bytes);
// UTF-8 when valid (a leading byte-order mark is dropped), else Windows-1252.
QString DecodeText(QByteArrayView bytes);
// Lines of a text; a final line end does not start another (empty) line.
QStringList SplitLines(QStringView text);

// The lines of a file, or nothing when it cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString& path);

// Writes the lines, each followed by CR LF, under a temporary name in the target folder and then
// replaces the target, so readers see the old file or the complete new one. False on any failure
// (the target is then unchanged). A link at the target is replaced by the file, never written
// through.
bool WriteTextFileAtomic(const QString& path, const QStringList& lines);
bool WriteBytesAtomic(const QString& path, const QByteArray& bytes);

// The bytes of lines as they are written to disk.
QByteArray EncodeLines(const QStringList& lines);

}  // namespace vantrel
