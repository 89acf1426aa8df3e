#include "runtime/textfile.h"

#include "runtime/stagedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>

namespace vantrel {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined (those
// bytes decode to the C1 control of the same value, as Windows does).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c && c != 0) return char(0x80 + i);
    }
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0) return char(c);
    return '?';
}

}  // namespace

QByteArray EncodeCp1252(QStringView text) {
    QByteArray out;
    out.resize(text.size());
    qsizetype j = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character that the code page cannot hold: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out[j++] = encodeChar(c.unicode());
    }
    out.truncate(j);
    return out;
}

QString DecodeCp1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t high = (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : 0;
        d[i] = QChar(high ? high : char16_t(b));
    }
    return out;
}

QString DecodeText(QByteArrayView bytes) {
    // Stateless: a truncated sequence at the end is an error rather than silently dropped.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeCp1252(bytes);
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start).toString());
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return SplitLines(DecodeText(bytes));
}

QByteArray EncodeLines(const QStringList& lines) {
    QByteArray out;
    qsizetype size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const auto& l : lines) {
        out += EncodeCp1252(l);
        out += "\r\n";
    }
    return out;
}

bool WriteBytesAtomic(const QString& path, const QByteArray& bytes) {
    // A new file beside the target, complete on disk before it takes the target's name: a write
    // cut short (disk full, file size limit) keeps the old file, and a link at the target is
    // replaced rather than followed.
    const QFileInfo target(path);
    StagedFile staged(target.absolutePath());
    return staged.isOpen() && staged.write(bytes) && staged.finish() && staged.replace(path);
}

bool WriteTextFileAtomic(const QString& path, const QStringList& lines) {
    return WriteBytesAtomic(path, EncodeLines(lines));
}

}  // namespace vantrel
