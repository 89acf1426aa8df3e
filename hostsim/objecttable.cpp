/*
 * Hands out handles for host objects and resolves them again: entries_ maps each handle to its
 * object, and handles_ maps each address back to its handle. add and forgetUnkept keep the two
 * maps in step.
 */
#include "objecttable.h"

namespace vantrel::hostsim {

quint32 ObjectTable::addPtr(ObjectPtr object, const void* address, std::shared_ptr<void> keep) {
    if (const auto it = handles_.constFind(address); it != handles_.constEnd()) {
        Entry& e = entries_[*it];
        // A repeated add can supply an owner later, but an owner that is already set is never
        // replaced.
        if (!e.keep && keep) e.keep = std::move(keep);
        return *it;
    }
    const quint32 handle = next_++;
    entries_.insert(handle, Entry{object, address, std::move(keep)});
    handles_.insert(address, handle);
    return handle;
}

std::optional<ObjectPtr> ObjectTable::find(quint32 handle) const {
    const auto it = entries_.constFind(handle);
    return it == entries_.constEnd() ? std::nullopt : std::optional(it->object);
}

void ObjectTable::forgetUnkept() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->keep) {
            ++it;
        } else {
            handles_.remove(it->address);
            it = entries_.erase(it);
        }
    }
}

}  // namespace vantrel::hostsim
