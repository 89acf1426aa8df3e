/*
 * Installs Qt's own translation (qtbase_ plus the language's Qt locale) for an interface language,
 * replacing the one installed before. A function-local static holds the one translator, and each
 * call removes it first. English, an unknown code or a failed load therefore leave Qt's English
 * texts. The folders are tried in QtTranslationFolders' order.
 */
#include "app/forms/qtowntexts.h"

#include "lang/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace vantrel {

QStringList QtTranslationFolders() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool UseQtOwnTextsOf(int languageCode) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const auto language = LanguageByCode(languageCode);
    if (!language || language->qtLocale == u"en") return false;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("qtbase_") + language->qtLocale.toString();
    for (const QString& folder : QtTranslationFolders()) {
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator.get());
            // The static takes ownership only after installing, so a translator that loaded in no
            // folder is destroyed on return.
            installed = std::move(translator);
            return true;
        }
    }
    return false;
}

}  // namespace vantrel
