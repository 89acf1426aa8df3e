// Number texts: the conversions with the original language's rules.
#include "fuzzinput.h"
#include "runtime/conversions.h"

#include <cmath>

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    // The same bytes as UTF-8 and as Latin-1 (which reaches every code unit up to 0xFF).
    for (const QString& text : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        const double v = Val(text);
        (void)NumberToText(v);
        (void)FormatFixed5(v);
        (void)CInt(text);
        (void)CLng(text);
        (void)CBool(text);
        if (const auto n = ParseNumber(text)) {
            (void)CInt(*n);
            (void)CLng(*n);
            (void)NumberToText(*n);
        }
        (void)Trim(text);
        (void)Mid(text, qsizetype(size % 7), qsizetype(size % 5) - 1);
    }
    return 0;
}
