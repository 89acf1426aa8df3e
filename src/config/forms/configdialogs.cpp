#include "config/forms/configdialogs.h"

#include "config/folderchoice.h"
#include "config/forms/widgets/focuschoosesnorow.h"
#include "lang/interfacetexts.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace vantrel {

FolderChooser::FolderChooser(QComboBox* drives, QTreeView* folders)
    : QObject(folders), drives_(drives), folders_(folders), model_(new QFileSystemModel(this)) {
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    folders_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);
    // As wide as the longest folder name shown, so that the tree scrolls sideways to a long name
    // instead of cutting it.
    folders_->header()->setStretchLastSection(false);
    folders_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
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
    // the focus (a Tab into it): that is no choice either. Without a shown folder the first Down
    // then goes to the first folder.
    folders_->installEventFilter(this);
    folders_->viewport()->installEventFilter(this);
    LetFocusChooseNoRow(folders_);
    // Folders are read in the background and sorted after, and every folder read above the
    // shown one moves it: it is brought back into view until the user moves in the tree.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (pendingFolder_.startsWith(path)) keepShownInView();
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, &FolderChooser::keepShownInView);
    connect(folders_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { following_ = false; });
}

void FolderChooser::keepShownInView() {
    if (!following_ || pendingFolder_.isEmpty()) return;
    const QModelIndex shown = model_->index(pendingFolder_);
    if (!shown.isValid()) return;
    if (folders_->currentIndex() != shown) {
        showing_ = true;
        folders_->setCurrentIndex(shown);
        showing_ = false;
    }
    folders_->scrollTo(shown, QAbstractItemView::PositionAtCenter);
}

bool FolderChooser::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        following_ = false;  // the user moves: the tree stays where the user takes it
        break;
    case QEvent::FocusIn:
        if (watched != folders_ || static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) break;
        // The shown folder is where the keyboard starts: in view as the tree takes the focus.
        if (folders_->currentIndex().isValid()) folders_->scrollTo(folders_->currentIndex());
        // A click gives the focus in the same turn of the event loop as it selects its folder:
        // that is a choice, and the tree selects nothing of its own for it. The tree handles the
        // focus after this filter, within this event; the flag is lowered once it has, before
        // any input can reach the tree.
        focusArriving_ = true;
        QTimer::singleShot(0, this, [this] { focusArriving_ = false; });
        break;
    default:
        break;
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
        following_ = true;
    } else {
        folders_->clearSelection();
        folders_->setCurrentIndex(QModelIndex());
        pendingFolder_.clear();
        following_ = false;
    }
    showing_ = false;
}

}  // namespace vantrel
