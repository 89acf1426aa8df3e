/*
 * Writes in two passes: the first collects the groups that hold a changed value, and the second
 * writes each changed value plus every member of those groups.
 */
#include "config/storedvalues.h"

#include "config/settings.h"

#include <QSet>

namespace vantrel {

void WriteChangedValues(Settings& settings, const StoredValues& now, const StoredValues* opened) {
    Q_ASSERT(!opened || opened->size() == now.size());
    QSet<int> changedGroups;
    auto changed = [&](size_t i) {
        return !opened || (*opened)[i].text != now[i].text || !settings.readText(now[i].name);
    };
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].group != 0 && changed(i)) changedGroups.insert(now[i].group);
    // Group 0 never enters the set, so a standalone value is written only when it changed itself;
    // in group 3, with A unchanged and B changed, both are written.
    for (size_t i = 0; i < now.size(); ++i)
        if (changed(i) || changedGroups.contains(now[i].group)) settings.writeText(now[i].name, now[i].text);
}

}  // namespace vantrel
