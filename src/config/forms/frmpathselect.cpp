/*
 * Runs the output folder dialog. PathSelect opens it at a folder taken from the main window's path
 * label, and the FolderChooser shows that folder. folder_ then follows the user's picks. OK,
 * Cancel, Escape and the frame all go through finish(), which emits chosen() with the text
 * PathSelect returns and then closes.
 */
#include "config/forms/frmpathselect.h"

#include "config/folderchoice.h"
#include "config/forms/captions.h"
#include "ui_frmpathselect.h"

namespace vantrel {

frmPathSelect::frmPathSelect(Settings& settings, const InterfaceTexts& texts, const QString& pathLabel, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmPathSelect>()), logic_(settings) {
    ui_->setupUi(this);
    ApplyCaptions(this, PathSelectCaptions, texts);
    folders_ = new FolderChooser(ui_->Drive1, ui_->Dir1);
    folder_ = logic_.Open(pathLabel);
    showFolder();

    connect(folders_, &FolderChooser::driveChosen, this, [this](const QString& drive) {
        // A new drive moves folder_ by PathSelect's rule and redraws the chooser. A picked folder
        // only updates folder_, because the chooser already shows it.
        folder_ = PathSelect::FolderOnDrive(folder_, drive);
        showFolder();
    });
    connect(folders_, &FolderChooser::folderChosen, this, [this](const QString& folder) { folder_ = folder; });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] {
        if (!closed_) finish(logic_.cmdOK_Click(folder_), Accepted);
    });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmPathSelect::reject);
}

frmPathSelect::~frmPathSelect() = default;

void frmPathSelect::showFolder() { folders_->show(FolderRoot(folder_), folder_); }

void frmPathSelect::finish(const QString& pathLabel, DialogCode result) {
    // This is set before emitting, so an OK or reject reached again, even from a slot on chosen(),
    // emits nothing more.
    closed_ = true;
    emit chosen(pathLabel);
    QDialog::done(result);
}

void frmPathSelect::reject() {
    if (!closed_) finish(PathSelect::cmdCancel_Click(), Rejected);
}

}  // namespace vantrel
