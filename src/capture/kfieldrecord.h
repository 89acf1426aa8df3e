#pragma once
// The K-field record: one text slot per supported Q-DAS key, in the slot order of the Q-DAS key
// table (qdas/qdaskeys.h).

#include "qdas/qdaskeys.h"

#include <QString>
#include <array>

namespace vantrel {

struct KFieldRecord {
    std::array<QString, KFieldSlotCount> fields;

    QString& operator[](int slot) { return fields[size_t(slot)]; }
    const QString& operator[](int slot) const { return fields[size_t(slot)]; }
};

}  // namespace vantrel
