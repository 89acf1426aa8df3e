#include "config/settingsfile.h"

#include "runtime/codepage.h"
#include "runtime/programfolder.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QLockFile>

namespace vantrel {

namespace {

// Name and value of a settings line, or nothing for blank, comment and malformed lines.
std::optional<std::pair<QStringView, QStringView>> splitLine(QStringView line) {
    if (line.trimmed().isEmpty() || line.startsWith(u';')) return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) return std::nullopt;
    return std::make_pair(line.left(eq), line.mid(eq + 1));
}

bool hasLineBreak(QStringView s) { return s.contains(u'\r') || s.contains(u'\n'); }

QString decodeLine(QByteArrayView line) {
    constexpr QByteArrayView bom("\xEF\xBB\xBF");
    while (line.startsWith(bom)) line = line.sliced(bom.size());
    // Written in UTF-8; a line an editor saved otherwise reads as Windows-1252, as the transfer
    // code page is itself one of the settings.
    return DecodeSuppliedText(line, DefaultCodePage);
}

}  // namespace

QStringList DecodeSettingsLines(QByteArrayView bytes) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.append(decodeLine(bytes.sliced(start, i - start)));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(decodeLine(bytes.sliced(start)));
    return lines;
}

QString SettingsKeyOf(QStringView fullName) { return fullName.toString().toCaseFolded(); }

SettingsText ParseSettingsText(QByteArrayView bytes) {
    SettingsText parsed;
    parsed.lines = DecodeSettingsLines(bytes);
    for (const QString& line : std::as_const(parsed.lines)) {
        if (const auto nv = splitLine(line)) parsed.values.insert(SettingsKeyOf(nv->first), nv->second.toString());
    }
    return parsed;
}

QString SettingsFile::DefaultPath() {
    const QString env = qEnvironmentVariable("VANTREL_REGISTRY");
    if (!env.isEmpty()) return env;
    return ProgramPath(QStringLiteral("\\registry.ini"));
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

bool SettingsFile::refresh(bool force) {
    const FileStamp now = StampOf(path_);
    if (now == stamp_ && !force) return readable_;
    lines_.clear();
    values_.clear();
    readable_ = true;
    stamp_ = now;
    if (!now.exists) return true;
    const FileBytes file = ReadRegularFile(path_, readlimit::Settings);
    if (!file.ok()) {
        readable_ = false;
        return false;
    }
    SettingsText parsed = ParseSettingsText(file.bytes);
    lines_ = std::move(parsed.lines);
    values_ = std::move(parsed.values);
    return true;
}

std::optional<QString> SettingsFile::read(const QString& fullName) {
    if (!refresh()) return std::nullopt;
    const auto it = values_.constFind(SettingsKeyOf(fullName));
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
}

bool SettingsFile::write(const QString& fullName, const QString& value) {
    if (fullName.isEmpty() || fullName.contains(u'=') || hasLineBreak(fullName) || hasLineBreak(value))
        return false;
    // The lock keeps two converters from losing each other's values in read-modify-write;
    // if it cannot be had in time the write goes ahead (the last writer wins, as before).
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    lock.tryLock(1000);

    if (!refresh(/*force=*/true)) return false;  // start from what is on disk now
    const QString key = SettingsKeyOf(fullName);
    QStringList out;
    out.reserve(lines_.size() + 1);
    qsizetype last = -1;
    for (const QString& line : std::as_const(lines_)) {
        const auto nv = splitLine(line);
        if (nv && SettingsKeyOf(nv->first) == key) {
            last = out.size();  // earlier duplicates are dropped; the last one is replaced
            continue;
        }
        out.append(line);
    }
    const QString newLine = fullName + u'=' + value;
    if (last >= 0) out.insert(last, newLine); else out.append(newLine);

    QByteArray bytes;
    for (const QString& line : std::as_const(out)) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (!WriteBytesAtomic(path_, bytes)) return false;
    lines_ = out;
    values_.insert(key, value);
    stamp_ = StampOf(path_);
    return true;
}

}  // namespace vantrel
