#pragma once
// After every output run: the check of the file(s) it wrote in TempData, and where the findings go.
// The file as written is the contract: findings never stop or change its delivery. They go to
// QdasCheck.txt beside the upload log, into status panel 1 as one line (text line 282), and in
// headless runs to the window's echo as "CHECK: " lines.

#include "qdas/qdascheck.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vantrel {

class InterfaceTexts;
struct OutputContext;

// The status text of the check (text line 282).
inline constexpr int TextCheckFindings = 282;
inline constexpr QStringView CheckFindingsText =
    u"1 value does not fit the Q-DAS format \u2013 see QdasCheck.txt|%1 values do not fit the Q-DAS format \u2013 see QdasCheck.txt";

// The findings in the file at path (with its DFX for the DFD form), read in the code page the
// writer wrote it in. Findings name the files by their names.
std::vector<QdasFinding> CheckWrittenFiles(const QString& path, bool dfd, int codePage);

// The status line for count findings: line 282 holds the text for one, "|", and the text for any
// other count, with %1 for the count (a line without "|" serves every count).
QString CheckStatusText(const InterfaceTexts& texts, qsizetype count);

// Writes the findings of the run that wrote fileName to the log (in codePage, the run's), the
// status bar and the echo; nothing when there are none.
void ReportWrittenFileCheck(OutputContext& ctx, const QString& fileName, const std::vector<QdasFinding>& findings,
                            int codePage);

}  // namespace vantrel
