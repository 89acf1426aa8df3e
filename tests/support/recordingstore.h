#pragma once
// Settings in memory that remember every write in order; chosen values can be made to fail.

#include "config/settingsstore.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <utility>
#include <vector>

namespace vantrel::test {

class RecordingStore final : public SettingsStore {
public:
    std::optional<QString> read(const QString& fullName) override {
        if (failing.contains(fullName)) return std::nullopt;
        const auto it = values.constFind(fullName);
        return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QString& fullName, const QString& value) override {
        if (failing.contains(fullName)) return false;
        writes.emplace_back(fullName, value);
        values.insert(fullName, value);
        return true;
    }
    // The written value names below the given prefix, in order, with the prefix cut off.
    QStringList writtenNames(const QString& prefix) const {
        QStringList names;
        for (const auto& w : writes)
            if (w.first.startsWith(prefix)) names.append(w.first.mid(prefix.size()));
        return names;
    }

    QHash<QString, QString> values;
    QSet<QString> failing;  // full names whose reads and writes fail
    std::vector<std::pair<QString, QString>> writes;
};

}  // namespace vantrel::test
