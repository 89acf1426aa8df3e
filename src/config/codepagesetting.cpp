/*
 * Works out the transfer code page from the CodePage setting and formats the entries of the output
 * setup dialog's code page list.
 */
#include "config/codepagesetting.h"

#include "config/settingnames.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "runtime/codepage.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vantrel {

namespace {

int MissingCodePage() {
#ifdef Q_OS_WIN
    // On Windows, a missing setting takes the system ANSI code page, but only when the converter
    // can write it.
    if (const int ansi = int(GetACP()); IsSupportedCodePage(ansi)) return ansi;
#endif
    return DefaultCodePage;
}

}  // namespace

int TransferCodePage(const Settings& settings) {
    // A value that is stored but is not a number, or is not supported, gets the default and never
    // the system page.
    if (!settings.readText(setting::CodePage)) return MissingCodePage();
    const auto stored = settings.readInt(setting::CodePage);  // nothing when it is no number
    return stored && IsSupportedCodePage(*stored) ? *stored : DefaultCodePage;
}

QString CodePageItem(const CodePageChoice& choice, const InterfaceTexts& texts) {
    return QStringLiteral("%1 (%2)").arg(choice.codePage).arg(texts.text(choice.name));
}

}  // namespace vantrel
