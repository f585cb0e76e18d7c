#!/usr/bin/env python3
"""The difficulty curve and the economy, measured with the autoplay bot.

Plays each of the first story missions headless over a number of seeds, once with the novice bot
(a new player's reaction time and slips) and once with the full bot, and prints two Markdown
tables: the win rate of each mission for both, and how many novice runs it takes to reach each
early unlock (the first upgrade, the second heart, the endless run).

    python3 scripts/curve.py [--build build] [--missions 20] [--seeds 20] [--jobs N]

Each run starts from a new save, so its banked gold and experience are what that one run pays.
The economy table chains the novice runs: a player plays the missions in catalogue order, a lost
mission is played again with the next seed (its gold is kept, as in the game), a won one pays
its experience and the next mission follows. Player p starts at seed p, so there are as many
players as seeds. Chest contents are not counted (they are a random bonus on top), and nothing
is spent: each unlock is the first run after which the gold or experience it needs is owned.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def play(exe, mission, seed, skill, frames):
    with tempfile.TemporaryDirectory(prefix="tobikage-curve-") as tmp:
        report = os.path.join(tmp, "report.json")
        cmd = [exe, "--headless", "--data-dir", os.path.join(tmp, "data"), "--report", report, "--bot", skill,
               "--mission", str(mission), "--seed", str(seed), "--frames", str(frames)]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.exists(report):
            sys.exit(f"curve: {' '.join(cmd)} failed ({done.returncode}): {done.stderr.strip()[-400:]}")
        with open(report) as f:
            r = json.load(f)
    return {"won": r.get("result", {}).get("outcome") == "won", "gold": r["player"]["gold"],
            "experience": r["player"]["experience"]}


def load_json(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def economy(runs, missions, seeds):
    """Runs (and wins) until each unlock, for each chained novice player."""
    prices = {name: load_json(f"assets/Upgrades/{name}.json")["upgradePrices"]
              for name in ("ShurikenPowerup", "SlidePowerup", "HealthPowerup", "MagnetPickup", "SeekerPickup")}
    first_upgrade = min(p[0] for p in prices.values())
    second_heart = prices["HealthPowerup"][0]
    endless = load_json("assets/Upgrades/ExperienceLevels.json")["upgradePrices"][1]
    goals = [("first upgrade", "gold", first_upgrade), ("second heart", "gold", second_heart),
             ("endless run", "experience", endless)]
    players = []
    for p in range(seeds):
        gold = xp = wins = played = 0
        mission, tries = 0, 0
        reached = {}
        while mission < missions and len(reached) < len(goals) and played < missions * seeds:
            r = runs[("novice", mission, 1 + (p + tries) % seeds)]
            played += 1
            gold += r["gold"]
            if r["won"]:
                xp += r["experience"]
                wins += 1
                mission, tries = mission + 1, 0
            else:
                tries += 1
            for name, what, need in goals:
                if name not in reached and (gold if what == "gold" else xp) >= need:
                    reached[name] = (played, wins)
        players.append(reached)
    rows = []
    for name, what, need in goals:
        got = [pl[name] for pl in players if name in pl]
        if got:
            runs_needed = sorted(g[0] for g in got)
            wins_needed = sorted(g[1] for g in got)
            rows.append((f"{name} ({need} {what})", statistics.median(runs_needed), runs_needed[-1],
                         statistics.median(wins_needed), wins_needed[-1], f"{len(got)}/{len(players)}"))
        else:
            rows.append((f"{name} ({need} {what})", "-", "-", "-", "-", f"0/{len(players)}"))
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder holding the tobikage executable")
    ap.add_argument("--missions", type=int, default=20, help="first story missions to play (from 0)")
    ap.add_argument("--seeds", type=int, default=20, help="seeds per mission and skill (1..N)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2), help="runs at once")
    ap.add_argument("--frames", type=int, default=20000, help="frame limit of one run (a run not over is lost)")
    a = ap.parse_args()
    exe = os.path.join(a.build, "tobikage")
    if not os.access(exe, os.X_OK):
        sys.exit(f"curve: no executable at {exe}; build first (scripts/build.sh)")

    keys = [(skill, m, s) for skill in ("novice", "full") for m in range(a.missions) for s in range(1, a.seeds + 1)]
    runs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(play, exe, m, s, skill, a.frames): (skill, m, s) for skill, m, s in keys}
        for f in concurrent.futures.as_completed(futures):
            runs[futures[f]] = f.result()

    catalogue = load_json("assets/Missions/MissionList.json")["missions"]
    print(f"Win rate over seeds 1-{a.seeds} (`python3 scripts/curve.py --missions {a.missions} --seeds {a.seeds}`):\n")
    print("| mission | type | novice | full bot |")
    print("|---|---|---|---|")
    totals = {"novice": 0, "full": 0}
    for m in range(a.missions):
        wins = {k: sum(runs[(k, m, s)]["won"] for s in range(1, a.seeds + 1)) for k in totals}
        for k in totals:
            totals[k] += wins[k]
        kind = catalogue[m]["missionType"] if m < len(catalogue) else "?"
        print(f"| {m} | {kind} | {100 * wins['novice'] // a.seeds}% | {100 * wins['full'] // a.seeds}% |")
    n = a.missions * a.seeds
    print(f"| all | | {100 * totals['novice'] // n}% | {100 * totals['full'] // n}% |")

    print(f"\nNovice runs to each unlock, {a.seeds} players chained over the first {a.missions} missions:\n")
    print("| unlock | runs (median) | runs (worst) | wins (median) | wins (worst) | reached |")
    print("|---|---|---|---|---|---|")
    for row in economy(runs, a.missions, a.seeds):
        print("| " + " | ".join(str(c) for c in row) + " |")


if __name__ == "__main__":
    main()
