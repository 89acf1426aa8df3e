#include "runtime/textfile.h"

#include "runtime/codepage.h"
#include "runtime/regularfile.h"
#include "runtime/stagedfile.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace vantrel {

QByteArray EncodeCp1252(QStringView text) { return EncodeInCodePage(text, DefaultCodePage); }

QString DecodeCp1252(QByteArrayView bytes) { return DecodeFromCodePage(bytes, DefaultCodePage); }

QString DecodeSuppliedText(QByteArrayView bytes, int codePage) {
    // Stateless: a truncated sequence at the end is an error rather than silently dropped.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeFromCodePage(bytes, codePage);
}

QString DecodeOwnText(QByteArrayView bytes, int codePage) {
    // Taken as UTF-8 first, a text whose code-page bytes happen to be valid UTF-8 ("Ø±" is D8 B1
    // in Windows-1252, the UTF-8 of "ر") would come back changed. Line by line after a byte-order
    // mark: one line the editor kept in the code page must not turn every other line into
    // code-page text.
    constexpr QByteArrayView bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(bom)) return DecodeFromCodePage(bytes, codePage);
    bytes = bytes.sliced(bom.size());
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
        text += DecodeSuppliedText(bytes.sliced(start, i - start), codePage);
        if (i < bytes.size()) text += QChar::fromLatin1(bytes[i]);  // the line end as it was
        start = i + 1;
    }
    return text;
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

std::optional<QStringList> ReadSuppliedTextLines(const QString& path, qint64 maxBytes, int codePage) {
    const FileBytes file = ReadRegularFile(path, maxBytes);
    if (!file.ok()) return std::nullopt;
    return SplitLines(DecodeSuppliedText(file.bytes, codePage));
}

std::optional<QStringList> ReadOwnTextLines(const QString& path, qint64 maxBytes, int codePage) {
    const FileBytes file = ReadRegularFile(path, maxBytes);
    if (!file.ok()) return std::nullopt;
    return SplitLines(DecodeOwnText(file.bytes, codePage));
}

QByteArray EncodeLines(const QStringList& lines, int codePage, bool* replaced) {
    QByteArray out;
    qsizetype size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const auto& l : lines) {
        out += EncodeInCodePage(l, codePage, replaced);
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

bool WriteTextFileAtomic(const QString& path, const QStringList& lines, int codePage, bool* replaced) {
    return WriteBytesAtomic(path, EncodeLines(lines, codePage, replaced));
}

}  // namespace vantrel
