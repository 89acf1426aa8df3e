#pragma once
// UploadDebug.txt in the program folder: the step-by-step log of the latest distribution. Several
// converters may share the program folder (two instances on one PC, a shared installation): each
// replaces only its own earlier run, so the latest run of every converter distributing meanwhile
// stays beside it. A converter's first run replaces whatever the log held, as a lone converter's
// every run does. The log is read and replaced under a claim of its name (output/nameclaim.h).

#include <QString>
#include <QStringList>

namespace vantrel {

// At the start of a distribution: this converter's earlier run goes from the log at path (at its
// first run, all that the log holds); the file goes too when nothing else is left in it.
void BeginUploadLog(const QString& path);

// At its end: the run's lines (each written as given, CR LF after each, in the code page) are
// added after what the log holds. False when the log could not be written.
bool FinishUploadLog(const QString& path, const QStringList& lines, int codePage);

}  // namespace vantrel
