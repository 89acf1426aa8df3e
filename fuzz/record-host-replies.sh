#!/usr/bin/env bash
# Records the seeds of the wire_replies target anew: the replies the replacement host gives for
# each sample part program, and, for samples/cover_op20.json, one seed for every object answer
# of that run made no object. Run it after a change of the replies' protocol (the test
# FuzzSeedsOfHostRepliesFollowTheReplacementHost fails until then).
#   bash fuzz/record-host-replies.sh [REPLAY_OR_FUZZ_BINARY]   (default build/bin/fuzz_wire_replies_replay)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin/fuzz_wire_replies_replay}
out=fuzz/corpus/wire_replies
export QT_QPA_PLATFORM=offscreen
record() {  # record FILE PROGRAM [NULL_OBJECT]
  VANTREL_FUZZ_NULL_OBJECT=${3:-0} VANTREL_FUZZ_RECORD="$1" VANTREL_FUZZ_PROGRAM="$2" \
    "$bin" fuzz/record-host-replies.sh >/dev/null 2>&1
}
for program in samples/*.json; do
  name=$(basename "$program" .json)
  record "$out/$name-as-the-host-answers.bin" "$program"
done
rm -f "$out"/no-object-at-answer-*.bin
full="$out/cover_op20-as-the-host-answers.bin"
for n in $(seq 1 999); do
  seed=$(printf '%s/no-object-at-answer-%02d.bin' "$out" "$n")
  record "$seed" samples/cover_op20.json "$n"
  # Past the last object answer the run is the full one again.
  if cmp -s "$seed" "$full"; then rm "$seed"; break; fi
done
ls "$out" | wc -l
