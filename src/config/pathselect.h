#pragma once
// The output path dialog without widgets: where it opens, and what OK and Cancel do to the main
// window's lblPath and to "LastSelectedPath".

#include "config/captionlines.h"

#include <QString>

namespace vantrel {

class Settings;

inline constexpr CaptionLine PathSelectCaptions[] = {
    {u"frmPathSelect", 166}, {u"cmdOK", 167}, {u"cmdCancel", 168},
};

class PathSelect {
public:
    explicit PathSelect(Settings& settings) : settings_(settings) {}

    // The folder the dialog opens at: the main window's lblPath when that is an existing
    // folder, otherwise the program folder.
    static QString InitialFolder(const QString& pathLabel);
    // Drive1 changed: Dir1 moves to that drive unless the folder already lies there.
    static QString FolderOnDrive(const QString& folder, const QString& drive);
    // OK: stores the folder as "LastSelectedPath"; the result is lblPath's new text.
    QString cmdOK_Click(const QString& folder);
    // Cancel (and frame close): lblPath is emptied, "LastSelectedPath" kept.
    static QString cmdCancel_Click() { return {}; }

private:
    Settings& settings_;
};

}  // namespace vantrel
