#pragma once
// The pictures of the main window's toolbar, drawn at run time so that they scale cleanly and
// need no image files beside the program.

#include <QIcon>

namespace vantrel {

enum class ToolbarImage {
    OnlineReleased,  // image 1 of button 1: capture off
    OnlinePressed,   // image 2 of button 1: capture on
    OfflineImport,
    CreateFile,
    CloseApplication,
};

QIcon ToolbarIcon(ToolbarImage image);

}  // namespace vantrel
