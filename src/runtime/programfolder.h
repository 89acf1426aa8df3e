#pragma once
// The program folder: where TempData, PartData, Catalogs, Languages, the export files and the
// distribution log live. VANTREL_HOME overrides it; otherwise it is the executable's folder, or
// for an installed converter the per-user data folder (runtime/installedfolder.h decides).

#include <QLatin1StringView>
#include <QString>

namespace vantrel {

QString ProgramFolder();

// The program folder's own subfolders.
namespace subfolder {
inline constexpr QLatin1StringView TempData{"TempData"};    // output files until their distribution
inline constexpr QLatin1StringView Kept{"Kept"};            // below TempData: kept files moved aside
inline constexpr QLatin1StringView PartData{"PartData"};    // file counters, the data entry's part files
inline constexpr QLatin1StringView Catalogs{"Catalogs"};    // the Q-DAS catalog and the value lists
inline constexpr QLatin1StringView Languages{"Languages"};  // the interface language files
}  // namespace subfolder

// Those subfolders of the program folder.
QString TempDataFolder();
QString PartDataFolder();
QString CatalogsFolder();
QString LanguagesFolder();

// A path below the program folder, given in the form the converter names its files
// ("\registry.ini"); backslashes become the internal "/" separator.
QString ProgramPath(const QString& relative);

// A path given by a person, a setting or the command line in the internal form: "/" as the
// separator and no trailing separator (a root keeps its own: "/", "C:/").
QString InternalPath(const QString& path);

// A name inside a folder, with one "/" between them. Every path below a folder is made here.
QString JoinPath(const QString& folder, const QString& name);

// A path as the platform shows it to a person (messages, logs).
QString NativePath(const QString& path);

}  // namespace vantrel
