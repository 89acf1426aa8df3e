// The settings file's parser, on a buffer.
#include "config/settingsfile.h"
#include "fuzzinput.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SettingsText parsed = ParseSettingsText(fuzz::Bytes(data, size));
    // The parse must never answer more values than it read lines.
    VANTREL_FUZZ_CHECK(parsed.values.size() <= parsed.lines.size());
    // Each line's text before its first '=' (the whole line when it has none) is turned into a key
    // and looked up.
    for (const QString& line : parsed.lines) (void)parsed.values.value(SettingsKeyOf(line.section(u'=', 0, 0)));
    return 0;
}
