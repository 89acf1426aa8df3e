#pragma once
// Texts of a shown window that a person cannot read whole: a caption wider (or, wrapped, taller)
// than the room its control leaves it, cut by the edge of a parent, a list row or a list box
// entry narrower than its text with no scrolling to reach the rest, a group box title, a tab, a
// header section, a menu bar entry or toolbar button pushed out of sight. Walks the widget tree
// and measures with the widgets' own style, so it sees what the screen shows.

#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vantrel::tools {

struct ClippedText {
    QString control;  // objectName, or the class and the nearest named ancestor
    QString part;     // which of the control's texts: "row 3", "open list, row 2", "tab 0", ...; empty: its caption
    QString text;
    int need = 0;  // pixels the text needs
    int room = 0;  // pixels it has
    bool height = false;  // the two numbers are heights (a wrapped text), not widths
};

// Told of each list box whose open list cuts a row, while the list is open (its window given).
using OpenListCut = std::function<void(QWidget* list, const QString& control)>;

// Every list box is opened (and closed again) to measure its list as shown.
QList<ClippedText> FindClippedTexts(QWidget* window, const OpenListCut& openListCut = {});

// "lstEvents row 3 "broken tool replaced" needs 212 px, has 160 px"
QString Describe(const ClippedText& clipped);

// The window manager's title font: openbox's own (sans, 8 pt, bold), which the screenshot
// tool's window manager draws the title bars with.
QFont TitleBarFont();
// A window's title in the title bar's label, room pixels wide: the window manager leaves a small
// blank edge on either side and cuts a title that needs more. Nothing when it fits.
std::optional<ClippedText> ClippedTitle(const QString& title, int room, const QFont& font = TitleBarFont());

}  // namespace vantrel::tools
