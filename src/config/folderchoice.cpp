/*
 * Helpers that turn folder texts into one canonical native form and tie a drive list to a folder
 * list. FolderText cleans and converts a path, FolderRoots lists the file system's roots, and
 * FolderRoot and IsFolderRoot match texts against that list without regard to case. ChooseDrive,
 * ChooseFolder and ShowStoredFolder change a drive and folder pair in place. OpenableFolder and
 * FolderPlace fall back to the program folder or resolve against it.
 */
#include "config/folderchoice.h"

#include "runtime/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

// Example: "C:/a//b/../c/" becomes "C:\a\c" on Windows. A root such as "C:/" keeps its separator.
QString FolderText(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(path)));
}

QStringList FolderRoots() {
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives()) roots.append(QDir::toNativeSeparators(drive.absoluteFilePath()));
    // The fallback keeps the list from ever being empty, so FolderRoot can always take first().
    if (roots.isEmpty()) roots.append(QDir::toNativeSeparators(QDir::rootPath()));
    return roots;
}

QString FolderRoot(const QString& path) {
    const QString internal = QDir::fromNativeSeparators(path);
    const QStringList roots = FolderRoots();
    // The first root that is a case-insensitive prefix wins. With roots "C:\" and "D:\", "d:\data"
    // gives "D:\". A path that matches no root gets the first root.
    for (const QString& root : roots)
        if (internal.startsWith(QDir::fromNativeSeparators(root), Qt::CaseInsensitive)) return root;
    return roots.first();
}

bool IsFolderRoot(const QString& text) {
    const QString internal = QDir::fromNativeSeparators(text);
    for (const QString& root : FolderRoots())
        if (QDir::fromNativeSeparators(root).compare(internal, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool FolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(QDir::fromNativeSeparators(path)).isDir();
}

QString OpenableFolder(const std::optional<QString>& stored) {
    // A relative stored text is checked and made absolute against the current folder, not the
    // program folder.
    if (stored && FolderExists(*stored)) return FolderText(QFileInfo(QDir::fromNativeSeparators(*stored)).absoluteFilePath());
    return FolderText(ProgramFolder());
}

QString CurrentFolder() { return FolderText(QDir::currentPath()); }

void ChooseDrive(QString& drive, QString& folder, const QString& chosen) {
    if (!IsFolderRoot(chosen)) return;
    drive = FolderText(chosen);
    // A folder already on the chosen drive stays; otherwise it moves to the drive's root.
    if (FolderRoot(folder) != drive) folder = drive;
}

void ChooseFolder(QString& drive, QString& folder, const QString& chosen) {
    folder = OpenableFolder(chosen);
    drive = FolderRoot(folder);
}

QString FolderPlace(const QString& stored) {
    if (stored.isEmpty()) return {};
    const QString internal = QDir::fromNativeSeparators(stored);
    return FolderText(QDir::isRelativePath(internal) ? JoinPath(ProgramFolder(), internal) : internal);
}

void ShowStoredFolder(QString& drive, QString& folder, const QString& stored) {
    folder = stored;
    // An empty stored text leaves the drive as it was.
    if (const QString place = FolderPlace(stored); !place.isEmpty()) drive = FolderRoot(place);
}

}  // namespace vantrel
