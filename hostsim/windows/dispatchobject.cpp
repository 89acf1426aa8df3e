/*
 * Exposes host objects to COM clients as IDispatch objects, each bound to one handle in the shared
 * object table. GetIDsOfNames maps a name to a DISPID from the member table for the handle's
 * object kind. Invoke checks the flags and the member, converts the VARIANT arguments into wire
 * values, forwards the call to Dispatch, and turns a fault into DISP_E_EXCEPTION or the answer
 * back into a VARIANT. The command collection also maps DISPID_VALUE to Item and hands out a
 * CommandEnum, which fetches items one at a time through the same Dispatch path. ObjectFor makes a
 * new dispatch object for each ordinary handle but keeps one shared object per event-source handle
 * in the context.
 */
#include "windows/dispatchobject.h"

#include "memberdispatch.h"
#include "windows/eventsource.h"
#include "windows/typelib.h"
#include "windows/variantvalue.h"

#include <oleauto.h>

#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace vantrel::hostsim {

namespace {

using namespace host;
using wire::Value;

// A member call through COM carries its value whole: no frame to fit into.
constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max();

// Maps the held pointer type to the member table's object kind by overload resolution. An event
// source has no kind, so name look-up finds nothing for it and Invoke refuses every DISPID on it
// while it exists.
std::optional<HostObject> KindOf(const ObjectPtr& object) {
    struct Kinds {
        std::optional<HostObject> operator()(Application*) const { return HostObject::Application; }
        std::optional<HostObject> operator()(PartProgram*) const { return HostObject::PartProgram; }
        std::optional<HostObject> operator()(Commands*) const { return HostObject::Commands; }
        std::optional<HostObject> operator()(Command*) const { return HostObject::Command; }
        std::optional<HostObject> operator()(DimensionData*) const { return HostObject::DimensionData; }
        std::optional<HostObject> operator()(CommentData*) const { return HostObject::CommentData; }
        std::optional<HostObject> operator()(StatisticsData*) const { return HostObject::StatisticsData; }
        std::optional<HostObject> operator()(TraceData*) const { return HostObject::TraceData; }
        std::optional<HostObject> operator()(PrecisionData*) const { return HostObject::PrecisionData; }
        std::optional<HostObject> operator()(EventSource*) const { return std::nullopt; }  // events only
    };
    return std::visit(Kinds{}, object);
}

// Fills the caller's EXCEPINFO, when one is given, with the server's ProgID as source and the
// reason as description. DISP_E_EXCEPTION is returned either way, so a client that passes no
// EXCEPINFO still sees that the call failed.
HRESULT HostException(EXCEPINFO* info, const QString& reason) {
    if (info) {
        *info = EXCEPINFO{};
        info->wCode = 1001;
        info->bstrSource = SysAllocString(HostProgId);
        info->bstrDescription = NewBstr(reason);
    }
    return DISP_E_EXCEPTION;
}

// The collection's enumerator: asks the host for each command by position as it is fetched.
class CommandEnum final : public host::win::comkit::ComObject<IEnumVARIANT, IID_IEnumVARIANT> {
public:
    CommandEnum(std::shared_ptr<ComContext> context, quint32 collection, ULONG position = 0)
        : context_(std::move(context)), collection_(collection), position_(position) {}

    // Fetches up to count items from the current 0-based position by asking the host for Item with
    // a 1-based index, so position 0 is Item(1). Count is asked again on every pass, so commands
    // added or removed meanwhile move the end. Example: with 5 commands, position 3 and count 4,
    // items 4 and 5 are fetched, fetched becomes 2, and S_FALSE is returned.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (!items) return E_POINTER;
        ULONG n = 0;
        HRESULT failure = S_OK;
        while (n < count && position_ < size()) {
            const wire::Result item = Dispatch(*context_->table, collection_, wire::ItemDispid,
                                               {qint32(position_ + 1)}, false, kNoLimit);
            // Items fetched before a fault stay returned with S_FALSE; only a fault on the very
            // first item makes Next return E_FAIL.
            if (item.fault) {
                failure = E_FAIL;
                break;
            }
            VariantInit(&items[n]);
            ToVariant(context_, item.value, &items[n]);
            ++position_;
            ++n;
        }
        if (fetched) *fetched = n;
        if (n == 0 && FAILED(failure)) return failure;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const ULONG total = size();
        // Clamps at the end: with 5 commands at position 3, Skip(4) leaves the position at 5 and
        // returns S_FALSE.
        const bool all = position_ + count <= total;
        position_ = all ? position_ + count : total;
        return all ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        *out = new CommandEnum(context_, collection_, position_);
        return S_OK;
    }

private:
    // The collection's Count now (0 once the server has stopped or the host refuses it).
    ULONG size() const {
        if (!context_->table) return 0;
        const wire::Result r = Dispatch(*context_->table, collection_, dispid::CommandsCount, {}, false, kNoLimit);
        const auto* n = std::get_if<qint32>(&r.value);
        // An answer that is not a positive qint32 counts as 0, which ends enumeration at once.
        return n && *n > 0 ? ULONG(*n) : 0;
    }

    std::shared_ptr<ComContext> context_;
    quint32 collection_;
    ULONG position_;
};

}  // namespace

DispatchObject::DispatchObject(std::shared_ptr<ComContext> context, quint32 handle)
    : context_(std::move(context)), handle_(handle) {}

bool DispatchObject::alsoAnswers(REFIID iid) const { return IsEqualIID(iid, IID_HostObjectHandle); }

void DispatchObject::lastReleased() {
    // std::exchange empties the callback before calling it, so it runs at most once.
    if (const auto released = std::exchange(released_, {})) released();
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;  // served by number; names through GetIDsOfNames
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
    if (out) *out = nullptr;
    return DISP_E_BADINDEX;
}

// The names of the member table, for clients that call by name (scripts).
HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // Only the first name is looked up. Every id is first set to DISPID_UNKNOWN, so each entry is
    // defined on failure. For the command collection, Item and _NewEnum match case-insensitively
    // to the standard DISPIDs before the member table is searched. Once any match is found, later
    // table entries are skipped. A request with more than one name fails, since the extra names
    // would be argument names.
    if (!names || !ids) return E_POINTER;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (count == 0 || !context_->table) return DISP_E_UNKNOWNNAME;
    const auto object = context_->table->find(handle_);
    const auto kind = object ? KindOf(*object) : std::nullopt;
    if (!kind) return DISP_E_UNKNOWNNAME;
    if (*kind == HostObject::Commands) {
        if (_wcsicmp(names[0], L"Item") == 0) ids[0] = DISPID_VALUE;
        if (_wcsicmp(names[0], L"_NewEnum") == 0) ids[0] = DISPID_NEWENUM;
    }
    for (const MemberInfo& m : Members()) {
        if (m.object != *kind || ids[0] != DISPID_UNKNOWN) continue;
        const std::string name = m.name;
        // Member names are narrow strings, widened char by char before the case-insensitive
        // comparison.
        if (_wcsicmp(names[0], std::wstring(name.begin(), name.end()).c_str()) == 0) ids[0] = m.dispid;
    }
    // Named arguments are not served.
    return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* info, UINT* badArgument) {
    // Only IID_NULL is accepted. A put may carry one named argument, and only DISPID_PROPERTYPUT,
    // which marks the value being set; any other named argument is refused because arguments are
    // passed by position only.
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ObjectTable* table = context_->table;
    if (!table) return CO_E_OBJNOTCONNECTED;  // the host has ended
    static const DISPPARAMS none{nullptr, nullptr, 0, 0};
    // A null DISPPARAMS counts as a call with no arguments.
    const DISPPARAMS& p = params ? *params : none;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (p.cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
    if (put && p.cNamedArgs == 1 && p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_NONAMEDARGS;

    // An object that is gone has no kind: Dispatch answers for it.
    const auto object = table->find(handle_);
    const auto kind = object ? KindOf(*object) : std::nullopt;
    int member = id;
    // For the collection, a get or call on DISPID_NEWENUM returns a fresh enumerator at position 0
    // without going through Dispatch. DISPID_VALUE is redirected to Item, so collection(i) works
    // as collection.Item(i).
    if (kind == HostObject::Commands && !put) {
        if (id == DISPID_NEWENUM) {
            if (p.cArgs != 0) return DISP_E_BADPARAMCOUNT;
            if (!result) return E_INVALIDARG;
            VariantInit(result);
            V_VT(result) = VT_UNKNOWN;
            V_UNKNOWN(result) = new CommandEnum(context_, handle_);
            return S_OK;
        }
        if (id == DISPID_VALUE) member = wire::ItemDispid;
    }
    // The member check runs only while the handle still resolves; for a gone object the call goes
    // on to Dispatch, which supplies the fault. Item on the collection passes without a
    // member-table entry.
    if (object) {
        const bool item = kind == HostObject::Commands && member == wire::ItemDispid;
        if (!item && !(kind && FindMember(*kind, member))) return DISP_E_MEMBERNOTFOUND;
    }

    // Arguments come last to first.
    QList<Value> args;
    // rgvarg holds the last argument first, so index cArgs-1-i yields argument i: with 3
    // arguments, args[0] comes from rgvarg[2]. A failed conversion reports its index in rgvarg
    // order, which is what puArgErr holds.
    for (UINT i = 0; i < p.cArgs; ++i) {
        Value v;
        if (!FromVariant(p.rgvarg[p.cArgs - 1 - i], v)) {
            if (badArgument) *badArgument = p.cArgs - 1 - i;
            return DISP_E_TYPEMISMATCH;
        }
        args.push_back(std::move(v));
    }
    const wire::Result answer = Dispatch(*table, handle_, member, args, put, kNoLimit);
    if (answer.fault) {
        const wire::Fault& f = *answer.fault;
        // A fault without a reason gets a generic description naming the member.
        return HostException(info, f.reason.isEmpty() ? QStringLiteral("the host refuses %1").arg(f.member) : f.reason);
    }
    // The call has already been made even when the client asked for no result.
    if (!result) return S_OK;
    VariantInit(result);
    return ToVariant(context_, answer.value, result);
}

// Ordinary objects get a new DispatchObject on each call. An event source is cached in
// context->sources, so every client advising on that handle reaches the same connection point. The
// AddRef gives the caller its own reference, whether the object is new or cached.
IDispatch* ObjectFor(const std::shared_ptr<ComContext>& context, quint32 handle) {
    if (!context->table || handle == 0) return nullptr;
    const auto object = context->table->find(handle);
    if (!object) return nullptr;
    if (!std::holds_alternative<EventSource*>(*object)) return new DispatchObject(context, handle);
    IDispatch*& source = context->sources[handle];
    if (!source) source = NewEventSourceObject(context, handle);
    source->AddRef();
    return source;
}

}  // namespace vantrel::hostsim
