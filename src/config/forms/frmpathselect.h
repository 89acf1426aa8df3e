#pragma once
// frmPathSelect: the output folder for the following result files. Opened by the main window's
// cmdPathSelect at the window's position. Before it finishes, chosen() carries lblPath's new
// text.

#include "config/forms/configdialogs.h"
#include "config/pathselect.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmPathSelect;
}

namespace vantrel {

class frmPathSelect final : public QDialog {
    Q_OBJECT
public:
    // pathLabel: the main window's lblPath, where the dialog opens when it is a folder.
    frmPathSelect(Settings& settings, const InterfaceTexts& texts, const QString& pathLabel, QWidget* parent = nullptr);
    ~frmPathSelect() override;

    QString folder() const { return folder_; }

signals:
    // OK with the chosen folder; Cancel, Escape and the frame with the empty text.
    void chosen(const QString& pathLabel);

public slots:
    void reject() override;

private:
    void showFolder();
    void finish(const QString& pathLabel, DialogCode result);

    std::unique_ptr<Ui::frmPathSelect> ui_;
    PathSelect logic_;
    QString folder_;
    FolderChooser* folders_ = nullptr;
    bool closed_ = false;
};

}  // namespace vantrel
