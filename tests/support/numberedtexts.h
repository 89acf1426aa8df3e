#pragma once
// Interface texts that name their own line, so that a test sees which line a caption or message
// comes from: line n holds "<prefix><n>", in memory or as a language file's bytes.

#include "lang/interfacetexts.h"

#include <QByteArray>
#include <QString>

namespace vantrel::test {

inline InterfaceTexts NumberedTexts(const QString& prefix = QStringLiteral("T")) {
    InterfaceTexts texts;
    for (int line = 1; line <= InterfaceTexts::LastLine; ++line) texts.set(line, prefix + QString::number(line));
    return texts;
}

// A language file (CR LF lines) for the program folder's Languages/ folder.
inline QByteArray NumberedLanguageFile(const QString& prefix) {
    QByteArray bytes;
    for (int line = 1; line <= InterfaceTexts::LastLine; ++line) bytes += (prefix + QString::number(line)).toLatin1() + "\r\n";
    return bytes;
}

}  // namespace vantrel::test
