#pragma once
// The per-part file counter of mdl_Generate_File_Name: one counter file per part program
// identity in PartData, one line per counter issued, the last line the current one. An output
// run takes its counter in one transaction: claim the counter file, carry an older file over,
// read, count, write.

#include "output/partidentity.h"

#include <QByteArrayView>
#include <QString>

namespace vantrel {

struct OutputContext;

inline namespace mdl_Generate_File_Name {

// The output run's counter text: makes sure PartData exists, then claims the counter file of the
// identity that the output file's name uses, carries an older file over and takes the next
// counter with fctFileCounter. Where another converter holds the counter file for longer than
// the claim wait, the counter is only read, and the file reported as not written. codePage is
// the transfer files' code page, in which counter files are written and read.
QString TakeFileCounter(OutputContext& ctx, int codePage);

// The four-digit counter text for this output run, appended to the counter file as one line
// (the file is written anew and takes the old one's place). A counter file that cannot be
// written is reported; the counter is still used. Withheld: another converter is counting in
// the file, so it is only read, and reported as not written.
enum class CounterWrite { Written, Withheld };
QString fctFileCounter(OutputContext& ctx, const QString& counterFilePath, int codePage,
                       CounterWrite how = CounterWrite::Written);

// What a counter file's bytes give for the next run: the counter (the last line's number + 1,
// 1 when there is none), whether it went past 9999 (the counter is then 0), and whether the
// bytes end with a line end (else the next line must start with one). The file is written in the
// transfer-file code page (codePage) and read in it.
struct NextCounter {
    int value = 1;
    bool tooHigh = false;
    bool endsWithLineEnd = true;
};
NextCounter NextFileCounter(QByteArrayView bytes, int codePage);

// program folder\PartData\FileCounter__<part>__<revision>__<serial>.dat, each part made safe
// for a file name and the name bounded to what the file system holds.
QString FileCounterPath(const PartIdentity& id);
// The counter file of the identity that the output file's name uses: the captions of the
// window's identity labels.
QString FileCounterPath(OutputContext& ctx);

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
