#!/usr/bin/env bash
# Every window of the converter in every shipped language (or the languages given), as a person
# sees it on a 1024x768 screen: a virtual X display with a window manager drawing the title bars.
# Writes OUT/<language>/<window>.png and OUT/clipped.txt: each text that a window cannot show whole
# (control, text, the pixels it needs and has), each window larger than the screen, and a summary
# per language.
#   bash scripts/screenshots.sh [--report-only] [--home DIR] OUT [LANGUAGE...]
# --home DIR: a site's program folder; its Languages/ (and Catalogs/) are shown instead of the
# source tree's, so that a site's own language files are checked (DIR is only read).
# LANGUAGE: as the language menu names it (English, German, French, Italian, Spanish, Portuguese,
# Czech, Hungarian; any language's caption or the file name, e.g. Ungarisch or Hungaria, works too).
# Exit status: 0 when everything fits; 1 when a text is clipped or a window is larger than the
# screen (0 with --report-only, which only reports); 2 when the tool could not do its work, with the
# reason on standard error. Needs Xvfb and openbox (bash scripts/install-deps.sh installs them) and
# a configured build folder (bash scripts/build.sh).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
fail() { echo "screenshots.sh: $*" >&2; exit 2; }

flags=()
while [ $# -ge 1 ]; do
  case "$1" in
    --report-only) flags+=(--report-only); shift ;;
    --home) [ $# -ge 2 ] || fail "--home needs a folder"; flags+=(--home "$(realpath -m "$2")"); shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] && [ "${1#-}" = "$1" ] || fail "usage: screenshots.sh [--report-only] [--home DIR] OUT [LANGUAGE...]"
out=$(realpath -m "$1"); shift

for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: run 'bash scripts/install-deps.sh' (or apt-get install xvfb openbox)"
done
[ -f build/CMakeCache.txt ] || fail "no build folder: run 'bash scripts/build.sh' first"
cmake --build build --target vantrel_screenshots vantrel_resources >/dev/null ||
  fail "building vantrel_screenshots failed (run: cmake --build build --target vantrel_screenshots)"
mkdir -p "$out" || fail "cannot make $out"

# Xvfb picks a free display itself and names it once it accepts clients.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 2>"$out/xvfb.log" &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$displayfile"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
  sleep 0.1
done
[ -s "$displayfile" ] || fail "Xvfb named no display within 10 s (see $out/xvfb.log)"
display=":$(tr -d '[:space:]' <"$displayfile")"

DISPLAY=$display openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
sleep 1
kill -0 "$wm" 2>/dev/null || fail "openbox did not start on $display (see $out/openbox.log)"

export XDG_RUNTIME_DIR="$out/runtime"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"
set +e
DISPLAY=$display QT_QPA_PLATFORM=xcb build/bin/vantrel_screenshots "${flags[@]}" "$PWD" "$out" "$@" |
  tee "$out/clipped.txt"
status=${PIPESTATUS[0]}
set -e
exit "$status"
