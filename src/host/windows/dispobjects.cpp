/*
 * Implements the typed accessors of the host objects. Each one passes its DISPID to GetMember or
 * PutMember and converts the answer with a Variant conversion that is given the member's name from
 * MemberName for its messages. DispCommands::Item keeps a shared Walk over the host's enumerator:
 * it fetches forward from the last position, and it starts a new enumerator when asked for the
 * same or an earlier item. Once a host is found to lack _NewEnum, that is remembered, and Item is
 * then asked by index.
 */
#include "host/windows/dispobjects.h"

#include "host/windows/bridgeerror.h"
#include "host/windows/calltimeout.h"
#include "host/windows/dispatchcall.h"

#include <oleauto.h>

namespace vantrel::host::win {

std::string MemberName(HostObject object, int id) {
    if (const MemberInfo* m = FindMember(object, id)) return m->name;
    // The enumerator and default member have standard DISPIDs outside the table, so they are named
    // here for messages.
    if (object == HostObject::Commands && id == DISPID_NEWENUM) return "_NewEnum";
    if (object == HostObject::Commands && id == DISPID_VALUE) return "Item";
    return "DISPID " + std::to_string(id);
}

// The initializer list is viewed as a span, so its Variants stay owned by the caller's list for
// the call.
Variant DispObject::get(int id, std::initializer_list<Variant> args) const {
    return GetMember(object_.get(), id, std::span<const Variant>(args.begin(), args.size()), MemberName(kind_, id));
}

void DispObject::put(int id, const Variant& value) const {
    PutMember(object_.get(), id, value, MemberName(kind_, id));
}

std::wstring DispObject::text(int id, std::initializer_list<Variant> args) const {
    return get(id, args).toText(MemberName(kind_, id).c_str());
}

int32_t DispObject::integer(int id) const { return get(id).toInt32(MemberName(kind_, id).c_str()); }

bool DispObject::flag(int id) const { return get(id).toBool(MemberName(kind_, id).c_str()); }

double DispObject::number(int id, std::initializer_list<Variant> args) const {
    return get(id, args).toDouble(MemberName(kind_, id).c_str());
}

ComRef<IDispatch> DispObject::object(int id) const { return get(id).toObject(MemberName(kind_, id).c_str()); }

// Where a walk over the collection's enumerator stands; shared by the copies of one collection.
struct DispCommands::Walk {
    ComRef<IEnumVARIANT> items;
    int32_t position = 0;     // the 1-based position of the item fetched last
    bool noEnumerator = false;  // the host serves no _NewEnum: ask Item by position
};

DispCommands::DispCommands(ComRef<IDispatch> d)
    : DispObject(HostObject::Commands, std::move(d)), walk_(std::make_shared<Walk>()) {}

DispCommand DispCommands::Item(int32_t index) const {
    const std::string member = MemberName(HostObject::Commands, DISPID_VALUE);
    if (!dispatch()) throw ErrorOf(member, E_POINTER, L"no object");
    if (index < 1) throw ErrorOf(member, DISP_E_BADINDEX);
    const CallTimeoutScope bounded;  // the enumerator's calls go to the host too
    Walk& walk = *walk_;
    // A new enumerator is fetched when none is held or the index is not ahead of the position. At
    // position 3, a request for 3 or 2 starts over.
    if (!walk.noEnumerator && (!walk.items || index <= walk.position)) {
        walk.items.reset();
        walk.position = 0;
        try {
            walk.items = get(DISPID_NEWENUM).toUnknown("_NewEnum").query<IEnumVARIANT>(IID_IEnumVARIANT);
            if (!walk.items) throw ErrorOf("_NewEnum", E_NOINTERFACE, L"the answer is no enumerator");
        } catch (const BridgeError& e) {
            // Only a missing _NewEnum switches to positional Item for good. Other failures
            // propagate, and the next call tries the enumerator again.
            if (e.code() != DISP_E_MEMBERNOTFOUND) throw;
            walk.noEnumerator = true;
        }
    }
    if (walk.noEnumerator) return DispCommand(get(DISPID_VALUE, {Variant(index)}).toObject(member.c_str()));

    // At position 3, Item(5) calls Skip(1) to pass the fourth item, so Next fetches the fifth.
    if (index - 1 > walk.position) {
        const HRESULT hr = walk.items->Skip(ULONG(index - 1 - walk.position));
        if (FAILED(hr)) throw ErrorOf(member, hr);
        // S_FALSE means the collection ended during the skip. Dropping the enumerator makes the
        // next call start over.
        if (hr == S_FALSE) {
            walk.items.reset();
            throw ErrorOf(member, DISP_E_BADINDEX);
        }
        walk.position = index - 1;
    }
    Variant item;
    ULONG fetched = 0;
    const HRESULT hr = walk.items->Next(1, item.put(), &fetched);
    if (FAILED(hr)) throw ErrorOf(member, hr);
    // No item fetched means the index lies past the end.
    if (fetched != 1) {
        walk.items.reset();
        throw ErrorOf(member, DISP_E_BADINDEX);
    }
    // The position now matches the item returned, so Item(index + 1) needs only Next.
    walk.position = index;
    return DispCommand(item.toObject(member.c_str()));
}

// The command's interface pointer goes to the host as the only argument, and the answer is
// discarded.
void DispCommands::VisitCommand(const DispCommand& command) const {
    get(dispid::VisitCommand, {Variant(command.dispatch())});
}

}  // namespace vantrel::host::win
