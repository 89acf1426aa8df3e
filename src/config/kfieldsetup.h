#pragma once
// The K-field selection dialog's logic (frmKField): which of the operator keys the data entry
// dialog asks for, and the label shown beside each key. Widget-free; the form shows what Load gives
// and hands the ticks to cmdOK_Click.

#include "config/administratorgate.h"
#include "lang/captionlines.h"
#include "qdas/operatorkeys.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vantrel {

class InterfaceTexts;
class Prompts;
class Settings;

inline constexpr int KFieldCount = OperatorKeyCount;

// The label beside each key's check box: its built-in caption, and what replaces it — an
// interface text line (0: none), then a field description value (empty: none).
struct KFieldLabel {
    QStringView key;
    QStringView builtIn;
    int textLine;
    QStringView description;
};
inline constexpr std::array<KFieldLabel, KFieldCount> KFieldLabels =
    PerOperatorKey<KFieldLabel>([](const QdasKey& k) {
        return KFieldLabel{k.key, k.entry.builtIn, k.entry.selectionLine, k.entry.description};
    });

// Frames holding the check boxes, by the first key of each.
struct KFieldFrame {
    QStringView name;
    QStringView builtIn;
    int firstKey;  // index into KFieldLabels
};
inline constexpr std::array<KFieldFrame, 3> KFieldFrames = {{
    {u"Frame1", u"Add. Data", OperatorKeyIndex(u"K0006")},
    {u"Frame2", u"Parts Data", OperatorKeyIndex(u"K1007")},
    {u"Frame4", u"Characteristics Data", OperatorKeyIndex(u"K2005")},
}};

// Title, frames and buttons.
inline constexpr std::array<CaptionLine, 6> KFieldCaptions = {{
    {u"frmKField", 149},
    {u"Frame1", 150},
    {u"Frame2", 151},
    {u"Frame4", 152},
    {u"cmdOK", 153},
    {u"cmdCancel", 154},
}};

struct KFieldSelection {
    std::array<bool, KFieldCount> ticked{};
    std::array<QString, KFieldCount> labels;
};

class KFieldSetup {
public:
    KFieldSetup(Settings& settings, Prompts& prompts, AdministratorGate administrator)
        : settings_(settings), prompts_(prompts), administrator_(std::move(administrator)) {}

    // Loading: the initial ticks, each replaced by its stored value where that reads; the
    // built-in labels, replaced by their text line and then by their field description. OK
    // compares with these ticks.
    KFieldSelection Load(const InterfaceTexts& texts);

    // OK: by an administrator, the states (0 or 1) are written in key order, each failure
    // skipped (after Load only those the person changed); otherwise the refusal is shown and
    // nothing is written. True when written. Either way the dialog closes.
    bool cmdOK_Click(const std::array<bool, KFieldCount>& ticked);

private:
    Settings& settings_;
    Prompts& prompts_;
    AdministratorGate administrator_;
    std::optional<std::array<bool, KFieldCount>> loaded_;
};

// "K_Fields_Settings\" + key: the value name of a key's check box state.
QString KFieldSettingName(QStringView key);

}  // namespace vantrel
