#pragma once
// Folders as the folder choosers of the configuration dialogs keep them: full paths in the
// platform's own form, and the root ("drive") that a folder lies on ("/" where there are no
// drive letters).

#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel {

// A full folder path in the platform's form, without a trailing separator except at a root.
QString FolderText(const QString& path);
// The root the folder lies on, in the platform's form; "/" here, "C:\" where drives exist.
QString FolderRoot(const QString& path);
// The roots a drive list offers.
QStringList FolderRoots();
bool IsFolderRoot(const QString& text);
bool FolderExists(const QString& path);
// The folder a chooser opens at: the stored folder when it exists, otherwise the program folder.
// Nothing is created.
QString OpenableFolder(const std::optional<QString>& stored);
// The chooser's starting folder when nothing is stored: the current folder.
QString CurrentFolder();

}  // namespace vantrel
