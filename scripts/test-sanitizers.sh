#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (gcc, build-asan/) and
# runs the whole test suite under them, the fuzz corpus replays included. Any report fails the
# run. Installs what is missing with apt-get, as scripts/test.sh does.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
root=$PWD
bash scripts/install-deps.sh

# -O1: sanitized tests run fast enough, and the build is quicker than with -O2.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
configure_build build-asan -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVANTREL_BUILD_BENCH=OFF

# The same options while building: test discovery runs the test programs.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/sanitizers/ubsan.supp"
cmake --build build-asan --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900
