/*
 * Replaces each CR and LF with a blank, then cuts the text to ClearFormatMaxLength in place.
 */
#include "capture/mdlclearformat.h"

namespace vantrel {

QString& ClearFormat(QString& text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    if (text.size() > ClearFormatMaxLength) text.truncate(ClearFormatMaxLength);
    return text;
}

}  // namespace vantrel
