#include "output/noreplace.h"

#include "runtime/programfolder.h"
#include "runtime/stagedfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <thread>

#ifdef _WIN32
#include <string>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel {

#ifdef _WIN32

PublishResult PublishNoReplace(const QString& from, const QString& to) {
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    // Without MOVEFILE_REPLACE_EXISTING the move is refused when the target name exists.
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return PublishResult::Published;
    }
    const DWORD error = GetLastError();
    return (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) ? PublishResult::Exists
                                                                         : PublishResult::Failed;
}

bool RenameOntoClaimedName(const QString& from, const QString& to) {
    // The move without MOVEFILE_REPLACE_EXISTING is itself refused when the name exists.
    return PublishNoReplace(from, to) == PublishResult::Published;
}

namespace {

FileIdentity IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return {};
    return {info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

HANDLE OpenEntry(const QString& path, DWORD access) {
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

FileIdentity IdentityOf(const QString& path) {
    const HANDLE handle = OpenEntry(path, FILE_READ_ATTRIBUTES);
    if (handle == INVALID_HANDLE_VALUE) return {};
    const FileIdentity identity = IdentityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

bool RemoveIfSameFile(const QString& path, const FileIdentity& identity) {
    if (!identity.known) return false;
    // Checked and removed through one handle: no other file can take the name in between.
    const HANDLE handle = OpenEntry(path, DELETE | FILE_READ_ATTRIBUTES);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const FileIdentity found = IdentityOfHandle(handle);
    bool removed = false;
    if (found.known && found.volume == identity.volume && found.file == identity.file) {
        FILE_DISPOSITION_INFO disposition{TRUE};
        removed = SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
    }
    CloseHandle(handle);
    return removed;
}

bool ForEachEntryName(const QString& folder, const std::function<void(QStringView)>& visit) {
    const std::wstring pattern = QDir::toNativeSeparators(folder + QStringLiteral("/*")).toStdWString();
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const QStringView name(reinterpret_cast<const char16_t*>(data.cFileName));
        if (name != u"." && name != u"..") visit(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

#else

namespace {

// The target is the source itself: an NFS client that lost the reply to its link resends it,
// and the server answers "exists" for the link it has just made.
bool SameFile(const char* a, const char* b) {
    struct stat first {}, second {};
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

int systemLink(const char* from, const char* to) { return ::link(from, to); }

int systemRenameNoReplace(const char* from, const char* to) {
#ifdef __linux__
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

NoReplaceCalls& PublishingCalls() {
    static NoReplaceCalls calls{systemLink, systemRenameNoReplace};
    return calls;
}

FileIdentity IdentityOf(const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) return {};
    return {quint64(entry.st_dev), quint64(entry.st_ino), true};
}

bool RemoveIfSameFile(const QString& path, const FileIdentity& identity) {
    const FileIdentity found = IdentityOf(path);
    // Nothing but the converters' no-replace publishes gives an output file its name, so the
    // name cannot pass to another file between the check and the removal.
    if (!identity.known || !found.known || found.volume != identity.volume || found.file != identity.file)
        return false;
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

PublishResult PublishNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const NoReplaceCalls& calls = PublishingCalls();
    // A hard link first: on network shares the server refuses it when the name exists, where a
    // no-replace rename may be checked by the client only (the SMB client renames with replace
    // once its own look found no such name).
    const int linked = calls.link(source.constData(), target.constData()) == 0 ? 0 : errno;
    if (linked == 0 || (linked == EEXIST && SameFile(source.constData(), target.constData()))) {
        // The data now has its final name; the temporary name is only a second link to it.
        ::unlink(source.constData());
        return PublishResult::Published;
    }
    if (linked == EEXIST) return PublishResult::Exists;
    // File systems without hard links (FAT, exFAT) refuse the link: a rename that never replaces.
    if (linked == EPERM || linked == EOPNOTSUPP || linked == ENOTSUP || linked == ENOSYS) {
        if (calls.renameNoReplace(source.constData(), target.constData()) == 0) return PublishResult::Published;
        if (errno == EEXIST) return PublishResult::Exists;
    }
    // Nothing that never replaces is available here: the file is not published (the caller keeps
    // the run).
    return PublishResult::Failed;
}

bool RenameOntoClaimedName(const QString& from, const QString& to) {
    switch (PublishNoReplace(from, to)) {
    case PublishResult::Published: return true;
    case PublishResult::Exists: return false;
    case PublishResult::Failed: break;
    }
    const QByteArray target = QFile::encodeName(to);
    struct stat entry {};
    // lstat: a link under the name is an entry too, never something to rename onto.
    if (::lstat(target.constData(), &entry) == 0 || errno != ENOENT) return false;
    return std::rename(QFile::encodeName(from).constData(), target.constData()) == 0;
}

bool ForEachEntryName(const QString& folder, const std::function<void(QStringView)>& visit) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return false;
    // ASCII names (all that the converter writes) are widened into one buffer: no allocation
    // per entry. Others are decoded as the file system encodes them.
    char16_t wide[256];
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        qsizetype length = 0;
        bool ascii = true;
        for (; name[length] != 0 && length < qsizetype(std::size(wide)); ++length) {
            const auto c = static_cast<unsigned char>(name[length]);
            if (c >= 0x80) {
                ascii = false;
                break;
            }
            wide[length] = char16_t(c);
        }
        if (ascii && name[length] == 0) {
            visit(QStringView(wide, length));
        } else {
            visit(QFile::decodeName(name));
        }
    }
    ::closedir(dir);
    return true;
}

#endif

void RemoveStaleTemporaries(const QString& folder) {
    QStringList stale;
    ForEachEntryName(folder, [&stale](QStringView name) {
        if (IsOwnTemporaryName(name)) stale.append(name.toString());
    });
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-StaleTemporarySeconds);
    for (const QString& name : stale) {
        const QString path = JoinPath(folder, name);
        const QFileInfo entry(path);
        if (entry.isSymLink() || !entry.isFile()) continue;
        if (entry.lastModified() < limit) QFile::remove(path);
    }
}

void RemoveWhenPossible(const QString& path, std::chrono::milliseconds pause, int attempts) {
    const QString folder = QFileInfo(path).path();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (QFile::remove(path)) return;
        // Gone already, as far as a folder that answers can tell.
        if (QFileInfo(folder).isDir() && !QFileInfo(path).exists()) return;
        std::this_thread::sleep_for(pause);
        pause *= 2;
    }
}

}  // namespace vantrel
