/*
 * Converts text to and from the supported single-byte code pages. Decoding maps each byte through
 * its table's upper half. Encoding goes through a reverse table of every UTF-16 unit, built once
 * per code page on first use. An unknown code page uses the default page's table.
 */
#include "runtime/codepage.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace vantrel {

namespace {

struct CodePageTable {
    int codePage;
    std::array<char16_t, 128> high;  // characters of the bytes 0x80..0xFF, 0 = undefined
};

constexpr CodePageTable kTables[] = {
#include "runtime/codepagetables.inc"
};
static_assert(std::size(kTables) == SupportedCodePages.size());

const CodePageTable& tableOf(int codePage) {
    for (const CodePageTable& t : kTables)
        if (t.codePage == codePage) return t;
    // An unsupported number is served from the default code page's table.
    return tableOf(DefaultCodePage);
}

char16_t charOfByte(const CodePageTable& t, unsigned char b) {
    if (b < 0x80) return b;
    if (const char16_t c = t.high[b - 0x80]) return c;
    return b <= 0x9F ? char16_t(b) : char16_t(0xFFFD);
}

// Byte of every UTF-16 unit, built once per code page on first use; 0 = not held (U+0000 is
// the only character written as byte 0, and it is handled before the lookup).
using Reverse = std::array<unsigned char, 0x10000>;

const Reverse& reverseOf(const CodePageTable& t) {
    static std::once_flag once[std::size(kTables)];
    static std::unique_ptr<Reverse> built[std::size(kTables)];
    // The table's position in kTables selects its once-flag and slot, so t must be an element of
    // kTables, as tableOf returns.
    const size_t i = size_t(&t - kTables);
    std::call_once(once[i], [&] {
        auto r = std::make_unique<Reverse>();
        r->fill(0);
        for (unsigned b = 1; b < 0x100; ++b) {
            const char16_t c = charOfByte(t, static_cast<unsigned char>(b));
            // Bytes that decode to U+FFFD stay unmapped; an undefined byte such as 0x81 maps back
            // from U+0081, so it round-trips.
            if (c != 0xFFFD) (*r)[c] = static_cast<unsigned char>(b);
        }
        built[i] = std::move(r);
    });
    return *built[i];
}

}  // namespace

bool IsSupportedCodePage(int codePage) {
    return std::find(SupportedCodePages.begin(), SupportedCodePages.end(), codePage) != SupportedCodePages.end();
}

QByteArray EncodeInCodePage(QStringView text, int codePage, bool* replaced) {
    const Reverse& reverse = reverseOf(tableOf(codePage));
    QByteArray out;
    out.resize(text.size());
    qsizetype j = 0;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Steps past the low half of a surrogate pair, so the pair gives one output byte.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        // Byte 0 in the reverse table means not held, so U+0000 is taken out first and kept as
        // byte 0.
        unsigned char b = c == 0 ? 0 : reverse[c];
        if (c != 0 && b == 0) {
            b = '?';
            any = true;
        }
        out[j++] = char(b);
    }
    out.truncate(j);
    // Set only on a replacement, so a caller can gather one flag over several calls.
    if (any && replaced) *replaced = true;
    return out;
}

QString DecodeFromCodePage(QByteArrayView bytes, int codePage) {
    const CodePageTable& t = tableOf(codePage);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(charOfByte(t, static_cast<unsigned char>(bytes[i])));
    return out;
}

}  // namespace vantrel
