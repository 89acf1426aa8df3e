#pragma once
// Typed access to the converter's values by value name, with the conversions every reader
// applies (the 16-bit integer rule, the switch rule) and the three reading patterns.

#include "config/settingnames.h"
#include "config/settingsstore.h"

#include <QString>
#include <optional>

namespace vantrel {

class Settings {
public:
    explicit Settings(SettingsStore& store) : store_(store) {}

    // SettingsKey + value name; names may carry a subkey ("K_Fields_Settings\K0006").
    static QString FullName(QStringView valueName);

    // Raw access by value name below SettingsKey, for readers to whom a missing value matters;
    // a value with a default is read through one of the patterns below.
    std::optional<QString> readText(QStringView valueName) const;
    // 16-bit integer: fails when missing or when the text is not a number in range.
    std::optional<qint16> readInt(QStringView valueName) const;
    // Switch rule: on for any non-zero number or the text of true, off for 0 or false.
    std::optional<bool> readSwitch(QStringView valueName) const;
    // A check box's state by the switch rule, 1 ticked or 0 clear: a check box may have been
    // stored as a Boolean ("True") or as the Boolean's number (-1) by another writer.
    std::optional<qint16> readCheckBox(QStringView valueName) const;

    bool writeText(QStringView valueName, const QString& value);
    bool writeInt(QStringView valueName, int value);
    bool writeBool(QStringView valueName, bool value);  // "True" / "False"

    // Pattern "keep": the target is changed only when the value reads and converts.
    bool keepText(QStringView valueName, QString& target) const;
    bool keepInt(QStringView valueName, qint16& target) const;
    bool keepSwitch(QStringView valueName, bool& target) const;

    // Pattern "default without writing".
    QString textOr(QStringView valueName, const QString& fallback) const;
    qint16 intOr(QStringView valueName, qint16 fallback) const;
    bool switchOr(QStringView valueName, bool fallback) const;

    // Pattern "default and write back": the default is stored at once so the value exists.
    QString textOrWriteBack(QStringView valueName, const QString& fallback);
    bool switchOrWriteBack(QStringView valueName, bool fallback);
    // The same for a switch written as a check box state: a Boolean true reads as ticked (1),
    // and the fallback is written as a number.
    qint16 checkBoxOrWriteBack(QStringView valueName, qint16 fallback);

    // Values outside SettingsKey (the host's option), by full name.
    std::optional<QString> readFull(const QString& fullName) const { return store_.read(fullName); }

    SettingsStore& store() const { return store_; }

private:
    SettingsStore& store_;
};

// Text the store writes for a Boolean.
QString BoolText(bool value);

}  // namespace vantrel
