/*
 * Implements Settings by joining SettingsKey and the value name into a full name and handing it to
 * the store; each typed read goes through readText, and the keep, fallback and write-back patterns
 * are built on the typed reads.
 */
#include "config/settings.h"

#include "runtime/conversions.h"

namespace vantrel {

QString Settings::FullName(QStringView valueName) {
    QString s;
    // Reserving room for the prefix plus the name means the two appends need no regrowth.
    s.reserve(SettingsKey.size() + valueName.size());
    s.append(SettingsKey);
    s.append(valueName);
    return s;
}

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<QString> Settings::readText(QStringView valueName) const {
    return store_.read(FullName(valueName));
}

std::optional<qint16> Settings::readInt(QStringView valueName) const {
    const auto t = readText(valueName);
    if (!t) return std::nullopt;
    return CInt(*t);
}

std::optional<bool> Settings::readSwitch(QStringView valueName) const {
    const auto t = readText(valueName);
    if (!t) return std::nullopt;
    return CBool(*t);
}

std::optional<qint16> Settings::readCheckBox(QStringView valueName) const {
    const auto on = readSwitch(valueName);
    if (!on) return std::nullopt;
    // Any on value collapses to 1, so a stored -1 and a stored True both read as 1.
    return qint16(*on ? 1 : 0);
}

bool Settings::writeText(QStringView valueName, const QString& value) {
    return store_.write(FullName(valueName), value);
}

bool Settings::writeInt(QStringView valueName, int value) {
    // Integers are stored as their decimal text through writeText.
    return writeText(valueName, QString::number(value));
}

bool Settings::writeBool(QStringView valueName, bool value) {
    return writeText(valueName, BoolText(value));
}

bool Settings::keepText(QStringView valueName, QString& target) const {
    const auto v = readText(valueName);
    // The target is assigned only when a value was read, and the result tells the caller whether
    // it was.
    if (v) target = *v;
    return v.has_value();
}

bool Settings::keepInt(QStringView valueName, qint16& target) const {
    const auto v = readInt(valueName);
    if (v) target = *v;
    return v.has_value();
}

bool Settings::keepSwitch(QStringView valueName, bool& target) const {
    const auto v = readSwitch(valueName);
    if (v) target = *v;
    return v.has_value();
}

QString Settings::textOr(QStringView valueName, const QString& fallback) const {
    return readText(valueName).value_or(fallback);
}

qint16 Settings::intOr(QStringView valueName, qint16 fallback) const {
    return readInt(valueName).value_or(fallback);
}

bool Settings::switchOr(QStringView valueName, bool fallback) const {
    return readSwitch(valueName).value_or(fallback);
}

QString Settings::textOrWriteBack(QStringView valueName, const QString& fallback) {
    if (const auto v = readText(valueName)) return *v;
    // The write's success is not checked; the fallback is returned either way.
    writeText(valueName, fallback);
    return fallback;
}

bool Settings::switchOrWriteBack(QStringView valueName, bool fallback) {
    if (const auto v = readSwitch(valueName)) return *v;
    // A present value that fails the switch rule counts as missing too and is overwritten with the
    // fallback.
    writeBool(valueName, fallback);
    return fallback;
}

qint16 Settings::checkBoxOrWriteBack(QStringView valueName, qint16 fallback) {
    if (const auto v = readCheckBox(valueName)) return *v;
    // The fallback is written as a number, so a fallback of 1 is stored as "1", not "True".
    writeInt(valueName, fallback);
    return fallback;
}

}  // namespace vantrel
