/*
 * Chooses between a language file's line and its English default. An empty line, or one missing
 * any "%"-digit placeholder of the English text, gives the English.
 */
#include "lang/addedtexts.h"

#include <QRegularExpression>

namespace vantrel {

QString AddedTextOf(const QString& lineText, AddedText t) {
    const QString english = QString::fromUtf16(t.english);
    if (lineText.isEmpty()) return english;
    static const QRegularExpression placeholder(QStringLiteral(R"(%\d)"));
    for (auto it = placeholder.globalMatch(english); it.hasNext();)
        if (!lineText.contains(it.next().captured())) return english;
    return lineText;
}

}  // namespace vantrel
