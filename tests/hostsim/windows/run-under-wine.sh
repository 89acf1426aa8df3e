#!/usr/bin/env bash
# Cross-builds orvane-sim.exe against Qt for Windows (scripts/lib.sh obtains it) and
# the COM tests beside it (simcom_tests.exe: the converter's dispatch bridge attaching to it),
# and runs them under Wine, headless. Arguments go to the test program (e.g. --gtest_filter=...).
#   VANTREL_QT_TOOLCHAIN  the CMake toolchain file for Qt for Windows (cmake/mingw-w64-qt6.cmake)
# Exits non-zero when a test fails.
set -euo pipefail
source "$(dirname "$0")/../../../scripts/lib.sh"
cd "$vantrel_root"
root="$PWD"
toolchain="${VANTREL_QT_TOOLCHAIN:-$root/cmake/mingw-w64-qt6.cmake}"
qt_windows_obtain || { echo "No Qt for Windows in $VANTREL_QT_WINDOWS: run scripts/build-qt-windows.sh" >&2; exit 1; }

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

# One folder: the tests, orvane-sim.exe and the DLLs they import.
bin="$test_build/bin"
cp "$sim_build/bin/orvane-sim.exe" "$bin/"
qt_windows_add_imported_dlls "$bin"

wine_fresh_prefix
unset ORVANE_SOCKET

# orvane-sim owns a window of the host's class, so Wine needs a display: a virtual one.
cd "$bin"
timeout 900 xvfb-run -a -s "-screen 0 640x480x24" wine simcom_tests.exe "$@"
