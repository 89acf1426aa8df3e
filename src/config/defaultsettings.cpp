/*
 * Builds a new user's first settings. It gives the default catalog path and value-list folder
 * under the program folder's Catalogs subfolder and the full list of default named values.
 * SeedSettingsFile writes that list as a new settings file: first to a staged file in the target's
 * folder, then renamed onto the target name, which is never replaced.
 */
#include "config/defaultsettings.h"

#include "config/settings.h"
#include "runtime/programfolder.h"
#include "runtime/stagedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel {

QString DefaultCatalogPath(const QString& programFolder) {
    return NativePath(JoinPath(JoinPath(programFolder, subfolder::Catalogs), QStringLiteral("MyCatalog.dfd")));
}

QString DefaultValueListFolder(const QString& programFolder) {
    // The result ends with the platform separator, so it reads as a folder rather than a file
    // name.
    return NativePath(JoinPath(programFolder, subfolder::Catalogs)) + QDir::separator();
}

std::vector<std::pair<QStringView, QString>> DefaultSettingValues(const QString& programFolder,
                                                                  const QString& outputFolder) {
    // DRIVE stays empty and DIR holds the whole output folder, so the output folder comes entirely
    // from DIR.
    return {
        {setting::Language, QStringLiteral("1")},
        {setting::DRIVE, QString()},
        {setting::DIR, NativePath(outputFolder)},
        {setting::DefaultFolder, QStringLiteral("True")},
        {setting::PartProgFolder, QStringLiteral("False")},
        {setting::SelectFolder, QStringLiteral("False")},
        // The application's own file-name rule: part name, serial number, date, then the counter.
        {setting::FileNameRule0, QStringLiteral("True")},
        {setting::FileNameRule1, QStringLiteral("False")},
        {setting::FileName1, QStringLiteral("0")},
        {setting::FileName2, QStringLiteral("2")},
        {setting::FileName3, QStringLiteral("4")},
        {setting::FileName4, QStringLiteral("0")},
        {setting::FileName5, QStringLiteral("0")},
        {setting::SEPERATOR, QStringLiteral("2")},
        {setting::FileCounter, QStringLiteral("1")},
        {setting::DFD, QStringLiteral("False")},
        {setting::DFQ, QStringLiteral("True")},
        {setting::UseFolders, QStringLiteral("0")},
        {setting::MultiLine, QStringLiteral("0")},
        {setting::UseCFG, QStringLiteral("1")},
        {setting::UseQPos, QStringLiteral("1")},
        {setting::Attribute255, QStringLiteral("True")},
        {setting::Attribute256, QStringLiteral("False")},
        {setting::AxisLetter, QStringLiteral("0")},
        {setting::QDV, QStringLiteral("1")},
        {setting::Minimize, QStringLiteral("0")},
        {setting::StatCmds, QStringLiteral("0")},
        {setting::DimensionNumber, QStringLiteral("False")},
        {setting::DimensionName, QStringLiteral("False")},
        {setting::MONITOR, QStringLiteral("0")},
        {setting::CatalogPathName, DefaultCatalogPath(programFolder)},
        {setting::ValueFilePath, DefaultValueListFolder(programFolder)},
    };
}

bool SeedSettingsFile(const QString& path, const QString& programFolder, const QString& outputFolder) {
    const QFileInfo target(path);
    // QFileInfo::exists follows links, so a dangling link reports false; checking isSymLink as
    // well keeps any existing entry from being seeded over.
    if (target.exists() || target.isSymLink()) return false;
    // The result for the output folder is not checked: if it cannot be made, the settings file is
    // still written.
    QDir().mkpath(outputFolder);
    // The settings file's own folder must exist, because the staged file is created there.
    if (!QDir().mkpath(target.absolutePath())) return false;

    QByteArray text = "; The first settings of this user: a working output setup (see the converter's Setup).\n";
    for (const auto& [name, value] : DefaultSettingValues(programFolder, outputFolder))
        text += (Settings::FullName(name) + u'=' + value + u'\n').toUtf8();

    // The text first goes to a staged file in the target's folder and gets the target name only
    // through the rename below.
    StagedFile staged(target.absolutePath());
    if (!staged.isOpen() || !staged.write(text) || !staged.finish()) return false;
    // No replacing: a second converter that started at the same moment keeps the file it wrote.
    if (!QFile::rename(staged.path(), target.absoluteFilePath())) return false;
    // Reached only after the rename succeeded; every earlier return leaves the staged file with
    // StagedFile.
    staged.release();
    return true;
}

}  // namespace vantrel
