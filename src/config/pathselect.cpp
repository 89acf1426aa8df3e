/*
 * Holds the output path dialog's logic: Open records the label and its starting folder, and
 * cmdOK_Click compares the confirmed folder with them before writing LastSelectedPath.
 */
#include "config/pathselect.h"

#include "config/folderchoice.h"
#include "config/settings.h"

namespace vantrel {

QString PathSelect::InitialFolder(const QString& pathLabel) {
    if (pathLabel.isEmpty() || FolderExists(FolderPlace(pathLabel))) return OpenableFolder(FolderPlace(pathLabel));
    return pathLabel;
}

QString PathSelect::Open(const QString& pathLabel) {
    opened_ = Opened{pathLabel, InitialFolder(pathLabel)};
    return opened_->folder;
}

QString PathSelect::FolderOnDrive(const QString& folder, const QString& drive) {
    QString root = FolderRoot(folder), moved = folder;
    ChooseDrive(root, moved, drive);
    return moved;
}

QString PathSelect::cmdOK_Click(const QString& folder) {
    // If the folder is the one the dialog opened at and the label is not empty, the label comes
    // back unchanged and nothing is written.
    if (opened_ && !opened_->label.isEmpty() && folder == opened_->folder) return opened_->label;
    const QString path = FolderText(folder);
    settings_.writeText(setting::LastSelectedPath, path);
    return path;
}

}  // namespace vantrel
