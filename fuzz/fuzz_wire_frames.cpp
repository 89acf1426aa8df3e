// The wire frames as both sides read them (requests, advises, replies, events, acknowledgements):
// whatever the bytes, the reader answers messages or fails, and what it answers encodes to
// frames that read back to the same message. The first byte cuts the input into two deliveries.
#include "fuzzinput.h"
#include "host/hostwire.h"

using namespace vantrel;
using namespace vantrel::host;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader in(data, size);
    const size_t cut = in.byte();
    const QByteArray stream = in.rest();
    wire::FrameReader reader;
    reader.append(stream.left(qsizetype(cut)));
    int messages = 0;
    auto drain = [&] {
        while (const std::optional<wire::Message> m = reader.next()) {
            ++messages;
            const QByteArray frame = wire::Encode(*m);
            wire::FrameReader again;
            again.append(frame);
            const std::optional<wire::Message> back = again.next();
            VANTREL_FUZZ_CHECK(back.has_value() && !again.failed());
            VANTREL_FUZZ_CHECK(wire::Encode(*back) == frame);
            VANTREL_FUZZ_CHECK(m->index() == back->index());
        }
    };
    drain();
    reader.append(stream.mid(qsizetype(cut)));
    drain();
    if (reader.failed()) VANTREL_FUZZ_CHECK(!reader.next().has_value());
    return 0;
}
