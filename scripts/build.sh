#!/usr/bin/env bash
# Configures and builds everything into build/.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
bash scripts/install-deps.sh
configure_build build
cmake --build build --parallel "$(nproc)"
