#pragma once
// Applies a dialog's caption table from the interface texts.

#include "lang/captionlines.h"

#include <span>

class QWidget;

namespace vantrel {

class InterfaceTexts;

// Each control named in the table takes its line's text (the dialog's own name: its title).
// An empty line keeps the design caption, so a dialog opened before any texts were read
// still reads sensibly.
void ApplyCaptions(QWidget* dialog, std::span<const CaptionLine> captions, const InterfaceTexts& texts);

}  // namespace vantrel
