// Part program files: the loader the replacement host and the scripted host share.
#include "fuzzinput.h"
#include "host/partprogramfile.h"
#include "host/scriptedhost.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const host::PartProgramLoad load = host::ParsePartProgram(fuzz::Bytes(data, size), QStringLiteral("fuzz.json"));
    VANTREL_FUZZ_CHECK(load.program.has_value() != !load.error.isEmpty());
    if (!load.program) return 0;
    for (const host::CommandRecord& command : load.program->Commands) {
        for (const auto& field : command.Fields) {
            (void)command.FieldText(field.first);
            (void)command.FieldNumber(field.first);
        }
    }
    // The host serves what it loaded: every object of every command once.
    host::ScriptedHost hostApp(*load.program);
    try {
        const auto program = hostApp.ActivePartProgram();
        if (!program) return 0;
        (void)program->PartName();
        const auto commands = program->Commands();
        if (!commands) return 0;
        const qint32 count = commands->Count();
        for (qint32 i = 1; i <= count && i <= 10000; ++i) {
            const auto command = commands->Item(i);
            if (!command) continue;
            (void)command->KindCode();
            if (command->HasDimension())
                if (const auto d = command->DimensionData()) (void)d->MeasuredValue();
            if (command->HasComment())
                if (const auto c = command->CommentData()) (void)c->Line(1);
        }
    } catch (const host::HostError&) {
        // A "Fail" list makes the host refuse reads: that is the file's intent.
    }
    return 0;
}
