#!/usr/bin/env python3
"""Plays the same headless bot runs and benches with two builds and prints what differs.

    python3 scripts/behaviour-diff.py BUILD_A BUILD_B [--missions 0-19] [--seeds 1-5]
        [--skills full,novice] [--endless] [--bench-seeds 1-3] [--bench-minutes 5] [--jobs N]
    python3 scripts/behaviour-diff.py BUILD --save A.json [same options]   # then A.json B.json

Each build folder is a built checkout's (its tobikage finds its own data). A bot run is
`tobikage --headless --bot SKILL --mission M --seed S --report R`; its report (the panels, the
sounds frame by frame, the run's counters, the ninja, the result screens, the player's save)
is compared whole, less what names the machine (paths, the version). A bench is `--bench
--minutes N --seed S`; its counts are compared (runs, how long each lasted, frames, fixed
steps, bodies, grown pool bins, section placements), not its times. Prints one line per
difference and exits 1 when any; `--keep DIR` keeps every report.
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

# Report keys that name the machine or the build, not what was played.
IGNORED_REPORT_KEYS = {"dataFolders", "version"}
BENCH_COUNTS = ["runs", "frames", "fixedSteps", "box2dBodies", "poolBinsGrown", "gameMinutes"]
# Game-time and counted statistics, compared whole; of the timed ones only how many were taken.
BENCH_STATS = ["runSeconds", "placementFrameAllocations", "steadyStateAllocationsPerFrame"]
BENCH_TIMED = ["sectionPlacementMs", "frameMs", "fixedStepMs"]
# Wall-clock dates (a chest's or a mission slot's time) depend on when the run was played.
DATE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$")


def span(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def run(build, args, workdir):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("TOBIKAGE_DATA_DIR", None)
    env.pop("TOBIKAGE_ASSETS_DIR", None)
    exe = os.path.join(os.path.abspath(build), "tobikage")  # the runs play in a temporary folder
    p = subprocess.run([exe, "--headless"] + args, cwd=workdir, env=env, capture_output=True, text=True, timeout=900)
    return p.returncode, p.stdout, p.stderr


def bot_run(build, skill, mission, seed, keep):
    with tempfile.TemporaryDirectory(prefix="tobikage-diff-") as d:
        report = os.path.join(d, "report.json")
        args = ["--bot", skill, "--seed", str(seed), "--data-dir", os.path.join(d, "data"), "--report", report]
        args += ["--endless"] if mission is None else ["--mission", str(mission)]
        code, _, err = run(build, args, d)
        try:
            with open(report) as f:
                r = json.load(f)
        except (OSError, ValueError):
            r = {"noReport": err[-400:]}
        r["exitCode"] = code
        if keep:
            name = f"{os.path.basename(os.path.normpath(build))}.{skill}.{'endless' if mission is None else mission}.{seed}.json"
            with open(os.path.join(keep, name), "w") as f:
                json.dump(r, f, indent=1, sort_keys=True)
        return undated({k: v for k, v in r.items() if k not in IGNORED_REPORT_KEYS})


def undated(v):
    if isinstance(v, dict):
        return {k: undated(x) for k, x in v.items()}
    if isinstance(v, list):
        return [undated(x) for x in v]
    return "DATE" if isinstance(v, str) and DATE.match(v) else v


def bench_run(build, seed, minutes):
    with tempfile.TemporaryDirectory(prefix="tobikage-diff-") as d:
        code, out, err = run(build, ["--bench", "--minutes", str(minutes), "--seed", str(seed)], d)
        try:
            r = json.loads(out)
        except ValueError:
            return {"exitCode": code, "noOutput": err[-400:]}
        counts = {k: r.get(k) for k in BENCH_COUNTS}
        for k in BENCH_STATS:
            counts[k] = r.get(k)
        for k in BENCH_TIMED:
            counts[k + ".count"] = (r.get(k) or {}).get("count")
        counts["exitCode"] = code
        return counts


def differences(a, b, path=""):
    """Yields (path, a, b) for each leaf where the two differ; lists are compared item by item."""
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            yield from differences(a.get(k), b.get(k), f"{path}.{k}" if path else k)
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, f"{path}[{i}]")
    elif a != b:
        yield path, a, b


def short(v):
    s = json.dumps(v)
    return s if len(s) <= 100 else s[:97] + "..."


def play(build, jobs_list, workers):
    """Every run of `jobs_list` with one build: {name: outputs}."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {name: pool.submit(fn, build) for name, fn in jobs_list}
        return {name: f.result() for name, f in futures.items()}


def outputs(side, jobs_list, workers):
    """A build folder is played; a .json file is a snapshot written by --save."""
    if side.endswith(".json"):
        with open(side) as f:
            return json.load(f)
    return play(side, jobs_list, workers)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("a", help="a build folder, or a snapshot .json written by --save")
    ap.add_argument("b", nargs="?", help="the other build folder or snapshot (not with --save)")
    ap.add_argument("--save", help="play A only and write its outputs to this .json file")
    ap.add_argument("--missions", default="0-19")
    ap.add_argument("--seeds", default="1-5")
    ap.add_argument("--skills", default="full,novice")
    ap.add_argument("--endless", action="store_true", help="also the endless run with each seed")
    ap.add_argument("--bench-seeds", default="1-3")
    ap.add_argument("--bench-minutes", type=float, default=5)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--keep", help="a folder for every report")
    ap.add_argument("--max-lines", type=int, default=6, help="differences printed per run")
    o = ap.parse_args()
    if o.keep:
        os.makedirs(o.keep, exist_ok=True)
    if (o.b is None) == (o.save is None):
        ap.error("give two builds or snapshots to compare, or one build with --save")

    missions = span(o.missions) + ([None] if o.endless else [])
    jobs = []
    for skill in [s for s in o.skills.split(",") if s]:
        for m in missions:
            for seed in span(o.seeds):
                jobs.append((f"bot {skill} {'endless' if m is None else 'mission ' + str(m)} seed {seed}",
                             lambda b, skill=skill, m=m, seed=seed: bot_run(b, skill, m, seed, o.keep)))
    for seed in span(o.bench_seeds):
        jobs.append((f"bench {o.bench_minutes:g} min seed {seed}",
                     lambda b, seed=seed: bench_run(b, seed, o.bench_minutes)))

    if o.save:
        with open(o.save, "w") as f:
            json.dump(play(o.a, jobs, o.jobs), f, sort_keys=True)
        print(f"behaviour-diff: {len(jobs)} runs of {o.a} written to {o.save}")
        return 0

    a, b = outputs(o.a, jobs, o.jobs), outputs(o.b, jobs, o.jobs)
    differing = 0
    names = [n for n, _ in jobs] if not (o.a.endswith(".json") and o.b.endswith(".json")) else sorted(set(a) | set(b))
    for name in names:
        diffs = list(differences(a.get(name), b.get(name)))
        if not diffs:
            print(f"same    {name}")
            continue
        differing += 1
        print(f"DIFFERS {name}: {len(diffs)} values")
        for path, x, y in diffs[: o.max_lines]:
            print(f"        {path}: {short(x)} -> {short(y)}")
    print(f"behaviour-diff: {differing} of {len(names)} runs differ between {o.a} and {o.b}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
