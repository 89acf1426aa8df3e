#pragma once
// What the output configuration dialogs are built from, and the folder chooser that serves them
// as drive list and folder list.

#include "config/administratorgate.h"
#include "config/advancedsettings.h"

#include <QObject>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QTreeView;
class QWidget;

namespace vantrel {

class InterfaceTexts;
class Prompts;
class Settings;

struct ConfigDialogServices {
    Settings& settings;
    Prompts& prompts;
    const InterfaceTexts& texts;
    AdministratorGate administrator;
    RunNamingFlags flags;  // NumberByCounter, NameFromComment of the run object
};

// A drive list (the roots of the file system) and a folder tree below the chosen root, folders
// only. It reports what the user picks; the dialog decides and shows the result with show().
// Nothing on disk is created or changed.
class FolderChooser final : public QObject {
    Q_OBJECT
public:
    FolderChooser(QComboBox* drives, QTreeView* folders);
    // Shows the drive and the folder without reporting them back.
    void show(const QString& drive, const QString& folder);

signals:
    void driveChosen(const QString& drive);
    void folderChosen(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* drives_;
    QTreeView* folders_;
    QFileSystemModel* model_;
    QString pendingFolder_;  // shown, not yet in view for certain: kept in view while folders are read
    bool showing_ = false;
    bool focusArriving_ = false;  // the tree is taking the focus: what it selects then is no choice
};

}  // namespace vantrel
