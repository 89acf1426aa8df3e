#pragma once
// The program folder: where TempData, PartData, Catalogs, Languages, the export files and the
// distribution log live. VANTREL_HOME overrides it; otherwise it is the executable's folder, or
// for an installed converter the per-user data folder (runtime/installedfolder.h decides).

#include <QString>

namespace vantrel {

QString ProgramFolder();

// A path below the program folder, given in the form the converter names its files
// ("\Languages\resource.dll"); backslashes become the internal "/" separator.
QString ProgramPath(const QString& relative);

// A path given by a person, a setting or the command line in the internal form: "/" as the
// separator and no trailing separator (a root keeps its own: "/", "C:/").
QString InternalPath(const QString& path);

// A name inside a folder, with one "/" between them. Every path below a folder is made here.
QString JoinPath(const QString& folder, const QString& name);

// A path as the platform shows it to a person (messages, logs).
QString NativePath(const QString& path);

}  // namespace vantrel
