/*
 * Backs the field description setup: the described operator keys' texts, held in registry order,
 * are loaded from and saved to the settings, and exported to or imported from the field-labels
 * file, whose order differs. A compile-time table maps each file position to its registry
 * position. Static asserts check that this mapping is one-to-one and that the registry matches the
 * operator keys that have a description. Saving to the settings needs administrator rights; the
 * export and import buttons do not check them.
 */
#include "config/fielddescriptionsetup.h"

#include "config/codepagesetting.h"
#include "config/exportfiles.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/storedvalues.h"
#include "qdas/operatorkeys.h"
#include "runtime/programfolder.h"

namespace vantrel {

namespace {

// Position of each file item's key in registry order.
constexpr std::array<size_t, FieldDescriptionCount> registryIndexOfFileItem() {
    std::array<size_t, FieldDescriptionCount> index{};
    for (size_t f = 0; f < FieldLabelFileOrder.size(); ++f) {
        // FieldDescriptionCount marks a file key that has no registry entry;
        // everyFileItemHasItsBox then fails the build.
        index[f] = FieldDescriptionCount;
        for (size_t r = 0; r < FieldDescriptions.size(); ++r)
            if (SameName(FieldLabelFileOrder[f], FieldDescriptions[r].key)) index[f] = r;
    }
    return index;
}
constexpr auto kRegistryIndexOfFileItem = registryIndexOfFileItem();

constexpr bool everyFileItemHasItsBox() {
    std::array<bool, FieldDescriptionCount> seen{};
    // No two file items may share a registry entry, and none may be left unmapped.
    for (size_t r : kRegistryIndexOfFileItem) {
        if (r >= FieldDescriptionCount || seen[r]) return false;
        seen[r] = true;
    }
    return true;
}
static_assert(everyFileItemHasItsBox());

// The described keys are the operator keys that have a field description, each stored under the
// name the Q-DAS key table gives it.
constexpr bool describesTheOperatorKeysWithADescription() {
    size_t described = 0;
    for (const QdasKey& k : OperatorKeys) {
        if (k.entry.description.isEmpty()) continue;
        ++described;
        bool found = false;
        for (const FieldDescription& d : FieldDescriptions)
            found = found || (SameName(d.key, k.key) && SameName(d.setting, k.entry.description));
        if (!found) return false;
    }
    // Every described key must be matched and the registry may hold nothing else, so its size must
    // equal the count.
    return described == FieldDescriptions.size();
}
static_assert(describesTheOperatorKeysWithADescription());

}  // namespace

QString FieldDescriptionExportPath() { return ProgramPath(FieldLabelsFileName.toString()); }

FieldDescriptionSetup::FieldDescriptionSetup(Settings& settings, Prompts& prompts, AdministratorGate administrator,
                                             QString exportFile)
    : settings_(settings), prompts_(prompts), administrator_(std::move(administrator)),
      exportFile_(std::move(exportFile)) {}

FieldDescriptionTexts FieldDescriptionSetup::BuiltInTexts() {
    FieldDescriptionTexts texts;
    for (size_t i = 0; i < FieldDescriptions.size(); ++i) texts[i] = FieldDescriptions[i].builtIn.toString();
    return texts;
}

void FieldDescriptionSetup::LoadFieldDescriptions(FieldDescriptionTexts& texts) {
    // The boxes come in with their current texts, and each stored setting is applied through
    // keepText; the result is remembered for the comparison on save.
    for (size_t i = 0; i < FieldDescriptions.size(); ++i) settings_.keepText(FieldDescriptions[i].setting, texts[i]);
    loaded_ = texts;
}

bool FieldDescriptionSetup::SaveFieldDescriptions(const FieldDescriptionTexts& texts) {
    // A refused save writes nothing and returns false after the refusal has been shown.
    if (!administrator_.allowsSaving(prompts_)) return false;
    auto values = [](const FieldDescriptionTexts& boxes) {
        StoredValues v;
        for (size_t i = 0; i < FieldDescriptions.size(); ++i) v.push_back({FieldDescriptions[i].setting.toString(), boxes[i]});
        return v;
    };
    WriteChangedValues(settings_, texts, loaded_, values);
    return true;
}

void FieldDescriptionSetup::cmdSave_Click(const FieldDescriptionTexts& texts) const {
    FieldLabels labels;
    // Reorders from registry order into file order: file item f takes the box at
    // kRegistryIndexOfFileItem[f], in the transfer code page.
    for (size_t f = 0; f < labels.size(); ++f) labels[f] = texts[kRegistryIndexOfFileItem[f]];
    WriteFieldLabelsFile(exportFile_, labels, TransferCodePage(settings_));
}

void FieldDescriptionSetup::cmdLoad_Click(FieldDescriptionTexts& texts) const {
    const FieldLabels labels = ReadFieldLabelsFile(exportFile_, TransferCodePage(settings_));
    // Labels the file does not give read as empty, so they clear their boxes.
    for (size_t f = 0; f < labels.size(); ++f) texts[kRegistryIndexOfFileItem[f]] = labels[f];
}

}  // namespace vantrel
