/*
 * Fills a FileStamp for a path with one lookup. On Windows it uses QFileInfo, leaving id and
 * ctimeNs at zero; elsewhere stat() also yields identity and change time. A missing or unreadable
 * entry gives the default stamp, with exists false.
 */
#include "runtime/filestamp.h"

#include <QFile>

#if defined(_WIN32)
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

namespace vantrel {

#if defined(_WIN32)

FileStamp StampOf(const QString& path) {
    const QFileInfo info(path);
    FileStamp s;
    if (!info.exists()) return s;
    s.exists = true;
    s.size = info.size();
    // The time comes in milliseconds, scaled to nanoseconds, so the last six digits are always
    // zero.
    s.mtimeNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return s;
}

#else

FileStamp StampOf(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    FileStamp s;
    if (::stat(native.constData(), &st) != 0) return s;
    s.exists = true;
    // The device is shifted into the high half and XORed with the inode: device 3, inode 5 gives
    // 0x300000005.
    s.id = std::uint64_t(st.st_ino) ^ (std::uint64_t(st.st_dev) << 32);
    s.size = std::int64_t(st.st_size);
    s.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

#endif

}  // namespace vantrel
