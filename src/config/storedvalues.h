#pragma once
// What a dialog's OK stores, as value name and text, and the rule that a value is written only
// when the person changed it: confirming a dialog as it opened leaves every setting as it was
// stored, in the very form it was stored ("Catalogs/", a folder on a share that is down, "True"
// for a check box). A value the store does not hold yet counts as changed: the dialog showed its
// initial state for it (a folder, a tick), and OK stores what the dialog showed.

#include <QString>
#include <optional>
#include <vector>

namespace vantrel {

class Settings;

struct StoredValue {
    QString name;  // value name below the settings key
    QString text;  // as OK writes it
    // Values of one control group (a drive list and its folder list, the options of one frame)
    // are stored together when any of them changed; 0: the value stands alone.
    int group = 0;
};
using StoredValues = std::vector<StoredValue>;

// Writes the values in their order, each failure skipped. With the values of the dialog as it
// opened (the same names in the same order), only those that differ from them or that the store
// does not hold, with the rest of their group; without them (a dialog not opened from the
// settings), all.
void WriteChangedValues(Settings& settings, const StoredValues& now, const StoredValues* opened);

// The same for a dialog's state: valuesOf(state) gives what OK writes for a state.
template <typename State, typename ValuesOf>
void WriteChangedValues(Settings& settings, const State& now, const std::optional<State>& opened, ValuesOf valuesOf) {
    const StoredValues before = opened ? valuesOf(*opened) : StoredValues{};
    WriteChangedValues(settings, valuesOf(now), opened ? &before : nullptr);
}

}  // namespace vantrel
