#include "output/safename.h"

namespace vantrel {

namespace {

bool unsafe(char16_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    switch (c) {
    case u'\\': case u'/': case u':': case u'*': case u'?':
    case u'"': case u'<': case u'>': case u'|':
        return true;
    default:
        return false;
    }
}

}  // namespace

QString SafeFileNamePart(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (unsafe(c.unicode())) c = u'_';
    }
    return out;
}

}  // namespace vantrel
