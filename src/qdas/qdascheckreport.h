#pragma once
// How findings of the check are written: one line each, "file:line: key: problem" (the line
// number left out for a finding about the whole file, the key for one without a key), or all of
// them as a JSON list of objects with the members file, line (0: the whole file), key and problem.

#include "qdas/qdascheck.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vantrel {

QString FindingText(const QdasFinding& finding);
QByteArray FindingsJson(const std::vector<QdasFinding>& findings);

}  // namespace vantrel
