#!/usr/bin/env bash
# One unattended run under Wine: orvane-sim.exe serves a part program and vantrel.exe attaches in
# run mode I and writes its transfer file, which must equal the Linux converter's file for the same
# run (K0004 time stamps aside). Used by scripts/test-windows.sh, also on the installed converter.
#
#   scripts/windows-e2e-run.sh NAME CONVERTER_DIR HOST_DIR PROGRAM.json SETTINGS TRANSPORT REFERENCE
#     CONVERTER_DIR  the folder of vantrel.exe (a deployed build or the installed one)
#     HOST_DIR       the folder of orvane-sim.exe with its DLLs
#     SETTINGS       file: VANTREL_REGISTRY names a copy of samples/registry.ini
#                    registry: that file imported into the registry's 32-bit view
#     TRANSPORT      com: as with the real host; socket: ORVANE_SOCKET, the local socket
#     REFERENCE      the Linux converter's transfer file
# Runs in $WINEPREFIX (the caller's prefix, a fresh one for each run) under its own virtual
# display; the program folder is a scratch folder with Languages/ and Catalogs/ from CONVERTER_DIR
# or, for the installed converter, from its share/vantrel. Exits non-zero when the run fails or
# its file differs.
set -euo pipefail
[ $# -eq 7 ] || { sed -n '5,11p' "$0" >&2; exit 2; }
name="$1" converter="$2" hostdir="$3" program="$4" settings="$5" transport="$6" reference="$7"
source "$(dirname "$0")/lib.sh"
root="$vantrel_root"
: "${WINEPREFIX:?a Wine prefix}"

mask_times() {
  sed -E 's#^(K0004/[0-9]+ )[0-9]{2}\.[0-9]{2}\.[0-9]{4}/[0-9]{2}:[0-9]{2}:[0-9]{2}\r$#\1dd.mm.yyyy/hh:mm:ss\r#' "$1"
}

home="$(mktemp -d "/tmp/vantrel-e2e-$name.XXXXXX")"
data="$converter"
[ -d "$data/Languages" ] || data="$converter/../share/vantrel"
cp -r "$data/Languages" "$data/Catalogs" "$home/"
mkdir -p "$home/out"
cp "$program" "$home/"
unset VANTREL_REGISTRY ORVANE_SOCKET
if [ "$settings" = file ]; then
  cp "$root/samples/registry.ini" "$home/registry.ini"
  export VANTREL_REGISTRY
  VANTREL_REGISTRY="$(wine_path "$home/registry.ini")"
else
  python3 "$root/scripts/settings-to-reg.py" "$root/samples/registry.ini" "$home/settings.reg"
  wine reg import "$(wine_path "$home/settings.reg")" /reg:32 >/dev/null 2>&1
  # Wine's desktop process started without a display: the host's window could not be made.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
fi
[ "$transport" = socket ] && export ORVANE_SOCKET="vantrel-win-e2e-$$"
export VANTREL_HOME VANTREL_MESSAGES=stderr
VANTREL_HOME="$(wine_path "$home")"

# Both under one display; the converter starts once orvane-sim says it serves (on Windows the
# converter splits its raw command line at "/", not at blanks: "/I /Z:\out").
rc=0
timeout "${VANTREL_WINE_TIMEOUT:-300}" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wine "$1/orvane-sim.exe" --execute-when-attached --quit-after-execution "$2" >"$3/sim.log" 2>&1 &
  for _ in $(seq 120); do grep -q . "$3/sim.log" && break; sleep 0.5; done
  timeout 120 wine "$5/vantrel.exe" /I "/$4" 2>"$3/vantrel.log"; rc=$?
  wait
  exit $rc' _ "$hostdir" "$(wine_path "$home/$(basename "$program")")" "$home" "$(wine_path "$home/out")" "$converter" \
  || rc=$?
# Nothing of this run may hold the host's window or the prefix for the next one.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

written="$(find "$home/out" -name '*.dfq' | head -n1)"
if [ "$rc" -ne 0 ] || [ -z "$written" ]; then
  echo "$name: the run failed (converter status $rc)$([ -z "$written" ] && echo ", no transfer file")"
  cat "$home/sim.log" "$home/vantrel.log" 2>/dev/null
  exit 1
fi
if ! cmp -s <(mask_times "$reference") <(mask_times "$written"); then
  echo "$name: $(basename "$written") differs from the Linux converter's file:"
  diff <(mask_times "$reference") <(mask_times "$written") | head -n 20 || true
  exit 1
fi
echo "$name: $(basename "$written") equals the Linux converter's file"
rm -rf "$home"
