#pragma once
// Text from the host or a part program that becomes part of a file or folder name must not
// lead out of its folder or name a file the file system cannot hold.

#include <QString>
#include <vector>

namespace vantrel {

// Path separators, the characters \ / : * ? " < > | and control characters become "_"; every
// other character is kept, so the length and the emptiness of the text do not change.
QString SafeFileNamePart(const QString& text);

// The most one file or folder name holds: 255 bytes of UTF-8 (on every system, see sizeOf).
inline constexpr qsizetype MaxFileNameSize = 255;

// One piece of a composed name. Only text that comes from the host or a part program may be cut;
// separators, counters, dates, times and extensions stay whole.
struct NamePiece {
    QString text;
    bool hostText = false;
};

// The pieces joined. A name longer than MaxFileNameSize loses characters at the end of its host
// texts, always from the longest one, until it fits; a character is never split. Every composed
// file and folder name of the converter goes through here.
QString BoundedFileName(const std::vector<NamePiece>& pieces);

}  // namespace vantrel
