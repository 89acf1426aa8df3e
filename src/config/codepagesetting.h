#pragma once
// The code page of the text files the converter writes for other programs and people (transfer
// files, part data files, export files, the upload log): the setting "CodePage".

#include <QStringView>
#include <array>

namespace vantrel {

class Settings;

// The stored code page when it is one the converter can write; otherwise, and when missing,
// Windows-1252 (on Windows a missing value means the system's ANSI code page when it is one of
// them).
int TransferCodePage(const Settings& settings);

// The entries of the output setup dialog's list, in list order.
struct CodePageChoice {
    int codePage;
    QStringView item;
};
inline constexpr std::array<CodePageChoice, 6> CodePageChoices = {{
    {1250, u"1250 (Central European)"},
    {1251, u"1251 (Cyrillic)"},
    {1252, u"1252 (Western European)"},
    {1253, u"1253 (Greek)"},
    {1254, u"1254 (Turkish)"},
    {1257, u"1257 (Baltic)"},
}};

}  // namespace vantrel
