#pragma once
// Where an installed converter keeps its program folder. The executable's folder serves while it
// is a writable program folder (the build folder, a copied folder); an installed executable's
// folder is neither, so the per-user data folder takes its place, seeded from the installed
// shared data.

#include <QString>
#include <QStringList>

namespace vantrel {

enum class ProgramFolderSource {
    Variable,    // VANTREL_HOME
    Executable,  // the executable's folder
    PerUser,     // the per-user data folder
};

// What the choice is made from, gathered from the environment and the file system.
struct ProgramFolderFacts {
    QString variable;                  // VANTREL_HOME; "" when not set
    QString executableFolder;
    bool executableHasLanguages = false;  // it holds a Languages/ folder
    bool executableWritable = false;
    QString perUserFolder;             // "" when the system names none
};

struct ProgramFolderChoice {
    QString folder;
    ProgramFolderSource source = ProgramFolderSource::Executable;
};

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderFacts& facts);

// The facts of this process (a QCoreApplication must exist).
ProgramFolderFacts CurrentProgramFolderFacts();

// The installed shared data (Languages/, Catalogs/) of this executable: share/vantrel beside
// the executable's bin/ folder, else the first vantrel folder of the system's data folders
// that holds Languages/; "" when there is none.
QString InstalledDataFolder();

// Copies every file below each of `subfolders` of `from` into the same place below `to`,
// creating folders as needed and never replacing a file that is there. Returns the files that
// could not be copied (empty when all went well).
QStringList SeedFolder(const QString& from, const QString& to, const QStringList& subfolders);

}  // namespace vantrel
