#pragma once
// What the language module needs of the main window.

#include <QString>

namespace vantrel {

class LanguageView {
public:
    virtual ~LanguageView() = default;
    virtual void setStatusPanel1(const QString& text) = 0;
    // Ticks or unticks the language menu entry of a code (1..8).
    virtual void setLanguageChecked(int code, bool checked) = 0;
    // Runs the window's start-up routine again: it loads the texts and applies the captions.
    virtual void rerunStartup() = 0;
};

}  // namespace vantrel
