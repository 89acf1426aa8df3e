#pragma once
// mdl_Generate_File_Name: the name of an output file by one of the two naming rules. The per-part
// file counter is in output/filecounter.h, the folder helpers in output/folders.h.

#include <QString>

namespace vantrel {

class Clock;
struct OutputContext;

inline namespace mdl_Generate_File_Name {

// The current time as "hh-mm-ss" and as "hhmmss" (24-hour clock, two digits each).
QString TimeTextHyphens(const Clock& clock);
QString TimeTextCompact(const Clock& clock);

// The output file name with its extension. Component and separator arguments are the codes
// stored in FileName1..FileName5 and SEPERATOR; counterText is the counter or empty; extension
// is "dfq" or "dfd" without the dot. Reads FileNameRule0 itself.
QString fctGenerateFileName(OutputContext& ctx, qint16 c1, qint16 c2, qint16 c3, qint16 c4,
                            qint16 c5, qint16 separator, const QString& counterText,
                            const QString& extension);

}  // namespace mdl_Generate_File_Name
}  // namespace vantrel
