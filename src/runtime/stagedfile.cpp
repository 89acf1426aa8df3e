#include "runtime/stagedfile.h"

#include "runtime/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <string>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#endif

namespace vantrel {

namespace {

constexpr QStringView kPrefix = u".~vantrel-";
constexpr QStringView kSuffix = u".tmp";
constexpr qsizetype kDigits = 16;

QString temporaryName() {
    return kPrefix.toString() +
           QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kDigits, u'0') +
           kSuffix.toString();
}

bool syncToDisk(QFile& file) {
    if (!file.flush()) return false;
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
#else
    // A signal arriving during the sync is not a failed write.
    int rc;
    do rc = ::fsync(file.handle());
    while (rc != 0 && errno == EINTR);
    return rc == 0;
#endif
}

bool renameReplacing(const QString& from, const QString& to) {
#ifdef _WIN32
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    // rename() replaces a link at the target by the file; it never writes into the link's target.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

}  // namespace

bool IsOwnHexName(QStringView name, QStringView prefix, QStringView suffix) {
    if (name.size() != prefix.size() + kDigits + suffix.size()) return false;
    if (!name.startsWith(prefix) || !name.endsWith(suffix)) return false;
    for (QChar c : name.mid(prefix.size(), kDigits)) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        if (!hex) return false;
    }
    return true;
}

bool IsOwnTemporaryName(QStringView name) { return IsOwnHexName(name, kPrefix, kSuffix); }

StagedFile::StagedFile(const QString& folder) {
    const QString base = QDir::fromNativeSeparators(folder);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = JoinPath(base, temporaryName());
        file_.setFileName(path);
        // NewOnly creates the file exclusively: an entry of that name, a link included, is refused.
        // Unbuffered, a write cut short shows in its count.
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            path_ = path;
            ok_ = true;
            return;
        }
        // Only a name that is taken is worth another try; a missing or closed folder is not.
        const QFileInfo taken(path);
        if (!taken.exists() && !taken.isSymLink()) return;
    }
}

StagedFile::~StagedFile() {
    if (file_.isOpen()) file_.close();
    if (!path_.isEmpty()) QFile::remove(path_);
}

bool StagedFile::discard() {
    if (file_.isOpen()) file_.close();
    return path_.isEmpty() || QFile::remove(std::exchange(path_, QString()));
}

bool StagedFile::write(QByteArrayView bytes) {
    if (!ok_ || !file_.isOpen()) return ok_ = false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file_.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) return ok_ = false;
        done += n;
    }
    return true;
}

bool StagedFile::finish() {
    if (!file_.isOpen()) return false;
    ok_ = syncToDisk(file_) && ok_;
    file_.close();
    ok_ = ok_ && file_.error() == QFileDevice::NoError;
    return ok_;
}

bool StagedFile::replace(const QString& target) {
    if (!ok_ || file_.isOpen() || path_.isEmpty()) return false;
    if (!renameReplacing(path_, target)) return false;  // the destructor removes the temporary file
    path_.clear();
    return true;
}

}  // namespace vantrel
