// The host's side of the wire: request frames served by the replacement host's member dispatch
// on a loaded part program (unknown handles, wrong members and arguments answer faults).
#include "fuzzinput.h"
#include "host/hostwire.h"
#include "host/partprogramfile.h"
#include "host/scriptedhost.h"
#include "memberdispatch.h"
#include "objecttable.h"

using namespace vantrel;
using namespace vantrel::host;

namespace {

// Every kind of command object, a comment of several lines and a failing member.
constexpr char kProgram[] = R"({
  "ProgramName": "FUZZ_OP10", "PartName": "PART", "RevisionNumber": "A", "SerialNumber": "1",
  "Fail": ["ProgramFolder"],
  "Commands": [
    { "CommandId": "D1", "KindCode": 1105, "Dimension": { "DimensionLabel": "D1",
      "NominalValue": 1, "MeasuredValue": 1.01, "PlusTolerance": 0.1, "MinusTolerance": 0.1 } },
    { "KindCode": 0, "Comment": { "CommentKind": 1, "Lines": ["a", "", "c"] } },
    { "KindCode": 0, "Trace": { "TraceName": "K0006", "TraceValue": "LOT" } },
    { "KindCode": 0, "Statistics": { "Mode": 2, "TargetText": "/out" } },
    { "KindCode": 114, "Precision": { "DecimalPlaces": 3 } },
    { "CommandId": "F1", "KindCode": 184, "Fields": { "165": 1, "662": "0.02" } }
  ]
})";

const PartProgramFile& Program() {
    static const PartProgramFile program = *ParsePartProgram(kProgram, QStringLiteral("fuzz")).program;
    return program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptedHost application(Program());
    hostsim::ObjectTable table;
    table.add<Application>(&application, std::shared_ptr<Application>(&application, [](Application*) {}));
    wire::FrameReader reader;
    reader.append(fuzz::Bytes(data, size));
    int served = 0;
    while (const std::optional<wire::Message> m = reader.next()) {
        if (const auto* r = std::get_if<wire::Request>(&*m)) {
            const wire::Result result = hostsim::Dispatch(table, r->handle, r->dispid, r->args, r->put);
            // The reply always fits in a frame.
            VANTREL_FUZZ_CHECK(wire::Encode(wire::Reply{r->id, result, {}}).size() <= qsizetype(wire::MaxFrameSize));
            if (++served > 10000) break;
        }
    }
    return 0;
}
