#include "capture/tracefields.h"

#include "capture/captureview.h"
#include "capture/characteristictable.h"
#include "runtime/commandargs.h"
#include "runtime/conversions.h"
#include "runtime/prompts.h"

namespace vantrel {

namespace {

using R = TraceRule;

// Trace names that set one header value, with their rule.
constexpr TraceKeyRule kHeaderRules[] = {
    {u"K0006", 1, true, R::Cut, 14},
    {u"K0007", 2, true, R::Integer, 1, true, 1, false, u"K0007", u"K0007"},
    {u"K0008", 3, true, R::Integer, 99999, false, 1, true, u"K0008", u"K0008"},
    {u"K0009", 4, true, R::Cut, 255},
    {u"K0010", 5, true, R::Integer, 1, true, 1, false, u"K0010", u"K0010"},
    {u"K0012", 7, true, R::Integer, 1, true, 1, false, u"K0012", u"K0012"},
    {u"K0053", 8, true, R::Cut, 20},
    {u"K1001", 9, true, R::Cut, 30},
    {u"K1002", 10, true, R::Cut, 80},
    {u"K1004", 11, true, R::Cut, 20},
    {u"K1008", 13, true, R::Cut, 20},
    {u"K1009", 14, true, R::Cut, 20},
    {u"K1014", 17, true, R::Cut, 20},
    {u"K1021", 18, true, R::Cut, 20},
    {u"K1022", 19, true, R::Cut, 80},
    {u"K1031", 20, true, R::Cut, 20},
    {u"K1032", 21, true, R::Cut, 40},
    {u"K1041", 22, true, R::Cut, 30},
    {u"K1042", 23, true, R::Cut, 20},
    {u"K1052", 24, true, R::Cut, 40},
    {u"K1053", 25, true, R::Cut, 40},
    {u"K1061", 26, true, R::Cut, 20},
    {u"K1062", 27, true, R::Cut, 40},
    {u"K1072", 28, true, R::Cut, 40},
    {u"K1081", 29, true, R::Cut, 24},
    {u"K1082", 30, true, R::Cut, 40},
    {u"K1085", 31, true, R::Cut, 40},
    {u"K1086", 32, true, R::Cut, 40},
    {u"K1087", 33, true, R::Cut, 40},
    {u"K1100", 34, true, R::Cut, 40},
    {u"K1101", 35, true, R::Cut, 40},
    {u"K1104", 36, true, R::Cut, 20},
    {u"K1103", 37, true, R::Cut, 40},
    {u"K1202", 38, true, R::Cut, 40},
    {u"K1203", 39, true, R::Cut, 80},
    {u"K1222", 41, true, R::Cut, 40},
    {u"K1231", 42, true, R::Cut, 20},
    {u"K1232", 43, true, R::Cut, 20},
    {u"K1344", 45, true, R::Cut, 40},
    {u"K1802", 46, true, R::Cut, 255},
    {u"K1812", 47, true, R::Cut, 255},
    {u"K1822", 48, true, R::Cut, 255},
    {u"K1832", 49, true, R::Cut, 255},
    {u"K1842", 50, true, R::Cut, 255},
    {u"K1852", 51, true, R::Cut, 255},
    {u"K1860", 52, true, R::Cut, 50},
    {u"K1862", 53, true, R::Cut, 255},
    {u"K2005/0", 55, false, R::Integer, 4, false, 2, false, u"K2005/0", u"K2005"},
    {u"K2006/0", 56, false, R::Integer, 1, false, 0, false, u"K2006/0", u"K2006/0"},
    {u"K2320", 59, true, R::Cut, 20},
    {u"K2401", 60, true, R::Cut, 40},
    {u"K2402", 61, true, R::Cut, 80},
    {u"K8500", 64, true, R::Integer, 99999, false, 1, true, u"K8500", u"K8500"},
    {u"K8501", 65, true, R::Integer, 999, false, 0, false, u"K8501", u"K8501"},
};

// Items of the per-characteristic class lists.
constexpr TraceKeyRule kK2005Item = {u"K2005", 55, false, R::Integer, 4, false, 2, false, u"K2005", u"K2005"};
constexpr TraceKeyRule kK2006Item = {u"K2006", 56, false, R::Integer, 1, false, 0, false, u"K2006", u"K2006"};
constexpr TraceKeyRule kK2001 = {u"K=2001", -1, true, R::Cut, 20};

QString defaultSentence(int value) {
    return QStringLiteral("The Converter will use the default value %1.").arg(value);
}

// Applies the length rule; one information message when the text is cut.
QString applyCut(CaptureContext& ctx, const TraceKeyRule& rule, QString value) {
    if (value.size() <= rule.limit) return value;
    ctx.prompts.message(QStringLiteral("Trace Value for %1 uses more then %2 characters. The string will "
                                       "be cut to %2 characters.")
                            .arg(rule.name.toString())
                            .arg(rule.limit),
                        MessageIcon::Information);
    value.truncate(rule.limit);
    return value;
}

// Applies the range rule; the text is kept unchanged when it passes. One message per rejection.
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
                          .arg(rule.integerKey.toString()));
    }
    if (rule.atLeast ? *number < rule.limit : *number > rule.limit) {
        return reject(QStringLiteral("Trace value for %1 was %2 then %3. This value is not allowed for Q-DAS.")
                          .arg(rule.boundKey.toString(), rule.atLeast ? QStringLiteral("lower")
                                                                      : QStringLiteral("higher"))
                          .arg(rule.limit));
    }
    return value;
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
    case 1:
        setStatus(ctx, true, QStringLiteral("ON"));
        break;
    case 0:
        setStatus(ctx, false, QStringLiteral("OFF"));
        break;
    case 2:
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
        if (rule->slot == kslot::K8501) stored = checkSwitchValue(ctx, stored);
        t.header()[rule->slot] = stored;
    }
}

}  // namespace vantrel
