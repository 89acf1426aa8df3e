#pragma once
// The first start of an installed converter: its per-user program folder made and seeded from
// the installed shared data, and a working settings file when there is none yet. A converter
// started from its build folder or with VANTREL_HOME is left as it is.

#include <QStringList>

namespace vantrel {

// Prepares the program folder when it is the per-user one (needs a QCoreApplication); returns
// what went wrong, one line each, for standard error (empty when all went well or nothing was
// to do).
QStringList PrepareProgramFolder();

}  // namespace vantrel
