#pragma once
// The host's objects that a converter can address, by handle. A handle is given out once per
// object and stays valid while the object lives; objects handed out as shared references are
// kept alive by the table, objects the host passes by reference (event arguments) are not.

#include "host/hostinterface.h"

#include <QHash>
#include <memory>
#include <variant>

namespace vantrel::hostsim {

// A pointer to any object a converter can address.
using ObjectPtr = std::variant<host::Application*, host::PartProgram*, host::Commands*, host::Command*,
                               host::DimensionData*, host::CommentData*, host::StatisticsData*,
                               host::TraceData*, host::PrecisionData*, host::EventSource*>;

class ObjectTable {
public:
    // The handle of an object, given out on first sight; `keep` (when set) keeps it alive for as
    // long as the table lives. nullptr has handle 0.
    template <class T>
    quint32 add(T* object, std::shared_ptr<T> keep = nullptr) {
        return object ? addPtr(ObjectPtr(object), object, std::move(keep)) : 0;
    }
    // The object behind a handle, or nothing for an unknown handle.
    std::optional<ObjectPtr> find(quint32 handle) const;
    template <class T>
    T* find(quint32 handle) const {
        const auto p = find(handle);
        return p && std::holds_alternative<T*>(*p) ? std::get<T*>(*p) : nullptr;
    }
    // Forgets the objects the table does not keep alive: call it before they may be destroyed.
    void forgetUnkept();

private:
    struct Entry {
        ObjectPtr object;
        const void* address;
        std::shared_ptr<void> keep;
    };
    quint32 addPtr(ObjectPtr object, const void* address, std::shared_ptr<void> keep);

    QHash<quint32, Entry> entries_;
    QHash<const void*, quint32> handles_;
    quint32 next_ = 1;
};

}  // namespace vantrel::hostsim
