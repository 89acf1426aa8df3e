/*
 * Turns check findings into text: one readable line per finding, or a single indented JSON array.
 * Each JSON object holds the same four members, and the findings keep the order they are given in.
 */
#include "qdas/qdascheckreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantrel {

QString FindingText(const QdasFinding& finding) {
    QString text = finding.file;
    if (finding.line > 0) text += u':' + QString::number(finding.line);
    text += QStringLiteral(": ");
    text += finding.key.isEmpty() ? QStringLiteral("-") : finding.key;
    return text + QStringLiteral(": ") + finding.problem;
}

QByteArray FindingsJson(const std::vector<QdasFinding>& findings) {
    QJsonArray list;
    for (const QdasFinding& f : findings) {
        list.append(QJsonObject{{QStringLiteral("file"), f.file},
                                {QStringLiteral("line"), double(f.line)},
                                {QStringLiteral("key"), f.key},
                                {QStringLiteral("problem"), f.problem}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

}  // namespace vantrel
