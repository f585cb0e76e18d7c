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
its experience and the next mission follows. Player p (from 0) starts at seed p + 1 and steps
through the seeds, so there are as many players as seeds (tests/bot/EconomyTest.cpp plays the
same twenty players, each through one save, and holds the aims). Chest contents are not counted
(they are a random bonus on top), and nothing is spent: each unlock is the first run after which
the gold or experience it needs is owned.

Progress goes to stderr; the tables to stdout when every run is in. A run that fails or does not
end within --timeout seconds stops the measurement with its command line and exit status.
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


class RunFailed(Exception):
    pass


def play(exe, mission, seed, skill, frames, timeout):
    """One headless run from a new save; its outcome and what the save holds afterwards."""
    with tempfile.TemporaryDirectory(prefix="tobikage-curve-") as tmp:
        report = os.path.join(tmp, "report.json")
        cmd = [exe, "--headless", "--data-dir", os.path.join(tmp, "data"), "--report", report, "--bot", skill,
               "--mission", str(mission), "--seed", str(seed), "--frames", str(frames)]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        try:
            done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise RunFailed(f"{' '.join(cmd)} did not end within {timeout} s")
        if done.returncode != 0 or not os.path.exists(report):
            raise RunFailed(f"{' '.join(cmd)} failed (exit {done.returncode}): {done.stderr.strip()[-400:]}")
        try:
            with open(report) as f:
                r = json.load(f)
            player = r["player"]
            return {"won": r.get("result", {}).get("outcome") == "won", "gold": int(player["gold"]),
                    "experience": int(player["experience"])}
        except (ValueError, KeyError, TypeError) as e:
            raise RunFailed(f"{' '.join(cmd)}: its report has no player gold and experience ({e!r})")


def load_json(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


UPGRADES = {"ShurikenPowerup": "shuriken", "SlidePowerup": "slide", "HealthPowerup": "health",
            "MagnetPickup": "magnet", "SeekerPickup": "seeker"}


def unlocks():
    """The early unlocks and what each needs, from the upgrade tables: (name, currency, amount,
    what the aim counts, the aim)."""
    prices = {name: load_json(f"assets/Upgrades/{name}.json")["upgradePrices"] for name in UPGRADES}
    cheapest = min(prices, key=lambda n: prices[n][0])
    endless = load_json("assets/Upgrades/ExperienceLevels.json")["upgradePrices"][1]
    return [(f"first upgrade ({UPGRADES[cheapest]})", "gold", prices[cheapest][0], "runs", 2),
            ("second heart", "gold", prices["HealthPowerup"][0], "wins", 5),
            ("endless run", "experience", endless, "wins", 5)]


def number(x):
    return str(int(x)) if float(x).is_integer() else f"{x:.1f}"


def economy(runs, missions, seeds):
    """Runs (and wins) until each unlock, for each chained novice player."""
    goals = unlocks()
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
            for name, what, need, _, _ in goals:
                if name not in reached and (gold if what == "gold" else xp) >= need:
                    reached[name] = (played, wins)
        players.append(reached)
    rows = []
    for name, what, need, counted, aim in goals:
        got = [pl[name] for pl in players if name in pl]
        label = f"{name}: {need} {what}"
        if got:
            runs_needed = sorted(g[0] for g in got)
            wins_needed = sorted(g[1] for g in got)
            worst = runs_needed[-1] if counted == "runs" else wins_needed[-1]
            met = "met" if worst <= aim and len(got) == len(players) else "NOT met"
            rows.append((label, number(statistics.median(runs_needed)), runs_needed[-1],
                         number(statistics.median(wins_needed)), wins_needed[-1], f"{len(got)}/{len(players)}",
                         f"{aim} {counted}: {met}"))
        else:
            rows.append((label, "-", "-", "-", "-", f"0/{len(players)}", f"{aim} {counted}: NOT met"))
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder holding the tobikage executable")
    ap.add_argument("--missions", type=int, default=20, help="first story missions to play (from 0)")
    ap.add_argument("--seeds", type=int, default=20, help="seeds per mission and skill (1..N)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2), help="runs at once")
    ap.add_argument("--frames", type=int, default=20000, help="frame limit of one run (a run not over is lost)")
    ap.add_argument("--timeout", type=float, default=600, help="seconds one run may take before the measurement stops")
    a = ap.parse_args()
    exe = os.path.join(a.build, "tobikage")
    if not os.access(exe, os.X_OK):
        sys.exit(f"curve: no executable at {exe}; build first (scripts/build.sh)")

    keys = [(skill, m, s) for skill in ("novice", "full") for m in range(a.missions) for s in range(1, a.seeds + 1)]
    runs = {}
    # Progress goes to stderr as the runs end, so a long measurement on a busy machine is not
    # silent; the tables go to stdout once every run is in. The first run that fails stops the
    # measurement with its command and message (a table over the runs that happened to work
    # would be wrong), and the runs not yet started are dropped.
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs)
    try:
        futures = {pool.submit(play, exe, m, s, skill, a.frames, a.timeout): (skill, m, s) for skill, m, s in keys}
        step = max(1, len(keys) // 20)
        for done, f in enumerate(concurrent.futures.as_completed(futures), 1):
            runs[futures[f]] = f.result()
            if done % step == 0 or done == len(keys):
                print(f"curve: {done}/{len(keys)} runs", file=sys.stderr, flush=True)
    except RunFailed as e:
        pool.shutdown(wait=True, cancel_futures=True)
        sys.exit(f"curve: {e}")
    except KeyboardInterrupt:
        pool.shutdown(wait=True, cancel_futures=True)
        sys.exit("curve: interrupted")
    pool.shutdown()

    catalogue = load_json("assets/Missions/MissionList.json")["missions"]
    print(f"Win rate over seeds 1-{a.seeds} (`python3 scripts/curve.py --missions {a.missions} --seeds {a.seeds}`):\n")
    print("| mission | type | novice | full bot | aim (novice, full bot) |")
    print("|---|---|---|---|---|")
    totals = {"novice": 0, "full": 0}
    for m in range(a.missions):
        wins = {k: sum(runs[(k, m, s)]["won"] for s in range(1, a.seeds + 1)) for k in totals}
        for k in totals:
            totals[k] += wins[k]
        kind = catalogue[m]["missionType"] if m < len(catalogue) else "?"
        floor = 70 if m < 5 else 50
        met = 100 * wins["novice"] >= floor * a.seeds and 100 * wins["full"] >= 98 * a.seeds
        print(f"| {m} | {kind} | {100 * wins['novice'] // a.seeds}% | {100 * wins['full'] // a.seeds}% "
              f"| {floor}%, 98%: {'met' if met else 'NOT met'} |")
    n = a.missions * a.seeds
    print(f"| all | | {100 * totals['novice'] // n}% | {100 * totals['full'] // n}% | |")

    print(f"\nNovice runs to each unlock, {a.seeds} players chained over the first {a.missions} missions:\n")
    print("| unlock | runs (median) | runs (worst) | wins (median) | wins (worst) | reached | aim (worst player) |")
    print("|---|---|---|---|---|---|---|")
    for row in economy(runs, a.missions, a.seeds):
        print("| " + " | ".join(str(c) for c in row) + " |")


if __name__ == "__main__":
    main()
