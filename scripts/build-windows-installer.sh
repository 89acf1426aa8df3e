#!/usr/bin/env bash
# The Windows installer (.msi) of the converter, built here with wixl (msitools) and checked
# under Wine.
#
#   scripts/build-windows-installer.sh --layout VANTREL.EXE DEPLOYDIR
#       lays out the install folder: DEPLOYDIR/bin/ gets vantrel.exe with its Qt and MinGW DLLs
#       and plugins (scripts/build-qt-windows.sh --deploy), DEPLOYDIR/share/vantrel/ the
#       Languages/ and Catalogs/ the per-user program folder is seeded from (as on Linux)
#   scripts/build-windows-installer.sh DEPLOYDIR OUT.msi
#       builds OUT.msi from packaging/windows/vantrel.wxs and a file list generated from DEPLOYDIR
#   scripts/build-windows-installer.sh --check OUT.msi
#       installs OUT.msi in a fresh Wine prefix and checks the files, the Start-menu shortcut, the
#       uninstall entry, `vantrel.exe --version` and the first start from the installed place,
#       then uninstalls it and checks that nothing is left; exits non-zero on failure. With
#       VANTREL_CHECK_HOST (a folder with orvane-sim.exe) and VANTREL_CHECK_REFERENCE (the Linux
#       converter's file for samples/cover_op20.json), the installed converter also runs that
#       program end to end through COM before the uninstall (scripts/windows-e2e-run.sh)
#   scripts/build-windows-installer.sh --all VANTREL.EXE OUT.msi
#       the three in a row, with a scratch DEPLOYDIR
#
# Installed: C:\Program Files\Vantrel\bin\vantrel.exe (+ DLLs, platforms\, styles\) and
# C:\Program Files\Vantrel\share\vantrel\{Languages,Catalogs}: the executable finds its shared
# data at ../share/vantrel (VANTREL_DATA_FROM_BIN, src/runtime/CMakeLists.txt), and bin\ holds
# no Languages\, so the converter does not take its own folder as program folder (Qt reports a
# folder under Program Files as writable, it only looks at the read-only attribute) but the
# per-user %LOCALAPPDATA%\vantrel, seeded at the first start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

repo="$vantrel_root"
template="$repo/packaging/windows/vantrel.wxs"
icon="$repo/packaging/windows/vantrel.ico"

project_version() {
  sed -n 's/^project(Vantrel VERSION \([0-9][0-9.]*\).*/\1/p' "$repo/CMakeLists.txt" | head -n1
}

layout() {
  local exe="$1" dir="$2" res="$repo/resources"
  [ -f "$exe" ] || { echo "no $exe" >&2; exit 1; }
  rm -rf "$dir"
  bash "$repo/scripts/build-qt-windows.sh" --deploy "$exe" "$dir/bin"
  # The same shared data as the Linux packages (packaging/CMakeLists.txt): resource.dll starts
  # as English.
  mkdir -p "$dir/share/vantrel/Languages" "$dir/share/vantrel/Catalogs"
  cp "$res"/Languages/*.dll "$dir/share/vantrel/Languages/"
  cp "$res/Languages/English.dll" "$dir/share/vantrel/Languages/resource.dll"
  cp -R "$res/Catalogs/." "$dir/share/vantrel/Catalogs/"
  echo "Laid out $(find "$dir" -type f | wc -l) files in $dir"
}

build() {
  local dir out version work
  dir="$(cd "$1" && pwd)"
  out="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
  [ -f "$dir/bin/vantrel.exe" ] || { echo "no bin/vantrel.exe in $dir" >&2; exit 1; }
  ensure_packages wixl python3
  version="$(project_version)"
  [ -n "$version" ] || { echo "no project version in $repo/CMakeLists.txt" >&2; exit 1; }
  work="$(mktemp -d /tmp/vantrel-msi.XXXXXX)"
  # wixl takes file sources relative to the working folder only (absolute ones are not found).
  ln -s "$dir" "$work/deploy"
  cp "$icon" "$work/vantrel.ico"
  python3 "$repo/packaging/windows/wxs-files.py" "$dir" "$work/files.wxs" --exclude bin/vantrel.exe
  local next="${version%.*}.$(( ${version##*.} + 1 ))"
  (cd "$work" && wixl -a x64 -D Version="$version" -D NextVersion="$next" -D DeployDir=deploy -D IconFile=vantrel.ico \
     -o "$out" "$template" files.wxs)
  rm -rf "$work"
  echo "Built $out: Vantrel $version, $(($(grep -c . <(find "$dir" -type f)))) files, $(du -h "$out" | cut -f1)"
}

check() {
  local msi failed=0 out
  msi="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  [ -f "$msi" ] || { echo "no $msi" >&2; exit 1; }
  ensure_packages "${wine_packages[@]}" msitools binutils
  work="$(mktemp -d /tmp/vantrel-msi-check.XXXXXX)"
  remove_at_exit "$work"
  fail() { echo "FAILED: $*" >&2; failed=1; }
  ok() { echo "ok: $*"; }

  # What the package holds, as the file list to find installed.
  msiextract -C "$work/expected" "$msi" >/dev/null
  local expected_root
  expected_root="$(find "$work/expected" -type d -name Vantrel -print -quit)"
  [ -n "$expected_root" ] || { echo "no Vantrel folder in $msi" >&2; exit 1; }
  (cd "$expected_root" && find . -type f | sort) >"$work/expected.txt"

  wine_fresh_prefix
  local drive="$WINEPREFIX/drive_c" installed programs lnk
  installed="$drive/Program Files/Vantrel"
  programs="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"

  # The timeouts only end a hang; how long anything takes is not checked.
  if timeout 600 wine msiexec /i "$(wine_path "$msi")" /qn; then ok "msiexec /i exited 0"; else fail "msiexec /i"; fi
  wineserver -w || true

  if [ -d "$installed" ]; then
    (cd "$installed" && find . -type f | sort) >"$work/installed.txt"
    if diff "$work/expected.txt" "$work/installed.txt" >"$work/files.diff"; then
      ok "all $(wc -l <"$work/expected.txt") files installed under C:\\Program Files\\Vantrel"
    else
      fail "installed files differ from the package's:"; cat "$work/files.diff" >&2
    fi
    local f differ=0
    while read -r f; do cmp -s "$expected_root/$f" "$installed/$f" || differ=1; done <"$work/expected.txt"
    [ "$differ" -eq 0 ] && ok "installed files are identical to the package's" || fail "installed contents differ"
  else
    fail "no $installed"
  fi
  # Per-machine, Windows puts it in the common Start menu; Wine's msi resolves
  # ProgramMenuFolder to the user's Start menu even with ALLUSERS=1 (see its install log).
  lnk="$programs/Vantrel.lnk"
  [ -f "$lnk" ] || lnk="$(find "$drive/users" -path '*/Start Menu/Programs/Vantrel.lnk' -print -quit)"
  if [ -n "$lnk" ] && [ -f "$lnk" ]; then
    local target
    target="$(strings "$lnk"; strings -el "$lnk")"
    if grep -qxF 'C:\Program Files\Vantrel\bin\vantrel.exe' <<<"$target"; then
      ok "Start menu shortcut ${lnk#"$drive/"} to C:\Program Files\Vantrel\bin\vantrel.exe"
    else
      fail "${lnk#"$drive/"} does not lead to the installed vantrel.exe: $(tr '\n' ' ' <<<"$target")"
    fi
  else
    fail "no Vantrel.lnk in a Start menu"; lnk="$programs/Vantrel.lnk"
  fi

  local uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' >"$work/uninstall.txt" || true
  local key
  key="$(awk '/^HKEY/ {k=$0} /DisplayName.*REG_SZ.*Vantrel$/ {print k; exit}' "$work/uninstall.txt")"
  if [ -n "$key" ]; then
    ok "uninstall entry: $key"
    awk -v k="$key" '$0==k {p=1; next} /^HKEY/ {p=0} p && /(DisplayName|DisplayVersion|Publisher|DisplayIcon|UninstallString)/' \
      "$work/uninstall.txt" | sed 's/^ */    /'
    local entry
    entry="$(awk -v k="$key" '$0==k {p=1; next} /^HKEY/ {p=0} p' "$work/uninstall.txt")"
    grep -q "DisplayVersion.*REG_SZ *$(project_version)\$" <<<"$entry" ||
      fail "uninstall entry without DisplayVersion $(project_version)"
    grep -q "Publisher.*REG_SZ *Vantrel developers\$" <<<"$entry" || fail "uninstall entry without Publisher"
  else
    fail "no uninstall entry named Vantrel"
  fi

  out="$(cd "$drive" && timeout 120 wine 'C:\Program Files\Vantrel\bin\vantrel.exe' --version 2>&1 | tr -d '\r')" || true
  if grep -qx "vantrel.* $(project_version)" <<<"$out"; then ok "installed vantrel.exe --version: $out"
  else fail "installed vantrel.exe --version printed: $out"; fi

  # The first start from the installed place: the per-user folder is seeded from
  # share\vantrel. Offscreen, messages on stderr, no host: it ends by itself once it finds none.
  local appdata seeded
  local rc=0
  (cd "$drive" && unset DISPLAY && WINEQT_QPA_PLATFORM=offscreen VANTREL_MESSAGES=stderr \
     timeout 120 wine 'C:\Program Files\Vantrel\bin\vantrel.exe' >"$work/first.txt" 2>&1) || rc=$?
  echo "first start without a host ended with status $rc; it printed:"
  tr -d '\r' <"$work/first.txt" | sed -n '1,6s/^/    /p' 
  # A timeout ends the wine launcher, not necessarily the program: end whatever is left.
  wineserver -k 2>/dev/null || true
  wineserver -w || true
  appdata="$(find "$drive/users" -maxdepth 4 -type d -path '*/AppData/Local' -print -quit)/vantrel"
  seeded=0
  [ -f "$appdata/Languages/resource.dll" ] && [ -f "$appdata/Catalogs/K2005.dat" ] && seeded=1
  if [ "$seeded" -eq 1 ]; then
    ok "first start seeded ${appdata#"$drive/"} ($(find "$appdata" -type f | wc -l) files)"
  else
    fail "first start did not seed ${appdata#"$drive/"}"
  fi

  if [ -n "${VANTREL_CHECK_HOST:-}" ] && [ -n "${VANTREL_CHECK_REFERENCE:-}" ]; then
    if bash "$repo/scripts/windows-e2e-run.sh" installed "$installed/bin" "$VANTREL_CHECK_HOST" \
         "$repo/samples/cover_op20.json" registry com "$VANTREL_CHECK_REFERENCE"; then
      ok "the installed converter ran samples/cover_op20.json through COM"
    else
      fail "the installed converter's run"
    fi
  fi

  if timeout 600 wine msiexec /x "$(wine_path "$msi")" /qn; then ok "msiexec /x exited 0"; else fail "msiexec /x"; fi
  wineserver -w || true
  if [ -e "$installed" ]; then fail "left behind: $(cd "$installed" && find . | head -20 | tr '\n' ' ')"
  else ok "C:\\Program Files\\Vantrel removed"; fi
  [ -e "$lnk" ] && fail "shortcut left behind" || ok "shortcut removed"
  wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' >"$work/uninstall.txt" || true
  if grep -qi "DisplayName.*Vantrel" "$work/uninstall.txt"; then
    fail "uninstall entry left behind"
  else
    ok "uninstall entry removed"
  fi
  [ "$failed" -eq 0 ] && echo "Installer check passed: $msi" || echo "Installer check FAILED: $msi" >&2
  return "$failed"
}

case "${1:-}" in
  --layout)
    [ $# -eq 3 ] || { echo "usage: $0 --layout VANTREL.EXE DEPLOYDIR" >&2; exit 2; }
    layout "$2" "$3" ;;
  --check)
    [ $# -eq 2 ] || { echo "usage: $0 --check OUT.msi" >&2; exit 2; }
    check "$2" ;;
  --all)
    [ $# -eq 3 ] || { echo "usage: $0 --all VANTREL.EXE OUT.msi" >&2; exit 2; }
    deploy_dir="$(mktemp -d /tmp/vantrel-deploy.XXXXXX)"
    layout "$2" "$deploy_dir"
    build "$deploy_dir" "$3"
    rm -rf "$deploy_dir"
    check "$3" ;;
  -*|"")
    echo "usage: $0 --layout VANTREL.EXE DEPLOYDIR | DEPLOYDIR OUT.msi | --check OUT.msi | --all VANTREL.EXE OUT.msi" >&2
    exit 2 ;;
  *)
    [ $# -eq 2 ] || { echo "usage: $0 DEPLOYDIR OUT.msi" >&2; exit 2; }
    build "$1" "$2" ;;
esac
