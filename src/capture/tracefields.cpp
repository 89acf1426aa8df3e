#include "capture/tracefields.h"

#include "capture/captureview.h"
#include "capture/characteristictable.h"
#include "capture/kindcodes.h"
#include "qdas/qdaskeys.h"
#include "runtime/commandargs.h"
#include "runtime/conversions.h"
#include "runtime/prompts.h"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

using R = TraceRule;

// Completes rules from the Q-DAS key table: the slot of the key the trace name stands for, and
// for the length rule the key's cut length. An unknown key, a cut key without a length or a
// trace name with two rules does not compile.
template <size_t N>
constexpr std::array<TraceKeyRule, N> FromKeyTable(std::array<TraceKeyRule, N> rules) {
    for (size_t i = 0; i < N; ++i) {
        TraceKeyRule& r = rules[i];
        const qsizetype row = qdaskeys_detail::RowOf(r.name.utf16(), r.name.size());
        if (row < 0) throw "a trace rule's key must be in the Q-DAS key table";
        const QdasKey& key = QdasKeys[size_t(row)];
        r.slot = key.slot;
        // Q-DAS readers type an integer key's value as a whole number: its rule must make one.
        if ((r.rule == R::Integer) != (key.type == QdasType::Integer))
            throw "a key's trace rule must be the integer rule exactly when the key is an integer key";
        if (r.rule == R::Cut) {
            r.length = key.cutLength;
            if (r.length <= 0) throw "a cut key needs its cut length in the Q-DAS key table";
        }
        // One rule per trace name, so the order of the rules never matters.
        for (size_t j = 0; j < i; ++j)
            if (rules[j].name.size() == r.name.size() &&
                qdaskeys_detail::SameKey(rules[j].name, r.name.utf16(), r.name.size()))
                throw "a trace name has one rule";
    }
    return rules;
}

constexpr size_t kCutKeyCount = [] {
    size_t n = 0;
    for (const QdasKey& k : QdasKeys)
        if (k.cutLength > 0) ++n;
    return n;
}();

// The given rules, then the length rule for every key that has a cut length.
template <size_t N>
constexpr std::array<TraceKeyRule, N + kCutKeyCount> WithCutKeys(const std::array<TraceKeyRule, N>& rules) {
    std::array<TraceKeyRule, N + kCutKeyCount> all{};
    size_t n = 0;
    for (const TraceKeyRule& r : rules) all[n++] = r;
    for (const QdasKey& k : QdasKeys)
        if (k.cutLength > 0) all[n++] = {.name = k.key, .rule = R::Cut};
    return all;
}

// Trace names that set one header value: every key with a cut length is cut to it, and these
// take a whole number.
constexpr auto kHeaderRules = FromKeyTable(WithCutKeys(std::to_array<TraceKeyRule>({
    {.name = u"K0007", .rule = R::Integer, .bound = 1, .atLeast = true, .defaultValue = 1},
    {.name = u"K0008", .rule = R::Integer, .bound = 99999, .defaultValue = 1, .wide = true},
    {.name = u"K0010", .rule = R::Integer, .bound = 1, .atLeast = true, .defaultValue = 1},
    {.name = u"K0012", .rule = R::Integer, .bound = 1, .atLeast = true, .defaultValue = 1},
    {.name = u"K2005/0", .rule = R::Integer, .trimmed = false, .bound = 4, .defaultValue = 2, .integerKey = u"K2005"},
    {.name = u"K2006/0", .rule = R::Integer, .trimmed = false, .bound = 1, .defaultValue = 0},
    {.name = u"K8500", .rule = R::Integer, .bound = 99999, .defaultValue = 1, .wide = true},
    {.name = u"K8501", .rule = R::Integer, .bound = 999, .defaultValue = 0},
})));

// Items of the per-characteristic class lists.
constexpr auto kClassListItems = FromKeyTable(std::to_array<TraceKeyRule>({
    {.name = u"K2005", .rule = R::Integer, .trimmed = false, .bound = 4, .defaultValue = 2},
    {.name = u"K2006", .rule = R::Integer, .trimmed = false, .bound = 1, .defaultValue = 0},
}));
constexpr const TraceKeyRule& kK2005Item = kClassListItems[0];
constexpr const TraceKeyRule& kK2006Item = kClassListItems[1];

// Designations wait in the pending names, not in a K-field slot.
constexpr TraceKeyRule kK2001 = {.name = u"K=2001", .rule = R::Cut, .length = 20};

QString defaultSentence(int value) {
    return QStringLiteral("The Converter will use the default value %1.").arg(value);
}

// Applies the length rule; one information message when the text is cut.
QString applyCut(CaptureContext& ctx, const TraceKeyRule& rule, QString value) {
    if (value.size() <= rule.length) return value;
    ctx.prompts.message(QStringLiteral("Trace Value for %1 uses more then %2 characters. The string will "
                                       "be cut to %2 characters.")
                            .arg(rule.name.toString())
                            .arg(rule.length),
                        MessageIcon::Information);
    value.truncate(rule.length);
    return value;
}

// A whole number as text: blanks around, an optional sign, digits.
bool isWholeNumberText(QStringView text) {
    const QString t = Trim(text);
    QStringView digits = t;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) digits = digits.mid(1);
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
}

// Applies the range rule. A value that passes is stored as the whole number it was tested as
// (" 2.6 " as "3"), since Q-DAS readers drop a fraction in an integer key; a text that already
// is a whole number stays as it is. One message per rejection.
QString applyInteger(CaptureContext& ctx, const TraceKeyRule& rule, const QString& value) {
    const std::optional<qint32> number =
        rule.wide ? CLng(value) : [&]() -> std::optional<qint32> {
            const auto v = CInt(value);
            return v ? std::optional<qint32>(*v) : std::nullopt;
        }();
    auto reject = [&](const QString& why) {
        ctx.prompts.message(why + u'\n' + defaultSentence(rule.defaultValue));
        return QString::number(rule.defaultValue);
    };
    if (!number) {
        return reject(QStringLiteral("Trace value for %1 is not an integer value. Only integer values are "
                                     "allowed for Q-DAS.")
                          .arg((rule.integerKey.isEmpty() ? rule.name : rule.integerKey).toString()));
    }
    if (rule.atLeast ? *number < rule.bound : *number > rule.bound) {
        return reject(QStringLiteral("Trace value for %1 was %2 then %3. This value is not allowed for Q-DAS.")
                          .arg(rule.name.toString(), rule.atLeast ? QStringLiteral("lower")
                                                                  : QStringLiteral("higher"))
                          .arg(rule.bound));
    }
    return isWholeNumberText(value) ? value : QString::number(*number);
}

QString applyRule(CaptureContext& ctx, const TraceKeyRule& rule, const QString& raw) {
    const QString value = rule.trimmed ? Trim(raw) : raw;
    return rule.rule == R::Cut ? applyCut(ctx, rule, value) : applyInteger(ctx, rule, value);
}

// K8501 is a switch: after the range rule only "0" and "1" remain.
QString checkSwitchValue(CaptureContext& ctx, const QString& value) {
    if (value == u"0" || value == u"1") return value;
    ctx.prompts.message(QStringLiteral("Trace value for K8501 is not 0 or 1. Only these values are allowed "
                                       "for Q-DAS.\n") +
                        defaultSentence(0));
    return QStringLiteral("0");
}

// "3,5,2" gives class 3, 5 and 2 to the next three characteristics still to be captured.
void assignClassList(CaptureContext& ctx, const TraceKeyRule& rule, const QString& list) {
    CharacteristicTable& t = ctx.table;
    QStringView rest = list;
    for (int i = 1; !rest.isEmpty(); ++i) {
        const qsizetype comma = rest.indexOf(u',');
        const QString item = (comma >= 0 ? rest.left(comma) : rest).toString();
        rest = comma >= 0 ? rest.mid(comma + 1) : QStringView();
        const QString stored = applyRule(ctx, rule, item);
        const int index = t.CharCount + i;
        if (index > MaxCount) continue;  // no characteristic can ever take it
        t.charKFields(index)[rule.slot] = stored;
    }
}

void setStatus(CaptureContext& ctx, bool on, const QString& text) {
    ctx.table.CaptureOn = on;
    ctx.view.setStatusPanel2(text);
}

}  // namespace

const TraceKeyRule* FindTraceKeyRule(QStringView traceName) {
    for (const auto& rule : kHeaderRules)
        if (rule.name == traceName) return &rule;
    return nullptr;
}

void HandleStatisticsCommand(CaptureContext& ctx, qint32 mode, const QString& targetText) {
    switch (mode) {
    case kind::StatisticsOn:
        setStatus(ctx, true, QStringLiteral("ON"));
        break;
    case kind::StatisticsOff:
        setStatus(ctx, false, QStringLiteral("OFF"));
        break;
    case kind::StatisticsEnd:
        setStatus(ctx, false, QStringLiteral("OFF"));
        // The folder becomes this run's output folder, as if given on the command line.
        if (!Trim(targetText).isEmpty()) ctx.commandArgs.set(2, targetText);
        ctx.runControl.EndeEinlesevorgang();
        break;
    default:
        break;
    }
}

void HandleTraceField(CaptureContext& ctx, const QString& name, const QString& value, bool offline) {
    CharacteristicTable& t = ctx.table;
    if (name == u"QDAS") {
        if (offline) return;
        if (value == u"1") {
            setStatus(ctx, true, QStringLiteral("ON"));
        } else if (value == u"E") {
            setStatus(ctx, false, QStringLiteral("END"));
            ctx.runControl.EndeEinlesevorgang();
        } else if (value == u"0") {
            setStatus(ctx, false, QStringLiteral("OFF"));
        }
        return;
    }
    if (name == u"FileName") {
        const QString trimmed = Trim(value);
        if (!trimmed.isEmpty()) t.OutputFileNameOverride = trimmed;
        return;
    }
    if (name == u"K2001") {
        t.appendPendingName(applyRule(ctx, kK2001, value));
        return;
    }
    if (name == u"K2005" || name == u"K2006") {
        assignClassList(ctx, name == u"K2005" ? kK2005Item : kK2006Item, value);
        return;
    }
    if (const TraceKeyRule* rule = FindTraceKeyRule(name)) {
        QString stored = applyRule(ctx, *rule, value);
        if (rule->slot == QdasSlot(u"K8501")) stored = checkSwitchValue(ctx, stored);
        t.header()[rule->slot] = stored;
    }
}

}  // namespace vantrel
