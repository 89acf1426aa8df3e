#pragma once
// The output path dialog without widgets: where it opens, and what OK and Cancel do to the main
// window's lblPath and to "LastSelectedPath".

#include "lang/captionlines.h"

#include <QString>
#include <optional>

namespace vantrel {

class Settings;

inline constexpr CaptionLine PathSelectCaptions[] = {
    {u"frmPathSelect", 166}, {u"cmdOK", 167}, {u"cmdCancel", 168},
};

class PathSelect {
public:
    explicit PathSelect(Settings& settings) : settings_(settings) {}

    // The folder the dialog opens at for the main window's lblPath: the label's folder when it
    // exists, the program folder when the label is empty, and otherwise (a share that is down)
    // the label as it stands, so that OK without a choice keeps it.
    static QString InitialFolder(const QString& pathLabel);
    // Opens the dialog for lblPath: InitialFolder, remembered for OK.
    QString Open(const QString& pathLabel);
    // Drive1 changed: Dir1 moves to that drive unless the folder already lies there.
    static QString FolderOnDrive(const QString& folder, const QString& drive);
    // OK: stores the folder as "LastSelectedPath"; the result is lblPath's new text. A dialog
    // opened on a folder and confirmed without another choice leaves lblPath and the setting as
    // they are.
    QString cmdOK_Click(const QString& folder);
    // Cancel (and frame close): lblPath is emptied, "LastSelectedPath" kept.
    static QString cmdCancel_Click() { return {}; }

private:
    struct Opened {
        QString label;
        QString folder;
    };
    Settings& settings_;
    std::optional<Opened> opened_;
};

}  // namespace vantrel
