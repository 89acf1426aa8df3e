# Shared by the scripts in scripts/ and tests/hostsim/windows/run-under-wine.sh; sourced, never run:
#   source "$(dirname "$0")/lib.sh"
# Each fact the scripts share lives here once: where the repository is, how missing packages are
# installed, how the Linux build is configured, a fresh Wine prefix, and Qt for Windows (where it
# lives, what a complete install is, how to obtain it, what a program built against it needs
# beside it).
# Sourcing it only defines names and exports VANTREL_QT_WINDOWS; nothing is run.
# (Check with: shellcheck -P SCRIPTDIR -x scripts/*.sh)
# shellcheck shell=bash disable=SC2034  # its variables are for the scripts that source it

vantrel_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# --- Packages -------------------------------------------------------------------------------------
# Runs a command as root: directly when root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named distribution packages that are not installed; quiet when none is
# missing.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Cross-compiling for 64-bit Windows, and running the result under Wine without a display.
mingw_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
wine_packages=(wine wine64 xvfb xauth)

# The CMake options that put the compiler cache in front of the compilers when it is installed:
# rebuilds of unchanged files are cheap (a second build folder, a later run).
ccache_options() {
  if command -v ccache >/dev/null; then
    echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
  fi
}

# Configures the Linux build in DIR, with further CMake options after it.
configure_build() {
  local dir="$1"
  shift
  # shellcheck disable=SC2046  # the options are words without blanks
  cmake -S "$vantrel_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(ccache_options) "$@" >/dev/null
}

# --- Clean-up when the script ends -----------------------------------------------------------------
_vantrel_wine_prefixes=()
_vantrel_remove=()
_vantrel_at_exit() {
  local p
  # Nothing may keep running in a prefix about to go.
  for p in "${_vantrel_wine_prefixes[@]}"; do WINEPREFIX="$p" wineserver -k 2>/dev/null || true; done
  rm -rf "${_vantrel_wine_prefixes[@]}" "${_vantrel_remove[@]}"
}
# Removes the named files and folders when the script ends, however it ends (this and
# wine_fresh_prefix own the EXIT trap: a script using them sets none of its own).
remove_at_exit() {
  _vantrel_remove+=("$@")
  trap _vantrel_at_exit EXIT
}

# --- Wine -----------------------------------------------------------------------------------------
# Makes a fresh Wine prefix the current one (WINEPREFIX), removed when the script ends. Wine's
# debug output is off, and Mono and Gecko stay out (their installers would ask for a download).
wine_fresh_prefix() {
  local p
  p="$(mktemp -d /tmp/vantrel-wine.XXXXXX)"
  _vantrel_wine_prefixes+=("$p")
  trap _vantrel_at_exit EXIT
  export WINEPREFIX="$p" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  timeout 300 wine wineboot --init >/dev/null 2>&1 || true
  timeout 120 wineserver -w || true
}

# A Linux path as Windows programs under Wine see it (drive Z: is the root).
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# --- Qt for Windows -------------------------------------------------------------------------------
# Qt base for 64-bit Windows, cross-built with MinGW-w64 by scripts/build-qt-windows.sh, in a cache
# outside the checkout. VANTREL_QT_WINDOWS chooses another folder; it is exported, and
# cmake/mingw-w64-qt6.cmake takes it from there.
qt_windows_version=6.4.2
vantrel_cache=/var/cache/vantrel
qt_windows_name="qt-$qt_windows_version-mingw64"
export VANTREL_QT_WINDOWS="${VANTREL_QT_WINDOWS:-$vantrel_cache/$qt_windows_name}"
# What building it takes on two busy cores.
qt_windows_build_time="42-70 min"

# The prebuilt archive of that folder (its stamp included), in the shared folder beside the
# checkout, with its .sha256 beside it. The README says how it is made.
qt_windows_archive="${VANTREL_QT_WINDOWS_ARCHIVE:-$(dirname "$vantrel_root")/shared/cache/$qt_windows_name.tar.xz}"

# The options Qt is configured with (scripts/build-qt-windows.sh).
qt_windows_options=(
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
# The fixes of our own on top of Debian's patches (scripts/build-qt-windows.sh, "Local fix").
qt_windows_local_fixes="qwindows-directwrite-needs-direct2d"
# The stamp, written as the very last step of a successful install: the same text means the
# same version, options and fixes. The folder's location is not in it: an unpacked archive may
# live elsewhere.
qt_windows_stamp_file=.vantrel-complete
qt_windows_stamp="qtbase $qt_windows_version mingw-w64-x86_64-posix ${qt_windows_options[*]} fixes: $qt_windows_local_fixes"
qt_windows_required_files=(
  bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Network.dll bin/Qt6Test.dll
  plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll
  lib/cmake/Qt6/qt.toolchain.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
)

# Whether DIR (default: VANTREL_QT_WINDOWS) holds a complete install made with today's options.
qt_windows_complete() {
  local dir="${1:-$VANTREL_QT_WINDOWS}" f
  [ -f "$dir/$qt_windows_stamp_file" ] && [ "$(cat "$dir/$qt_windows_stamp_file")" = "$qt_windows_stamp" ] ||
    return 1
  for f in "${qt_windows_required_files[@]}"; do [ -e "$dir/$f" ] || return 1; done
}

# Unpacks the prebuilt archive into VANTREL_QT_WINDOWS when its checksum holds and its stamp is
# today's; fails (saying why) otherwise, leaving VANTREL_QT_WINDOWS as it was. Unpacked beside
# the target first, so that an interrupted unpack never looks complete.
qt_windows_unpack_archive() {
  local archive="$qt_windows_archive" target="$VANTREL_QT_WINDOWS" parent work
  [ -f "$archive" ] || { echo "No prebuilt Qt for Windows at $archive"; return 1; }
  if ! (cd "$(dirname "$archive")" && sha256sum -c "$(basename "$archive").sha256"); then
    echo "$archive: its checksum ($archive.sha256) does not hold; not used"
    return 1
  fi
  parent="$(dirname "$target")"
  mkdir -p "$parent" && work="$(mktemp -d "$parent/.unpack.XXXXXX")" || return 1
  echo "Unpacking $archive"
  if ! tar -xJf "$archive" -C "$work"; then
    rm -rf "$work"
    return 1
  fi
  if ! qt_windows_complete "$work/$qt_windows_name"; then
    echo "$archive holds Qt for Windows made with other options or fixes than" \
         "scripts/build-qt-windows.sh's (its stamp differs); not used (the README says how to remake it)"
    rm -rf "$work"
    return 1
  fi
  rm -rf "$target"
  mv "$work/$qt_windows_name" "$target"
  rm -rf "$work"
  echo "Qt for Windows unpacked into $target"
}

# Makes VANTREL_QT_WINDOWS complete: as it is, else from the prebuilt archive, else built by
# scripts/build-qt-windows.sh when VANTREL_BUILD_QT_WINDOWS=1. Fails when none of these gives it.
qt_windows_obtain() {
  qt_windows_complete && return 0
  qt_windows_unpack_archive && return 0
  [ "${VANTREL_BUILD_QT_WINDOWS:-0}" = 1 ] || return 1
  bash "$vantrel_root/scripts/build-qt-windows.sh"
}

# Copies into DIR every DLL that its programs and plugins (and those DLLs) import from Qt for
# Windows or the MinGW runtime, until nothing is missing; the system's own DLLs are in neither
# and stay out.
qt_windows_add_imported_dlls() {
  local dir="$1" changed=1 f name d
  local dirs=("$VANTREL_QT_WINDOWS/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
  while [ "$changed" = 1 ]; do
    changed=0
    while IFS= read -r f; do
      while IFS= read -r name; do
        [ -e "$dir/$name" ] && continue
        for d in "${dirs[@]}"; do
          if [ -f "$d/$name" ]; then cp "$d/$name" "$dir/"; changed=1; break; fi
        done
      done < <(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p')
    done < <(find "$dir" -maxdepth 2 \( -name '*.exe' -o -name '*.dll' \) -not -path '*/Languages/*')
  done
}

# Makes the programs in DIR run there, under Wine or on Windows: platforms/ with the windows and
# offscreen plugins and styles/ with the windowsvista style (Qt looks beside the program; no
# qt.conf needed), translations/ with Qt's own texts in the converter's interface languages (the
# distribution's files: the same on every platform), and the DLLs all of them import.
qt_windows_deploy() {
  local dir="$1" qt="$VANTREL_QT_WINDOWS" locale
  mkdir -p "$dir/platforms" "$dir/styles" "$dir/translations"
  cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$dir/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
  for locale in de fr it cs es pt_BR hu; do
    cp "/usr/share/qt6/translations/qtbase_$locale.qm" "$dir/translations/"
  done
  qt_windows_add_imported_dlls "$dir"
}
