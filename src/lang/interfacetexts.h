#pragma once
// The numbered interface texts of the active language (lines 1 to 281 of its file, and the later
// lines 282 on where the file has them).

#include "lang/addedtexts.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace vantrel {

class InterfaceTexts {
public:
    // The lines every language file has; a file with fewer cannot be used.
    static constexpr int Count = 281;
    // The last line read: lines after Count came later, and files made before them still work
    // (an empty text then stands for the line, and its reader shows a built-in English text).
    static constexpr int LastLine = added::LastLine;
    // Lines that are read and thrown away: each stands before a block of texts.
    static constexpr std::array<int, 13> SeparatorLines = {53, 59, 66, 106, 133, 141, 148,
                                                           165, 169, 176, 248, 256, 272};
    static bool IsSeparatorLine(int line);

    // Text of line n (1..LastLine); empty outside that range.
    const QString& text(int line) const;
    // Text of a line that older language files leave empty (read-but-unused lines 276-279, the
    // lines from 282 on that they do not have): the built-in English text stands in for an empty
    // line.
    QString textOr(int line, QStringView fallback) const;
    QString text(AddedText t) const { return AddedTextOf(text(t.line), t); }
    QString operator()(AddedText t) const { return text(t); }
    QString operator()(int line) const { return text(line); }
    void set(int line, const QString& text);
    // Takes the texts from a language file's lines (separator lines skipped); answers how many
    // of the Count lines the file gave. A file with all of them and without the later lines
    // leaves those empty.
    int setFromLines(const QStringList& lines);

private:
    std::array<QString, LastLine + 1> entries_;  // index 0 unused
};

}  // namespace vantrel
