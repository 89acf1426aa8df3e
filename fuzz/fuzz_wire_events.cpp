// The converter's side of event frames: each event the bytes hold reaches run control (and
// through it the capture of executed commands) with the answers the frame carries, as the
// socket client delivers it. The client has no connection, so a member the frame does not
// answer fails as a lost host does. Run control is attached to a program named COVER_OP20 (the
// samples' name), so that events naming it are captured.
#include "fuzzinput.h"
#include "host/hostclient.h"
#include "host/hostwire.h"
#include "host/hostlocator.h"
#include "host/remoteobjects.h"
#include "host/scriptedhost.h"
#include "runcontrolrig.h"

using namespace vantrel;
using namespace vantrel::host;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnsureCoreApplication();
    HostClient client;  // never connected
    auto attached = std::make_shared<ScriptedHost>();
    attached->openJson(R"({"ProgramName": "COVER_OP20", "Commands": []})");
    InProcessHostLocator locator(attached);
    fuzz::RunControlRig rig(locator);
    rig.connection.OrvConnect();
    rig.table.CaptureOn = true;
    wire::FrameReader reader;
    reader.append(fuzz::Bytes(data, size));
    int delivered = 0;
    while (const std::optional<wire::Message> m = reader.next()) {
        const auto* event = std::get_if<wire::Event>(&*m);
        if (!event) continue;
        if (++delivered > 200 || rig.window.exitCode) break;
        const auto answers = std::make_shared<AnswerCache>(event->answers);
        const auto program = MakeRemotePartProgram(client, event->program, answers);
        try {
            switch (event->kind) {
            case wire::EventKind::ObjectExecuted:
                rig.controller->OnObjectExecuted(*program, *MakeRemoteCommand(client, event->command, answers));
                break;
            case wire::EventKind::EndExecution:
                rig.controller->OnEndExecution(*program, event->terminationType);
                break;
            case wire::EventKind::ClosePartProgram:
                rig.controller->OnClosePartProgram(*program);
                break;
            }
        } catch (const HostError&) {
            // The client reports a handler's host error and goes on; so does this.
        } catch (const std::runtime_error&) {
            // A full characteristic table ends the capture the same way.
        }
        answers->expire();
    }
    return 0;
}
