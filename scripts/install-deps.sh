#!/usr/bin/env bash
# Installs the distribution packages the build and the tests need; does nothing when they are
# all present. Needs root (or sudo) for apt-get.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev
          ccache
          dpkg-dev file gzip  # the install test builds the .deb (dependencies computed by dpkg-shlibdeps)
          xvfb openbox libxcb1-dev  # the screenshot tool: a virtual screen, title bars, frames asked from X
          xdotool x11-utils libglib2.0-bin lintian  # the install test starts its desktop entry on a virtual display, runs lintian
          qt6-translations-l10n)  # Qt's own texts in the interface language (also deployed for Windows)
ensure_packages "${packages[@]}"
