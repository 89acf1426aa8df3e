#!/usr/bin/env bash
# Cross-builds Qt base for 64-bit Windows (MinGW-w64, POSIX threads) from the distribution's own
# source package, with the distribution's Debian patches applied, and installs it into a cache:
#   ${VANTREL_QT_WINDOWS:-/var/cache/vantrel/qt-6.4.2-mingw64}
# Modules: Core, Gui, Widgets, Network, Test, OpenGL (Gui's dynamic OpenGL needs it); platform
# plugins windows, offscreen and minimal. Use it through cmake/mingw-w64-qt6.cmake.
#
# Reusable: a stamp file written as the very last step of a successful install says the cache is
# complete; when it is present (and names the same Qt version and options) the script exits 0 at
# once. The source and build tree live in ${VANTREL_QT_WINDOWS_SRC:-/var/cache/vantrel/src} and
# the build tree is removed after the install (VANTREL_QT_WINDOWS_KEEP_BUILD=1 keeps it).
#
# Needs root (or sudo) for apt-get. The distribution's apt configuration is left untouched: the
# deb-src line for the source package lives in an apt configuration of this script's own, with
# its own lists and cache, under the scratch folder.
#
# Deploying a program built against this Qt (what makes it run, and leave its event loop, under
# Wine):
#   - beside the .exe: Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll (and the other Qt6*.dll it links),
#     the MinGW runtime (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll) and a folder
#     platforms/ with qwindows.dll and qoffscreen.dll (Qt looks for plugins in the program's own
#     folder; without a platform plugin a Qt GUI program on Windows shows a modal "could not
#     find or load the Qt platform plugin" message box and waits there for someone to press OK).
#   - see the note at the end of this file (and the README's "Qt for Windows" section) for what
#     was found about the Widgets program that did not leave its event loop under Wine.
set -euo pipefail
start_all=$SECONDS

qt_version=6.4.2
prefix="${VANTREL_QT_WINDOWS:-/var/cache/vantrel/qt-${qt_version}-mingw64}"
scratch="${VANTREL_QT_WINDOWS_SRC:-/var/cache/vantrel/src}"
stamp="$prefix/.vantrel-complete"

# What a complete install is: the same version and options, and the files a program needs.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_MANUAL_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  # Bundled third-party libraries (the MinGW sysroot has none of them).
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
  # Only what a Widgets + Network + Test application links.
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_testlib_selfcover=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_openssl=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_direct2d=OFF
  # The Windows platform plugin of 6.4.2 does not build without OpenGL: dynamic (opengl32 or
  # a software renderer chosen at run time).
  -DINPUT_opengl=dynamic
  # The distribution's source leaves out the tablet (Wintab) header the Windows plugin needs.
  -DFEATURE_tabletevent=OFF
)
# A fix of our own on top of Debian's patches, see "Local fix" below; named in the stamp.
local_fixes="qwindows-directwrite-needs-direct2d"
options_id="qtbase $qt_version mingw-w64-x86_64-posix ${options[*]} fixes: $local_fixes"

required_files=(
  bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Network.dll bin/Qt6Test.dll
  plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll
  lib/cmake/Qt6/qt.toolchain.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
)
complete() {
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$options_id" ] || return 1
  local f
  for f in "${required_files[@]}"; do [ -e "$prefix/$f" ] || return 1; done
}
if complete; then
  echo "Qt $qt_version for Windows is already installed in $prefix"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# --- Tools -----------------------------------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build perl python3 xz-utils
          qt6-base-dev qt6-base-dev-tools wine wine64 xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The host tools (moc, rcc, uic, ...) come from the installed Qt, which must be the same version.
host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
case "$host_version" in
  "$qt_version"+*|"$qt_version"-*) ;;
  *) echo "qt6-base-dev is $host_version; this script builds $qt_version" >&2; exit 1 ;;
esac
source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"

# --- Source package, through an apt configuration of our own ---------------------------------
mkdir -p "$scratch"
$SUDO chown "$(id -u):$(id -g)" "$scratch" 2>/dev/null || true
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

# Local fix: Qt 6.4.2's Gui has the DirectWrite font database only with the Direct2D feature on
# (like all its DirectWrite code: QT_CONFIG(directwrite) && QT_CONFIG(direct2d)), but the Windows
# platform plugin asks only for QT_CONFIG(directwrite3): with -DFEATURE_direct2d=OFF (no
# qdirect2d.dll, about 60 fewer build steps) qwindows.dll fails to link (undefined
# QWindowsDirectWriteFontDatabase). The plugin gets Gui's condition. The default font database
# (GDI) is unaffected; only the opt-in "-platform windows:fontengine=directwrite" goes.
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
if [ -f "$build_dir/CMakeCache.txt" ] && [ "$(cat "$build_dir/.vantrel-options" 2>/dev/null)" = "$options_id" ]; then
  echo "Resuming the build in $build_dir"
else
  rm -rf "$build_dir"
  cmake -S "$src_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${options[@]}"
  printf '%s\n' "$options_id" >"$build_dir/.vantrel-options"
fi
t1=$SECONDS
echo "Configure took $((t1 - t0)) s; $(ninja -C "$build_dir" -t commands 2>/dev/null | wc -l) build commands"
cmake --build "$build_dir" --parallel 2
t2=$SECONDS
cmake --install "$build_dir" --strip
t3=$SECONDS

for f in "${required_files[@]}"; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $prefix/$f" >&2; exit 1; }
done
[ "${VANTREL_QT_WINDOWS_KEEP_BUILD:-0}" = 1 ] || rm -rf "$build_dir"

echo "Configure: $((t1 - t0)) s, build: $((t2 - t1)) s ($(( (t2 - t1) / 60 )) min), install: $((t3 - t2)) s"
echo "Total: $((SECONDS - start_all)) s; installed size: $(du -sh "$prefix" | cut -f1) in $prefix"
printf '%s\n' "$options_id" >"$stamp"
