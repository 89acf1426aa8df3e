#pragma once
// The converter's command line: run mode and output folder.

#include <QString>
#include <QStringList>

namespace vantrel {

// The argument list with the indices 0 to NumArgs; index 0 is always empty. Index 1 is the run
// mode ("A"/"a", "I"/"i"), index 2 an output folder.
class CommandArgs {
public:
    CommandArgs() : items_{QString()} {}
    explicit CommandArgs(const QStringList& arguments);  // arguments 1..n

    int NumArgs() const { return int(items_.size()) - 1; }
    // The argument at index i, empty when there is none.
    QString at(int index) const;
    // Puts a value at index i, growing the list when needed (a statistics command may give a
    // folder later).
    void set(int index, const QString& value);
    const QStringList& items() const { return items_; }

    QString runMode() const { return at(1); }
    QString outputFolder() const { return at(2); }

private:
    QStringList items_;
};

// Splits a raw command line: "/" and tab end an argument, everything else (blanks included)
// belongs to one; at most maxArgs arguments; each is trimmed of blanks.
CommandArgs GetCommandLine(QStringView commandLine, int maxArgs = 10);

// POSIX front end: each program argument (without the program name) is one argument, trimmed;
// a leading "/" of the first one is dropped, so "/I" and "I" mean the same.
CommandArgs CommandArgsFromArguments(const QStringList& arguments, int maxArgs = 10);

// The arguments the program was started with, split by the rules of this platform.
CommandArgs ProgramCommandArgs(int maxArgs = 10);

}  // namespace vantrel
