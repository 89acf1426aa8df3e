#pragma once
// The output folder of the output setup and monitoring setup dialogs: a folder chooser and the
// label that shows the folder whole (a long one is cut by the label's width, so its tooltip
// holds it too). A drive or folder the user picks moves the dialog's drive and folder by the
// chooser rules (ChooseDrive, ChooseFolder), and the panel shows the result.

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QTreeView;

namespace vantrel {

class FolderChooser;

class OutputFolderPanel final : public QObject {
    Q_OBJECT
public:
    // drive and folder are the dialog's state, which lives as long as the dialog.
    OutputFolderPanel(QComboBox* drives, QTreeView* folders, QLabel* label, QString& drive, QString& folder);

    // Shows the state's drive and folder in the chooser and the label.
    void show();

private:
    void showLabel();

    FolderChooser* chooser_;
    QLabel* label_;
    QString& drive_;
    QString& folder_;
};

}  // namespace vantrel
