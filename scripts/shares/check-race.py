#!/usr/bin/env python3
"""Checks what the publishing race left on one share (see guest-init.sh).

Usage: check-race.py SHARE OUTPUT_FOLDER MONITORING_FOLDER ROUNDS TAG=HOME=LOG...

OUTPUT_FOLDER and MONITORING_FOLDER are the server's own view of the share. Each racer's log
holds one `RUN <tag> <round> OK|FAILED <ms>` line per run with the messages of a failed run;
its program folder's TempData holds the runs it kept. Every file a racer writes names its run
in its first line and closes with `END <tag> <round>`.

A run is lost when its converter reported it delivered and its file is not on the share with its
content, or when it was reported failed and is not kept in TempData. A file is replaced when the
name a converter reported as delivered holds another run's file. Prints one summary line
(`RACE <share> ...`) and the faults found; exits 1 on any loss, replacement, half-written or
left-over file, or a run numbered twice in the monitoring folder.
"""
import os
import re
import sys

HEAD = re.compile(rb"^(\S+) (\d+) (description|values) (\d+)\n")


def run_of(data):
    """(tag, round, kind) of a complete racer file, None when it is not one."""
    m = HEAD.match(data)
    if not m:
        return None
    tag, rnd, kind, filler = m.group(1).decode(), int(m.group(2)), m.group(3).decode(), int(m.group(4))
    tail = b"\nEND %s %d\n" % (tag.encode(), rnd)
    if len(data) != m.end() + filler + len(tail) or not data.endswith(tail):
        return None
    return tag, rnd, kind


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    share, out_dir, mon_root, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    racers = [spec.split("=", 2) for spec in sys.argv[5:]]
    faults = []

    # What every converter reported.
    reported = {}  # (tag, round) -> (ok, failed copies, failed monitoring, ms)
    for tag, _, log in racers:
        current = None
        for line in open(log, encoding="utf-8", errors="replace"):
            if line.startswith("RUN "):
                _, t, r, state, ms = line.split()
                current = (t, int(r))
                reported[current] = [state == "OK", set(), False, int(ms)]
            elif current and "reread failed:" in line:
                faults.append("%s %d: a published file does not open through its mount: %s"
                              % (current + (line.split("reread failed:", 1)[1].strip(),)))
            elif current and "message:" in line:
                m = re.search(r"race_\d+\.(dfd|dfx) \| to \|", line)
                if "Monitoring" in line:
                    reported[current][2] = True
                elif m:
                    reported[current][1].add(m.group(1))
                else:
                    faults.append("unexpected message %s %d: %s" % (current + (line.strip(),)))
    for tag, _, _ in racers:
        for r in range(1, rounds + 1):
            if (tag, r) not in reported:
                faults.append("run %s %d never ended (no RUN line)" % (tag, r))

    # What the output folder holds.
    owner = {}  # file name -> tag
    for name in sorted(os.listdir(out_dir)):
        m = re.fullmatch(r"race_(\d{3})\.(dfd|dfx)", name)
        if not m:
            faults.append("left in the output folder: %s" % name)
            continue
        run = run_of(read(os.path.join(out_dir, name)))
        want_kind = "description" if m.group(2) == "dfd" else "values"
        if not run or run[1] != int(m.group(1)) or run[2] != want_kind:
            faults.append("half-written or foreign file under a final name: %s" % name)
            continue
        owner[name] = run[0]

    # What the monitoring folder holds.
    numbered = {}  # (tag, round) -> [numbers]
    mon_files = 0
    mon_dirs = os.listdir(mon_root) if os.path.isdir(mon_root) else []
    if len(mon_dirs) != 1:
        faults.append("monitoring root holds %d part folders, not 1: %s" % (len(mon_dirs), mon_dirs))
    for part in mon_dirs:
        folder = os.path.join(mon_root, part)
        for name in sorted(os.listdir(folder)):
            data = read(os.path.join(folder, name))
            if name == "00000001.dfd":
                if not run_of(data) or run_of(data)[2] != "description":
                    faults.append("half-written monitoring description file")
                continue
            if not re.fullmatch(r"\d{8}\.dfx", name):
                faults.append("left in the monitoring folder: %s" % name)
                continue
            run = run_of(data)
            if not run or run[2] != "values":
                faults.append("half-written or foreign monitoring file: %s" % name)
                continue
            mon_files += 1
            numbered.setdefault(run[:2], []).append(name)

    lost = replaced = kept = delivered = misreported = 0
    for (tag, r), (ok, failed_copies, mon_failed, _) in sorted(reported.items()):
        home = dict((t, h) for t, h, _ in racers)[tag]
        for ext in ("dfd", "dfx"):
            name = "race_%03d.%s" % (r, ext)
            holder = owner.get(name)
            if ext in failed_copies:
                if holder == tag:
                    misreported += 1
                    faults.append("%s %d: %s reported failed but published" % (tag, r, name))
            elif holder == tag:
                delivered += 1
            elif holder is None:
                lost += 1
                faults.append("LOST %s %d: %s reported delivered, not on the share" % (tag, r, name))
            else:
                replaced += 1
                faults.append("REPLACED %s %d: %s reported delivered, holds %s's" % (tag, r, name, holder))
        if not ok:
            # The run is kept: each file reported as not copied stays in the converter's TempData
            # with its content (after a failed monitoring copy, each that is not on the share).
            need = set(failed_copies)
            if mon_failed:
                need |= {e for e in ("dfd", "dfx") if owner.get("race_%03d.%s" % (r, e)) != tag}
            for ext in sorted(need):
                path = os.path.join(home, "TempData", "race_%03d.%s" % (r, ext))
                run = run_of(read(path)) if os.path.isfile(path) else None
                if not run or run[:2] != (tag, r):
                    lost += 1
                    faults.append("LOST %s %d: reported failed, %s not kept in TempData" % (tag, r, ext))
            kept += 1
        numbers = numbered.get((tag, r), [])
        if len(numbers) > 1:
            faults.append("%s %d numbered twice in monitoring: %s" % (tag, r, numbers))
        if not numbers and not mon_failed:
            lost += 1
            faults.append("LOST %s %d: reported numbered, no monitoring file holds it" % (tag, r))

    ms = sorted(v[3] for v in reported.values())
    median = ms[len(ms) // 2] if ms else 0
    print("RACE %s rounds=%d runs=%d delivered_files=%d kept_runs=%d monitoring_files=%d "
          "lost=%d replaced=%d misreported=%d other_faults=%d median_ms=%d max_ms=%d"
          % (share, rounds, len(reported), delivered, kept, mon_files, lost, replaced, misreported,
             len(faults) - lost - replaced - misreported, median, ms[-1] if ms else 0))
    for fault in faults:
        print("  " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
