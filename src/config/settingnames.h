#pragma once
// The converter's registry key and the names of its values, with the kind each one is written
// as and what its readers do when it is missing.

#include "qdas/operatorkeys.h"

#include <QStringView>
#include <array>

namespace vantrel {

// Every converter value lies under this key (trailing backslash included).
inline constexpr QStringView SettingsKey = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\";
// The K-field selection lies one level deeper.
inline constexpr QStringView KFieldsSubkey = u"K_Fields_Settings\\";
// The host's own option, read and never written by the converter.
inline constexpr QStringView HostDecimalPlacesName =
    u"HKEY_CURRENT_USER\\Software\\TSW\\Orvane\\Option\\DimensionDecimalPlaces";

namespace setting {
inline constexpr QStringView DRIVE = u"DRIVE";
inline constexpr QStringView DIR = u"DIR";
inline constexpr QStringView PartProgFolder = u"PartProgFolder";
inline constexpr QStringView FileName1 = u"FileName1";
inline constexpr QStringView FileName2 = u"FileName2";
inline constexpr QStringView FileName3 = u"FileName3";
inline constexpr QStringView FileName4 = u"FileName4";
inline constexpr QStringView FileName5 = u"FileName5";
inline constexpr QStringView SEPERATOR = u"SEPERATOR";
inline constexpr QStringView FileCounter = u"FileCounter";
inline constexpr QStringView SelectFolder = u"SelectFolder";
inline constexpr QStringView MultiLine = u"MultiLine";
inline constexpr QStringView DFD = u"DFD";
inline constexpr QStringView DFQ = u"DFQ";
inline constexpr QStringView UseCFG = u"UseCFG";
inline constexpr QStringView UseQPos = u"UseQPos";
inline constexpr QStringView UseFolders = u"UseFolders";
inline constexpr QStringView DefaultFolder = u"DefaultFolder";
inline constexpr QStringView Attribute255 = u"Attribute255";
inline constexpr QStringView Attribute256 = u"Attribute256";
inline constexpr QStringView AxisLetter = u"AxisLetter";
inline constexpr QStringView QDV = u"QDV";
inline constexpr QStringView Minimize = u"Minimize";
inline constexpr QStringView StatCmds = u"StatCmds";
inline constexpr QStringView FileNameRule0 = u"FileNameRule0";
inline constexpr QStringView FileNameRule1 = u"FileNameRule1";
inline constexpr QStringView CodePage = u"CodePage";
inline constexpr QStringView Language = u"Language";
inline constexpr QStringView CatalogPathName = u"CatalogPathName";
inline constexpr QStringView ValueFilePath = u"ValueFilePath";
inline constexpr QStringView DimensionNumber = u"DimensionNumber";
inline constexpr QStringView DimensionName = u"DimensionName";
inline constexpr QStringView LastSelectedPath = u"LastSelectedPath";
inline constexpr QStringView DRIVE_MONITOR = u"DRIVE_MONITOR";
inline constexpr QStringView DIR_MONITOR = u"DIR_MONITOR";
inline constexpr QStringView MONITOR = u"MONITOR";
inline constexpr QStringView TXTK0006 = u"TXTK0006";
inline constexpr QStringView TXTK0007 = u"TXTK0007";
inline constexpr QStringView TXTK0008 = u"TXTK0008";
inline constexpr QStringView TXTK0009 = u"TXTK0009";
inline constexpr QStringView TXTK0010 = u"TXTK0010";
inline constexpr QStringView TXTK0011 = u"TXTK0011";
inline constexpr QStringView TXTK0012 = u"TXTK0012";
inline constexpr QStringView TXTK0053 = u"TXTK0053";
inline constexpr QStringView TXTK2320 = u"TXTK2320";
inline constexpr QStringView TXTK2401 = u"TXTK2401";
inline constexpr QStringView TXTK2402 = u"TXTK2402";
inline constexpr QStringView TXTK1209 = u"TXTK1209";
}  // namespace setting

// What is written for a value.
enum class SettingKind { Text, Integer, Boolean };

// What a reader does when the value is missing or does not convert.
enum class MissingRule {
    Keep,              // the target (control or variable) keeps its state
    Default,           // a fixed default, nothing written
    DefaultWriteBack,  // a fixed default, written at once so the value exists from then on
};

struct SettingInfo {
    QStringView name;
    SettingKind kind;
    MissingRule missing;
};

// Values directly under SettingsKey.
inline constexpr std::array<SettingInfo, 48> SettingsTable = {{
    {setting::DRIVE, SettingKind::Text, MissingRule::Keep},
    {setting::DIR, SettingKind::Text, MissingRule::Keep},
    {setting::PartProgFolder, SettingKind::Boolean, MissingRule::Keep},
    {setting::FileName1, SettingKind::Integer, MissingRule::Keep},
    {setting::FileName2, SettingKind::Integer, MissingRule::Keep},
    {setting::FileName3, SettingKind::Integer, MissingRule::Keep},
    {setting::FileName4, SettingKind::Integer, MissingRule::Keep},
    {setting::FileName5, SettingKind::Integer, MissingRule::Keep},
    {setting::SEPERATOR, SettingKind::Integer, MissingRule::Keep},
    {setting::FileCounter, SettingKind::Integer, MissingRule::Keep},
    {setting::SelectFolder, SettingKind::Boolean, MissingRule::Keep},
    {setting::MultiLine, SettingKind::Integer, MissingRule::DefaultWriteBack},
    {setting::DFD, SettingKind::Boolean, MissingRule::Keep},
    {setting::DFQ, SettingKind::Boolean, MissingRule::Keep},
    {setting::UseCFG, SettingKind::Integer, MissingRule::DefaultWriteBack},
    {setting::UseQPos, SettingKind::Integer, MissingRule::Keep},
    {setting::UseFolders, SettingKind::Integer, MissingRule::Keep},
    {setting::DefaultFolder, SettingKind::Boolean, MissingRule::Keep},
    {setting::Attribute255, SettingKind::Boolean, MissingRule::DefaultWriteBack},
    {setting::Attribute256, SettingKind::Boolean, MissingRule::Keep},
    {setting::AxisLetter, SettingKind::Integer, MissingRule::DefaultWriteBack},
    {setting::QDV, SettingKind::Integer, MissingRule::DefaultWriteBack},
    {setting::Minimize, SettingKind::Integer, MissingRule::Keep},
    {setting::StatCmds, SettingKind::Integer, MissingRule::Keep},
    {setting::FileNameRule0, SettingKind::Boolean, MissingRule::Keep},
    {setting::FileNameRule1, SettingKind::Boolean, MissingRule::Keep},
    {setting::CodePage, SettingKind::Integer, MissingRule::Default},
    {setting::Language, SettingKind::Integer, MissingRule::Default},
    {setting::CatalogPathName, SettingKind::Text, MissingRule::DefaultWriteBack},
    {setting::ValueFilePath, SettingKind::Text, MissingRule::DefaultWriteBack},
    {setting::DimensionNumber, SettingKind::Boolean, MissingRule::DefaultWriteBack},
    {setting::DimensionName, SettingKind::Boolean, MissingRule::DefaultWriteBack},
    {setting::LastSelectedPath, SettingKind::Text, MissingRule::Keep},
    {setting::DRIVE_MONITOR, SettingKind::Text, MissingRule::Keep},
    {setting::DIR_MONITOR, SettingKind::Text, MissingRule::Keep},
    {setting::MONITOR, SettingKind::Integer, MissingRule::Keep},
    {setting::TXTK0006, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0007, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0008, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0009, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0010, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0011, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0012, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK0053, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK2320, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK2401, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK2402, SettingKind::Text, MissingRule::Keep},
    {setting::TXTK1209, SettingKind::Text, MissingRule::Keep},
}};

// Integer values under SettingsKey + KFieldsSubkey, one per operator key: 1 = the data-entry
// dialog asks for that key.
inline constexpr std::array<QStringView, OperatorKeyCount> KFieldSelectionNames =
    PerOperatorKey<QStringView>([](const QdasKey& k) { return k.key; });

// The K-field selection dialog's initial ticks: what a key counts as when its value under
// KFieldsSubkey is missing.
struct KFieldDefault {
    QStringView key;
    bool ticked;
};
inline constexpr std::array<KFieldDefault, OperatorKeyCount> KFieldSelectionDefaults =
    PerOperatorKey<KFieldDefault>([](const QdasKey& k) { return KFieldDefault{k.key, k.entry.ticked}; });

// Name comparison usable at compile time (QStringView's own is not constexpr).
constexpr bool SameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype c = 0; c < a.size(); ++c)
        if (a.utf16()[c] != b.utf16()[c]) return false;
    return true;
}

// Every field description an operator key names is a value under SettingsKey.
constexpr bool OperatorDescriptionsAreSettings() {
    for (const QdasKey& k : OperatorKeys) {
        if (k.entry.description.isEmpty()) continue;
        bool found = false;
        for (const SettingInfo& s : SettingsTable) found = found || SameName(s.name, k.entry.description);
        if (!found) return false;
    }
    return true;
}
static_assert(OperatorDescriptionsAreSettings());

}  // namespace vantrel
