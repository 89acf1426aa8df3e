/*
 * Carries file names between system bytes and QString so that bytes that are not UTF-8 survive the
 * round trip. DecodeNativeName walks the bytes with CharacterLength, keeping valid UTF-8 runs and
 * turning every other byte into a lone-surrogate escape. EncodeNativeName finds those escapes with
 * IsEscape and turns them back into their bytes. On Unix, FileEntryExists asks stat() by the
 * encoded bytes.
 */
#include "runtime/nativefilename.h"

#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vantrel {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts at bytes[i]: 1 to 4, or 0 when none starts there
// (a stray byte, a cut or overlong sequence, a surrogate, a code point above U+10FFFF).
int CharacterLength(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    int length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000;
    else return 0;
    if (i + length > bytes.size()) return 0;
    // These are the lead byte's payload bits: 0x7F >> 2 is 0x1F for a two-byte lead, 0x0F for
    // three bytes and 0x07 for four.
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if (!IsContinuation(at(i + k))) return 0;
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, below the three-byte minimum of 0x800.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsEscape(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    // Only U+DC80..U+DCFF count as escapes, since ASCII bytes always decode. A low surrogate right
    // after a high one is half of a real pair, not an escape.
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

}  // namespace

QString DecodeNativeName(QByteArrayView bytes) {
    // Fast path for the usual name that is wholly UTF-8.
    if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
    QString text;
    qsizetype run = 0;  // start of the UTF-8 not yet decoded
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = CharacterLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(run, i - run));
        // Byte 0xFF becomes U+DCFF, and byte 0x80 becomes U+DC80.
        text += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[i])));
        run = ++i;
    }
    // The valid run after the last escape is decoded here.
    return text + QString::fromUtf8(bytes.sliced(run));
}

QByteArray EncodeNativeName(QStringView text) {
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsEscape(text, i)) continue;
        bytes += text.sliced(run, i - run).toUtf8();
        bytes += char(text[i].unicode() - EscapeBase);
        run = i + 1;
    }
    return bytes + text.sliced(run).toUtf8();
}

bool FileEntryExists(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(EncodeNativeName(path).constData(), &st) == 0;
#else
    return QFileInfo::exists(path);
#endif
}

}  // namespace vantrel
