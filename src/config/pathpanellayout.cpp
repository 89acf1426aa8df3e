/*
 * Maps the stored SelectFolder and LastSelectedPath values to the path panel's visibility and
 * label; the moment chooses the fallbacks.
 */
#include "config/pathpanellayout.h"

#include "runtime/programfolder.h"

namespace vantrel {

PathPanelLayout DecidePathPanel(const Settings& settings, PathPanelMoment moment) {
    const bool startUp = moment == PathPanelMoment::StartUp;
    PathPanelLayout layout;
    layout.visible = settings.switchOr(setting::SelectFolder, startUp);
    if (layout.visible) {
        layout.label = settings.readText(setting::LastSelectedPath);
        if (!layout.label && !startUp) layout.label = NativePath(ProgramFolder());
    } else if (!startUp) {
        // An empty string, unlike no value, tells the caller to clear lblPath.
        layout.label = QString();
    }
    return layout;
}

}  // namespace vantrel
