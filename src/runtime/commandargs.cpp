/*
 * Maps run-mode letters to modes and keeps the arguments behind an empty index 0, so each index
 * matches the argument's position.
 */
#include "runtime/commandargs.h"

namespace vantrel {

namespace {

struct RunModeName {
    QStringView text;
    RunMode mode;
};

constexpr RunModeName kRunModes[] = {
    {u"A", RunMode::Attended},
    {u"I", RunMode::Unattended},
    {u"O", RunMode::Offline},
};

}  // namespace

RunMode RunModeOf(const QString& text) {
    for (const RunModeName& m : kRunModes)
        if (text.compare(m.text, Qt::CaseInsensitive) == 0) return m.mode;
    return RunMode::None;
}

CommandArgs::CommandArgs(const QStringList& arguments) : items_{QString()} { items_.append(arguments); }

QString CommandArgs::at(int index) const {
    if (index < 1 || index >= items_.size()) return {};
    return items_[index];
}

void CommandArgs::set(int index, const QString& value) {
    if (index < 1) return;
    while (items_.size() <= index) items_.append(QString());
    items_[index] = value;
}

}  // namespace vantrel
