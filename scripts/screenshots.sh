#!/usr/bin/env bash
# Every window of the converter in every shipped language (or the languages given), drawn under
# a virtual X display: PNGs in OUT/<language>/ and a list of captions that do not fit.
#   bash scripts/screenshots.sh OUT [LANGUAGE...]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:?usage: screenshots.sh OUT [LANGUAGE...]}"); shift
cmake --build build --target vantrel_screenshots vantrel_resources >/dev/null
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
mkdir -p "$out"
export XDG_RUNTIME_DIR="$out/runtime"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"
DISPLAY=$display QT_QPA_PLATFORM=xcb build/bin/vantrel_screenshots "$PWD" "$out" "$@" | tee "$out/clipped.txt"
