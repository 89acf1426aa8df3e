#include "host/hostconnection.h"

#include "host/hostlocator.h"
#include "lang/interfacetexts.h"
#include "runtime/conversions.h"
#include "runtime/prompts.h"

namespace vantrel::host {

bool modOrvConnect::OrvConnect() {
    if (!locator_.FindHostWindow()) {
        // No host: its application object is not even asked for.
        prompts_.message(texts_(TextNoHost) + u'\n' + texts_(TextErrorCode) + QStringLiteral(" 'OrvConnect1'"),
                         MessageIcon::Critical);
        return false;
    }
    try {
        OrvApplication = locator_.AttachApplication();
        if (!OrvApplication) return false;
        OrvPartProgram = OrvApplication->ActivePartProgram();
        if (!OrvPartProgram || OrvPartProgram->DefaultValue().isEmpty()) {
            prompts_.message(texts_(TextNoPartProgram) + u'\n' + texts_(TextErrorCode) +
                                 QStringLiteral(" 'OrvConnect2'"),
                             MessageIcon::Critical);
            return false;
        }
        attachedProgramName_ = OrvPartProgram->ProgramName();
        return true;
    } catch (const HostError& e) {
        // A host that refuses a read ends the attempt quietly; one that is found but does not
        // answer (or is gone again) is a connection failure the user has to see.
        if (e.cause() == HostError::Cause::Unreachable)
            prompts_.message(ConnectionFailureText(e, texts_) + u'\n' + texts_(TextErrorCode) +
                                 QStringLiteral(" 'OrvConnect3'"),
                             MessageIcon::Critical);
        return false;
    }
}

QString ConnectionFailureText(const HostError& error, const InterfaceTexts& texts) {
    return texts(added::CannotAttach).arg(error.reason(), error.member());
}

QString modOrvConnect::identity(QString (PartProgram::*read)(), const char* marker) {
    // More than a fallback (so not ReadOr): the operator is told which value stays empty.
    try {
        if (!OrvPartProgram) throw HostError(QString::fromLatin1(marker), QStringLiteral("not attached"));
        return Trim(((*OrvPartProgram).*read)());
    } catch (const HostError&) {
        prompts_.message(texts_(TextHostReadError) + QStringLiteral(" '%1'.").arg(QLatin1String(marker)) +
                             u'\n' + texts_(TextValueStaysEmpty),
                         MessageIcon::Information);
        return {};
    }
}

QString modOrvConnect::GetSerialNumber() { return identity(&PartProgram::SerialNumber, "GetSerialNumber"); }
QString modOrvConnect::GetPartName() { return identity(&PartProgram::PartName, "GetPartName"); }
QString modOrvConnect::GetPartRevision() { return identity(&PartProgram::RevisionNumber, "GetPartRevision"); }

bool modOrvConnect::AdministratorFlag() {
    if (!OrvApplication) return false;
    return ReadOr([this] { return OrvApplication->AdministratorFlag(); }, false);
}

bool modOrvConnect::ReleaseHost() {
    // The program before the application it belongs to.
    OrvPartProgram.reset();
    OrvApplication.reset();
    return true;
}

}  // namespace vantrel::host
