#pragma once
// Run-control commands and trace fields of a part program: statistics commands switch capture
// and end a run; trace fields carry header K-keys, class lists, designations, an output file
// name and a capture switch, each held to its Q-DAS limit.

#include "capture/capturecontext.h"

#include <QString>
#include <QStringView>

namespace vantrel {

// How a trace field's value is checked.
enum class TraceRule {
    Cut,      // a longer text is cut to the limit after an information message
    Integer,  // a whole number within the bound, else the default after one message
};

struct TraceKeyRule {
    QStringView name;           // trace name, compared exactly
    TraceRule rule;
    bool trimmed = true;        // blanks around the value are removed first
    int bound = 0;              // Integer: the bound
    bool atLeast = false;       // Integer: the bound is a lower bound ("at least")
    int defaultValue = 0;       // Integer: stored instead of a rejected value
    bool wide = false;          // Integer: 32-bit range instead of 16-bit
    QStringView integerKey{};   // Integer: key named in the not-an-integer message, when not the name
    // Taken from the Q-DAS key table (qdas/qdaskeys.h) for keys that have a slot:
    int length = 0;             // Cut: the key's cut length
    int slot = -1;              // K-field slot the value is stored in
};

// The header keys and the "/0" defaults (not the per-characteristic class lists).
const TraceKeyRule* FindTraceKeyRule(QStringView traceName);

// Statistics command of the given mode (0 off, 1 on, 2 end with an optional output folder).
void HandleStatisticsCommand(CaptureContext& ctx, qint32 mode, const QString& targetText);

// A trace field; offline, the "QDAS" switch is ignored.
void HandleTraceField(CaptureContext& ctx, const QString& name, const QString& value, bool offline);

}  // namespace vantrel
