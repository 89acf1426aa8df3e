// Counter files: the next run's counter from the file's bytes.
#include "fuzzinput.h"
#include "output/filecounter.h"
#include "runtime/codepage.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const NextCounter next = NextFileCounter(fuzz::Bytes(data, size), DefaultCodePage);
    VANTREL_FUZZ_CHECK(next.value <= 9999);
    VANTREL_FUZZ_CHECK(!next.tooHigh || next.value == 0);
    return 0;
}
