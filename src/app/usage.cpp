#include "app/usage.h"

namespace vantrel {

bool IsHelpRequest(const QString& argument) {
    const QString a = argument.trimmed();
    return a == u"--help" || a == u"-h" || a == u"-?" || a == u"/?";
}

bool IsVersionRequest(const QString& argument) {
    const QString a = argument.trimmed();
    return a == u"--version" || a == u"-V";
}

QString VersionText(const QString& programName, const QString& version) {
    return programName + u' ' + version + u'\n';
}

QString UsageText(const QString& programName) {
    return QStringLiteral(R"(Usage: %1 [RUNMODE [OUTPUT_FOLDER]]
       %1 --help | --version

Converts the results of the host's active part program into a Q-DAS transfer file.
A run mode may also be written with a leading slash ("/I").

Run modes (either case):
  (none)  start up and wait for the operator
  A       switch online import on at once
  I       switch online import on; write the file at the end of each run and end
          when it was written
  O       import the active part program OFFLINE (it has already run), confirm the
          data entry unattended, write and distribute the file, then end
  other   no effect (as no run mode)

OUTPUT_FOLDER replaces the configured output folder while the converter runs; it has to
exist.

Exit statuses:
  0  ended normally, or the file of run mode I or O was written
  1  start-up failed (no interface texts, no host), or the offline import ended on a
     host error
  2  run mode I: the connection to the host was lost mid-run (what was captured was
     written)
  3  run mode O: the file was not written or not distributed (the messages say why)

Environment:
  VANTREL_HOME              program folder (default: the executable's folder when it
                            holds Languages/ and can be written; otherwise, as for an
                            installed converter, the per-user data folder
                            ~/.local/share/vantrel, seeded at the first start)
  VANTREL_REGISTRY          settings file (default: registry.ini in the program folder)
  VANTREL_MESSAGES=stderr   headless: message boxes become "MESSAGE: " lines on standard
                            error, answered with their default button; file dialogs count
                            as cancelled; status bar changes become "STATUS1: "/"STATUS2: "
                            lines
  ORVANE_SOCKET             the replacement host's socket name
                            (default: TesselWorksOrvaneWndClass)

Example (re-create the file of a program that has already run, no one at the screen):
  VANTREL_MESSAGES=stderr QT_QPA_PLATFORM=offscreen %1 O /srv/qdas/out
)")
        .arg(programName);
}

}  // namespace vantrel
