#!/usr/bin/env bash
# Cross-builds the Windows dispatch bridge (src/host/windows) and its tests with MinGW-w64 and
# runs them under Wine against the test automation server, headless. Installs MinGW-w64, Wine
# and Xvfb from the distribution when they are missing. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build googletest g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth)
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

# A fresh Wine prefix of its own; no Mono or Gecko (their installers would ask for a download).
prefix="$(mktemp -d /tmp/vantrel-wine.XXXXXX)"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
timeout 300 wine wineboot --init >/dev/null 2>&1 || true
timeout 120 wineserver -w || true

# The test host owns a window of the host's class, so Wine needs a display: a virtual one.
cd "$build/bin"
timeout 900 xvfb-run -a -s "-screen 0 640x480x24" wine winbridge_tests.exe "$@"
