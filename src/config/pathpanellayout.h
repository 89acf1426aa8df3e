#pragma once
// The main window's output path panel as the stored "SelectFolder" and "LastSelectedPath"
// decide it. Start-up and the output setup's OK take the same decision with different
// fallbacks for missing values.

#include "config/settings.h"

#include <QString>
#include <optional>

namespace vantrel {

struct PathPanelLayout {
    bool visible = false;          // the panel shown, the window at its taller height
    std::optional<QString> label;  // the new text of lblPath; nothing: lblPath keeps its text
    bool operator==(const PathPanelLayout&) const = default;
};

enum class PathPanelMoment {
    // A missing "SelectFolder" counts as true; a missing "LastSelectedPath" leaves lblPath as it
    // is; a hidden panel keeps its label.
    StartUp,
    // After the output setup's OK: a missing "SelectFolder" counts as false; a missing
    // "LastSelectedPath" shows the program folder; a hidden panel's label is emptied.
    AfterSetup,
};

PathPanelLayout DecidePathPanel(const Settings& settings, PathPanelMoment moment);

}  // namespace vantrel
