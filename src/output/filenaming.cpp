#include "output/filenaming.h"

#include "capture/characteristictable.h"
#include "config/settings.h"
#include "output/outputcontext.h"
#include "output/safename.h"
#include "runtime/clock.h"
#include "runtime/conversions.h"

#include <array>
#include <vector>

namespace vantrel {
inline namespace mdl_Generate_File_Name {

namespace {

QString separatorText(qint16 code) {
    switch (code) {
    case 1: return QStringLiteral("__");
    case 2: return QStringLiteral("_");
    case 3: return QStringLiteral("---");
    case 4: return QStringLiteral("--");
    case 5: return QStringLiteral("-");
    default: return QStringLiteral("___");
    }
}

// A component by the codes of component 1; components 2 to 5 use the same list shifted by one.
// Texts from the host or the part program are made safe here, so no name leaves its folder, and
// only they may be cut to keep the name within what the file system holds.
NamePiece componentText(OutputContext& ctx, int code) {
    switch (code) {
    case 0: return {SafeFileNamePart(ctx.view.partNameLabel()), true};
    case 1: return {SafeFileNamePart(ctx.view.serialNumberLabel()), true};
    case 2: return {SafeFileNamePart(ctx.view.revisionNumberLabel()), true};
    case 3: return {ctx.clock.now().date().toString(QStringLiteral("yyyy-MM-dd"))};
    case 4: return {TimeTextHyphens(ctx.clock)};
    case 5: return {SafeFileNamePart(ctx.table.OutputFileNameOverride), true};
    default: return {};
    }
}

QString applicationRuleName(OutputContext& ctx, const std::array<qint16, 5>& codes,
                            qint16 separator, const QString& counterText,
                            const QString& extension) {
    std::array<NamePiece, 5> parts;
    parts[0] = componentText(ctx, codes[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (codes[i] >= 1) parts[i] = componentText(ctx, codes[i] - 1);
    }
    const QString s = separatorText(separator);
    // Empty components are dropped from the end only; those in the middle keep their separators.
    size_t last = parts.size() - 1;
    while (last > 0 && parts[last].text.isEmpty()) --last;
    std::vector<NamePiece> name{parts[0]};
    for (size_t i = 1; i <= last; ++i) {
        name.push_back({s});
        name.push_back(parts[i]);
    }
    if (!counterText.isEmpty()) name.push_back({s + counterText});
    name.push_back({u'.' + extension});
    return BoundedFileName(name);
}

QString fixedRuleName(OutputContext& ctx, const QString& extension) {
    const QString stamp = ctx.clock.now().date().toString(QStringLiteral("MMdd")) +
                          TimeTextCompact(ctx.clock);
    const QString& override = ctx.table.OutputFileNameOverride;
    if (!Trim(override).isEmpty())
        return BoundedFileName({{SafeFileNamePart(override), true}, {u'_' + stamp + u'.' + extension}});
    return stamp + u'.' + extension;
}

}  // namespace

QString TimeTextHyphens(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HH-mm-ss"));
}

QString TimeTextCompact(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HHmmss"));
}

QString fctGenerateFileName(OutputContext& ctx, qint16 c1, qint16 c2, qint16 c3, qint16 c4,
                            qint16 c5, qint16 separator, const QString& counterText,
                            const QString& extension) {
    // A missing rule counts as the application rule, the setup dialog's initial choice.
    const bool applicationRule = ctx.settings.switchOr(setting::FileNameRule0, true);
    if (applicationRule) {
        return applicationRuleName(ctx, {c1, c2, c3, c4, c5}, separator, counterText, extension);
    }
    return fixedRuleName(ctx, extension);
}

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
