#include "output/safename.h"

#include <algorithm>

namespace vantrel {

namespace {

bool unsafe(char16_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    switch (c) {
    case u'\\': case u'/': case u':': case u'*': case u'?':
    case u'"': case u'<': case u'>': case u'|':
        return true;
    default:
        return false;
    }
}

// What a character takes in a name: its UTF-8 bytes (a character outside the basic plane is a
// surrogate pair: 4 bytes). Windows itself counts UTF-16 units, of which a name never has more
// than bytes; but its output folders are often shares whose server keeps names as 255 bytes of
// UTF-8 (as Linux file systems do), so the stricter count holds on every system.
qsizetype sizeOf(char16_t c, bool pair) {
    if (pair) return 4;
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

bool pairEndsAt(const QString& text, qsizetype i) {
    return i >= 1 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate();
}

qsizetype sizeOf(const QString& text) {
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        size += sizeOf(text[i].unicode(), pair);
        if (pair) ++i;
    }
    return size;
}

// The text cut to at most limit, whole characters only.
void cutTo(QString& text, qsizetype limit) {
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        size += sizeOf(text[i].unicode(), pair);
        if (size > limit) {
            text.truncate(i);
            return;
        }
        if (pair) ++i;
    }
}

// Removes the last character; what it took.
qsizetype dropLast(QString& text) {
    const qsizetype last = text.size() - 1;
    const bool pair = pairEndsAt(text, last);
    const qsizetype size = sizeOf(text[last].unicode(), pair);
    text.chop(pair ? 2 : 1);
    return size;
}

}  // namespace

QString SafeFileNamePart(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (unsafe(c.unicode())) c = u'_';
    }
    return out;
}

QString BoundedFileName(const std::vector<NamePiece>& pieces) {
    std::vector<QString> texts;
    std::vector<qsizetype> sizes;
    qsizetype total = 0;
    for (const NamePiece& piece : pieces) {
        texts.push_back(piece.text);
        // A host text longer than a whole name (a 10,000-character trace field) is cut at once.
        if (piece.hostText) cutTo(texts.back(), MaxFileNameSize);
        sizes.push_back(sizeOf(texts.back()));
        total += sizes.back();
    }
    while (total > MaxFileNameSize) {
        // The longest host text gives up its last character; among equals the later one, so the
        // name's first words stay longest.
        std::ptrdiff_t longest = -1;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].hostText && sizes[i] > 0 && (longest < 0 || sizes[i] >= sizes[size_t(longest)]))
                longest = std::ptrdiff_t(i);
        }
        if (longest < 0) break;  // only fixed pieces left: nothing may be cut
        const qsizetype dropped = dropLast(texts[size_t(longest)]);
        sizes[size_t(longest)] -= dropped;
        total -= dropped;
    }
    QString name;
    for (const QString& text : texts) name += text;
    return name;
}

}  // namespace vantrel
