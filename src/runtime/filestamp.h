#pragma once
// A cheap fingerprint of a file on disk (one system call), used to notice that another process
// has replaced or changed it.

#include <QString>
#include <cstdint>

namespace vantrel {

struct FileStamp {
    bool exists = false;
    std::uint64_t id = 0;      // file identity (inode); changes when the file is replaced
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;  // modification time in nanoseconds
    std::int64_t ctimeNs = 0;  // status change time (permissions, renames)

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path);

}  // namespace vantrel
