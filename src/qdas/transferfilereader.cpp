#include "qdas/transferfilereader.h"

#include "runtime/nativefilename.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vantrel {

namespace {

bool HasExtension(const QString& path, QLatin1StringView extension) {
    return path.endsWith(extension, Qt::CaseInsensitive);
}

// The file beside path with its last three letters replaced, in the letter case of path's
// extension first, then in the other case; the first that exists, else the first form.
QString Beside(const QString& path, QLatin1StringView extension) {
    const QString base = path.left(path.size() - 3);
    const bool upper = path.back().isUpper();
    const QString first = base + (upper ? QString(extension).toUpper() : QString(extension));
    const QString second = base + (upper ? QString(extension) : QString(extension).toUpper());
    if (FileEntryExists(first) || !FileEntryExists(second)) return first;
    return second;
}

}  // namespace

std::vector<TransferFileSet> GroupTransferFiles(const QStringList& paths) {
    std::vector<TransferFileSet> sets;
    QSet<QString> seen;
    for (const QString& path : paths) {
        TransferFileSet set;
        if (HasExtension(path, QLatin1StringView(".dfd"))) {
            set = {path, Beside(path, QLatin1StringView("dfx")), true};
        } else if (HasExtension(path, QLatin1StringView(".dfx"))) {
            const QString description = Beside(path, QLatin1StringView("dfd"));
            set = FileEntryExists(description) ? TransferFileSet{description, path, true}
                                                 : TransferFileSet{QString(), path, false};
        } else {
            set = {path, QString(), false};
        }
        const QString id = QDir::cleanPath(QFileInfo(set.description.isEmpty() ? set.values : set.description)
                                               .absoluteFilePath());
        if (seen.contains(id)) continue;
        seen.insert(id);
        sets.push_back(set);
    }
    return sets;
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Any byte of v is zero.
constexpr bool HasZeroByte(std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; }
// Any byte of v is below n (n at most 0x80, bytes of v below 0x80).
constexpr bool HasByteBelow(std::uint64_t v, unsigned n) { return ((v - kOnes * n) & ~v & kHighs) != 0; }

// Eight bytes of printable ASCII: no control character (CR and NUL among them), nothing above.
bool IsPlainWord(const char* s) {
    std::uint64_t w;
    std::memcpy(&w, s, 8);
    return (w & kHighs) == 0 && !HasByteBelow(w, 0x20) && !HasZeroByte(w ^ (kOnes * 0x7F));
}

// Eight bytes at a time (the last eight overlapping the ones before) past the printable ASCII that
// nearly every line is made of; a line that is not plain byte by byte.
void ScanBytes(TransferLine& line, const char* s, qsizetype n) {
    if (n >= 8) {
        bool plain = IsPlainWord(s + n - 8);
        for (qsizetype i = 0; plain && i + 8 <= n; i += 8) plain = IsPlainWord(s + i);
        if (plain) return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == '\r') line.bareCarriageReturn = true;
        else if (c == 0) line.nul = true;
        else if (IsControlCharacter(c)) {
            line.control = true;
            if (c == CharacteristicSeparator || c == FieldSeparator) line.separators = true;
        }
    }
}

// Digits from i up to stop: their number, or nothing when there are none, more than nine, or
// another character among them.
std::optional<qint64> Digits(const char* s, qsizetype i, qsizetype stop) {
    if (stop <= i || stop - i > 9) return std::nullopt;
    qint64 n = 0;
    for (; i < stop; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

}  // namespace

void ParseTransferLine(TransferLine& line) {
    const char* s = line.text.data();
    const qsizetype n = line.text.size();
    ScanBytes(line, s, n);
    // "K" and four digits.
    if (n < 5 || s[0] != 'K') return;
    int number = 0;
    for (int i = 1; i < 5; ++i) {
        if (s[i] < '0' || s[i] > '9') return;
        number = number * 10 + (s[i] - '0');
    }
    line.keyLine = true;
    line.keyNumber = number;
    line.key = QByteArrayView(s, 5);
    qsizetype i = 5;
    if (i < n && s[i] == '/') {
        line.hasIndex = true;
        const qsizetype start = ++i;
        while (i < n && s[i] != ' ') ++i;
        // "K0001/3/2": characteristic 3, value 2.
        qsizetype indexEnd = i;
        if (IsValueKey(number)) {
            const char* slash = static_cast<const char*>(std::memchr(s + start, '/', size_t(i - start)));
            if (slash) indexEnd = slash - s;
        }
        const std::optional<qint64> index = Digits(s, start, indexEnd);
        std::optional<qint64> valueNumber;
        if (indexEnd < i) {
            line.hasValueNumber = true;
            valueNumber = Digits(s, indexEnd + 1, i);
        }
        line.indexValid = index && (!line.hasValueNumber || valueNumber);
        if (line.indexValid) {
            line.index = *index;
            line.valueNumber = valueNumber.value_or(0);
        }
    }
    line.keyText = QByteArrayView(s, i);
    if (i < n && s[i] == ' ') {
        line.blankAfterKey = true;
        line.value = QByteArrayView(s + i + 1, n - i - 1);
    }
}

}  // namespace vantrel
