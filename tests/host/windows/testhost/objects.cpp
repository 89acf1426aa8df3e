/*
 * Serves a fixed part program through hand-built IDispatch objects that answer only by DISPID.
 * Each Served object maps a DISPID to a getter and an optional setter, and the New* factories fill
 * that map with lambdas holding copies of the program's data. Child objects are built afresh on
 * every read, so each read hands the caller a new reference. Invoke checks the shared HostState
 * options by member name before serving, so tests can delay or fail any member. The application
 * owns one EventSource with two connection points, and Execute and ClosePartProgram fire events to
 * the sinks attached there.
 */
#include "objects.h"

#include "host/windows/comkit/comobject.h"

#include <oleauto.h>
#include <olectl.h>

#include <map>
#include <utility>

namespace testhost {

namespace {

using vantrel::host::win::comkit::ComObject;

// ---- values -------------------------------------------------------------------------------

HRESULT Text(VARIANT* out, const std::wstring& text) {
    V_VT(out) = VT_BSTR;
    // The explicit length copies exactly text.size() characters, embedded NULs included; the BSTR
    // then belongs to the caller's VARIANT.
    V_BSTR(out) = SysAllocStringLen(text.data(), UINT(text.size()));
    return S_OK;
}
HRESULT I4(VARIANT* out, int value) {
    V_VT(out) = VT_I4;
    V_I4(out) = value;
    return S_OK;
}
HRESULT I2(VARIANT* out, int value) {
    V_VT(out) = VT_I2;
    // Narrowed to 16 bits, so only -32768..32767 pass unchanged.
    V_I2(out) = SHORT(value);
    return S_OK;
}
HRESULT R8(VARIANT* out, double value) {
    V_VT(out) = VT_R8;
    V_R8(out) = value;
    return S_OK;
}
HRESULT R4(VARIANT* out, double value) {
    V_VT(out) = VT_R4;
    // Narrowed to single precision, so 0.25 stays exact but 0.02 becomes the nearest float.
    V_R4(out) = float(value);
    return S_OK;
}
HRESULT Bool(VARIANT* out, bool value) {
    V_VT(out) = VT_BOOL;
    V_BOOL(out) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
HRESULT Object(VARIANT* out, IDispatch* object) {  // takes over the reference
    V_VT(out) = VT_DISPATCH;
    // No AddRef here; a null object still yields VT_DISPATCH, which is how a command's absent
    // parts are reported.
    V_DISPATCH(out) = object;
    return S_OK;
}

// Argument i (in the member's order) as an integer.
bool IntArg(const DISPPARAMS& p, UINT i, int& value) {
    if (i >= p.cArgs) return false;
    VARIANT v;
    VariantInit(&v);
    // rgvarg stores arguments last-first, so argument i sits at cArgs-1-i: with (code, index), i=0
    // reads rgvarg[1]. VariantChangeType also turns text or doubles into VT_I4; a value it cannot
    // convert gives false.
    if (FAILED(VariantChangeType(&v, &p.rgvarg[p.cArgs - 1 - i], 0, VT_I4))) return false;
    value = V_I4(&v);
    return true;
}

// ---- a served object ----------------------------------------------------------------------

using Member = std::function<HRESULT(const DISPPARAMS&, VARIANT*)>;

// name is the key looked up in the hang, fail and failCode sets; an empty put makes the member
// read-only.
struct MemberEntry {
    const char* name;
    Member get;
    std::function<HRESULT(const DISPPARAMS&)> put;
};

// Answers only the DISPIDs given to add, offers no type information and resolves no names;
// lastReleased reports the object's kind once its count reaches zero.
class Served : public ComObject<IDispatch, IID_IDispatch> {
public:
    Served(std::shared_ptr<HostState> state, std::string kind) : state_(std::move(state)), kind_(std::move(kind)) {}

    void add(DISPID id, const char* name, Member get, std::function<HRESULT(const DISPPARAMS&)> put = {}) {
        // A second add with the same DISPID replaces the earlier entry.
        members_[id] = MemberEntry{name, std::move(get), std::move(put)};
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;  // served by number only, like the converter calls it
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override {
        const auto it = members_.find(id);
        if (it == members_.end()) return DISP_E_MEMBERNOTFOUND;
        const MemberEntry& m = it->second;
        const std::string name = m.name;
        // A hung member still runs normally after the 5 s wait unless it is also listed to fail.
        if (state_->options.hang.count(name)) Sleep(5000);
        // failCode is checked before fail, so a name in both sets gives a bare E_ACCESSDENIED with
        // no EXCEPINFO.
        if (state_->options.failCode.count(name)) return E_ACCESSDENIED;
        if (state_->options.fail.count(name)) {
            // The description is filled only when the caller passed an EXCEPINFO; DISP_E_EXCEPTION
            // is returned either way.
            if (info) {
                *info = EXCEPINFO{};
                info->wCode = 1001;
                info->bstrSource = SysAllocString(L"ORVLRN.Application");
                // The name is widened char by char, which keeps ASCII member names intact.
                const std::wstring text = L"the host refuses to read " + std::wstring(name.begin(), name.end());
                info->bstrDescription = SysAllocString(text.c_str());
            }
            return DISP_E_EXCEPTION;
        }
        // A null params pointer counts as zero arguments, so every member lambda can read cArgs.
        static const DISPPARAMS none{nullptr, nullptr, 0, 0};
        const DISPPARAMS& p = params ? *params : none;
        // Only PROPERTYPUT reaches the setter; DISPATCH_METHOD and PROPERTYGET both go to the
        // getter, which is how methods such as Line(n) and VisitCommand are served.
        if (flags & DISPATCH_PROPERTYPUT) {
            // A put on a read-only member fails the same way as an unknown DISPID.
            if (!m.put) return DISP_E_MEMBERNOTFOUND;
            return m.put(p);
        }
        // Every getter needs a result slot, VisitCommand included though it writes nothing.
        if (!result) return E_INVALIDARG;
        // A getter that fails or writes nothing leaves the result VT_EMPTY.
        VariantInit(result);
        return m.get(p, result);
    }

protected:
    void lastReleased() override {
        // Passes the kind, such as "Command", so a test can see which objects were fully released.
        if (state_->finalRelease) state_->finalRelease(kind_);
    }

    // Protected so EventSource can read the options and the type library.
    std::shared_ptr<HostState> state_;

private:
    std::string kind_;
    std::map<DISPID, MemberEntry> members_;
};

using StatePtr = std::shared_ptr<HostState>;

// ---- the program's objects ----------------------------------------------------------------

IDispatch* NewDimension(StatePtr s, const Dimension& d) {
    auto* o = new Served(s, "DimensionData");
    // Each lambda holds its own copy of the dimension, so the object does not depend on the
    // program's storage.
    o->add(3, "DeviationValue", [d](auto&, VARIANT* r) { return R8(r, d.deviation); });
    o->add(5, "DimensionLabel", [d](auto&, VARIANT* r) { return Text(r, d.label); });
    o->add(6, "FeatureRef1", [d](auto&, VARIANT* r) { return Text(r, d.ref1); });
    o->add(7, "FeatureRef2", [d](auto&, VARIANT* r) { return Text(r, d.ref2); });
    o->add(8, "FeatureRef3", [d](auto&, VARIANT* r) { return Text(r, d.ref3); });
    o->add(10, "NominalValue", [d](auto&, VARIANT* r) { return R8(r, d.nominal); });
    o->add(12, "MeasuredValue", [d](auto&, VARIANT* r) { return R8(r, d.measured); });
    // MinusTolerance is served as VT_R4 while PlusTolerance is VT_R8, and UnitCode as VT_I2, so a
    // reader must accept several VARIANT types.
    o->add(14, "MinusTolerance", [d](auto&, VARIANT* r) { return R4(r, d.minus); });
    o->add(15, "PlusTolerance", [d](auto&, VARIANT* r) { return R8(r, d.plus); });
    o->add(16, "OutOfTolerance", [d](auto&, VARIANT* r) { return R8(r, d.outOfTolerance); });
    o->add(22, "OutputMode", [d](auto&, VARIANT* r) { return I4(r, d.outputMode); });
    o->add(25, "UnitCode", [d](auto&, VARIANT* r) { return I2(r, d.unitCode); });
    o->add(29, "AxisLetterText", [d](auto&, VARIANT* r) { return Text(r, d.axis); });
    o->add(30, "IsGroupAxis", [d](auto&, VARIANT* r) { return Bool(r, d.groupAxis); });
    o->add(31, "IsPositionAxis", [d](auto&, VARIANT* r) { return Bool(r, d.positionAxis); });
    return o;
}

IDispatch* NewComment(StatePtr s, const Comment& c) {
    auto* o = new Served(s, "CommentData");
    o->add(1, "CommentKind", [c](auto&, VARIANT* r) { return I2(r, c.kind); });
    o->add(5, "Line", [c](const DISPPARAMS& p, VARIANT* r) {
        int n = 0;
        if (!IntArg(p, 0, n)) return DISP_E_BADPARAMCOUNT;
        // Line numbers are 1-based: with lines {"Bore", "main bore"}, Line(2) gives "main bore",
        // while Line(0) or Line(3) gives empty text rather than an error.
        return Text(r, n >= 1 && size_t(n) <= c.lines.size() ? c.lines[size_t(n - 1)] : std::wstring());
    });
    return o;
}

IDispatch* NewStatistics(StatePtr s, const Statistics& st) {
    auto* o = new Served(s, "StatisticsData");
    o->add(1, "Mode", [st](auto&, VARIANT* r) { return I2(r, st.mode); });
    o->add(7, "TargetText", [st](auto&, VARIANT* r) { return Text(r, st.target); });
    return o;
}

IDispatch* NewTrace(StatePtr s, const Trace& t) {
    auto* o = new Served(s, "TraceData");
    o->add(1, "TraceName", [t](auto&, VARIANT* r) { return Text(r, t.name); });
    o->add(2, "TraceValue", [t](auto&, VARIANT* r) { return Text(r, t.value); });
    return o;
}

IDispatch* NewPrecision(StatePtr s, int places) {
    auto* o = new Served(s, "PrecisionData");
    o->add(2, "DecimalPlaces", [places](auto&, VARIANT* r) { return I2(r, places); });
    return o;
}

IDispatch* NewCommand(StatePtr s, size_t index) {
    auto* o = new Served(s, "Command");
    // index must be below commands.size(); the callers here check it. The lambdas below capture c
    // by value, taking their copies now.
    const Command& c = s->program.commands[index];
    // A part the command lacks is no object.
    auto part = [s](bool has, auto make) {
        // Builds a new child object on each read; when has is false, make is never called, so an
        // empty optional is not dereferenced, and the result is a null VT_DISPATCH rather than an
        // error.
        return [s, has, make](auto&, VARIANT* r) { return Object(r, has ? make() : nullptr); };
    };
    o->add(3, "CommandId", [c](auto&, VARIANT* r) { return Text(r, c.id); });
    o->add(6, "KindCode", [c](auto&, VARIANT* r) { return I4(r, c.kindCode); });
    o->add(8, "DimensionData", part(c.dimension.has_value(), [s, c] { return NewDimension(s, *c.dimension); }));
    // Always present, built from decimalPlaces (4 unless the command sets it).
    o->add(10, "PrecisionData", part(true, [s, c] { return NewPrecision(s, c.decimalPlaces); }));
    o->add(17, "HasDimension", [c](auto&, VARIANT* r) { return Bool(r, c.dimension.has_value()); });
    o->add(21, "MarkedForRun", [c](auto&, VARIANT* r) { return Bool(r, c.markedForRun); });
    o->add(53, "CommentData", part(c.comment.has_value(), [s, c] { return NewComment(s, *c.comment); }));
    o->add(54, "HasComment", [c](auto&, VARIANT* r) { return Bool(r, c.comment.has_value()); });
    o->add(55, "StatisticsData", part(c.statistics.has_value(), [s, c] { return NewStatistics(s, *c.statistics); }));
    o->add(56, "HasStatistics", [c](auto&, VARIANT* r) { return Bool(r, c.statistics.has_value()); });
    o->add(57, "TraceData", part(c.trace.has_value(), [s, c] { return NewTrace(s, *c.trace); }));
    o->add(58, "HasTrace", [c](auto&, VARIANT* r) { return Bool(r, c.trace.has_value()); });
    auto field = [c](const DISPPARAMS& p, std::wstring& value) {
        int code = 0, index = 0;
        // Arguments are (code, index), read in the member's order.
        if (!IntArg(p, 0, code) || !IntArg(p, 1, index)) return false;
        const auto it = c.fields.find(code);
        // Only index 1 yields the stored value; an unknown code or any other index still succeeds
        // with empty text. For FCF1, (662, 1) gives "0.0231" and (662, 2) gives "".
        value = it != c.fields.end() && index == 1 ? it->second : std::wstring();
        return true;
    };
    o->add(102, "FieldText", [field](const DISPPARAMS& p, VARIANT* r) {
        std::wstring v;
        return field(p, v) ? Text(r, v) : DISP_E_BADPARAMCOUNT;
    });
    o->add(104, "FieldNumber", [field](const DISPPARAMS& p, VARIANT* r) {
        std::wstring v;
        if (!field(p, v)) return DISP_E_BADPARAMCOUNT;
        // Empty text reads as 0.0; "0.0231" gives 0.0231, and "PLN1" gives 0.0 because wcstod
        // finds no number.
        return R8(r, v.empty() ? 0.0 : std::wcstod(v.c_str(), nullptr));
    });
    return o;
}

// The collection's enumerator: makes each command as it is fetched.
class CommandEnum final : public ComObject<IEnumVARIANT, IID_IEnumVARIANT> {
public:
    CommandEnum(StatePtr s, ULONG position) : state_(std::move(s)), position_(position) {}
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
        ULONG n = 0;
        // Each fetched command is a new object; slots from n on are left untouched.
        while (n < count && position_ < state_->program.commands.size()) {
            VariantInit(&items[n]);
            Object(&items[n], NewCommand(state_, position_++));
            ++n;
        }
        if (fetched) *fetched = n;
        // Fewer than requested gives S_FALSE: with 5 commands at position 3, Next(4) fetches 2.
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const size_t size = state_->program.commands.size();
        // Clamped to the end: with 5 commands at position 3, Skip(4) lands on 5 and returns
        // S_FALSE.
        position_ = ULONG(std::min<size_t>(size, position_ + count));
        // Skip(0) returns S_OK even at the end.
        return position_ < size || count == 0 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        *out = new CommandEnum(state_, position_);
        return S_OK;
    }

private:
    StatePtr state_;
    ULONG position_;
};

IDispatch* NewCommands(StatePtr s) {
    auto* o = new Served(s, "Commands");
    o->add(3, "Count", [s](auto&, VARIANT* r) { return I4(r, int(s->program.commands.size())); });
    // Takes one argument, which must be a non-null object; it only logs "visit" and does not use
    // the object.
    o->add(5, "VisitCommand", [s](const DISPPARAMS& p, VARIANT*) {
        if (p.cArgs != 1) return DISP_E_BADPARAMCOUNT;
        VARIANT v;
        VariantInit(&v);
        // VariantCopyInd dereferences a VT_BYREF argument, so an object passed by reference also
        // passes.
        if (FAILED(VariantCopyInd(&v, &p.rgvarg[0])) || V_VT(&v) != VT_DISPATCH || !V_DISPATCH(&v)) {
            VariantClear(&v);
            return DISP_E_TYPEMISMATCH;
        }
        VariantClear(&v);
        if (s->log) s->log("visit");
        return S_OK;
    });
    // DISPID 0 makes Item the default member, so coll(i) works; indexes are 1-based and Item(0) or
    // Item(Count+1) gives DISP_E_BADINDEX.
    o->add(0, "Item", [s](const DISPPARAMS& p, VARIANT* r) {
        int i = 0;
        if (!IntArg(p, 0, i)) return DISP_E_BADPARAMCOUNT;
        if (i < 1 || size_t(i) > s->program.commands.size()) return DISP_E_BADINDEX;
        return Object(r, NewCommand(s, size_t(i - 1)));
    });
    // With newEnum off, clients must loop over Count and Item.
    if (s->options.newEnum)
        o->add(DISPID_NEWENUM, "_NewEnum", [s](auto&, VARIANT* r) {
            // Returned as VT_UNKNOWN; the client queries it for IEnumVARIANT.
            V_VT(r) = VT_UNKNOWN;
            V_UNKNOWN(r) = new CommandEnum(s, 0);
            return S_OK;
        });
    return o;
}

IDispatch* NewPartProgram(StatePtr s) {
    auto* o = new Served(s, "PartProgram");
    // p refers to the state's program, but each [p] lambda below keeps its own copy taken when the
    // object is built.
    const Program& p = s->program;
    const bool open = s->options.hasProgram;
    // DISPID 0 gives the program name only while hasProgram is set; the other members keep
    // returning their values.
    o->add(0, "DefaultValue", [p, open](auto&, VARIANT* r) { return Text(r, open ? p.programName : L""); });
    o->add(1, "PartName", [p](auto&, VARIANT* r) { return Text(r, p.partName); });
    o->add(2, "ProgramFolder", [p](auto&, VARIANT* r) { return Text(r, p.folder); });
    o->add(3, "RevisionNumber", [p](auto&, VARIANT* r) { return Text(r, p.revision); });
    o->add(4, "SerialNumber", [p](auto&, VARIANT* r) { return Text(r, p.serial); });
    o->add(5, "ProgramName", [p](auto&, VARIANT* r) { return Text(r, p.programName); });
    // Each read builds a new collection.
    o->add(11, "Commands", [s](auto&, VARIANT* r) { return Object(r, NewCommands(s)); });
    return o;
}

// ---- events -------------------------------------------------------------------------------

class ConnectionPoint final : public IConnectionPoint {
public:
    // Lives inside EventSource and has no count of its own; AddRef and Release go to the owner, so
    // it lasts as long as its container.
    ConnectionPoint(IConnectionPointContainer* owner, const IID& iid, StatePtr s)
        : owner_(owner), iid_(iid), state_(std::move(s)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_->Release(); }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        *iid = iid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override {
        *out = owner_;
        owner_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        // Like a host built with the usual class libraries: the sink must answer the event
        // interface itself.
        IDispatch* events = nullptr;
        // The sink is queried for the event interface itself, not IDispatch, so a sink answering
        // only IDispatch is refused. The reference from QueryInterface stays in sinks_ until
        // Unadvise or dropAll.
        if (!sink || FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&events))) || !events)
            return CONNECT_E_CANNOTCONNECT;
        *cookie = nextCookie_++;
        sinks_[*cookie] = events;
        if (state_->log) state_->log("advise");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        const auto it = sinks_.find(cookie);
        if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
        // Drops the reference taken in Advise.
        it->second->Release();
        sinks_.erase(it);
        if (state_->log) state_->log("unadvise");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // Calls every attached sink; arguments in the event's order.
    void Fire(DISPID id, std::vector<VARIANT> args, const char* name) {
        // rgvarg wants arguments last-first: (program, command) becomes rgvarg[0]=command,
        // rgvarg[1]=program. The VARIANTs are not cleared here; the caller keeps the objects'
        // references.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS p{reversed.data(), nullptr, UINT(reversed.size()), 0};
        const auto sinks = sinks_;  // a sink may detach while it handles the event
        for (const auto& [cookie, sink] : sinks) {
            // Skips sinks that an earlier callback detached.
            if (!sinks_.count(cookie)) continue;
            // The extra reference keeps a sink alive if it unadvises itself during the call.
            sink->AddRef();
            // No result or EXCEPINFO is requested; each sink gives one log line.
            const HRESULT hr = sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr);
            sink->Release();
            if (state_->log) state_->log(std::string(name) + (SUCCEEDED(hr) ? " delivered" : " failed"));
        }
    }
    size_t count() const { return sinks_.size(); }
    // Releases every sink without logging "unadvise".
    void dropAll() {
        for (auto& [cookie, sink] : sinks_) sink->Release();
        sinks_.clear();
    }

private:
    IConnectionPointContainer* owner_;
    IID iid_;
    StatePtr state_;
    DWORD nextCookie_ = 1;
    std::map<DWORD, IDispatch*> sinks_;
};

// Holds a reference on the owning container, which keeps the connection points alive because their
// counts go to it.
class PointEnum final : public ComObject<IEnumConnectionPoints, IID_IEnumConnectionPoints> {
public:
    PointEnum(IUnknown* owner, std::vector<IConnectionPoint*> points, ULONG position = 0)
        : owner_(owner), points_(std::move(points)), position_(position) {
        owner_->AddRef();
    }
    ~PointEnum() override { owner_->Release(); }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** out, ULONG* fetched) override {
        ULONG n = 0;
        while (n < count && position_ < points_.size()) {
            out[n] = points_[position_++];
            // Each point handed out gets a reference, which lands on the container.
            out[n]->AddRef();
            ++n;
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Not clamped: after moving past the end Skip returns S_FALSE and Next fetches nothing.
        position_ += count;
        return position_ <= points_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** out) override {
        *out = new PointEnum(owner_, points_, position_);
        return S_OK;
    }

private:
    IUnknown* owner_;
    std::vector<IConnectionPoint*> points_;
    ULONG position_;
};

class EventSource final : public Served, public IConnectionPointContainer, public IProvideClassInfo {
public:
    // Both connection points get this container as owner; notices_ is built first, following
    // declaration order.
    explicit EventSource(StatePtr s)
        : Served(s, "EventSource"), notices_(this, DIID_OrvNotices, s), events_(this, DIID_OrvEvents, s) {}

    // IProvideClassInfo is offered only while options.classInfo is set; anything else falls back
    // to Served.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
            *out = static_cast<IConnectionPointContainer*>(this);
        } else if (IsEqualIID(iid, IID_IProvideClassInfo) && state_->options.classInfo) {
            *out = static_cast<IProvideClassInfo*>(this);
        } else {
            return Served::QueryInterface(iid, out);
        }
        // All interfaces share Served's single reference count.
        Served::AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Served::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Served::Release(); }

    // Its own dispatch interface is described by the host's type library too (the way to the
    // event interfaces for a client when the class information is not offered).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = state_->typeLib ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        if (index != 0 || !state_->typeLib) return DISP_E_BADINDEX;
        // Index 0 is described by the notices interface's type information.
        return state_->typeLib->GetTypeInfoOfGuid(DIID_OrvNotices, out);
    }

    // Lists the notices point first, then the events point.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override {
        *out = new PointEnum(static_cast<IConnectionPointContainer*>(this), {&notices_, &events_});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
        // Only the two event IIDs have points; any other gives CONNECT_E_NOCONNECTION.
        ConnectionPoint* p = IsEqualIID(iid, DIID_OrvEvents) ? &events_ : IsEqualIID(iid, DIID_OrvNotices) ? &notices_ : nullptr;
        if (!p) {
            *out = nullptr;
            return CONNECT_E_NOCONNECTION;
        }
        *out = p;
        p->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) override {
        // Without a type library there is no class information to give.
        if (!state_->typeLib) return E_FAIL;
        return state_->typeLib->GetTypeInfoOfGuid(CLSID_OrvEventSource, out);
    }

    // Used by Application to fire events and to drop the sinks.
    ConnectionPoint& events() { return events_; }
    ConnectionPoint& notices() { return notices_; }

private:
    ConnectionPoint notices_;
    ConnectionPoint events_;
};

class Application final : public Served, public EventSourceControl {
public:
    // Holds the reference from new on the event source until the destructor.
    explicit Application(StatePtr s) : Served(s, "Application"), source_(new EventSource(s)) {
        add(2, "ActivePartProgram", [s](auto&, VARIANT* r) { return Object(r, NewPartProgram(s)); });
        add(8, "InteractiveFlag", [s](auto&, VARIANT* r) { return Bool(r, s->interactive); },
            [s](const DISPPARAMS& p) {
                VARIANT v;
                VariantInit(&v);
                // A put needs exactly one argument convertible to a boolean; putting 0 sets false.
                if (p.cArgs != 1 || FAILED(VariantChangeType(&v, &p.rgvarg[0], 0, VT_BOOL))) return DISP_E_TYPEMISMATCH;
                s->interactive = V_BOOL(&v) != VARIANT_FALSE;
                return S_OK;
            });
        // AddRef first because Object takes over the reference it is given.
        add(27, "EventSource", [this](auto&, VARIANT* r) {
            source_->AddRef();
            // The cast picks the IDispatch base, since EventSource also derives from other
            // interfaces.
            return Object(r, static_cast<Served*>(source_));
        });
        // Always reports true.
        add(56, "AdministratorFlag", [](auto&, VARIANT* r) { return Bool(r, true); });
    }
    ~Application() override {
        // Sinks are dropped before the source is released, so they go even if clients still hold
        // the event source.
        source_->events().dropAll();
        source_->notices().dropAll();
        source_->Release();
    }

    void Execute(int terminationType) override {
        // One program object serves every event of the run; each command is released right after
        // its event, so a sink keeping it must AddRef.
        IDispatch* program = NewPartProgram(state_);
        for (size_t i = 0; i < state_->program.commands.size(); ++i) {
            IDispatch* command = NewCommand(state_, i);
            // Event order is (program, command); Fire reverses it into rgvarg.
            std::vector<VARIANT> args(2);
            V_VT(&args[0]) = VT_DISPATCH;
            V_DISPATCH(&args[0]) = program;
            V_VT(&args[1]) = VT_DISPATCH;
            V_DISPATCH(&args[1]) = command;
            source_->events().Fire(EventObjectExecuted, args, "OnObjectExecuted");
            command->Release();
        }
        // The end event carries (program, terminationType as VT_I4).
        std::vector<VARIANT> end(2);
        V_VT(&end[0]) = VT_DISPATCH;
        V_DISPATCH(&end[0]) = program;
        V_VT(&end[1]) = VT_I4;
        V_I4(&end[1]) = terminationType;
        source_->events().Fire(EventEndExecution, end, "OnEndExecution");
        program->Release();
    }
    void ClosePartProgram(bool withProgram) override {
        IDispatch* program = NewPartProgram(state_);
        // With withProgram false the event is fired with no arguments.
        std::vector<VARIANT> args(withProgram ? 1 : 0);
        if (withProgram) {
            V_VT(&args[0]) = VT_DISPATCH;
            V_DISPATCH(&args[0]) = program;
        }
        source_->events().Fire(EventClosePartProgram, args, "OnClosePartProgram");
        program->Release();
    }
    // Counts the sinks on both connection points.
    size_t SinkCount() const override { return source_->events().count() + source_->notices().count(); }

private:
    EventSource* source_;
};

}  // namespace

IDispatch* NewApplication(std::shared_ptr<HostState> state) { return new Application(std::move(state)); }

// application must be a pointer returned by NewApplication.
EventSourceControl& EventsOf(IDispatch* application) { return *dynamic_cast<Application*>(application); }

}  // namespace testhost
