/*
 * Picks the text shown for an added text: the given line when it is non-empty and keeps the
 * English text's placeholders, else the English text.
 */
#include "runtime/addedtexts.h"

#include <QRegularExpression>

namespace vantrel {

QString AddedTextOf(const QString& lineText, AddedText t) {
    const QString english = QString::fromUtf16(t.english);
    if (lineText.isEmpty()) return english;
    static const QRegularExpression placeholder(QStringLiteral(R"(%\d)"));
    // A single placeholder missing from the line, say %2, is enough to fall back to the English
    // text.
    for (auto it = placeholder.globalMatch(english); it.hasNext();)
        if (!lineText.contains(it.next().captured())) return english;
    return lineText;
}

QString AddedTextOf(const std::function<QString(int line)>& lines, AddedText t) {
    return AddedTextOf(lines ? lines(t.line) : QString(), t);
}

}  // namespace vantrel
