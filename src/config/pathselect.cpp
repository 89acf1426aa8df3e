#include "config/pathselect.h"

#include "config/folderchoice.h"
#include "config/settings.h"

namespace vantrel {

QString PathSelect::InitialFolder(const QString& pathLabel) { return OpenableFolder(pathLabel); }

QString PathSelect::FolderOnDrive(const QString& folder, const QString& drive) {
    QString root = FolderRoot(folder), moved = folder;
    ChooseDrive(root, moved, drive);
    return moved;
}

QString PathSelect::cmdOK_Click(const QString& folder) {
    const QString path = FolderText(folder);
    settings_.writeText(setting::LastSelectedPath, path);
    return path;
}

}  // namespace vantrel
