#pragma once
// The converter's command-line value: run mode and output folder. Parsing it from the program's
// arguments is the application's business (app/commandline.h); capture and output only read it.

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

}  // namespace vantrel
