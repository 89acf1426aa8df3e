/*
 * Checks for and creates single folders. FolderReady looks again after a failed creation, so a
 * folder that another process made in between still counts as ready.
 */
#include "output/folders.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {
inline namespace mdl_Generate_File_Name {

bool fctFolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool fctCreateFolder(const QString& path) {
    return !path.isEmpty() && QDir().mkdir(path);
}

bool FolderReady(const QString& path) {
    return fctFolderExists(path) || fctCreateFolder(path) || fctFolderExists(path);
}

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
