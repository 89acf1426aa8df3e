#pragma once
// What the Q-DAS format says about every key a transfer file may hold: the kind of value and the
// most characters it may have. The checker of transfer files takes its facts from here; the keys
// the converter itself writes (qdas/qdaskeys.h) are all among them. The rows are generated from
// qdas-keys.tsv beside this file (scripts/generate-qdas-key-facts.py), and a test holds the two
// together.

#include "qdas/qdaskeys.h"

#include <QLatin1StringView>
#include <array>
#include <cstdint>
#include <iterator>

namespace vantrel {

// The kind of value a key holds in a transfer file.
enum class QdasFormat : std::uint8_t {
    Text,
    Integer,   // a whole number
    Decimal,   // a number with "." as its only decimal separator
    DateTime,  // "dd.mm.yyyy/hh:mm:ss"
    Uuid,      // 8-4-4-4-12 hexadecimal digits
};

struct QdasKeyFact {
    const char* key;  // "K1001"
    QdasFormat format;
    int maxLength;    // in characters; 0: no bound
};

// The keys of the format, in key order.
inline constexpr QdasKeyFact QdasKeyFacts[] = {
#include "qdas/qdaskeyfacts.inc"
};

// Keys the list above leaves out although every transfer file has them: the count of
// characteristics that opens each file.
inline constexpr QdasKeyFact QdasFileKeys[] = {
    {"K0100", QdasFormat::Integer, 0},
};

namespace qdaskeyfacts_detail {
// "K1234" -> 1234; -1 for anything else.
constexpr int KeyNumber(const char* key, qsizetype size) {
    if (size != 5 || key[0] != 'K') return -1;
    int n = 0;
    for (qsizetype i = 1; i < 5; ++i) {
        if (key[i] < '0' || key[i] > '9') return -1;
        n = n * 10 + (key[i] - '0');
    }
    return n;
}
constexpr qsizetype Length(const char* text) {
    qsizetype n = 0;
    while (text[n]) ++n;
    return n;
}
// Row of every key number 0..9999 (an index into QdasKeyFacts, then QdasFileKeys), -1 for none.
constexpr std::array<std::int16_t, 10000> Rows() {
    std::array<std::int16_t, 10000> rows{};
    for (auto& r : rows) r = -1;
    std::int16_t i = 0;
    for (const QdasKeyFact& f : QdasKeyFacts) rows[size_t(KeyNumber(f.key, Length(f.key)))] = i++;
    for (const QdasKeyFact& f : QdasFileKeys) rows[size_t(KeyNumber(f.key, Length(f.key)))] = i++;
    return rows;
}
inline constexpr std::array<std::int16_t, 10000> RowOfNumber = Rows();

// Whether the format knows the key (asked without a pointer: under AddressSanitizer GCC does not
// take the comparison of a table entry's address with null as a constant).
constexpr bool HasFact(int number) { return number >= 0 && number <= 9999 && RowOfNumber[size_t(number)] >= 0; }

constexpr const QdasKeyFact* FactOfNumber(int number) {
    if (number < 0 || number > 9999 || RowOfNumber[size_t(number)] < 0) return nullptr;
    const size_t row = size_t(RowOfNumber[size_t(number)]);
    return row < std::size(QdasKeyFacts) ? &QdasKeyFacts[row] : &QdasFileKeys[row - std::size(QdasKeyFacts)];
}

constexpr bool KeysAreWellFormedAndInOrder() {
    int last = -1;
    for (const QdasKeyFact& f : QdasKeyFacts) {
        const int n = KeyNumber(f.key, Length(f.key));
        if (n <= last || f.maxLength < 0) return false;
        last = n;
    }
    return true;
}
static_assert(KeysAreWellFormedAndInOrder(), "Q-DAS key facts: keys K0000..K9999, each once, in order");

// Every key the converter writes has its facts.
constexpr bool EveryWrittenKeyIsKnown() {
    for (const QdasKey& k : QdasKeys) {
        int n = 0;
        for (qsizetype i = 1; i < 5; ++i) n = n * 10 + (k.key.utf16()[i] - u'0');
        if (!HasFact(n)) return false;
    }
    return true;
}
static_assert(EveryWrittenKeyIsKnown(), "a key of the Q-DAS key table has no facts");
}  // namespace qdaskeyfacts_detail

// The facts of a key given as "K1234" (without "/n"), or by its number 1234; nullptr for a key
// the format does not know.
constexpr const QdasKeyFact* FindQdasKeyFact(QLatin1StringView key) {
    return qdaskeyfacts_detail::FactOfNumber(qdaskeyfacts_detail::KeyNumber(key.data(), key.size()));
}
constexpr const QdasKeyFact* FindQdasKeyFact(int keyNumber) { return qdaskeyfacts_detail::FactOfNumber(keyNumber); }

}  // namespace vantrel
