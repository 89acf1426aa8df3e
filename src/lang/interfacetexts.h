#pragma once
// The numbered interface texts of the active language (lines 1 to 281 of its file).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace vantrel {

class InterfaceTexts {
public:
    static constexpr int Count = 281;
    // Lines that are read and thrown away: each stands before a block of texts.
    static constexpr std::array<int, 13> SeparatorLines = {53, 59, 66, 106, 133, 141, 148,
                                                           165, 169, 176, 248, 256, 272};
    static bool IsSeparatorLine(int line);

    // Text of line n (1..281); empty outside that range.
    const QString& text(int line) const;
    // Text of a line that older language files leave empty (read-but-unused lines 276-279):
    // the built-in English text stands in for an empty line.
    QString textOr(int line, QStringView fallback) const;
    QString operator()(int line) const { return text(line); }
    void set(int line, const QString& text);
    // Takes the texts from a language file's lines (separator lines skipped); answers how many
    // of the Count lines the file gave.
    int setFromLines(const QStringList& lines);

private:
    std::array<QString, Count + 1> entries_;  // index 0 unused
};

}  // namespace vantrel
