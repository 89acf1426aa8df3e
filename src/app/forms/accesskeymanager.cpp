/*
 * Gives menus and buttons access keys whenever a window is shown. The captions of one level are
 * gathered with a setter each and passed together to WithAccessKeys, so keys do not clash within
 * that level. Captions are written back only where they changed, and each menu and submenu forms a
 * level of its own.
 */
#include "app/forms/accesskeymanager.h"

#include "lang/accesskeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>

#include <functional>

namespace vantrel {

namespace {

// Captions of one level and how each is set back.
struct Level {
    QStringList captions;
    std::vector<std::function<void(const QString&)>> setters;

    void add(const QString& caption, std::function<void(const QString&)> set) {
        // Empty captions are left out so that captions and setters stay matched index for index.
        if (caption.isEmpty()) return;
        captions.append(caption);
        setters.push_back(std::move(set));
    }
    void assign() {
        // Relies on WithAccessKeys answering one caption per input, in the same order.
        const QStringList keyed = WithAccessKeys(captions);
        for (size_t i = 0; i < setters.size(); ++i)
            if (keyed[qsizetype(i)] != captions[qsizetype(i)]) setters[i](keyed[qsizetype(i)]);
    }
};

void assignMenu(QMenu* menu) {
    Level level;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // A submenu's entries are assigned first, as their own level; the submenu's title stays in
        // this level.
        if (QMenu* sub = a->menu()) assignMenu(sub);
        level.add(a->text(), [a](const QString& t) { a->setText(t); });
    }
    level.assign();
}

}  // namespace

void AssignAccessKeys(QWidget* window) {
    Level level;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (QAction* a : main->menuBar()->actions()) {
            if (a->isSeparator()) continue;
            if (QMenu* menu = a->menu()) assignMenu(menu);
            level.add(a->text(), [a](const QString& t) { a->setText(t); });
        }
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // Tool buttons act through their actions' shortcuts; indicators that take no focus do
        // not act at all; a button of another window belongs to that window's level.
        if (qobject_cast<QToolButton*>(b) || b->focusPolicy() == Qt::NoFocus || b->window() != window) continue;
        level.add(b->text(), [b](const QString& t) { b->setText(t); });
    }
    level.assign();
}

namespace {
bool managed = false;
}  // namespace

void ManageAccessKeys() {
    // Installs only once; the manager is a child of qApp and is deleted with it.
    if (managed || !qApp) return;
    qApp->installEventFilter(new AccessKeyManager(qApp));
    managed = true;
}

bool AccessKeysManaged() { return managed; }

bool AccessKeyManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && !qobject_cast<QMenu*>(w) && !qobject_cast<QMessageBox*>(w) && !qobject_cast<QFileDialog*>(w))
            AssignAccessKeys(w);
    }
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
