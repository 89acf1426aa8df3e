#pragma once
// Tool bar buttons whose tooltips also name their action's shortcut ("Import OFFLINE (F6)"),
// while the actions keep their tooltip texts as the language file gives them.

class QToolBar;

namespace vantrel {

void ShowShortcutsInToolTips(QToolBar* toolbar);

}  // namespace vantrel
