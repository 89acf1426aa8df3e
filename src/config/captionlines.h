#pragma once
// A dialog's captions as a table: which control takes which interface text line. The forms
// apply it from the interface texts; the logic classes only name the lines, so the
// configuration core does not depend on the language module above it.

#include <QString>
#include <QStringView>
#include <functional>
#include <span>

namespace vantrel {

struct CaptionLine {
    QStringView control;  // objectName; the dialog's own name stands for its title
    int line;
};

// The text of an interface text line.
using TextLine = std::function<QString(int line)>;

}  // namespace vantrel
