// The two export files of the program folder: the output setup and the field labels.
#include "config/exportfiles.h"
#include "fuzzinput.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    OutputSetupItems items;
    const OutputSetupItems before = items;
    const ImportResult result = ParseOutputSetup(bytes, QStringLiteral("/fuzz/OutputFile_Settings.cfg"), items);
    // A refused import changes nothing and says why.
    if (!result.ok) {
        VANTREL_FUZZ_CHECK(items == before);
        VANTREL_FUZZ_CHECK(result.fault != ImportResult::Fault::None);
    }
    (void)ParseFieldLabels(bytes);
    return 0;
}
