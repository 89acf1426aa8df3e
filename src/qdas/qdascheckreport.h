#pragma once
// How findings of the check are written: one line each, "file:line: key: problem" (the line
// number left out for a finding about the whole file; "-" for the key of a finding without one:
// a line that is no key line, a compact value line), or all of them as a JSON list of objects
// with the members file, line (0: the whole file), key ("" for none) and problem.

#include "qdas/qdascheck.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vantrel {

QString FindingText(const QdasFinding& finding);
QByteArray FindingsJson(const std::vector<QdasFinding>& findings);

}  // namespace vantrel
