#pragma once
// mdl_Generate_File_Name: the name of an output file by one of the two naming rules, and the
// per-part file counter. The folder helpers are in output/folders.h.

#include "output/partidentity.h"

#include <QByteArrayView>
#include <QString>

namespace vantrel {

class Clock;
struct OutputContext;

inline namespace mdl_Generate_File_Name {

// The current time as "hh-mm-ss" and as "hhmmss" (24-hour clock, two digits each).
QString TimeTextHyphens(const Clock& clock);
QString TimeTextCompact(const Clock& clock);

// The four-digit counter text for this output run, appended to the counter file as one line
// (the file is written anew and takes the old one's place). A counter file that cannot be
// written is reported; the counter is still used. Withheld: another converter is counting in
// the file, so it is only read, and reported as not written.
enum class CounterWrite { Written, Withheld };
QString fctFileCounter(OutputContext& ctx, const QString& counterFilePath, CounterWrite how = CounterWrite::Written);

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

// The output file name with its extension. Component and separator arguments are the codes
// stored in FileName1..FileName5 and SEPERATOR; counterText is the counter or empty; extension
// is "dfq" or "dfd" without the dot. Reads FileNameRule0 itself.
QString fctGenerateFileName(OutputContext& ctx, qint16 c1, qint16 c2, qint16 c3, qint16 c4,
                            qint16 c5, qint16 separator, const QString& counterText,
                            const QString& extension);

// program folder\PartData\FileCounter__<part>__<revision>__<serial>.dat, each part made safe
// for a file name and the name bounded to what the file system holds.
QString FileCounterPath(const PartIdentity& id);
// The counter file of the identity that the output file's name uses: the captions of the
// window's identity labels.
QString FileCounterPath(OutputContext& ctx);
// Counter files used to be named by the identity exactly as the host delivers it (untrimmed, not
// cut). When that file exists for the part program shown in the window and counterFilePath does
// not, its lines are carried over, so the counter goes on; the old file stays.
void CarryOverCounterFile(OutputContext& ctx, const QString& counterFilePath);

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
