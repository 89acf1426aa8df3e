#pragma once
// The settings a new user's converter starts with: a working output setup, so that the first
// run delivers a file instead of reporting missing settings.

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace vantrel {

// The catalog and the value list folder a setup names until the user chooses others:
// programFolder/Catalogs/MyCatalog.dfd and programFolder/Catalogs/, as the platform shows them.
QString DefaultCatalogPath(const QString& programFolder);
QString DefaultValueListFolder(const QString& programFolder);

// Value names below SettingsKey and their values: DFQ files named part name, serial number and
// date with a counter, into outputFolder; the catalog and value lists of programFolder/Catalogs.
std::vector<std::pair<QStringView, QString>> DefaultSettingValues(const QString& programFolder,
                                                                  const QString& outputFolder);

// Writes DefaultSettingValues as the settings file `path` when no file has that name yet (a file
// made meanwhile by another start is never replaced) and creates outputFolder. False when the
// file exists already or could not be written.
bool SeedSettingsFile(const QString& path, const QString& programFolder, const QString& outputFolder);

}  // namespace vantrel
