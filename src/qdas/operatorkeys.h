#pragma once
// The operator keys: the rows of the Q-DAS key table the operator enters, in table order, which
// is the order of the K-field selection's values, of its dialog and of the data entry dialog's
// fields. Their tables are made from this view at compile time.

#include "qdas/qdaskeys.h"

#include <array>

namespace vantrel {

namespace operatorkeys_detail {
constexpr int Count() {
    int n = 0;
    for (const QdasKey& k : QdasKeys)
        if (k.isOperatorKey()) ++n;
    return n;
}
}  // namespace operatorkeys_detail

inline constexpr int OperatorKeyCount = operatorkeys_detail::Count();

inline constexpr std::array<QdasKey, OperatorKeyCount> OperatorKeys = [] {
    std::array<QdasKey, OperatorKeyCount> keys{};
    size_t n = 0;
    for (const QdasKey& k : QdasKeys)
        if (k.isOperatorKey()) keys[n++] = k;
    return keys;
}();

// A table with one row per operator key, in their order: make(key's row) gives the row.
template <typename Row, typename Make>
consteval std::array<Row, OperatorKeyCount> PerOperatorKey(Make make) {
    std::array<Row, OperatorKeyCount> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = make(OperatorKeys[i]);
    return rows;
}

// The position of an operator key known when compiling; any other key does not compile.
consteval int OperatorKeyIndex(QStringView key) {
    for (int i = 0; i < OperatorKeyCount; ++i) {
        const QStringView k = OperatorKeys[size_t(i)].key;
        if (k.size() == key.size() && qdaskeys_detail::SameKey(k, key.utf16(), key.size())) return i;
    }
    throw "not a key the operator enters";
}

}  // namespace vantrel
