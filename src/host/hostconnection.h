#pragma once
// modOrvConnect: attaches the converter to the running host, keeps the references to the host's
// objects, reads the identity of the attached part program and releases every reference at the
// end. Each procedure reports its own failure in a message that names the procedure.

#include "host/hostinterface.h"
#include "host/hostlocator.h"

#include <QString>
#include <memory>

namespace vantrel {
class InterfaceTexts;
class Prompts;
}  // namespace vantrel

namespace vantrel::host {

// Interface text lines of the connection messages.
inline constexpr int TextNoHost = 273;
inline constexpr int TextErrorCode = 274;
inline constexpr int TextNoPartProgram = 275;
inline constexpr int TextValueStaysEmpty = 280;
inline constexpr int TextHostReadError = 281;

// The first line of the message for a host that was found but did not answer or went away while
// being attached: the reason and the member that was being read.
QString ConnectionFailureText(const HostError& error, const InterfaceTexts& texts);

class modOrvConnect {
public:
    modOrvConnect(HostLocator& locator, const InterfaceTexts& texts, Prompts& prompts)
        : locator_(locator), texts_(texts), prompts_(prompts) {}

    // Finds the host and its active part program; true when attached. Shows an error message
    // when there is no host (" 'OrvConnect1'"), no open part program (" 'OrvConnect2'") or a
    // host that does not answer or goes away meanwhile (" 'OrvConnect3'").
    bool OrvConnect();
    // The attached program's identity, trimmed; "" after an information message when the host
    // refuses the read.
    QString GetSerialNumber();
    QString GetPartName();
    QString GetPartRevision();
    // The host's AdministratorFlag; false when not attached or when the host refuses the read,
    // so that a failing host never lets settings be saved.
    bool AdministratorFlag();
    // Whether a host can be found now (after the attached one was lost); no message either way.
    bool HostAvailable() { return locator_.FindHostWindow(); }
    // Clears every host reference; always true.
    bool ReleaseHost();

    // The attached program's ProgramName at connection time.
    const QString& AttachedProgramName() const { return attachedProgramName_; }

    // References to the host's objects, shared by the program; empty until set.
    std::shared_ptr<Application> OrvApplication;
    std::shared_ptr<PartProgram> OrvPartProgram;

private:
    QString identity(QString (PartProgram::*read)(), const char* marker);

    HostLocator& locator_;
    const InterfaceTexts& texts_;
    Prompts& prompts_;
    QString attachedProgramName_;
};

}  // namespace vantrel::host
