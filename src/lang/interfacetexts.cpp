/*
 * Stores the numbered texts in an array indexed by line, with index 0 unused. Out-of-range lines
 * read as a shared empty string and are ignored when set.
 */
#include "lang/interfacetexts.h"

#include <algorithm>

namespace vantrel {

bool InterfaceTexts::IsSeparatorLine(int line) {
    return std::find(SeparatorLines.begin(), SeparatorLines.end(), line) != SeparatorLines.end();
}

const QString& InterfaceTexts::text(int line) const {
    static const QString empty;
    if (line < 1 || line > LastLine) return empty;
    return entries_[size_t(line)];
}

QString InterfaceTexts::textOr(int line, QStringView fallback) const {
    const QString& t = text(line);
    return t.isEmpty() ? fallback.toString() : t;
}

void InterfaceTexts::set(int line, const QString& text) {
    if (line < 1 || line > LastLine) return;
    entries_[size_t(line)] = text;
}

int InterfaceTexts::setFromLines(const QStringList& lines) {
    const int available = int(qMin<qsizetype>(lines.size(), Count));
    for (int line = 1; line <= available; ++line) {
        // Separator lines are never set, so they stay empty.
        if (!IsSeparatorLine(line)) set(line, lines[line - 1]);
    }
    if (available == Count) {
        // Later lines the file lacks are set empty, so texts from a previously loaded longer file
        // do not linger.
        for (int line = Count + 1; line <= LastLine; ++line) set(line, line <= lines.size() ? lines[line - 1] : QString());
    }
    return available;
}

}  // namespace vantrel
