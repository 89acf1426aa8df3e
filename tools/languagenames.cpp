/*
 * Maps the names a person might give for a language onto the shipped languages and checks that
 * their files are in a folder. readFiles reads every language file once, in the order of
 * Languages, and MenuCaptions is matched to Languages by position, not by its code field.
 * ShippedLanguages takes each caption from the first file read, falling back to the built-in
 * caption. ChooseLanguages then indexes each language under its file name, file name with ".dll",
 * and its caption in every file, before resolving the names given.
 */
#include "languagenames.h"

#include "lang/languages.h"
#include "runtime/regularfile.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <array>

namespace vantrel::tools {

namespace {

// The line of a language file that holds the menu caption of each language, by language code,
// and the caption the menu shows when a file has none.
struct MenuCaption {
    int code;
    // One-based line number in a language file.
    int line;
    // Caption used when the file lacks that line or leaves it blank.
    const char* design;
};
constexpr std::array<MenuCaption, 8> MenuCaptions = {{
    {1, 180, "English"},
    {2, 181, "German"},
    {3, 182, "French"},
    {4, 183, "Italian"},
    {5, 184, "Czech"},
    {6, 185, "Spanish"},
    {7, 186, "Portuguese"},
    {8, 278, "Hungarian"},
}};

// Lookups ignore surrounding blanks and case: "  MAGYAR " and "magyar" give the same key.
QString key(const QString& name) { return name.trimmed().toCaseFolded(); }

QString fileOf(const QString& folder, const ShotLanguage& language) {
    return QDir(folder).filePath(language.file + QStringLiteral(".dll"));
}

QList<QStringList> readFiles(const QString& folder) {
    QList<QStringList> files;
    for (const auto& l : Languages) {
        // The shipped files are UTF-8 (see resources/Languages/README.md).
        const auto lines = ReadSuppliedTextLines(QDir(folder).filePath(l.name.toString() + QStringLiteral(".dll")),
                                                 readlimit::Language, DefaultCodePage);
        // A file that is missing or unreadable still takes its slot as an empty list, so files[i]
        // stays aligned with Languages[i] and simply offers no captions.
        files.append(lines ? *lines : QStringList{});
    }
    return files;
}

}  // namespace

QList<ShotLanguage> ShippedLanguages(const QString& folder) {
    QList<ShotLanguage> shipped;
    const QList<QStringList> files = readFiles(folder);
    for (qsizetype i = 0; i < qsizetype(Languages.size()); ++i) {
        const MenuCaption& m = MenuCaptions[size_t(i)];
        QString caption = QString::fromLatin1(m.design);
        // English's own file names the English captions.
        const QStringList& english = files[0];
        if (m.line <= english.size() && !english[m.line - 1].trimmed().isEmpty())
            caption = english[m.line - 1].trimmed();
        shipped.append({Languages[size_t(i)].name.toString(), caption});
    }
    return shipped;
}

LanguageChoice ChooseLanguages(const QString& folder, const QStringList& names) {
    LanguageChoice choice;
    const QList<ShotLanguage> shipped = ShippedLanguages(folder);
    if (names.isEmpty()) {
        for (const ShotLanguage& l : shipped)
            if (QFileInfo::exists(fileOf(folder, l))) choice.languages.append(l);
        if (choice.languages.isEmpty())
            choice.error = QStringLiteral("no language file in %1").arg(QDir::toNativeSeparators(folder));
        return choice;
    }
    // Every name that means a language: its file, its file name, its caption in every file.
    QHash<QString, qsizetype> byName;
    const QList<QStringList> files = readFiles(folder);
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        // QHash::insert replaces an existing key, so a name shared by two languages resolves to
        // the later one.
        byName.insert(key(shipped[i].file), i);
        byName.insert(key(shipped[i].file + QStringLiteral(".dll")), i);
        byName.insert(key(shipped[i].caption), i);
        const int line = MenuCaptions[size_t(i)].line;
        for (const QStringList& lines : files)
            if (line <= lines.size() && !lines[line - 1].trimmed().isEmpty()) byName.insert(key(lines[line - 1]), i);
    }
    QStringList unknown;
    for (const QString& name : names) {
        const auto found = byName.constFind(key(name));
        // Every unknown name is collected, so one error can list them all.
        if (found == byName.constEnd())
            unknown.append(name);
        else if (!choice.languages.contains(shipped[*found]))
            choice.languages.append(shipped[*found]);
    }
    if (!unknown.isEmpty()) {
        QStringList accepted;
        for (const ShotLanguage& l : shipped)
            accepted.append(l.caption == l.file ? l.caption : l.caption + QStringLiteral(" (") + l.file + QStringLiteral(")"));
        choice.error = QStringLiteral("unknown language %1; the languages are %2, each also by its caption in "
                                      "another language's menu or by its file name")
                           .arg(QStringLiteral("\"") + unknown.join(QStringLiteral("\", \"")) + QStringLiteral("\""),
                                accepted.join(QStringLiteral(", ")));
        // With unknown names, the missing-file check is skipped and choice.languages holds only
        // the names that were found.
        return choice;
    }
    QStringList missing;
    for (const ShotLanguage& l : choice.languages)
        if (!QFileInfo::exists(fileOf(folder, l))) missing.append(QDir::toNativeSeparators(fileOf(folder, l)));
    // The missing-file check runs only when every name was found, and it names every absent file.
    if (!missing.isEmpty()) choice.error = QStringLiteral("no language file %1").arg(missing.join(QStringLiteral(", ")));
    return choice;
}

}  // namespace vantrel::tools
