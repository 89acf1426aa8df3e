/*
 * Turns the program's arguments into CommandArgs for the converter and parses the separate --check
 * command line. On Windows the raw command line is cut after the program name and split by
 * GetCommandLine, where "/" and tab separate arguments. Elsewhere each system argument is one
 * argument, trimmed, with a leading "/" dropped from the first. ParseCheckCommand stops at the
 * first error and records it.
 */
#include "app/commandline.h"

#include "runtime/codepage.h"
#include "runtime/conversions.h"

#include <QCoreApplication>
#include <optional>

#if defined(_WIN32)
#include <windows.h>
// windows.h maps GetCommandLine to GetCommandLineW: the converter's own function would be
// defined under that name and the callers that never see windows.h would not link.
#undef GetCommandLine
#endif

namespace vantrel {

CommandArgs GetCommandLine(QStringView commandLine, int maxArgs) {
    QStringList args;
    bool inArgument = false;
    for (const QChar c : commandLine) {
        // A separator only ends the current argument, so "I//x" gives two arguments, not an empty
        // one between them.
        if (c == u'/' || c == u'\t') {
            inArgument = false;
            continue;
        }
        if (!inArgument) {
            // Text past maxArgs is dropped, not merged into the last argument.
            if (args.size() >= maxArgs) break;
            args.append(QString());
            inArgument = true;
        }
        args.last().append(c);
    }
    for (QString& a : args) a = Trim(a);
    return CommandArgs(args);
}

CommandArgs CommandArgsFromArguments(const QStringList& arguments, int maxArgs) {
    QStringList args;
    for (const QString& a : arguments) {
        if (args.size() >= maxArgs) break;
        QString t = Trim(a);
        if (args.isEmpty() && t.startsWith(u'/')) t = Trim(QStringView(t).mid(1));
        args.append(t);
    }
    return CommandArgs(args);
}

#if defined(_WIN32)

// Windows hands the program its raw command line: split it by the converter's own rules, after
// the program's name and the blanks that follow it.
CommandArgs ProgramCommandArgs(int maxArgs) {
    const QString line = QString::fromWCharArray(::GetCommandLineW());
    qsizetype i = 0;
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        // A quoted program name ends at its closing quote; with no closing quote the whole line is
        // the name and nothing is left.
        i = close < 0 ? line.size() : close + 1;
    } else {
        while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
    }
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    return GetCommandLine(QStringView(line).mid(i), maxArgs);
}

#else

CommandArgs ProgramCommandArgs(int maxArgs) {
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();  // the program itself
    return CommandArgsFromArguments(args, maxArgs);
}

#endif

bool IsCheckRequest(const QString& argument) { return argument.trimmed() == u"--check"; }

CheckCommand ParseCheckCommand(const QStringList& arguments) {
    CheckCommand c;
    bool options = true;
    // The loop ends on the first error, so later arguments are not looked at.
    for (qsizetype i = 0; i < arguments.size() && c.error.isEmpty(); ++i) {
        const QString& a = arguments[i];
        // After "--", or for anything not starting with "--" (a lone "-" too), the argument is a
        // file.
        if (!options || !a.startsWith(u"--")) {
            c.files.append(a);
            continue;
        }
        if (a == u"--") {
            options = false;
            continue;
        }
        // "--name value" or "--name=value".
        const qsizetype eq = a.indexOf(u'=');
        const QString name = eq < 0 ? a : a.left(eq);
        auto value = [&]() -> std::optional<QString> {
            if (eq >= 0) return a.mid(eq + 1);
            // Consumes the next argument: for "--code-page 1250 a.dfq" this leaves i on "1250",
            // and the loop goes on at "a.dfq".
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        if (name == u"--code-page") {
            const auto v = value();
            bool ok = false;
            const int page = v ? v->toInt(&ok) : 0;
            if (!ok || !IsSupportedCodePage(page)) {
                c.error = QStringLiteral("--code-page needs one of 1250, 1251, 1252, 1253, 1254, 1257");
            } else {
                c.codePage = page;
            }
        } else if (name == u"--format") {
            const auto v = value();
            // A missing value is nullopt, which equals neither text, so "--format" as the last
            // argument is an error.
            if (v == u"json") c.json = true;
            else if (v == u"text") c.json = false;
            else c.error = QStringLiteral("--format needs json or text");
        } else {
            c.error = QStringLiteral("unknown option ") + a;
        }
    }
    if (c.error.isEmpty() && c.files.isEmpty()) c.error = QStringLiteral("no file to check");
    return c;
}

}  // namespace vantrel
