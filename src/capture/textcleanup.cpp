/*
 * Flattens a text in place: each CR or LF becomes one blank, then it is cut to
 * ClearFormatMaxLength.
 */
#include "capture/textcleanup.h"

namespace vantrel {
inline namespace mdlClearFormat {

QString& ClearFormat(QString& text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    if (text.size() > ClearFormatMaxLength) text.truncate(ClearFormatMaxLength);
    return text;
}

}  // namespace mdlClearFormat
}  // namespace vantrel
