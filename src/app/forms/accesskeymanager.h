#pragma once
// Access keys for the windows' menus and buttons, whose captions come from the language files
// without any: assigned level by level (lang/accesskeys.h) when a window is shown, and again
// by the main window after it changed its captions.

#include <QObject>

class QWidget;

namespace vantrel {

// One level: the window's menu bar titles and its buttons (those that take the focus; message
// and file dialogs keep Qt's own). Then each menu's entries, each submenu's, and so on.
void AssignAccessKeys(QWidget* window);

// Installs an AccessKeyManager on the application; from then on AccessKeysManaged() is true and
// the main window assigns its keys again whenever it changes its captions.
void ManageAccessKeys();
bool AccessKeysManaged();

// Installed on the application: assigns the access keys of every window that is shown.
class AccessKeyManager final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantrel
