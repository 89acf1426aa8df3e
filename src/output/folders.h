#pragma once
// The folder helpers of mdl_Generate_File_Name that the output run, the distribution and the
// data-entry dialog use.

#include <QString>

namespace vantrel {
inline namespace mdl_Generate_File_Name {

// Does a folder exist (a file of that name does not count).
bool fctFolderExists(const QString& path);
// Creates one folder; parents are not created. True only when this call created it.
bool fctCreateFolder(const QString& path);
// The folder is there afterwards: it existed, this call created it, or another converter created
// it between the look and the creation.
bool FolderReady(const QString& path);

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
