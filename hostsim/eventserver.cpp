/*
 * Picks the event server the options ask for: on Windows the COM server unless a socket name was
 * chosen, elsewhere always the local-socket HostServer.
 */
#include "eventserver.h"

#include "hostserver.h"
#ifdef Q_OS_WIN
#include "windows/comserver.h"
#endif

namespace vantrel::hostsim {

std::unique_ptr<EventServer> MakeEventServer(host::Application& application, const SimOptions& options) {
#ifdef Q_OS_WIN
    if (!options.socketChosen) return std::make_unique<ComServer>(application);
#else
    (void)options;
#endif
    return std::make_unique<HostServer>(application);
}

}  // namespace vantrel::hostsim
