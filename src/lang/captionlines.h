#pragma once
// A dialog's captions as a table: which control takes which interface text line. The dialog's
// logic names the lines; its form applies them from the interface texts.

#include <QStringView>

namespace vantrel {

struct CaptionLine {
    QStringView control;  // objectName; the dialog's own name stands for its title
    int line;
};

}  // namespace vantrel
