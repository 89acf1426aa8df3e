#!/usr/bin/env bash
# Cross-builds the Windows dispatch bridge (src/host/windows) and its tests with MinGW-w64 and
# runs them under Wine against the test automation server, headless. Installs MinGW-w64, Wine
# and Xvfb from the distribution when they are missing. Exits non-zero when a test fails.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"

ensure_packages cmake ninja-build googletest "${mingw_packages[@]}" "${wine_packages[@]}"

build=build-windows-bridge
cmake -S tests/host/windows -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/tests/host/windows/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The Qt adapter needs Qt for Windows, which this system lacks: it is only checked to compile
# against the distribution's Qt headers (syntax, no moc, no link).
qt="$(ls -d /usr/include/*/qt6 2>/dev/null | head -n1 || true)"
if [ -n "$qt" ]; then
  x86_64-w64-mingw32-g++-posix -fsyntax-only -std=c++20 -Wall -Wextra -DUNICODE -D_UNICODE \
    -DWIN32_LEAN_AND_MEAN -DNOMINMAX -I"$qt" -I"$qt/QtCore" -Isrc src/host/windows/qt/comhost.cpp
  echo "Qt adapter: compiles (syntax) with MinGW-w64 against $qt"
else
  echo "Qt adapter: not checked (no Qt 6 headers installed)"
fi

wine_fresh_prefix

# The test host owns a window of the host's class, so Wine needs a display: a virtual one.
cd "$build/bin"
timeout 900 xvfb-run -a -s "-screen 0 640x480x24" wine winbridge_tests.exe "$@"
