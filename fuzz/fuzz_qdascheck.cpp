// The check of transfer files: any bytes as a DFQ, or as a DFD with its DFX, in any code page.
// The first byte chooses the form and the code page; a DFD's bytes come first, with their length
// in the next two bytes, and the DFX gets the rest.
#include "fuzzinput.h"
#include "qdas/qdascheck.h"
#include "qdas/qdascheckreport.h"
#include "runtime/codepage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    const uint8_t how = in.byte();
    const bool dfd = how & 1;
    QdasCheckOptions options;
    options.codePage = SupportedCodePages[size_t(how >> 2) % SupportedCodePages.size()];

    const TransferBytes description{QStringLiteral("f.dfd"), dfd ? in.piece() : in.rest()};
    const TransferBytes values{QStringLiteral("f.dfx"), in.rest()};
    const bool withValues = dfd && (how & 0x80) == 0;
    const std::vector<QdasFinding> findings =
        CheckTransferBytes(&description, withValues ? &values : nullptr, dfd, options);

    const qsizetype descriptionLines = description.bytes.count('\n') + 1;
    const qsizetype valueLines = values.bytes.count('\n') + 1;
    qsizetype listed[2] = {0, 0};
    for (const QdasFinding& f : findings) {
        VANTREL_FUZZ_CHECK(f.file == description.name || (withValues && f.file == values.name));
        VANTREL_FUZZ_CHECK(f.count >= 1 && ++listed[f.file == values.name] <= QdasCheckListedPerFile + 1);
        VANTREL_FUZZ_CHECK(f.line >= 0 && f.line <= (f.file == description.name ? descriptionLines : valueLines));
        VANTREL_FUZZ_CHECK(!f.problem.isEmpty());
    }
    // The report forms, on the first findings only: they cost far more than the check itself.
    const std::vector<QdasFinding> first(findings.begin(), findings.begin() + std::min<size_t>(findings.size(), 16));
    for (const QdasFinding& f : first) VANTREL_FUZZ_CHECK(!FindingText(f).contains(u'\n'));
    VANTREL_FUZZ_CHECK(QJsonDocument::fromJson(FindingsJson(first)).array().size() == qsizetype(first.size()));
    return 0;
}
