#!/usr/bin/env bash
# Qt base 6.4.2 for 64-bit Windows, cross-built with MinGW-w64 (POSIX threads) from the
# distribution's own source package (qt6-base, with its Debian patches applied) and installed
# into the cache VANTREL_QT_WINDOWS (scripts/lib.sh names its default; the options and the stamp
# are there too).
# Modules: Core, Gui, Widgets, Network, Test, OpenGL (Gui's dynamic OpenGL needs it); platform
# plugins windows, offscreen and minimal; the windowsvista style; the Schannel TLS backend.
# Build against it with cmake/mingw-w64-qt6.cmake.
#
#   scripts/build-qt-windows.sh                  builds and installs Qt when the cache is not complete
#   scripts/build-qt-windows.sh --check          then builds a Widgets program that quits on a
#                                                200 ms timer and runs it under Wine (windows and
#                                                offscreen platforms); exits non-zero on failure
#   scripts/build-qt-windows.sh --deploy EXE DIR copies EXE with the Qt and MinGW DLLs and the
#                                                platform plugins it needs into DIR
#
# Reusable: a stamp file written as the very last step of a successful install says the cache is
# complete; when it is present (and names the same Qt version, options and fixes) nothing is
# built. The source and build tree live in VANTREL_QT_WINDOWS_SRC (default: src/ in the cache
# folder scripts/lib.sh names); a build tree left by an interrupted run is built on; it is
# removed after the install (VANTREL_QT_WINDOWS_KEEP_BUILD=1 keeps it). Run it under
# `nice -n 19`: it builds with 2 jobs.
# The prebuilt archive scripts/lib.sh unpacks is this script's install, packed (see the README).
#
# Needs root (or sudo) for apt-get. The distribution's apt configuration is left untouched: the
# deb-src line for the source package lives in an apt configuration of this script's own, with
# its own lists and cache, under the scratch folder.
#
# Running a program built against this Qt under Wine; why a Widgets program "did not leave its
# event loop" (see also the README, "Qt for Windows"). Three separate things, each reproduced:
#   1. Wine hides the host's QT_* (and VK_*) environment variables from Windows programs (ntdll's
#      is_special_env_var: a Qt for Linux setting such as QT_QPA_PLATFORM=xcb must not reach
#      Qt for Windows); WINE<name> is passed on as <name>. So QT_QPA_PLATFORM=offscreen never
#      reaches the program and it stays on the windows platform: set WINEQT_QPA_PLATFORM=offscreen
#      (or pass "-platform offscreen"). Variables without that prefix (e.g. VANTREL_*) pass as is.
#   2. Under Wine, with standard handles that are pipes or files, a program has no Windows
#      console (GetConsoleWindow() is null, console subsystem or not). Qt then (a) sends qDebug /
#      qWarning to OutputDebugString, not stderr (invisible with WINEDEBUG=-all; set
#      WINEQT_FORCE_STDERR_LOGGING=1), and (b) when it cannot load the platform plugin, shows a
#      modal "no Qt platform plugin could be initialized" MessageBox before its qFatal and waits
#      for someone to press OK: under Xvfb, for ever, before the event loop ever starts. Qt
#      looks for plugins in <folder of Qt6Core.dll>/../plugins and in the program's folder: deploy
#      platforms/qwindows.dll and platforms/qoffscreen.dll beside the program (--deploy does).
#   3. Without an X display Wine cannot create windows: the windows platform starts, fails to
#      create the widget's window and spins at full CPU without ever quitting. Run it under
#      xvfb-run, or use the offscreen platform, which needs no display.
# The 200 ms timer itself is fine under Wine (Qt uses timeSetEvent for it; Wine 8 fires it on
# time), and a qt.conf is not needed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

qt_version="$qt_windows_version"
prefix="$VANTREL_QT_WINDOWS"
scratch="${VANTREL_QT_WINDOWS_SRC:-$vantrel_cache/src}"
stamp="$prefix/$qt_windows_stamp_file"

install_tools() {
  ensure_packages "${mingw_packages[@]}" dpkg-dev cmake ninja-build perl python3 xz-utils \
                  qt6-base-dev qt6-base-dev-tools "${wine_packages[@]}"
}

build_qt() {
  local start_all=$SECONDS
  install_tools
  # The host tools (moc, rcc, uic, ...) come from the installed Qt, which must be the same version.
  host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
  case "$host_version" in
    "$qt_version"+*|"$qt_version"-*) ;;
    *) echo "qt6-base-dev is $host_version; this script builds $qt_version" >&2; exit 1 ;;
  esac
  source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"

  # --- Source package, through an apt configuration of our own ---------------------------------
  mkdir -p "$scratch"
  as_root chown "$(id -u):$(id -g)" "$scratch" 2>/dev/null || true
  apt_dir="$scratch/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

  # The mirror the machine uses for Debian's main archive (deb822 .sources or one-line lists).
  mirror=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri="$(awk 'BEGIN{IGNORECASE=1}
               /^[[:space:]]*$/ {if (deb && main && bw && u != "") {print u; exit} deb=main=bw=0; u=""}
               /^Types:/ {for (i=2;i<=NF;i++) if ($i=="deb") deb=1}
               /^URIs:/ {for (i=2;i<=NF;i++) if ($i !~ /security/) {u=$i; break}}
               /^Suites:/ {for (i=2;i<=NF;i++) if ($i=="bookworm") bw=1}
               /^Components:/ {for (i=2;i<=NF;i++) if ($i=="main") main=1}
               END {if (deb && main && bw && u != "") print u}' "$f" | head -n1)"
    if [ -n "$uri" ]; then mirror="$uri"; break; fi
  done
  if [ -z "$mirror" ]; then
    mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
              awk '$1=="deb" {for (i=2;i<=NF;i++) if ($i ~ /^[a-z]+:\/\//) {
                     if ($(i+1)=="bookworm") {print $i; exit}; break}}')"
  fi
  mirror="${mirror:-http://deb.debian.org/debian}"
  mirror="${mirror%/}"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
    >"$apt_dir/sources.list"
  echo "Source package mirror: $mirror"
  apt_private=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
               -o Dir::State::lists="$apt_dir/lists/" -o Dir::Cache="$apt_dir/cache/"
               -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)

  src_dir="$scratch/qtbase-$qt_version"
  if [ ! -f "$src_dir/.vantrel-unpacked" ]; then
    apt-get "${apt_private[@]}" update
    # The binary qt6-base-dev is built from the source package named here.
    src_name="$(apt-cache "${apt_private[@]}" showsrc qt6-base-dev | awk '/^Package:/ {print $2; exit}')"
    src_name="${src_name:-qt6-base}"
    echo "Source package: $src_name $source_version"
    rm -rf "$scratch/download"
    mkdir -p "$scratch/download"
    # apt-get source runs dpkg-source -x, which applies debian/patches (3.0 quilt) as the package
    # build does.
    (cd "$scratch/download" &&
       { apt-get "${apt_private[@]}" source --only-source "$src_name=$source_version" ||
         apt-get "${apt_private[@]}" source --only-source "$src_name"; })
    unpacked="$(find "$scratch/download" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    [ -f "$unpacked/CMakeLists.txt" ] || { echo "no unpacked source in $scratch/download" >&2; exit 1; }
    if [ -f "$unpacked/debian/patches/series" ]; then
      echo "Debian patches applied: $(grep -cv '^\s*\(#\|$\)' "$unpacked/debian/patches/series")"
    fi
    rm -rf "$src_dir"
    mv "$unpacked" "$src_dir"
    rm -rf "$scratch/download"
    touch "$src_dir/.vantrel-unpacked"
  fi

  # Local fix (qt_windows_local_fixes names it in the stamp): Qt 6.4.2's Gui has the DirectWrite
  # font database only with the Direct2D feature on (like all its DirectWrite code:
  # QT_CONFIG(directwrite) && QT_CONFIG(direct2d)), but the Windows platform plugin asks only for
  # QT_CONFIG(directwrite3): with -DFEATURE_direct2d=OFF (no qdirect2d.dll, about 60 fewer build
  # steps) qwindows.dll fails to link (undefined QWindowsDirectWriteFontDatabase). The plugin gets
  # Gui's condition. The default font database (GDI) is unaffected; only the opt-in
  # "-platform windows:fontengine=directwrite" goes.
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$src_dir/src/plugins/platforms/windows/qwindowsintegration.cpp"

  # --- Toolchain ---------------------------------------------------------------------------------
  # Kept inside the install: Qt's installed qt.toolchain.cmake loads the toolchain Qt was built
  # with, so it has to outlive the scratch folder.
  rm -rf "$prefix"
  mkdir -p "$prefix/lib/cmake/Qt6"
  toolchain="$prefix/lib/cmake/Qt6/mingw-w64-x86_64-posix.cmake"
  cat >"$toolchain" <<'EOF'
  # 64-bit Windows with the distribution's MinGW-w64 (POSIX thread model); written by
  # scripts/build-qt-windows.sh, loaded by qt.toolchain.cmake beside it.
  set(CMAKE_SYSTEM_NAME Windows)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
  set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
  set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
  list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

  # --- Configure, build, install -----------------------------------------------------------------
  # A build tree left by an interrupted run with the same options is built on, not started anew.
  build_dir="$scratch/build-qtbase-$qt_version-mingw64"
  t0=$SECONDS
  local build_id="$qt_windows_stamp prefix: $prefix"
  if [ -f "$build_dir/CMakeCache.txt" ] && [ "$(cat "$build_dir/.vantrel-options" 2>/dev/null)" = "$build_id" ]; then
    echo "Resuming the build in $build_dir"
  else
    rm -rf "$build_dir"
    cmake -S "$src_dir" -B "$build_dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_HOST_PATH=/usr \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      "${qt_windows_options[@]}"
    printf '%s\n' "$build_id" >"$build_dir/.vantrel-options"
  fi
  t1=$SECONDS
  echo "Configure took $((t1 - t0)) s; $(ninja -C "$build_dir" -t commands 2>/dev/null | wc -l) build commands"
  cmake --build "$build_dir" --parallel 2
  t2=$SECONDS
  cmake --install "$build_dir" --strip
  t3=$SECONDS

  for f in "${qt_windows_required_files[@]}"; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $prefix/$f" >&2; exit 1; }
  done
  [ "${VANTREL_QT_WINDOWS_KEEP_BUILD:-0}" = 1 ] || rm -rf "$build_dir"

  echo "Configure: $((t1 - t0)) s, build: $((t2 - t1)) s ($(( (t2 - t1) / 60 )) min), install: $((t3 - t2)) s"
  echo "Total: $((SECONDS - start_all)) s; installed size: $(du -sh "$prefix" | cut -f1) in $prefix"
  printf '%s\n' "$qt_windows_stamp" >"$stamp"
}

# Copies a program built against this Qt into a folder where it runs (under Wine or on Windows),
# with what it needs beside it (scripts/lib.sh, qt_windows_deploy).
deploy() {
  mkdir -p "$2"
  cp "$1" "$2/"
  qt_windows_deploy "$2"
}

# Builds a Widgets program that shows a window and quits on a 200 ms timer, with
# cmake/mingw-w64-qt6.cmake, and runs it under Wine in a fresh prefix: on the windows platform
# (under Xvfb) and on the offscreen one (no display).
check() {
  work="$(mktemp -d /tmp/vantrel-qt-windows-check.XXXXXX)"
  remove_at_exit "$work"
  mkdir -p "$work/src"
  cat >"$work/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.21)
project(quit_timer CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(quit_timer WIN32 quit_timer.cpp)
target_link_libraries(quit_timer PRIVATE Qt6::Widgets)
EOF
  cat >"$work/src/quit_timer.cpp" <<'EOF'
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::fprintf(stderr, "platform: %s\n", qPrintable(QGuiApplication::platformName()));
    QWidget window;
    window.resize(320, 200);
    window.show();
    QTimer::singleShot(200, qApp, &QApplication::quit);
    const int rc = app.exec();
    std::fprintf(stderr, "left the event loop: %d\n", rc);
    return rc;
}
EOF
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$vantrel_root/cmake/mingw-w64-qt6.cmake" -DVANTREL_QT_WINDOWS="$prefix" >/dev/null
  cmake --build "$work/build"
  deploy "$work/build/quit_timer.exe" "$work/app"

  wine_fresh_prefix
  # Qt's warnings on stderr: no Windows console under Wine here, see 2. at the top.
  export WINEQT_FORCE_STDERR_LOGGING=1

  local failed=0 platform out
  for platform in windows offscreen; do
    out="$work/$platform.txt"
    # The timeout only ends a hang; how long the run takes is not checked.
    if [ "$platform" = windows ]; then
      (cd "$work/app" && timeout 300 xvfb-run -a wine quit_timer.exe >"$out" 2>&1) || true
    else
      (cd "$work/app" && unset DISPLAY &&
         WINEQT_QPA_PLATFORM=offscreen timeout 300 wine quit_timer.exe >"$out" 2>&1) || true
    fi
    wineserver -w || true
    # Windows programs end their lines with CR LF.
    sed -i 's/\r$//' "$out"
    if grep -qx "platform: $platform" "$out" && grep -qx "left the event loop: 0" "$out"; then
      echo "Qt for Windows under Wine, $platform platform: left the event loop on the quit timer"
    else
      echo "Qt for Windows under Wine, $platform platform: FAILED" >&2
      grep -v "^X connection" "$out" >&2 || true
      failed=1
    fi
  done
  return "$failed"
}

case "${1:-}" in
  --deploy)
    [ $# -eq 3 ] || { echo "usage: $0 --deploy EXE DIR" >&2; exit 2; }
    qt_windows_complete || { echo "Qt for Windows is not installed in $prefix: run $0 first" >&2; exit 1; }
    deploy "$2" "$3"
    ;;
  --check|"")
    if qt_windows_complete; then
      echo "Qt $qt_version for Windows is already installed in $prefix"
    else
      build_qt
    fi
    if [ "${1:-}" = --check ]; then
      install_tools
      check
    fi
    ;;
  *)
    echo "usage: $0 [--check | --deploy EXE DIR]" >&2
    exit 2
    ;;
esac
