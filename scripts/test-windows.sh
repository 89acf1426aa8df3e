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
# Arguments, to run only some parts (default: all): suites, sim, e2e, installer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
start=$SECONDS
qt="${VANTREL_QT_WINDOWS:-/var/cache/vantrel/qt-6.4.2-mingw64}"
export VANTREL_QT_WINDOWS="$qt"
build="${VANTREL_WINDOWS_BUILD:-build-windows}"
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(suites sim e2e installer)
wanted() { [[ " ${parts[*]} " == *" $1 "* ]]; }

packages=(cmake ninja-build ccache python3 googletest g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine wine64 xvfb xauth fonts-dejavu-core)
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
  -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=OFF >/dev/null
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
    done < <(find "$dir" -maxdepth 2 \( -name '*.exe' -o -name '*.dll' \) -not -path '*/Languages/*')
  done
}
# Plugins beside the programs: Qt looks in the program's folder (no qt.conf needed).
add_qt_plugins() {
  local dir="$1"
  mkdir -p "$dir/platforms" "$dir/styles"
  cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$dir/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
}
# Qt's own texts in the interface languages: the distribution's translations of Qt (the same
# files on every platform), beside the programs where the converter looks first.
add_qt_translations() {
  local dir="$1" locale
  mkdir -p "$dir/translations"
  for locale in de fr it cs es pt_BR hu; do
    cp "/usr/share/qt6/translations/qtbase_$locale.qm" "$dir/translations/"
  done
}
deploy="$root/$build/deploy"
rm -rf "$deploy"
mkdir -p "$deploy"
cp "$bin/vantrel.exe" "$bin/orvane-sim.exe" "$deploy/"
cp -r "$bin/Languages" "$bin/Catalogs" "$deploy/"
add_qt_plugins "$deploy"
add_qt_translations "$deploy"
add_imported_dlls "$deploy"
echo "Deployed into $deploy: $(cd "$deploy" && find . -type f | sort | tr '\n' ' ')"
# The test programs run in the build's own folder: the same DLLs there.
add_qt_plugins "$bin"
add_qt_translations "$bin"
add_imported_dlls "$bin"

# --- Wine ----------------------------------------------------------------------------------------
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps the host's QT_* variables from Windows programs and passes WINEQT_* on as QT_*; Qt's
# own warnings go to stderr only when asked (no Windows console under Wine).
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
# Qt's offscreen platform on Windows reads fonts from a folder (it ships none): without any, text
# has no width and the form tests that measure it fail.
export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu'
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
if wanted suites; then
  fresh_prefix
  export VANTREL_SOURCE_DIR
  VANTREL_SOURCE_DIR="$(winpath "$root")"
  cd "$bin"
  for t in *_tests.exe; do
    echo "=== $t"
    # The form tests choose offscreen themselves; the others have no windows to show.
    under_display wine "$t" --gtest_brief=1 || failures+=("$t")
  done
  # The end-to-end tests above meet orvane-sim through COM; once more through the local socket.
  echo "=== vantrel_e2e_tests.exe over the local socket"
  VANTREL_E2E_TRANSPORT=socket under_display wine vantrel_e2e_tests.exe --gtest_brief=1 \
    || failures+=("vantrel_e2e_tests.exe (socket)")
  for r in fuzz_*_replay.exe; do
    target="${r#fuzz_}"; target="${target%_replay.exe}"
    under_display wine "$r" "$(winpath "$root/fuzz/corpus/$target")" >/dev/null || failures+=("$r")
  done
  cd "$root"
  wineserver -k 2>/dev/null || true
fi

# orvane-sim over COM: its own tests (the converter's dispatch bridge attaching to it).
if wanted sim; then
  bash tests/hostsim/windows/run-under-wine.sh || failures+=("tests/hostsim/windows/run-under-wine.sh")
fi

# --- End to end --------------------------------------------------------------------------------
# The Linux converter's file for the same run, from the Linux build (scripts/test.sh builds it;
# built here when missing).
linux_reference() {
  local sample="$1" home
  home="$(mktemp -d /tmp/vantrel-linux.XXXXXX)"
  cp -r "$root/build/bin/Languages" "$root/build/bin/Catalogs" "$home/"
  cp samples/registry.ini "$home/"
  mkdir -p "$home/out" "$home/runtime" && chmod 700 "$home/runtime"
  (
    export VANTREL_HOME="$home" VANTREL_REGISTRY="$home/registry.ini" ORVANE_SOCKET="vantrel-win-ref-$$"
    export VANTREL_MESSAGES=stderr QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$home/runtime"
    "$root/build/bin/orvane-sim" --execute-when-attached --quit-after-execution "$sample" >"$home/sim.log" 2>&1 &
    sleep 1
    timeout 60 "$root/build/bin/vantrel" I "$home/out" 2>"$home/vantrel.log"
    wait
  ) >&2
  find "$home/out" -name '*.dfq' | head -n1
}
if wanted e2e || wanted installer; then
  if [ ! -x build/bin/vantrel ] || [ ! -x build/bin/orvane-sim ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    nice -n 5 cmake --build build --parallel 2 --target vantrel orvane-sim
  fi
  declare -A reference
  for sample in samples/*.json; do
    reference[$sample]="$(linux_reference "$root/$sample")"
    [ -n "${reference[$sample]}" ] || { echo "no Linux reference for $sample"; failures+=("reference $sample"); }
  done
fi
e2e_run() {
  local name="$1" converter="$2" sample="$3" settings="$4" transport="$5"
  [ -n "${reference[$sample]:-}" ] || return 0
  fresh_prefix
  bash scripts/windows-e2e-run.sh "$name" "$converter" "$deploy" "$root/$sample" "$settings" "$transport" \
    "${reference[$sample]}" || failures+=("e2e $name")
}
if wanted e2e; then
  # Every sample through COM, as with the real host, with the settings in a file and in the
  # registry; the local socket once (the transport the Linux build uses).
  for sample in samples/*.json; do
    base="$(basename "$sample" .json)"
    e2e_run "$base-file-com" "$deploy" "$sample" file com
    e2e_run "$base-registry-com" "$deploy" "$sample" registry com
  done
  e2e_run cover_op20-registry-socket "$deploy" samples/cover_op20.json registry socket
fi

# --- Installer ---------------------------------------------------------------------------------
# Built from this build, installed silently, one run of the installed converter, uninstalled.
if wanted installer; then
  msi="$root/$build/vantrel.msi"
  VANTREL_CHECK_HOST="$deploy" VANTREL_CHECK_REFERENCE="${reference[samples/cover_op20.json]:-}" \
    bash scripts/build-windows-installer.sh --all "$bin/vantrel.exe" "$msi" || failures+=("installer")
fi

echo "Took $((SECONDS - start)) s."
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}"
  exit 1
fi
echo "All Windows tests passed."
