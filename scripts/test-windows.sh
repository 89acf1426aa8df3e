#!/usr/bin/env bash
# Cross-builds the whole project for 64-bit Windows (MinGW-w64 against Qt for Windows), deploys
# vantrel.exe and orvane-sim.exe with the DLLs they need into one folder, and runs under Wine,
# headless: the GoogleTest executables, the corpus replays, the COM tests of orvane-sim and two
# end-to-end runs (settings file, then registry) whose transfer file must equal the one the Linux
# converter writes for the same run (K0004 time stamps aside).
#   VANTREL_QT_WINDOWS           Qt for Windows (default: the cache scripts/lib.sh names); when
#                                it is missing, the prebuilt archive is unpacked there
#   VANTREL_QT_WINDOWS_ARCHIVE   that archive (default: in shared/cache/ beside the checkout)
#   VANTREL_BUILD_QT_WINDOWS=1   without either, build it with scripts/build-qt-windows.sh;
#                                otherwise the script skips and exits 0
#   VANTREL_WINDOWS_BUILD        the build folder (default build-windows)
# Arguments, to run only some parts (default: all): suites, sim, e2e, installer.
# Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
root="$PWD"
start=$SECONDS
qt="$VANTREL_QT_WINDOWS"
build="${VANTREL_WINDOWS_BUILD:-build-windows}"
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(suites sim e2e installer)
wanted() { [[ " ${parts[*]} " == *" $1 "* ]]; }

ensure_packages cmake ninja-build ccache python3 googletest "${mingw_packages[@]}" "${wine_packages[@]}" \
                fonts-dejavu-core

if ! qt_windows_obtain; then
  echo "########################################################################################"
  echo "SKIPPED: the Windows tests need Qt for Windows in $qt or its prebuilt archive"
  echo "         $qt_windows_archive; run scripts/build-qt-windows.sh"
  echo "         (or set VANTREL_BUILD_QT_WINDOWS=1 to let this script build it, $qt_windows_build_time)"
  echo "########################################################################################"
  exit 0
fi

# --- Build -------------------------------------------------------------------------------------
# shellcheck disable=SC2046  # the options are words without blanks
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-qt6.cmake" \
  $(ccache_options) -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=OFF >/dev/null
nice -n 5 cmake --build "$build" --parallel 2
bin="$root/$build/bin"

# --- Deploy ------------------------------------------------------------------------------------
deploy="$root/$build/deploy"
rm -rf "$deploy"
mkdir -p "$deploy"
cp "$bin/vantrel.exe" "$bin/orvane-sim.exe" "$deploy/"
cp -r "$bin/Languages" "$bin/Catalogs" "$deploy/"
qt_windows_deploy "$deploy"
echo "Deployed into $deploy: $(cd "$deploy" && find . -type f | sort | tr '\n' ' ')"
# The test programs run in the build's own folder: the same DLLs there.
qt_windows_deploy "$bin"

# --- Wine ----------------------------------------------------------------------------------------
# Wine keeps the host's QT_* variables from Windows programs and passes WINEQT_* on as QT_*; Qt's
# own warnings go to stderr only when asked (no Windows console under Wine).
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
# Qt's offscreen platform on Windows reads fonts from a folder (it ships none): without any, text
# has no width and the form tests that measure it fail.
export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu'
unset ORVANE_SOCKET VANTREL_REGISTRY VANTREL_HOME
under_display() { timeout "${VANTREL_WINE_TIMEOUT:-900}" xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

failures=()
if wanted suites; then
  wine_fresh_prefix
  export VANTREL_SOURCE_DIR
  VANTREL_SOURCE_DIR="$(wine_path "$root")"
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
    under_display wine "$r" "$(wine_path "$root/fuzz/corpus/$target")" >/dev/null || failures+=("$r")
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
# built here when missing), in a folder of its own below $references.
linux_reference() {
  local sample="$1" home
  home="$(mktemp -d "$references/run.XXXXXX")"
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
    configure_build build
    nice -n 5 cmake --build build --parallel 2 --target vantrel orvane-sim
  fi
  references="$(mktemp -d /tmp/vantrel-linux.XXXXXX)"
  remove_at_exit "$references"
  declare -A reference
  for sample in samples/*.json; do
    reference[$sample]="$(linux_reference "$root/$sample")"
    [ -n "${reference[$sample]}" ] || { echo "no Linux reference for $sample"; failures+=("reference $sample"); }
  done
fi
e2e_run() {
  local name="$1" converter="$2" sample="$3" settings="$4" transport="$5"
  [ -n "${reference[$sample]:-}" ] || return 0
  wine_fresh_prefix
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
