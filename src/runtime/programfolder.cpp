/*
 * Resolves the program folder and builds paths below it in the internal "/" form. ProgramFolder
 * reads VANTREL_HOME on every call, so a changed variable takes effect at once. The fallback
 * choice is made once, on the first call that has an application object.
 */
#include "runtime/programfolder.h"

#include "runtime/installedfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace vantrel {

QString ProgramFolder() {
    QString home = qEnvironmentVariable("VANTREL_HOME");
    if (home.isEmpty()) {
        if (QCoreApplication::instance()) {
            // The executable's folder does not change while the program runs: decided once.
            static const QString decided = ChooseProgramFolder(CurrentProgramFolderFacts()).folder;
            home = decided;
        } else {
            // Without an application object, the current working folder serves.
            home = QDir::currentPath();
        }
    }
    // Trailing slashes are chopped afterwards, but a lone "/" is kept.
    home = QDir::fromNativeSeparators(home);
    while (home.size() > 1 && home.endsWith(u'/')) home.chop(1);
    return home;
}

QString TempDataFolder() { return JoinPath(ProgramFolder(), subfolder::TempData); }
QString PartDataFolder() { return JoinPath(ProgramFolder(), subfolder::PartData); }
QString CatalogsFolder() { return JoinPath(ProgramFolder(), subfolder::Catalogs); }
QString LanguagesFolder() { return JoinPath(ProgramFolder(), subfolder::Languages); }

QString ProgramPath(const QString& relative) {
    QString rel = relative;
    rel.replace(u'\\', u'/');
    if (!rel.startsWith(u'/')) rel.prepend(u'/');
    const QString folder = ProgramFolder();
    // A root folder is not prefixed, so "\registry.ini" gives "/registry.ini" rather than
    // "//registry.ini".
    return folder == u"/" ? rel : folder + rel;
}

QString InternalPath(const QString& path) {
    QString internal = QDir::fromNativeSeparators(path);
    // A drive root such as "C:/" (three characters, with a colon second) keeps its slash.
    while (internal.size() > 1 && internal.endsWith(u'/') && !(internal.size() == 3 && internal[1] == u':'))
        internal.chop(1);
    return internal;
}

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace vantrel
