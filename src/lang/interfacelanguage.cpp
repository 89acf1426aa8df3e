#include "lang/interfacelanguage.h"

#include "lang/languages.h"
#include "lang/languageview.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"

#include <QFileInfo>

namespace vantrel {

namespace {

// Puts a copy of source in place of target in one step, so that a failed copy leaves the
// active language file as it was.
bool replaceWithCopy(const QString& source, const QString& target) {
    const FileBytes in = ReadRegularFile(source, readlimit::Language);
    return in.ok() && WriteBytesAtomic(target, in.bytes);
}

}  // namespace

QString modLanguage::ActiveFilePath() { return JoinPath(LanguagesFolder(), QStringLiteral("resource.dll")); }

QString modLanguage::SourceFilePath(const QString& languageName) {
    return JoinPath(LanguagesFolder(), languageName + QStringLiteral(".dll"));
}

bool modLanguage::LoadInterfaceTexts(int codePage) {
    view_.setStatusPanel1(texts_.text(TextLoadingLanguage));

    const QString path = ActiveFilePath();
    // A site's own translation may be in its Windows code page rather than UTF-8.
    const auto lines = ReadSuppliedTextLines(path, readlimit::Language, codePage);
    const int available = lines ? texts_.setFromLines(*lines) : 0;
    if (available < InterfaceTexts::Count) {
        prompts_.message(QStringLiteral("File ") + NativePath(path) + QStringLiteral(" was not found."),
                         MessageIcon::Critical);
        view_.setStatusPanel1(texts_.text(TextLanguageLoadFailed));
        return false;
    }
    view_.setStatusPanel1(texts_.text(TextLanguageLoaded));
    return true;
}

void modLanguage::SwitchLanguage(const QString& languageName, int codePage) {
    const QString active = ActiveFilePath();
    const QString source = SourceFilePath(languageName);
    if (!QFileInfo(source).isFile()) {
        prompts_.message(QStringLiteral("Language file ") + NativePath(source) +
                             QStringLiteral(" did not exist."),
                         MessageIcon::Information);
        return;
    }
    const QString unusable = QStringLiteral(
        "Unable to use selected language file. Please choose another language or check, that the "
        "selected language file exist on your system.");
    // A copy that fails leaves the previous active file whole and in use: nothing to reload.
    if (!replaceWithCopy(source, active)) {
        prompts_.message(unusable, MessageIcon::Critical);
        return;
    }
    view_.rerunStartup();
    if (!LoadInterfaceTexts(codePage)) prompts_.message(unusable, MessageIcon::Critical);
}

bool modLanguage::OnLanguageMenu(int code, int codePage) {
    const auto language = LanguageByCode(code);
    if (!language) return false;
    SwitchLanguage(language->name.toString(), codePage);
    for (const auto& l : Languages) view_.setLanguageChecked(l.code, false);
    view_.setLanguageChecked(code, true);
    return true;
}

void modLanguage::MarkLanguageMenuAtStartup(qint16 storedCode) {
    const qint16 code = storedCode == 0 ? qint16(1) : storedCode;
    // Hungaria (8) is left as it is here, as the menu has always done.
    for (const auto& l : Languages)
        if (l.code <= 7) view_.setLanguageChecked(l.code, false);
    if (LanguageByCode(code)) view_.setLanguageChecked(code, true);
}

}  // namespace vantrel
