// The command-line splitter. The first byte chooses the largest number of arguments.
#include "app/commandline.h"
#include "fuzzinput.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    // maxArgs runs from 0 to 15, the byte's remainder by 16: a byte of 37 allows at most 5
    // arguments.
    const int maxArgs = int(in.byte() % 16);
    const QString text = QString::fromUtf8(in.rest());
    const CommandArgs args = GetCommandLine(text, maxArgs);
    VANTREL_FUZZ_CHECK(args.NumArgs() >= 0 && args.NumArgs() <= qMax(maxArgs, 0));
    (void)args.runMode();
    (void)args.outputFolder();
    // The same text split at each NUL into an argument list must keep the same bound.
    const CommandArgs posix = CommandArgsFromArguments(text.split(u'\0'), maxArgs);
    VANTREL_FUZZ_CHECK(posix.NumArgs() >= 0 && posix.NumArgs() <= qMax(maxArgs, 0));
    return 0;
}
