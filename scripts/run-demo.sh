#!/usr/bin/env bash
# The converter's main job, unattended: builds everything, starts the replacement host with a
# sample part program, runs the converter in mode "I" into a new output folder and shows the
# file it wrote. With a display the windows are shown; without one it runs offscreen.
#   bash scripts/run-demo.sh [PROGRAM.json]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
root=$PWD
program=$(realpath "${1:-samples/cover_op20.json}")

bash scripts/build.sh >/dev/null
bin=$root/build/bin

# A program folder of its own: languages, catalogs and a working settings file.
home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-demo.XXXXXX")
# The settings name the catalog and value lists below the program folder.
cp -r "$bin/Languages" "$bin/Catalogs" "$home/"
mkdir -p "$home/out"
cp samples/registry.ini "$home/registry.ini"
export VANTREL_HOME=$home VANTREL_REGISTRY=$home/registry.ini
export ORVANE_SOCKET="vantrel-demo-$$"
export VANTREL_MESSAGES=stderr
export QT_LOGGING_RULES="default.warning=false;qt.qpa.*=false"
export XDG_RUNTIME_DIR="$home/runtime"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

# The host prints one line when it serves; wait for it.
coproc SIM { exec "$bin/orvane-sim" --execute-when-attached --quit-after-execution "$program" 2>&1; }
sim_pid=$SIM_PID
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
read -r -t 10 ready <&"${SIM[0]}" || { echo "orvane-sim did not start" >&2; exit 1; }
echo "$ready"

status=0
timeout 60 "$bin/vantrel" I "$home/out" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The converter ended with status $status." >&2
  exit "$status"
fi
file=$(find "$home/out" -type f -name '*.df?' | head -n 1)
[ -n "$file" ] || { echo "No Q-DAS file was written." >&2; exit 1; }
echo "Q-DAS file written: $file"
head -n 25 "$file" | tr -d '\r'
