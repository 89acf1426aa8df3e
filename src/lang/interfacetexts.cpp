#include "lang/interfacetexts.h"

#include <algorithm>

namespace vantrel {

bool InterfaceTexts::IsSeparatorLine(int line) {
    return std::find(SeparatorLines.begin(), SeparatorLines.end(), line) != SeparatorLines.end();
}

const QString& InterfaceTexts::text(int line) const {
    static const QString empty;
    if (line < 1 || line > Count) return empty;
    return entries_[size_t(line)];
}

QString InterfaceTexts::textOr(int line, QStringView fallback) const {
    const QString& t = text(line);
    return t.isEmpty() ? fallback.toString() : t;
}

void InterfaceTexts::set(int line, const QString& text) {
    if (line < 1 || line > Count) return;
    entries_[size_t(line)] = text;
}

}  // namespace vantrel
