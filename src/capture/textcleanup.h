#pragma once
// Turns a host text into one line of at most 255 characters for the transfer file.

#include <QString>

namespace vantrel {
inline namespace mdlClearFormat {

inline constexpr int ClearFormatMaxLength = 255;

// Every CR and every LF becomes one blank; a text of 256 characters or more is cut to 255.
// Changes the text in place and returns it.
QString& ClearFormat(QString& text);

}  // namespace mdlClearFormat
}  // namespace vantrel
