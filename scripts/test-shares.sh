#!/usr/bin/env bash
# Delivery onto real file shares: boots a User-Mode Linux guest whose root is this machine's own
# file system (so the built binaries run unchanged in it), serving NFS (kernel server) and SMB
# (Samba) on the guest's own loopback, and runs there (scripts/shares/guest-init.sh):
#  - the publishing race on NFSv3, NFSv4.2 and SMB 3.1.1: three converters publishing into one
#    output and monitoring folder through three mounts of the share with separate client caches,
#    held before each distribution and released together, round after round; nothing may be
#    lost, replaced, half-written under a final name or numbered twice;
#  - one outage per share: the server stops as the converter publishes; the converter reports
#    the failed copy within the bound, keeps the run, ends normally, and no temporary file stays
#    on the share once it is back.
# Environment: SHARES_ROUNDS (default 25), SHARES_CASES (default nfs3,nfs4,smb3),
# SHARES_OUTAGE (1; 0 skips the outages), SHARES_TIME_LIMIT (seconds before a hung guest is
# killed; default 1800). Results and logs: build/test-shares/.
# Exit status: 0 all cases passed; 1 a race lost, replaced or left something; 2 only an outage
# case failed; 3 the guest could not be set up or did not finish.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$vantrel_root"
repo=$PWD
rounds=${SHARES_ROUNDS:-25}
cases=${SHARES_CASES:-nfs3,nfs4,smb3}
outage=${SHARES_OUTAGE:-1}
limit=${SHARES_TIME_LIMIT:-1800}
results=$repo/build/test-shares
started=$SECONDS

case $repo in *[[:space:],=]*) echo "test-shares: the path $repo holds a blank, comma or '=': the guest's command line cannot carry it" >&2; exit 3 ;; esac

ensure_packages user-mode-linux kmod nfs-kernel-server samba cifs-utils python3

if [ ! -f build/build.ninja ]; then
    bash scripts/install-deps.sh
    configure_build build
fi
cmake --build build --parallel "$(nproc)" --target vantrel orvane-sim vantrel_output_race_child

rm -rf "$results"
mkdir -p "$results"
: >"$results/summary.txt"
echo "test-shares: booting the guest (cases $cases, $rounds rounds, outages $outage; killed after $limit s)"
guest_status=0
# timeout signals the guest's whole process group, so a hung guest always ends.
timeout --kill-after=20 "$limit" linux.uml mem=1024M root=/dev/root rootfstype=hostfs rootflags=/ rw \
    init="$repo/scripts/shares/guest-init.sh" con=null con0=null,fd:1 \
    umid="vantrel-shares-$$" uml_dir="$results/uml" \
    VT_REPO="$repo" VT_BIN="$repo/build/bin" VT_RESULTS="$results" VT_ROUNDS="$rounds" \
    VT_CASES="$cases" VT_OUTAGE="$outage" \
    </dev/null >"$results/console.log" 2>&1 || guest_status=$?
rm -rf "$results/uml"

echo
echo "== file shares: results (logs in $results) =="
cat "$results/summary.txt"
echo "took $((SECONDS - started)) s"
if ! grep -q '^GUEST END' "$results/summary.txt" || grep -q '^SETUP FAILED' "$results/summary.txt"; then
    if [ "$guest_status" = 124 ] || [ "$guest_status" = 137 ]; then
        echo "test-shares: the guest did not finish within $limit s and was killed; the end of its console:" >&2
    else
        echo "test-shares: the guest could not be set up or did not finish (status $guest_status); the end of its console:" >&2
    fi
    tail -n 30 "$results/console.log" >&2
    exit 3
fi
race_lines=$(grep -c '^RACE ' "$results/summary.txt" || true)
outage_lines=$(grep -c '^OUTAGE ' "$results/summary.txt" || true)
expected=$(tr ',' '\n' <<<"$cases" | grep -c .)
if [ "$race_lines" != "$expected" ] || { [ "$outage" = 1 ] && [ "$outage_lines" != "$expected" ]; }; then
    echo "test-shares: not every case reported" >&2
    exit 3
fi
# A race line with a fault is followed by indented fault lines.
if grep -A1 '^RACE ' "$results/summary.txt" | grep -q '^  '; then
    echo "test-shares: FAILED: a race lost, replaced or left something" >&2
    exit 1
fi
if grep -q '^OUTAGE .* FAIL ' "$results/summary.txt"; then
    echo "test-shares: FAILED: an outage case (the races passed)" >&2
    exit 2
fi
echo "test-shares: passed"
