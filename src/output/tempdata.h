#pragma once
// TempData, the working folder of the output runs. A file that a failed copy left there waits
// for its manual upload: a later run never overwrites or deletes it, but moves it aside into a
// folder of its own (TempData\Kept\<n>\<name>) before it writes a file of that name. A file
// written there appears under its final name complete or not at all.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantrel {

struct MovedFile {
    QString from;
    QString to;
};

struct KeptFiles {
    std::vector<MovedFile> moved;  // every move made
    QString notMoved;              // the first entry that could not be moved, empty when none
};

// A new folder Kept\<n> below the work folder, n the first free number (making it is the claim:
// no other converter gets the same one); empty when none could be made. Kept is written into
// like every other place of the converter, never through a link: a link under its name,
// wherever it points, gives no folder.
QString NewKeptFolder(const QString& workFolder);

// Moves every entry of these names in the work folder (a file, or a link, never what it points
// to; folders stay) into a new folder Kept\<n> below it, n the first free number. Stops at the
// first entry that cannot be moved; the moves made so far stay.
KeptFiles MoveKeptFilesAside(const QString& workFolder, const QStringList& names);

// Writes the bytes under a temporary name in the file's folder and then gives the complete file
// its name without replacing anything. The name must be claimed by this converter (TempData's
// claim, a new Kept folder): the file gets it also where no-replace calls are refused. False
// when any step failed: nothing is left behind then.
bool WriteNewFile(const QString& path, QByteArrayView bytes);

}  // namespace vantrel
