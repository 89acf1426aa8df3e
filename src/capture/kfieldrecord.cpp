/*
 * Maps a key to its slot by linear search; empty or unknown keys give none.
 */
#include "capture/kfieldrecord.h"

namespace vantrel {

std::optional<int> KFieldSlotOf(QStringView key) {
    if (key.isEmpty()) return std::nullopt;
    for (int i = 0; i < KFieldSlotCount; ++i)
        if (KFieldSlotKeys[size_t(i)] == key) return i;
    return std::nullopt;
}

}  // namespace vantrel
