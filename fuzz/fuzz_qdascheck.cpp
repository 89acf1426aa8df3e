// The check of transfer files: any bytes as a DFQ, or as a DFD with its DFX, in any code page.
// The first byte chooses the form and the reading; a DFD's bytes come first, with their length
// in the next two bytes, and the DFX gets the rest.
#include "fuzzinput.h"
#include "qdas/qdascheck.h"
#include "qdas/qdascheckreport.h"
#include "runtime/codepage.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    const uint8_t how = in.byte();
    const bool dfd = how & 1;
    QdasCheckOptions options;
    options.utf8WhenValid = how & 2;
    options.codePage = SupportedCodePages[size_t(how >> 2) % SupportedCodePages.size()];

    const TransferBytes description{QStringLiteral("f.dfd"), dfd ? in.piece() : in.rest()};
    const TransferBytes values{QStringLiteral("f.dfx"), in.rest()};
    const bool withValues = dfd && (how & 0x80) == 0;
    const std::vector<QdasFinding> findings =
        CheckTransferBytes(&description, withValues ? &values : nullptr, dfd, options);

    for (const QdasFinding& f : findings) {
        const QByteArray& bytes = f.file == description.name ? description.bytes : values.bytes;
        VANTREL_FUZZ_CHECK(f.file == description.name || (withValues && f.file == values.name));
        VANTREL_FUZZ_CHECK(f.line >= 0 && f.line <= bytes.count('\n') + 1);
        VANTREL_FUZZ_CHECK(!f.problem.isEmpty());
        VANTREL_FUZZ_CHECK(!FindingText(f).contains(u'\n'));
    }
    VANTREL_FUZZ_CHECK(QJsonDocument::fromJson(FindingsJson(findings)).array().size() == qsizetype(findings.size()));
    return 0;
}
