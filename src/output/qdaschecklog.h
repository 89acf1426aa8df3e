#pragma once
// QdasCheck.txt in the program folder, beside the upload log: what the check of the files of each
// output run found, newest run first. Bounded in size (the oldest runs go first) and replaced in
// one step, so a reader sees the old log or the new one, never half of it.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vantrel {

// The log's bound, and how many findings one run lists before it only counts the rest.
inline constexpr qsizetype QdasCheckLogMaxBytes = 256 * 1024;
inline constexpr int QdasCheckLogMaxFindingsPerRun = 500;

// The run's entry: "Check of <file>, <dd.mm.yyyy hh:mm:ss>: <n> finding(s)" followed by one line
// per finding (findings past the per-run bound are counted in one more line).
QStringList QdasCheckLogEntry(const QString& file, const QDateTime& when, const QStringList& findings);

// Puts the entry in front of the runs the log at path holds, drops the oldest runs beyond the
// bound, and replaces the file (in the code page, CR LF). False when it could not be written.
bool AddToQdasCheckLog(const QString& path, const QStringList& entry, int codePage);

}  // namespace vantrel
