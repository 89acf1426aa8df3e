#include "runtime/commandargs.h"

namespace vantrel {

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
