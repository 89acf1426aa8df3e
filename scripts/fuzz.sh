#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-fuzz/) and runs each for SECONDS seconds (default 60), one after the other, starting
# from its seed corpus in fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/<target>/;
# a finding is written to build-fuzz/findings/<target>/ and the script goes on with the next
# target. Each target's last status line (executions, cov, ft) goes to build-fuzz/fuzz-summary.txt.
# FUZZ_RUNS=N also ends a target after N executions, whichever comes first.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# A finding, once fixed, belongs in fuzz/corpus/<target>/ (the test suite replays it).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
seconds=${1:-60}
shift || true
bash scripts/install-deps.sh
ensure_packages clang

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n -e '/^set(VANTREL_FUZZ_TARGETS/,/)/p' -e '/^list(APPEND VANTREL_FUZZ_TARGETS/p' fuzz/CMakeLists.txt |
             sed -e 's/set(VANTREL_FUZZ_TARGETS//' -e 's/list(APPEND VANTREL_FUZZ_TARGETS//' -e 's/)//'))
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" $(printf -- '--target fuzz_%s ' "${targets[@]}")

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
summary=build-fuzz/fuzz-summary.txt
: >"$summary"
status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  log="build-fuzz/fuzz-$t.log"
  echo "== $t (${seconds}s)"
  # -rss_limit_mb: a decoder that reserves gigabytes for a small frame is a finding.
  if ! "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" ${FUZZ_RUNS:+-runs=$FUZZ_RUNS} -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build-fuzz/findings/$t/" "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    status=1
    echo "   FINDING: see $log and build-fuzz/findings/$t/"
  fi
  last=$(grep -E '#[0-9]+.*(cov|DONE)' "$log" | tail -1 || true)
  runs=$(grep -E 'stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  echo "$t: executions=${runs:-?} last: $last" | tee -a "$summary"
done
exit $status
