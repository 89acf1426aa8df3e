#include "config/forms/outputfolderpanel.h"

#include "config/folderchoice.h"
#include "config/forms/configdialogs.h"

#include <QLabel>
#include <QTreeView>

namespace vantrel {

OutputFolderPanel::OutputFolderPanel(QComboBox* drives, QTreeView* folders, QLabel* label, QString& drive,
                                     QString& folder)
    : QObject(folders), label_(label), drive_(drive), folder_(folder) {
    // The label takes the width it is given; the tooltip shows what is cut.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chooser_ = new FolderChooser(drives, folders);
    connect(chooser_, &FolderChooser::driveChosen, this, [this](const QString& chosen) {
        ChooseDrive(drive_, folder_, chosen);
        show();
    });
    // The chooser already shows the folder picked in it.
    connect(chooser_, &FolderChooser::folderChosen, this, [this](const QString& chosen) {
        ChooseFolder(drive_, folder_, chosen);
        showLabel();
    });
}

void OutputFolderPanel::show() {
    chooser_->show(drive_, folder_);
    showLabel();
}

void OutputFolderPanel::showLabel() {
    label_->setText(folder_);
    label_->setToolTip(folder_);
}

}  // namespace vantrel
