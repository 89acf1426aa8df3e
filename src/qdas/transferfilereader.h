#pragma once
// Reading Q-DAS transfer files for the check: which files belong together (a DFQ alone, a DFD
// with the DFX of the same name beside it), their bytes, and their lines taken apart into key,
// characteristic number and value. Works on the bytes: the keys are ASCII in every code page,
// and a value is decoded only where a finding quotes it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstring>
#include <vector>

namespace vantrel {

// The files checked together.
struct TransferFileSet {
    QString description;  // the DFQ or DFD file; empty for a DFX whose DFD is not there
    QString values;       // the DFX file; empty for a DFQ
    bool dfd = false;     // description is a DFD: a DFX belongs beside it
};

// The sets the given files make: a file ending in ".dfd" with the ".dfx" of the same name beside
// it (also when only the DFX was given), a file ending in ".dfx" alone when there is no DFD, any
// other file as a DFQ. A set named twice is checked once; the order of the arguments is kept.
std::vector<TransferFileSet> GroupTransferFiles(const QStringList& paths);

// One line of a transfer file.
struct TransferLine {
    qint64 number = 0;          // 1-based
    QByteArrayView text;        // without its line end
    bool bareLineFeed = false;  // ended by LF without CR before it
    bool bareCarriageReturn = false;  // holds a CR that does not end it
    bool nul = false;           // holds a NUL byte
    bool control = false;       // holds another control character (0x01-0x1F but CR, or 0x7F)
    bool separators = false;    // holds a field separator of compact value lines (0x0F, 0x14)

    // Taken apart when the line begins with a key: "K1234", optionally "/" and a number, a blank
    // and the value.
    bool keyLine = false;
    int keyNumber = -1;      // 1234
    QByteArrayView key;      // "K1234"
    QByteArrayView keyText;  // the key as written, "K2001/3"
    bool hasIndex = false;
    bool indexValid = false;  // the numbers after "/" are digits (at most 9 each)
    qint64 index = 0;
    // A value key's "/" and the number of the value after the characteristic's ("K0001/3/2").
    bool hasValueNumber = false;
    qint64 valueNumber = 0;
    bool blankAfterKey = false;
    QByteArrayView value;    // everything after the first blank
};

// Calls line(TransferLine) for every line of bytes; an empty last line after the final line end
// is not a line.
template <typename Visit>
void ForEachTransferLine(QByteArrayView bytes, Visit line);

// The field separators of compact value lines: between the characteristics of a line, and
// between the fields of one characteristic's value.
inline constexpr char CharacteristicSeparator = '\x0F';
inline constexpr char FieldSeparator = '\x14';

// Keys of one value of a characteristic, K0001 to K0099: a file holds them once per value.
constexpr bool IsValueKey(int key) { return key > 0 && key < 100; }

// A control character that no value holds: 0x01-0x1F and 0x7F.
constexpr bool IsControlCharacter(char c) { return (c > 0 && c < 0x20) || c == 0x7F; }

// Takes one line apart (the flags about its bytes and its key).
void ParseTransferLine(TransferLine& line);

// ---- inline ----

template <typename Visit>
void ForEachTransferLine(QByteArrayView bytes, Visit visit) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    qint64 number = 0;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        TransferLine line;
        line.number = ++number;
        const char* textEnd = stop;
        if (lf) {
            if (textEnd > p && textEnd[-1] == '\r') --textEnd;
            else line.bareLineFeed = true;
        }
        line.text = QByteArrayView(p, textEnd - p);
        ParseTransferLine(line);
        visit(static_cast<const TransferLine&>(line));
        p = lf ? lf + 1 : end;
    }
}

}  // namespace vantrel
