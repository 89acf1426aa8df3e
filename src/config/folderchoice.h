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

// A drive list and a folder list that move together. Choosing a drive moves the folder to it
// unless the folder already lies there (an unknown drive changes nothing); choosing a folder
// that does not exist opens the program folder; the drive follows the folder.
void ChooseDrive(QString& drive, QString& folder, const QString& chosen);
void ChooseFolder(QString& drive, QString& folder, const QString& chosen);

// The folder a stored folder text names: a relative text lies below the program folder, as the
// readers of the settings take it; empty for an empty text.
QString FolderPlace(const QString& stored);
// A stored folder into a drive list and a folder list: the folder keeps the stored text as it
// is (relative, or on a share that is down), so that OK without a new choice stores it
// unchanged; the drive moves to the root of the place it names.
void ShowStoredFolder(QString& drive, QString& folder, const QString& stored);

}  // namespace vantrel
