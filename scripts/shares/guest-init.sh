#!/bin/bash
# First process of the User-Mode Linux guest that scripts/test-shares.sh boots. The guest's root
# is this machine's own file system (hostfs), so the built binaries run unchanged; everything the
# guest writes goes to tmpfs, except the results folder. The guest serves NFS (kernel server) and
# SMB (Samba) on its own loopback, mounts each share three times with separate client caches,
# runs the publishing race and one outage per share, writes the results and halts.
# Its parameters come from the kernel command line: VT_REPO, VT_BIN, VT_RESULTS, VT_ROUNDS,
# VT_CASES (comma-separated: nfs3, nfs4, smb3), VT_OUTAGE (1: run the outages), VT_OUTAGE_SECONDS,
# VT_BOUND (seconds within which a failed copy is reported).
set -u
export PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 LC_ALL=C.UTF-8
R=$VT_RESULTS
BIN=$VT_BIN
HERE=$VT_REPO/scripts/shares
V=/run/vt
OUTAGE_SECONDS=${VT_OUTAGE_SECONDS:-45}
BOUND=${VT_BOUND:-30}
SMB_PASSWORD=vantrel

say() { echo "guest: $*"; }
usec() { echo "${EPOCHREALTIME/./}"; }
elapsed() {  # since a usec value, in seconds with one decimal
    local d=$(($(usec) - $1))
    printf '%d.%d' $((d / 1000000)) $((d % 1000000 / 100000))
}
halt() {
    dmesg >"$R/dmesg.txt" 2>/dev/null
    mkdir -p "$R/samba-logs" && cp "$V"/samba/log.* "$R/samba-logs/" 2>/dev/null
    sync
    echo "GUEST END" >>"$R/summary.txt"
    sync
    poweroff -f
}
trap halt EXIT
setup_failed() {
    echo "SETUP FAILED: $*" >>"$R/summary.txt"
    exit 1
}

# --- The guest's own system: nothing it writes reaches the machine's folders. ----------------
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t tmpfs -o mode=755 tmpfs /run
mount -t tmpfs -o mode=1777 tmpfs /tmp
for d in /var/tmp /var/lib/nfs /var/lib/samba /var/cache/samba /var/log/samba; do
    [ -d "$d" ] && mount -t tmpfs -o mode=755 tmpfs "$d"
done
mkdir -p "$V/home" "$V/tmp" "$V/xdg" "$V/mnt" "$V/case" "$V/export"
chmod 700 "$V/xdg"
export HOME=$V/home TMPDIR=$V/tmp XDG_RUNTIME_DIR=$V/xdg
hostname vtguest
ip link set lo up
say "up: $(uname -r), $(nproc) cpu"

# The guest kernel's modules live beside its binary; modprobe finds them under a root of our own.
mkdir -p "$V/modroot/lib"
ln -s /usr/lib/uml/modules "$V/modroot/lib/modules"
printf '#!/bin/sh\nexec /usr/sbin/modprobe -d %s "$@"\n' "$V/modroot" >"$V/modprobe"
chmod +x "$V/modprobe"
echo "$V/modprobe" >/proc/sys/kernel/modprobe  # the kernel's own module requests
# SMB 3.1.1 signs and encrypts with these.
modprobe -d "$V/modroot" -a sunrpc nfs nfsv3 nfsv4 nfsd cifs gcm ccm cmac sha512_generic hmac ecb ctr aead \
    || setup_failed "modules"

# --- NFS server: one tmpfs export, v3 and v4.2 ----------------------------------------------
mount -t tmpfs -o size=512m tmpfs "$V/export"
mkdir -p "$V/export/nfs" "$V/export/smb" /var/lib/nfs/rpc_pipefs /var/lib/nfs/v4recovery /var/lib/nfs/sm /run/rpcbind
: >/var/lib/nfs/etab
: >/var/lib/nfs/rmtab
mount -t nfsd nfsd /proc/fs/nfsd || setup_failed "nfsd file system"
# Short lease and grace: a restarted server accepts new files after 10 s, not 90 s.
echo 10 >/proc/fs/nfsd/nfsv4leasetime
echo 10 >/proc/fs/nfsd/nfsv4gracetime 2>/dev/null
rpcbind || setup_failed "rpcbind"
exportfs -o rw,sync,no_root_squash,insecure,no_subtree_check,fsid=0 "127.0.0.1:$V/export/nfs" || setup_failed "exportfs"
rpc.mountd || setup_failed "rpc.mountd"
nfs_start() { rpc.nfsd 4; }
nfs_stop() { rpc.nfsd 0; }
nfs_start || setup_failed "rpc.nfsd"

# --- SMB server: Samba with every state folder in tmpfs --------------------------------------
S=$V/samba
mkdir -p "$S/lock" "$S/state" "$S/cache" "$S/private" "$S/run" "$S/ncalrpc"
cat >"$S/smb.conf" <<EOF
[global]
  server role = standalone server
  interfaces = lo
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  passdb backend = tdbsam
  lock directory = $S/lock
  state directory = $S/state
  cache directory = $S/cache
  private dir = $S/private
  pid directory = $S/run
  ncalrpc dir = $S/ncalrpc
  log file = $S/log.%m
  log level = 2
[vt]
  path = $V/export/smb
  read only = no
  valid users = root
EOF
printf '%s\n%s\n' "$SMB_PASSWORD" "$SMB_PASSWORD" | smbpasswd -c "$S/smb.conf" -a -s root >/dev/null ||
    setup_failed "smbpasswd"
SMBD=
smb_start() {
    setsid smbd --foreground --no-process-group -s "$S/smb.conf" </dev/null >>"$R/smbd.log" 2>&1 &
    SMBD=$!
    for _ in $(seq 300); do
        timeout 2 bash -c '</dev/tcp/127.0.0.1/445' 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
# smbd and every child serving a connection form one process group.
smb_stop() {
    kill -TERM -- "-$SMBD" 2>/dev/null
    for _ in $(seq 100); do
        kill -0 -- "-$SMBD" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$SMBD" 2>/dev/null
}
smb_start || setup_failed "smbd"

# --- Three mounts per share, each with its own client cache ----------------------------------
# Mount 1 caches attributes for a minute, 2 not at all, 3 neither names nor (SMB) data: no two
# mounts share a superblock (NFS) or a connection (SMB), and stale caches meet fresh ones.
mount_share() {  # share, number
    local share=$1 n=$2 target=$V/mnt/$1-$2 variant
    mkdir -p "$target"
    case $share in
    nfs3 | nfs4)
        variant=(",actimeo=60" ",actimeo=0" ",lookupcache=none")
        # The export is NFSv4's root (fsid=0): v4 names it "/", v3 by its path.
        local vers=3 extra=",nolock" source=127.0.0.1:$V/export/nfs
        [ "$share" = nfs4 ] && vers=4.2 extra="" source=127.0.0.1:/
        timeout 60 mount -t nfs -o "vers=$vers,proto=tcp,nosharecache$extra${variant[n - 1]}" "$source" "$target"
        ;;
    smb3)
        variant=(",actimeo=60" ",actimeo=0" ",cache=none")
        timeout 60 mount -t cifs -o "vers=3.1.1,username=root,password=$SMB_PASSWORD,nosharesock${variant[n - 1]}" \
            //127.0.0.1/vt "$target"
        ;;
    esac
}
server_folder() {  # share -> its folders as the server sees them
    case $1 in nfs3 | nfs4) echo "$V/export/nfs/$1" ;; smb3) echo "$V/export/smb/$1" ;; esac
}

IFS=, read -r -a CASES <<<"$VT_CASES"
for share in "${CASES[@]}"; do
    for n in 1 2 3; do
        mount_share "$share" "$n" || setup_failed "mount $share $n"
    done
    mkdir -p "$(server_folder "$share")"
    chmod 777 "$(server_folder "$share")"
done
say "mounted: $(grep -cE ' (nfs|nfs4|cifs) ' /proc/mounts) shares"
grep -E ' (nfs|nfs4|cifs) ' /proc/mounts >"$R/mounts.txt"

# --- The race: three converters, one folder, three mounts, released together ----------------
race() {  # share
    local share=$1 rounds=$VT_ROUNDS server tags=(A B C) pids=() n=0 specs=() rc
    server=$(server_folder "$share")/race
    mkdir -p "$server/out" "$server/mon" "$V/case/$share/sync"
    chmod -R 777 "$server"
    local started
    started=$(usec)
    for tag in "${tags[@]}"; do
        n=$((n + 1))
        local home=$V/case/$share/home$tag client=$V/mnt/$share-$n/$share/race
        mkdir -p "$home"
        VANTREL_HOME=$home VANTREL_REGISTRY=$home/registry.ini \
            timeout -s KILL $((120 + rounds * 20)) "$BIN/vantrel_output_race_child" "$client/out" "$client/mon" \
            "$tag" "$rounds" "$V/case/$share/sync" A,B,C >"$R/$share-race-$tag.log" 2>&1 &
        pids+=($!)
        specs+=("$tag=$home=$R/$share-race-$tag.log")
    done
    local failed=0
    for i in 0 1 2; do
        wait "${pids[i]}" || { failed=1; echo "  racer ${tags[i]} ended with status $?" >>"$R/$share-race-status.txt"; }
    done
    local seconds
    seconds=$(elapsed "$started")
    python3 "$HERE/check-race.py" "$share" "$server/out" "$server/mon" "$rounds" "${specs[@]}" >"$R/$share-race.txt"
    rc=$?
    sed -i "1s/\$/ seconds=$seconds/" "$R/$share-race.txt"
    if [ $failed = 1 ]; then
        cat "$R/$share-race-status.txt" >>"$R/$share-race.txt"
        rc=1
    fi
    cat "$R/$share-race.txt" >>"$R/summary.txt"
    say "race $share done ($rc)"
}

# --- The outage: the server stops at the moment of publishing --------------------------------
# The converter (mode O: write and distribute the host's executed program, then end) publishes
# into the share through mount 1 while the server is down. The folder was listed just before and
# mount 1 caches what it saw for a minute: the converter finds its folder as it would have a
# moment before the server went away, and meets the outage in the copy itself.
stamp() { while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done; }
server_stop() { case $1 in nfs3 | nfs4) nfs_stop ;; smb3) smb_stop ;; esac; }
server_start() { case $1 in nfs3 | nfs4) nfs_start ;; smb3) smb_start ;; esac; }
outage() {  # share
    local share=$1 server home client log host_pid conv_pid
    server=$(server_folder "$share")/outage
    home=$V/case/$share/outage-home
    client=$V/mnt/$share-1/$share/outage/out
    log=$R/$share-outage-converter.log
    mkdir -p "$server/out" "$home" && chmod -R 777 "$server"
    cp -r "$BIN/Languages" "$BIN/Catalogs" "$home/"
    cp "$VT_REPO/samples/registry.ini" "$home/registry.ini"
    export ORVANE_SOCKET=vt-outage-$share VANTREL_HOME=$home VANTREL_REGISTRY=$home/registry.ini \
        VANTREL_MESSAGES=stderr QT_QPA_PLATFORM=offscreen
    "$BIN/orvane-sim" "$VT_REPO/samples/cover_op20.json" </dev/null >"$R/$share-outage-host.log" 2>&1 &
    host_pid=$!
    for _ in $(seq 300); do grep -q "ready on" "$R/$share-outage-host.log" && break; sleep 0.1; done

    ls -la "$client" >/dev/null
    local t_stop=$EPOCHREALTIME restarted=0 t_restart="" stop_us
    stop_us=$(usec)
    server_stop "$share"
    ( { timeout -s KILL $((BOUND + OUTAGE_SECONDS + 180)) "$BIN/vantrel" O "$client"; echo "EXIT $?"; } 2>&1 | stamp >"$log" ) &
    conv_pid=$!
    # The server comes back after the outage, whether or not the converter has ended by then.
    while :; do
        if [ $restarted = 0 ] && (($(usec) - stop_us >= OUTAGE_SECONDS * 1000000)); then
            server_start "$share"
            restarted=1
            t_restart=$EPOCHREALTIME
        fi
        if ! kill -0 "$conv_pid" 2>/dev/null && [ $restarted = 1 ]; then break; fi
        sleep 0.2
    done
    wait "$conv_pid"
    unset ORVANE_SOCKET VANTREL_HOME VANTREL_REGISTRY VANTREL_MESSAGES QT_QPA_PLATFORM
    kill "$host_pid" 2>/dev/null
    wait "$host_pid" 2>/dev/null
    # The share answers again (an NFS client may wait for its next reconnect attempt).
    local back=no
    for _ in $(seq 60); do
        timeout 10 ls "$client" >/dev/null 2>&1 && { back=yes; break; }
        sleep 2
    done
    local t_back=$EPOCHREALTIME

    python3 - "$share" "$log" "$t_stop" "$t_restart" "$t_back" "$back" "$BOUND" "$server/out" "$home/TempData" \
        >"$R/$share-outage.txt" <<'EOF'
import os, re, sys
share, log, t_stop, t_restart, t_back, back, bound, out, kept_dir = sys.argv[1:]
t_stop, t_restart, t_back, bound = float(t_stop), float(t_restart), float(t_back), float(bound)
lines = [l.rstrip("\n").split(" ", 1) for l in open(log, errors="replace") if " " in l]
def first(pattern):
    return next((float(t) for t, text in lines if re.search(pattern, text)), None)
t_copy = first(r"^STATUS1: Copy of ")
t_failed = first(r"^MESSAGE: Copy of .* failed")
exit_line = next((text for _, text in lines if text.startswith("EXIT ")), "EXIT ?")
t_exit = first(r"^EXIT ")
status = exit_line.split()[1]
kept = sorted(f for f in os.listdir(kept_dir) if f.endswith(".dfq")) if os.path.isdir(kept_dir) else []
on_share = sorted(os.listdir(out)) if back == "yes" else []
left = [f for f in on_share if not f.endswith(".dfq")]
faults = []
if t_copy is None:
    faults.append("the converter never started the copy")
if t_failed is None:
    faults.append("no failed-copy message")
elif t_copy is not None and t_failed - t_copy > bound + 5:
    faults.append("failed copy reported after %.1f s, bound %d s" % (t_failed - t_copy, bound))
if status != "3":
    faults.append("converter exit status %s, not 3 (file not distributed)" % status)
if t_exit is not None and t_restart and t_exit > t_restart:
    faults.append("converter ended only after the server was back")
if not kept:
    faults.append("run not kept in TempData")
if back != "yes":
    faults.append("share did not answer again")
if left:
    faults.append("temporary files left on the share: %s" % " ".join(left))
fmt = lambda t, since: "%.1f" % (t - since) if t is not None else "-"
print("OUTAGE %s %s failed_copy_after=%ss exit=%s exit_after=%ss kept=%s delivered=%s leftovers=%d "
      "server_back_after=%ss share_answering_after=%ss"
      % (share, "PASS" if not faults else "FAIL", fmt(t_failed, t_copy or t_stop), status,
         fmt(t_exit, t_stop), "yes" if kept else "no", len(on_share) - len(left), len(left),
         fmt(t_restart, t_stop), fmt(t_back, t_stop)))
for fault in faults:
    print("  " + fault)
sys.exit(1 if faults else 0)
EOF
    cat "$R/$share-outage.txt" >>"$R/summary.txt"
    say "outage $share done"
}

for share in "${CASES[@]}"; do race "$share"; done
if [ "${VT_OUTAGE:-1}" = 1 ]; then
    for share in "${CASES[@]}"; do outage "$share"; done
fi
for share in "${CASES[@]}"; do
    for n in 3 2 1; do timeout 20 umount -f "$V/mnt/$share-$n" 2>/dev/null; done
done
