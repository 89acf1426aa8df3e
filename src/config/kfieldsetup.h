#pragma once
// The K-field selection dialog's logic (frmKField): which of the 22 keys the data entry dialog
// asks for, and the label shown beside each key. Widget-free; the form shows what Load gives
// and hands the ticks to cmdOK_Click.

#include "config/administratorgate.h"
#include "config/captionlines.h"

#include <QString>
#include <QStringView>
#include <array>

namespace vantrel {

class Prompts;
class Settings;

inline constexpr int KFieldCount = 22;

// The label beside each key's check box: its built-in caption, and what replaces it — an
// interface text line (0: none), then a field description value (empty: none). Same order as
// KFieldSelectionNames.
struct KFieldLabel {
    QStringView key;
    QStringView builtIn;
    int textLine;
    QStringView description;
};
inline constexpr std::array<KFieldLabel, KFieldCount> KFieldLabels = {{
    {u"K0006", u"Part Serial Number", 0, u"TXTK0006"},
    {u"K0007", u"Fixture Position", 0, u"TXTK0007"},
    {u"K0008", u"Operator", 0, u"TXTK0008"},
    {u"K0009", u"Text", 0, u"TXTK0009"},
    {u"K0010", u"Machine", 0, u"TXTK0010"},
    {u"K0011", u"Process Parameter", 0, u"TXTK0011"},
    {u"K0012", u"Gage", 0, u"TXTK0012"},
    {u"K0053", u"Order", 0, u"TXTK0053"},
    {u"K1007", u"Part number short", 155, {}},
    {u"K1010", u"Control Item", 156, {}},
    {u"K1011", u"Variante", 157, {}},
    {u"K1053", u"Contract", 158, {}},
    {u"K1101", u"Department", 159, {}},
    {u"K1203", u"Reason for Test", 160, {}},
    {u"K1209", u"Inspection type", 0, u"TXTK1209"},
    {u"K1303", u"Plant", 161, {}},
    {u"K1900", u"Remark", 162, {}},
    {u"K2005", u"Characteristic Class", 163, {}},
    {u"K2320", u"Contract number", 0, u"TXTK2320"},
    {u"K2401", u"Gage number", 0, u"TXTK2401"},
    {u"K2402", u"Gage description", 0, u"TXTK2402"},
    {u"K2404", u"Gage Resolution", 164, {}},
}};

// Frames holding the check boxes, by the first key of each.
struct KFieldFrame {
    QStringView name;
    QStringView builtIn;
    int firstKey;  // index into KFieldLabels
};
inline constexpr std::array<KFieldFrame, 3> KFieldFrames = {{
    {u"Frame1", u"Add. Data", 0},
    {u"Frame2", u"Parts Data", 8},
    {u"Frame4", u"Characteristics Data", 17},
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
    // built-in labels, replaced by their text line and then by their field description.
    KFieldSelection Load(const TextLine& text) const;

    // OK: by an administrator, the 22 states (0 or 1) are written in key order, each failure
    // skipped; otherwise the refusal is shown and nothing is written. True when written.
    // Either way the dialog closes.
    bool cmdOK_Click(const std::array<bool, KFieldCount>& ticked);

private:
    Settings& settings_;
    Prompts& prompts_;
    AdministratorGate administrator_;
};

// "K_Fields_Settings\" + key: the value name of a key's check box state.
QString KFieldSettingName(QStringView key);

}  // namespace vantrel
