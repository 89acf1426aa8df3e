#pragma once
// The converter's command-line value: run mode and output folder. Parsing it from the program's
// arguments is the application's business (app/commandline.h); capture and output only read it.

#include <QString>
#include <QStringList>

namespace vantrel {

// What the run mode asks of the converter at start-up.
enum class RunMode {
    None,        // any other text: start-up only, the operator drives the converter
    Attended,    // "A": online capture switched on
    Unattended,  // "I": online capture switched on; each run written, the program ends
    Offline,     // "O": the active part program imported offline, written, the program ends
};

// The run mode of its text (either case); RunMode::None for any other text.
RunMode RunModeOf(const QString& text);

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
    RunMode mode() const { return RunModeOf(runMode()); }
    QString outputFolder() const { return at(2); }

private:
    QStringList items_;
};

}  // namespace vantrel
