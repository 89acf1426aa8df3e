#include "runtime/regularfile.h"

#include "runtime/nativefilename.h"

#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel {

namespace {

void tell(QString* why, const QString& reason) {
    if (why) *why = reason;
}

}  // namespace

bool OpenRegularFile(QFile& file, const QString& path, QString* why) {
    // Opening a device or a FIFO can already do harm (a FIFO waits for a writer): look first.
#ifdef Q_OS_UNIX
    // By the name's own bytes, also where they are not UTF-8.
    const QByteArray name = EncodeNativeName(path);
    struct stat entry {};
    const bool exists = ::stat(name.constData(), &entry) == 0;
    const bool isFile = exists && S_ISREG(entry.st_mode), isDir = exists && S_ISDIR(entry.st_mode);
#else
    const QFileInfo entry(path);
    const bool exists = entry.exists(), isFile = entry.isFile(), isDir = entry.isDir();
#endif
    if (!exists) {
        tell(why, QStringLiteral("no such file"));
        return false;
    }
    if (!isFile) {
        tell(why, isDir ? QStringLiteral("a folder, not a file") : QStringLiteral("not a regular file"));
        return false;
    }
    file.setFileName(path);
#ifdef Q_OS_UNIX
    // Non-blocking, in case the entry was swapped for a FIFO since it was looked at; the type is
    // then checked again on what was actually opened.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        tell(why, qt_error_string(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        tell(why, QStringLiteral("not a regular file"));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        tell(why, file.errorString());
        return false;
    }
#else
    // No FIFOs in the file system here; a device name still opens as a sequential device.
    if (!file.open(QIODevice::ReadOnly)) {
        tell(why, file.errorString());
        return false;
    }
    if (file.isSequential()) {
        file.close();
        tell(why, QStringLiteral("not a regular file"));
        return false;
    }
#endif
    return true;
}

FileBytes ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileBytes result;
    QFile file;
    if (!OpenRegularFile(file, path, &result.why)) {
        result.fault = FileBytes::Fault::Unreadable;
        return result;
    }
    const qint64 size = file.size();
    if (size > maxBytes) {
        result.fault = FileBytes::Fault::TooLarge;
        return result;
    }
    // Only what the file holds is reserved: never the bound itself.
    result.bytes.reserve(qsizetype(size));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 room = maxBytes + 1 - result.bytes.size();
        const qint64 n = file.read(chunk, qMin<qint64>(qint64(sizeof chunk), room));
        if (n < 0) {
            result.fault = FileBytes::Fault::Unreadable;
            result.why = file.errorString();
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        result.bytes.append(chunk, qsizetype(n));
        if (result.bytes.size() > maxBytes) {  // grew since its size was taken
            result.fault = FileBytes::Fault::TooLarge;
            result.bytes.clear();
            return result;
        }
    }
    return result;
}

}  // namespace vantrel
