/*
 * Reads the active part program's name, revision and serial number from the host, each through
 * ReadOr with empty text as its fallback.
 */
#include "output/partidentity.h"

#include "host/hostinterface.h"

#include <memory>

namespace vantrel {

PartIdentity ReadPartIdentity(host::Application& host) {
    const auto program = host::ReadOr([&] { return host.ActivePartProgram(); }, std::shared_ptr<host::PartProgram>());
    // Without an active part program every member stays empty.
    if (!program) return {};
    return {host::ReadOr([&] { return program->PartName(); }, QString()),
            host::ReadOr([&] { return program->RevisionNumber(); }, QString()),
            host::ReadOr([&] { return program->SerialNumber(); }, QString())};
}

}  // namespace vantrel
