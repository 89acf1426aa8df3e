#include "config/forms/configdialogs.h"

#include "config/folderchoice.h"
#include "lang/interfacetexts.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFileSystemModel>
#include <QTimer>
#include <QTreeView>

namespace vantrel {

FolderChooser::FolderChooser(QComboBox* drives, QTreeView* folders)
    : QObject(folders), drives_(drives), folders_(folders), model_(new QFileSystemModel(this)) {
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    folders_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);
    folders_->setSelectionMode(QAbstractItemView::SingleSelection);
    folders_->setSortingEnabled(true);
    folders_->sortByColumn(0, Qt::AscendingOrder);
    drives_->addItems(FolderRoots());

    connect(drives_, &QComboBox::activated, this, [this](int index) {
        if (!showing_) emit driveChosen(drives_->itemText(index));
    });
    // A folder is chosen by selecting it (a click, the arrow keys). The current item alone is no
    // choice: keyboard focus makes the first folder current when none is shown (a stored folder
    // that cannot be reached), and that must not replace the stored one.
    connect(folders_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (showing_ || focusArriving_ || selected.isEmpty()) return;
                const QModelIndex current = selected.indexes().first();
                const QString path = model_->filePath(current);
                // Reading and sorting folders re-announce the shown one: that is no choice.
                if (path == pendingFolder_) return;
                pendingFolder_.clear();
                emit folderChosen(QDir::toNativeSeparators(path));
            });
    // Under the Windows style a tree without a current folder selects its first one as it takes
    // the focus (a Tab into it): that is no choice either.
    folders_->installEventFilter(this);
    // Folders are read in the background, and every folder read above the shown one moves it:
    // it is brought back into view until the user picks a folder, so browsing never jumps.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (pendingFolder_.isEmpty() || !pendingFolder_.startsWith(path)) return;
        const QModelIndex shown = model_->index(pendingFolder_);
        if (!shown.isValid()) return;
        if (folders_->currentIndex() != shown) {
            showing_ = true;
            folders_->setCurrentIndex(shown);
            showing_ = false;
        }
        folders_->scrollTo(shown, QAbstractItemView::PositionAtCenter);
    });
}

bool FolderChooser::eventFilter(QObject* watched, QEvent* event) {
    // A click gives the focus in the same turn of the event loop as it selects its folder: that
    // is a choice, and the tree selects nothing of its own for it.
    if (watched == folders_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        // The tree handles the focus after this filter, within this event; the flag is lowered
        // once it has, before any input can reach the tree.
        focusArriving_ = true;
        QTimer::singleShot(0, this, [this] { focusArriving_ = false; });
    }
    return QObject::eventFilter(watched, event);
}

void FolderChooser::show(const QString& drive, const QString& folder) {
    showing_ = true;
    const int driveIndex = drives_->findText(drive);
    if (driveIndex >= 0) drives_->setCurrentIndex(driveIndex);
    const QString root = QDir::fromNativeSeparators(drive);
    model_->setRootPath(root);
    folders_->setRootIndex(model_->index(root));
    // A relative folder lies below the program folder; one that cannot be reached shows none.
    const QString place = FolderPlace(folder);
    const QModelIndex index = place.isEmpty() ? QModelIndex() : model_->index(QDir::fromNativeSeparators(place));
    if (index.isValid()) {
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) folders_->expand(parent);
        folders_->setCurrentIndex(index);
        folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
        pendingFolder_ = model_->filePath(index);
    } else {
        folders_->clearSelection();
        folders_->setCurrentIndex(QModelIndex());
        pendingFolder_.clear();
    }
    showing_ = false;
}

}  // namespace vantrel
