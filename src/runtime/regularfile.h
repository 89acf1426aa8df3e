#pragma once
// Files that the converter and the host read in: only regular files, links followed, and no
// larger than their kind of file ever is. A device (a link to /dev/zero), a FIFO or a folder under
// a file's name is refused like a file that cannot be read, rather than filling the memory or
// waiting for ever for a writer.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vantrel {

// The most that is read of each kind of file. Each lies far above what a real file of the kind
// holds, so only a runaway or wrong file is refused.
namespace readlimit {
inline constexpr qint64 MiB = qint64(1) << 20;
inline constexpr qint64 Catalog = 50 * MiB;       // Q-DAS catalog (.dfd): a site's whole catalog
inline constexpr qint64 ValueList = 50 * MiB;     // value list (K2320.dat, ...): one catalog list
inline constexpr qint64 Settings = 4 * MiB;       // registry.ini: a few hundred values
inline constexpr qint64 Language = 4 * MiB;       // language file: 281 lines of texts
inline constexpr qint64 PartData = 4 * MiB;       // part data file: 24 lines
inline constexpr qint64 SetupExport = 4 * MiB;    // exported output settings, field descriptions
inline constexpr qint64 FileCounter = 16 * MiB;   // counter file: grows by one short line per run
inline constexpr qint64 PartProgram = 256 * MiB;  // the host's part program file (orvane-sim)
inline constexpr qint64 TransferFile = 512 * MiB;  // a Q-DAS transfer file to check: thousands of parts
}  // namespace readlimit

// Opens path for reading when it is a regular file (after following links); false otherwise,
// with file left closed and why telling the reason. The type is looked at before the file is
// opened, so a device or FIFO is never opened; where the platform allows, the open itself does
// not wait either, for an entry swapped for a FIFO in between.
bool OpenRegularFile(QFile& file, const QString& path, QString* why = nullptr);

struct FileBytes {
    enum class Fault { None, Unreadable, TooLarge };
    Fault fault = Fault::None;
    QByteArray bytes;  // the whole file when fault is None
    QString why;       // the reason when Unreadable

    bool ok() const { return fault == Fault::None; }
};

// The whole file when it is a regular file of at most maxBytes. Its size is checked before
// anything is read, and the reading stops one byte past the bound for a file that grows meanwhile.
FileBytes ReadRegularFile(const QString& path, qint64 maxBytes);

}  // namespace vantrel
