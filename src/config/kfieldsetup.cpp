#include "config/kfieldsetup.h"

#include "config/settingnames.h"
#include "config/settings.h"
#include "config/storedvalues.h"
#include "lang/interfacetexts.h"

namespace vantrel {

QString KFieldSettingName(QStringView key) { return KFieldsSubkey.toString() + key.toString(); }

KFieldSelection KFieldSetup::Load(const InterfaceTexts& texts) {
    KFieldSelection s;
    for (size_t i = 0; i < KFieldLabels.size(); ++i) {
        const KFieldLabel& l = KFieldLabels[i];
        s.labels[i] = l.builtIn.toString();
        // An empty text line keeps the built-in caption, as the forms do for every caption.
        if (l.textLine)
            if (const QString& t = texts.text(l.textLine); !t.isEmpty()) s.labels[i] = t;
    }
    for (size_t i = 0; i < KFieldSelectionDefaults.size(); ++i) {
        // A check box state is a switch: 1, any other non-zero number or true ticks it.
        s.ticked[i] = KFieldSelectionDefaults[i].ticked;
        settings_.keepSwitch(KFieldSettingName(KFieldSelectionDefaults[i].key), s.ticked[i]);
    }
    for (size_t i = 0; i < KFieldLabels.size(); ++i)
        if (!KFieldLabels[i].description.isEmpty()) settings_.keepText(KFieldLabels[i].description, s.labels[i]);
    loaded_ = s.ticked;
    return s;
}

bool KFieldSetup::cmdOK_Click(const std::array<bool, KFieldCount>& ticked) {
    if (!administrator_.allowsSaving(prompts_)) return false;
    auto values = [](const std::array<bool, KFieldCount>& states) {
        StoredValues v;
        for (size_t i = 0; i < KFieldSelectionNames.size(); ++i)
            v.push_back({KFieldSettingName(KFieldSelectionNames[i]), states[i] ? QStringLiteral("1") : QStringLiteral("0")});
        return v;
    };
    WriteChangedValues(settings_, ticked, loaded_, values);
    return true;
}

}  // namespace vantrel
