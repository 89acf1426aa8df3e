#include "app/commandline.h"

#include "runtime/conversions.h"

#include <QCoreApplication>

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
        if (c == u'/' || c == u'\t') {
            inArgument = false;
            continue;
        }
        if (!inArgument) {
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

}  // namespace vantrel
