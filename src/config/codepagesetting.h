#pragma once
// The code page of the text files the converter writes for other programs and people (transfer
// files, part data files, export files, the upload log): the setting "CodePage".

#include "lang/addedtexts.h"

#include <QString>
#include <QStringView>
#include <array>

namespace vantrel {

class InterfaceTexts;
class Settings;

// The stored code page when it is one the converter can write; otherwise, and when missing,
// Windows-1252 (on Windows a missing value means the system's ANSI code page when it is one of
// them).
int TransferCodePage(const Settings& settings);

// The entries of the output setup dialog's list, in list order: the number and the script's name
// in the interface language ("1250 (Central European)").
struct CodePageChoice {
    int codePage;
    AddedText name;
};
inline constexpr std::array<CodePageChoice, 6> CodePageChoices = {{
    {1250, added::CodePage1250},
    {1251, added::CodePage1251},
    {1252, added::CodePage1252},
    {1253, added::CodePage1253},
    {1254, added::CodePage1254},
    {1257, added::CodePage1257},
}};
QString CodePageItem(const CodePageChoice& choice, const InterfaceTexts& texts);

}  // namespace vantrel
