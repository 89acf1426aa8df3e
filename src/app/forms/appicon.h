#pragma once
// The application icon (drawn in packaging/icons, built into the program in its PNG sizes).

#include <QIcon>

namespace vantrel {

QIcon ApplicationIcon();

}  // namespace vantrel
