#pragma once
// The check of Q-DAS transfer files: does every line keep to the format (known key, value of the
// key's kind and length, characters a line can carry, each key once for its characteristic or
// part; the fields of compact value lines likewise), and do the characteristic numbers agree with
// K0100 and with the characteristics described. A file is read in its code page, as the writer
// writes it. A file that breaks a rule is reported, never changed.

#include "qdas/transferfilereader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantrel {

struct QdasFinding {
    QString file;     // as the caller named it
    qint64 line = 0;  // 1-based; 0: the file as a whole
    QString key;      // the key as written ("K2001/3"); empty when the finding has none
    QString problem;
    qint64 count = 1;  // the findings it stands for: more for the line that sums up those not listed

    bool operator==(const QdasFinding&) const = default;
};

struct QdasCheckOptions {
    int codePage = 1252;         // the code page of the files' bytes
    bool fileNamesOnly = false;  // findings name a file by its name, not by the path given
};

// Findings listed for each file; the others are counted in one more finding after them, so that
// a file full of faults takes little memory.
inline constexpr int QdasCheckListedPerFile = 1000;

struct QdasCheckResult {
    std::vector<QdasFinding> findings;
    QStringList unreadable;  // "path: reason" of each file that could not be read
};

// A file's name in findings and its bytes.
struct TransferBytes {
    QString name;
    QByteArray bytes;
};

// Checks the files of one set, read from the disk.
QdasCheckResult CheckTransferFileSet(const TransferFileSet& set, const QdasCheckOptions& options = {});

// Checks bytes: a description file (DFQ or DFD) and, for the DFD form, its value file; either may
// be missing (nullptr). dfd: the description is a DFD, so a missing value file is a finding.
std::vector<QdasFinding> CheckTransferBytes(const TransferBytes* description, const TransferBytes* values, bool dfd,
                                            const QdasCheckOptions& options = {});

}  // namespace vantrel
