#pragma once
// The languages the screenshot tool is asked for, by any name a person would use: the caption the
// language menu shows for it (in any shipped language: "Hungarian", "Ungarisch", "Magyar"), or
// the language file's name ("Hungaria", "Hungaria.dll"), in any case.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel::tools {

struct ShotLanguage {
    QString file;     // base name of the language file in Languages/ ("Hungaria")
    QString caption;  // the English menu caption ("Hungarian")
    friend bool operator==(const ShotLanguage&, const ShotLanguage&) = default;
};

struct LanguageChoice {
    QList<ShotLanguage> languages;
    QString error;  // empty when every name was found
};

// The shipped languages, in the menu's order, with the captions read from the language files in
// folder (a file without a caption for an entry leaves the menu's own caption).
QList<ShotLanguage> ShippedLanguages(const QString& folder);

// The languages named, in the order given; when names is empty, every shipped language whose file
// folder holds (a site's program folder may hold some of them only). An unknown name gives an
// error naming it and the names accepted; a language named whose file folder lacks, an error
// naming the file.
LanguageChoice ChooseLanguages(const QString& folder, const QStringList& names);

}  // namespace vantrel::tools
