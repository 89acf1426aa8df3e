#pragma once
// The program folder: where TempData, PartData, Catalogs, Languages, the export files and the
// distribution log live. VANTREL_HOME overrides the executable's folder.

#include <QString>

namespace vantrel {

QString ProgramFolder();

// A path below the program folder, given in the form the converter names its files
// ("\Languages\resource.dll"); backslashes become the internal "/" separator.
QString ProgramPath(const QString& relative);

// A path as the platform shows it to a person (messages, logs).
QString NativePath(const QString& path);

}  // namespace vantrel
