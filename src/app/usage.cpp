/*
 * Recognises the help and version arguments and builds the texts printed for them: the version
 * from the three build-time version numbers, the version line, and the usage text with the program
 * name filled in. The caller checks an argument with IsHelpRequest or IsVersionRequest, then
 * prints VersionText(name, ProgramVersion()) or UsageText(name) before anything else starts.
 */
#include "app/usage.h"

namespace vantrel {

bool IsHelpRequest(const QString& argument) {
    // Surrounding whitespace is ignored, so " --help " matches, but the comparison is
    // case-sensitive: "--HELP" and "-H" are not help requests.
    const QString a = argument.trimmed();
    return a == u"--help" || a == u"-h" || a == u"-?" || a == u"/?";
}

bool IsVersionRequest(const QString& argument) {
    const QString a = argument.trimmed();
    // Only the upper-case short form counts, so "-v" is not a version request; as with help,
    // whitespace around the argument is trimmed first.
    return a == u"--version" || a == u"-V";
}

QString ProgramVersion() {
    // Each arg call fills the lowest remaining marker, so major 2, minor 0 and patch 5 give
    // "2.0.5"; the three values are preprocessor definitions supplied by the build.
    return QStringLiteral("%1.%2.%3").arg(VANTREL_VERSION_MAJOR).arg(VANTREL_VERSION_MINOR).arg(VANTREL_VERSION_PATCH);
}

QString VersionText(const QString& programName, const QString& version) {
    // The result ends with a line feed so the caller can print it as it is; for example, "vantrel"
    // and "2.0.5" give "vantrel 2.0.5\n".
    return programName + u' ' + version + u'\n';
}

QString UsageText(const QString& programName) {
    // This is a raw string literal, so the quotes and the slash in "/I" need no escapes. The
    // single arg call replaces every %1 marker, so the program name appears in all three usage
    // lines and in the closing example.
    return QStringLiteral(R"(Usage: %1 [RUNMODE [OUTPUT_FOLDER]]
       %1 --check [--code-page N] [--format json] FILE...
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

Checking transfer files (--check; no window, no host, no settings; changes nothing):
  Checks DFQ files, and DFD files with the DFX of the same name beside them (naming
  the DFX finds its DFD), and prints each finding as "file:line: key: problem":
  a key the Q-DAS format does not know; a value not of its key's kind (integer;
  decimal with "." as the only separator; date and time as dd.mm.yyyy/hh:mm:ss;
  UUID) or longer than its key allows (in characters); a characteristic number
  above K0100 or without K2001; a K0100 that does not match the characteristics;
  a NUL, a carriage return or a line feed inside a line; a DFD without its DFX.
  Files are read as UTF-8 when they are valid UTF-8, else in the code page.
  --code-page N   code page of files that are not UTF-8: 1250, 1251, 1252 (default),
                  1253, 1254 or 1257
  --format json   the findings as a JSON list of objects with file, line (0: the
                  whole file), key and problem
  Exit statuses: 0 nothing found, 1 findings, 2 a file could not be read or the
  command line is wrong.
  After every run the converter checks the file it wrote in the same way; findings
  never stop its delivery and go to QdasCheck.txt in the program folder (newest run
  first) and to the status bar.

Environment:
  VANTREL_HOME              program folder (default: the executable's folder when it
                            holds Languages/ and can be written; otherwise, as for an
                            installed converter, the per-user data folder
                            ~/.local/share/vantrel, seeded at the first start)
  VANTREL_REGISTRY          settings file (default: registry.ini in the program folder)
  VANTREL_MESSAGES=stderr   headless: message boxes become "MESSAGE: " lines on standard
                            error, answered with their default button; file dialogs count
                            as cancelled; status bar changes become "STATUS1: "/"STATUS2: "
                            lines; findings of the check of a written file become
                            "CHECK: " lines
  ORVANE_SOCKET             the replacement host's socket name
                            (default: TesselWorksOrvaneWndClass)

Example (re-create the file of a program that has already run, no one at the screen):
  VANTREL_MESSAGES=stderr QT_QPA_PLATFORM=offscreen %1 O /srv/qdas/out
)")
        .arg(programName);
}

}  // namespace vantrel
