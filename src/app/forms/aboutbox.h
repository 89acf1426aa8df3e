#pragma once
// The about box: the program's title, its version and the compatibility note (text lines 54
// to 58).

#include <QString>

class QWidget;

namespace vantrel {

class InterfaceTexts;

// Text lines of the about box.
inline constexpr int TextAboutTitle = 54;
inline constexpr int TextAboutVersion = 55;
inline constexpr int TextAboutProgram = 56;
inline constexpr int TextAboutNote1 = 57;
inline constexpr int TextAboutNote2 = 58;

// The body of the box: program name, version line and the note, one per line.
QString AboutText(const InterfaceTexts& texts, const QString& version);

// Shows the box without blocking; it is deleted when closed. The main window closes it when
// the program ends.
QWidget* ShowAboutBox(QWidget* parent, const InterfaceTexts& texts, const QString& version);

}  // namespace vantrel
