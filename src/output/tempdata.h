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

// Moves every entry of these names in the work folder (a file, or a link, never what it points
// to; folders stay) into a new folder Kept\<n> below it, n the first free number. Stops at the
// first entry that cannot be moved; the moves made so far stay.
KeptFiles MoveKeptFilesAside(const QString& workFolder, const QStringList& names);

// Writes the bytes under a temporary name in the file's folder and then gives the complete file
// its name without replacing anything. False when any step failed: nothing is left behind then.
bool WriteNewFile(const QString& path, QByteArrayView bytes);

}  // namespace vantrel
