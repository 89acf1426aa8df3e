#!/usr/bin/env bash
# Cross-builds the whole project for 64-bit Windows (MinGW-w64 against Qt for Windows), deploys
# vantrel.exe and orvane-sim.exe with the DLLs they need into one folder, and runs under Wine,
# headless: the GoogleTest executables, the corpus replays, the COM tests of orvane-sim and two
# end-to-end runs (settings file, then registry) whose transfer file must equal the one the Linux
# converter writes for the same run (K0004 time stamps aside).
#   VANTREL_QT_WINDOWS           Qt for Windows (default /var/cache/vantrel/qt-6.4.2-mingw64)
#   VANTREL_BUILD_QT_WINDOWS=1   build it with scripts/build-qt-windows.sh when it is missing
#                                (about 45 minutes); otherwise the script skips and exits 0
#   VANTREL_WINDOWS_BUILD        the build folder (default build-windows)
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
start=$SECONDS
qt="${VANTREL_QT_WINDOWS:-/var/cache/vantrel/qt-6.4.2-mingw64}"
export VANTREL_QT_WINDOWS="$qt"
build="${VANTREL_WINDOWS_BUILD:-build-windows}"

packages=(cmake ninja-build ccache python3 googletest g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine wine64 xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$qt/.vantrel-complete" ]; then
  if [ "${VANTREL_BUILD_QT_WINDOWS:-0}" = 1 ]; then
    bash scripts/build-qt-windows.sh
  else
    echo "########################################################################################"
    echo "SKIPPED: the Windows tests need Qt for Windows in $qt; run scripts/build-qt-windows.sh"
    echo "         (or set VANTREL_BUILD_QT_WINDOWS=1 to let this script build it, about 45 min)"
    echo "########################################################################################"
    exit 0
  fi
fi

# --- Build -------------------------------------------------------------------------------------
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-qt6.cmake" \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
  -DVANTREL_BUILD_BENCH=OFF >/dev/null
nice -n 5 cmake --build "$build" --parallel 2
bin="$root/$build/bin"

# --- Deploy ------------------------------------------------------------------------------------
runtime_dirs=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
# Copies into a folder the DLLs its programs and plugins import, found in Qt for Windows or the
# MinGW runtime, until nothing is missing; the system's own DLLs are found in neither and stay out.
add_imported_dlls() {
  local dir="$1" changed=1 f name d
  while [ "$changed" = 1 ]; do
    changed=0
    while IFS= read -r f; do
      while IFS= read -r name; do
        [ -e "$dir/$name" ] && continue
        for d in "${runtime_dirs[@]}"; do
          if [ -f "$d/$name" ]; then cp "$d/$name" "$dir/"; changed=1; break; fi
        done
      done < <(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p')
    done < <(find "$dir" -maxdepth 2 \( -name '*.exe' -o -name '*.dll' \))
  done
}
# Plugins beside the programs: Qt looks in the program's folder (no qt.conf needed).
add_qt_plugins() {
  local dir="$1"
  mkdir -p "$dir/platforms" "$dir/styles"
  cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$dir/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
}
deploy="$root/$build/deploy"
rm -rf "$deploy"
mkdir -p "$deploy"
cp "$bin/vantrel.exe" "$bin/orvane-sim.exe" "$deploy/"
cp -r "$bin/Languages" "$bin/Catalogs" "$deploy/"
add_qt_plugins "$deploy"
add_imported_dlls "$deploy"
echo "Deployed into $deploy: $(cd "$deploy" && find . -type f | sort | tr '\n' ' ')"
# The test programs run in the build's own folder: the same DLLs there.
add_qt_plugins "$bin"
add_imported_dlls "$bin"

# --- Wine ----------------------------------------------------------------------------------------
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps the host's QT_* variables from Windows programs and passes WINEQT_* on as QT_*; Qt's
# own warnings go to stderr only when asked (no Windows console under Wine).
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
unset ORVANE_SOCKET VANTREL_REGISTRY VANTREL_HOME
prefixes=()
cleanup() {
  for p in "${prefixes[@]}"; do
    WINEPREFIX="$p" wineserver -k 2>/dev/null || true
    rm -rf "$p"
  done
}
trap cleanup EXIT
# A fresh Wine prefix; no Mono or Gecko (their installers would ask for a download).
fresh_prefix() {
  local p
  p="$(mktemp -d /tmp/vantrel-wine.XXXXXX)"
  prefixes+=("$p")
  export WINEPREFIX="$p"
  timeout 300 wine wineboot --init >/dev/null 2>&1 || true
  timeout 120 wineserver -w || true
}
winpath() { printf 'Z:%s' "${1//\//\\}"; }
under_display() { timeout "${VANTREL_WINE_TIMEOUT:-900}" xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

failures=()
fresh_prefix
export VANTREL_SOURCE_DIR
VANTREL_SOURCE_DIR="$(winpath "$root")"
cd "$bin"
for t in *_tests.exe; do
  echo "=== $t"
  # The form tests choose offscreen themselves; the others have no windows to show.
  under_display wine "$t" --gtest_brief=1 || failures+=("$t")
done
for r in fuzz_*_replay.exe; do
  target="${r#fuzz_}"; target="${target%_replay.exe}"
  under_display wine "$r" "$(winpath "$root/fuzz/corpus/$target")" >/dev/null || failures+=("$r")
done
cd "$root"
wineserver -k 2>/dev/null || true

# orvane-sim over COM: its own tests (the converter's dispatch bridge attaching to it).
bash tests/hostsim/windows/run-under-wine.sh || failures+=("tests/hostsim/windows/run-under-wine.sh")

# --- End to end --------------------------------------------------------------------------------
mask_times() {
  sed -E 's#^(K0004/[0-9]+ )[0-9]{2}\.[0-9]{2}\.[0-9]{4}/[0-9]{2}:[0-9]{2}:[0-9]{2}\r$#\1dd.mm.yyyy/hh:mm:ss\r#' "$1"
}
# The Linux converter's file for the same run: from a Linux build when there is one, else the
# golden file the Linux end-to-end test holds it to.
reference="$root/tests/e2e/golden/cover_op20.dfq"
if [ -x "$root/build/bin/vantrel" ] && [ -x "$root/build/bin/orvane-sim" ]; then
  home="$(mktemp -d /tmp/vantrel-linux.XXXXXX)"
  cp -r "$root/build/bin/Languages" "$root/build/bin/Catalogs" "$home/"
  cp samples/registry.ini "$home/"
  mkdir -p "$home/out" "$home/runtime" && chmod 700 "$home/runtime"
  (
    export VANTREL_HOME="$home" VANTREL_REGISTRY="$home/registry.ini" ORVANE_SOCKET="vantrel-win-ref-$$"
    export VANTREL_MESSAGES=stderr QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$home/runtime"
    "$root/build/bin/orvane-sim" --execute-when-attached --quit-after-execution samples/cover_op20.json \
      >"$home/sim.log" 2>&1 &
    sleep 1
    timeout 60 "$root/build/bin/vantrel" I "$home/out" 2>"$home/vantrel.log"
    wait
  )
  reference="$(find "$home/out" -name '*.dfq' | head -n1)"
  echo "Linux reference: $reference"
fi

# One run in a fresh prefix (on Windows the converter splits its raw command line at "/", not at
# blanks: "/I /Z:\out"): orvane-sim serving the host, then the converter in mode I. Arguments:
# a name; "file" (VANTREL_REGISTRY names a copy of the sample settings) or "registry" (the sample
# settings imported into the registry's 32-bit view); "com" (as the real host) or "socket"
# (ORVANE_SOCKET: the local socket both use elsewhere).
e2e_run() {
  local name="$1" settings="$2" transport="$3" home
  home="$(mktemp -d "/tmp/vantrel-e2e-$name.XXXXXX")"
  cp -r "$deploy/Languages" "$deploy/Catalogs" "$home/"
  mkdir -p "$home/out"
  fresh_prefix
  if [ "$settings" = file ]; then
    cp samples/registry.ini "$home/registry.ini"
    export VANTREL_REGISTRY
    VANTREL_REGISTRY="$(winpath "$home/registry.ini")"
  else
    unset VANTREL_REGISTRY
    python3 scripts/settings-to-reg.py samples/registry.ini "$home/settings.reg"
    wine reg import "$(winpath "$home/settings.reg")" /reg:32
  fi
  export VANTREL_HOME VANTREL_MESSAGES=stderr
  if [ "$transport" = socket ]; then export ORVANE_SOCKET="vantrel-win-e2e-$$"; else unset ORVANE_SOCKET; fi
  VANTREL_HOME="$(winpath "$home")"
  cp samples/cover_op20.json "$home/"
  # Both under one display; the converter starts once orvane-sim says it serves.
  under_display bash -c '
    wine "$1/orvane-sim.exe" --execute-when-attached --quit-after-execution "$2" >"$3/sim.log" 2>&1 &
    for _ in $(seq 120); do grep -q . "$3/sim.log" && break; sleep 0.5; done
    timeout 120 wine "$1/vantrel.exe" /I "/$4" 2>"$3/vantrel.log"; rc=$?
    wait
    exit $rc' _ "$deploy" "$(winpath "$home/cover_op20.json")" "$home" "$(winpath "$home/out")" \
    || { echo "$name: the converter failed"; cat "$home/sim.log" "$home/vantrel.log"; failures+=("e2e $name"); }
  unset VANTREL_HOME VANTREL_REGISTRY ORVANE_SOCKET
  wineserver -k 2>/dev/null || true
  local written
  written="$(find "$home/out" -name '*.dfq' | head -n1)"
  if [ -z "$written" ]; then
    echo "$name: no transfer file written"; cat "$home/sim.log" "$home/vantrel.log"
    failures+=("e2e $name")
  elif cmp -s <(mask_times "$reference") <(mask_times "$written"); then
    echo "$name: $(basename "$written") equals the Linux converter's file"
  else
    echo "$name: $(basename "$written") differs from the Linux converter's file:"
    diff <(mask_times "$reference") <(mask_times "$written") | head -n 20 || true
    failures+=("e2e $name")
  fi
}
e2e_run settings-file-socket file socket
e2e_run registry-socket registry socket
e2e_run settings-file-com file com
e2e_run registry-com registry com

echo "Took $((SECONDS - start)) s."
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
echo "All Windows tests passed."
