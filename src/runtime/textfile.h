#pragma once
// Text files as the converter exchanges them with other programs: written in a Windows code page
// (the transfer-file code page, Windows-1252 unless told) with CR LF after every line and no
// byte-order mark. Read by where they come from, with CR LF, CR or LF ending a line: files that
// people supply as UTF-8 when they are valid UTF-8, otherwise in the transfer-file code page;
// files the converter wrote itself in the code page they were written in.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel {

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeCp1252(QStringView text);
QString DecodeCp1252(QByteArrayView bytes);
// A file that people supply (language file, catalog, value list): UTF-8 when the bytes are valid
// UTF-8 (plain ASCII is; a leading byte-order mark is dropped), otherwise in codePage, the
// transfer-file code page.
QString DecodeSuppliedText(QByteArrayView bytes, int codePage);
// A file the converter wrote itself in codePage and reads back (part data file, export files,
// counter files, check log): in codePage, also where its bytes happen to be valid UTF-8. One that
// starts with a UTF-8 byte-order mark was saved by an editor: each of its lines reads as UTF-8
// where it is valid UTF-8 and in codePage where it is not (a line the editor left alone).
QString DecodeOwnText(QByteArrayView bytes, int codePage);
// Lines of a text; a final line end does not start another (empty) line.
QStringList SplitLines(QStringView text);

// The lines of a file, decoded as above, or nothing when it cannot be opened or read, is not a
// regular file or is larger than maxBytes (see readlimit in runtime/regularfile.h).
std::optional<QStringList> ReadSuppliedTextLines(const QString& path, qint64 maxBytes, int codePage);
std::optional<QStringList> ReadOwnTextLines(const QString& path, qint64 maxBytes, int codePage);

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
