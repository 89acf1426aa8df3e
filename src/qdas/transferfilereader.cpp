#include "qdas/transferfilereader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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
    if (QFileInfo::exists(first) || !QFileInfo::exists(second)) return first;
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
            set = QFileInfo::exists(description) ? TransferFileSet{description, path, true}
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

void ParseTransferLine(TransferLine& line) {
    const char* s = line.text.data();
    const qsizetype n = line.text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) line.highBytes = true;
        else if (c == '\r') line.bareCarriageReturn = true;
        else if (c == 0) line.nul = true;
    }
    // "K" and four digits.
    if (n < 5 || s[0] != 'K') return;
    for (int i = 1; i < 5; ++i)
        if (s[i] < '0' || s[i] > '9') return;
    line.keyLine = true;
    line.key = QByteArrayView(s, 5);
    qsizetype i = 5;
    if (i < n && s[i] == '/') {
        line.hasIndex = true;
        const qsizetype start = ++i;
        while (i < n && s[i] != ' ') ++i;
        const qsizetype digits = i - start;
        line.indexValid = digits > 0 && digits <= 9;
        for (qsizetype j = start; j < i && line.indexValid; ++j) {
            if (s[j] < '0' || s[j] > '9') line.indexValid = false;
            else line.index = line.index * 10 + (s[j] - '0');
        }
        if (!line.indexValid) line.index = 0;
    }
    line.keyText = QByteArrayView(s, i);
    if (i < n && s[i] == ' ') {
        line.blankAfterKey = true;
        line.value = QByteArrayView(s + i + 1, n - i - 1);
    }
}

}  // namespace vantrel
