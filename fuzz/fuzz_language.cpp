// Language files: the interface texts of the active language.
#include "fuzzinput.h"
#include "lang/interfacetexts.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InterfaceTexts texts;
    const QStringList lines = SplitLines(DecodeSuppliedText(fuzz::Bytes(data, size), DefaultCodePage));
    // available must stay between 0 and Count, however many lines the file holds.
    const int available = texts.setFromLines(lines);
    VANTREL_FUZZ_CHECK(available >= 0 && available <= InterfaceTexts::Count);
    // Indices from 0 up to Count + 1 are read, so the calls also meet indices past Count - 1.
    for (int line = 0; line <= InterfaceTexts::Count + 1; ++line) (void)texts.text(line);
    return 0;
}
