#!/usr/bin/env bash
# Cross-builds orvane-sim.exe against Qt for Windows (scripts/build-qt-windows.sh installs it) and
# the COM tests beside it (simcom_tests.exe: the converter's dispatch bridge attaching to it),
# and runs them under Wine, headless. Arguments go to the test program (e.g. --gtest_filter=...).
#   VANTREL_QT_TOOLCHAIN  the CMake toolchain file for Qt for Windows (cmake/mingw-w64-qt6.cmake)
# Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/../../.."
root="$PWD"
toolchain="${VANTREL_QT_TOOLCHAIN:-$root/cmake/mingw-w64-qt6.cmake}"
qt="${VANTREL_QT_WINDOWS:-/var/cache/vantrel/qt-6.4.2-mingw64}"

# orvane-sim for Windows: only it and what it links.
sim_build="${VANTREL_SIM_WINDOWS_BUILD:-build-windows-sim}"
cmake -S . -B "$sim_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >/dev/null
nice -n 5 cmake --build "$sim_build" --parallel 2 --target orvane-sim

# The tests: plain C++ and the bridge, no Qt.
test_build="${VANTREL_SIMCOM_BUILD:-build-windows-simcom}"
cmake -S tests/hostsim/windows -B "$test_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/tests/host/windows/cmake/mingw-w64-x86_64.cmake" >/dev/null
nice -n 5 cmake --build "$test_build" --parallel 2

# One folder: the tests, orvane-sim.exe, the Qt DLLs it links and the MinGW runtime.
bin="$test_build/bin"
cp "$sim_build/bin/orvane-sim.exe" "$bin/"
for dll in Qt6Core.dll Qt6Network.dll; do cp "$qt/bin/$dll" "$bin/"; done
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  found="$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")"
  [ -f "$found" ] || found="$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32 -name "$dll" | head -n1)"
  cp "$found" "$bin/"
done

# A fresh Wine prefix of its own; no Mono or Gecko (their installers would ask for a download).
prefix="$(mktemp -d /tmp/vantrel-wine.XXXXXX)"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset ORVANE_SOCKET
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
timeout 300 wine wineboot --init >/dev/null 2>&1 || true
timeout 120 wineserver -w || true

# orvane-sim owns a window of the host's class, so Wine needs a display: a virtual one.
cd "$bin"
timeout 900 xvfb-run -a -s "-screen 0 640x480x24" wine simcom_tests.exe "$@"
