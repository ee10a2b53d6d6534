#!/usr/bin/python3
"""An order of a million lines through truba-calc, beside awk and wc -l.

Writes an order of round pipes with decimal commas (the way a Russian
spreadsheet saves it) into a temporary folder and times, in turn:

  truba-calc  FILE -o /dev/null: every line read, computed through Calculate
              and written back with its results;
  awk         the round-pipe formula alone, in double precision, on the same
              file (the comma turned into a point, two masses printed): what a
              quick script would do, without any of the checks;
  wc -l       reading the file once: the floor.

Each program runs --runs times (alternating); the table gives medians of the
wall time and the peak resident memory of the process (GNU time's %M),
and the ratios to awk. Only the Python standard library and plain tools, so
it runs wherever `make bench` does.

Goals: truba-calc within 1.0x awk's time, and the same peak memory (at most
10 MB) for 1 M lines and for 10 M (ORDERS_BENCH_LINES=10000000 or --lines;
the file is then about 300 MB).

Usage: bench/orders_bench.py [--build-dir build] [--lines N] [--runs 3]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIME = "/usr/bin/time"
TIME_GOAL = 1.0
MEMORY_GOAL_MB = 10.0

HEADER = "Тип трубы;Материал;Диаметр, мм;Стенка, мм;Длина, м;Штук\r\n"
# The formula for a round pipe, kg per metre: pi * (D - s) * s * density * 1e-6,
# for carbon steel (7850 kg/m3).
AWK_PROGRAM = r"""
BEGIN { FS = ";"; pi = atan2(0, -1) }
NR > 1 {
    gsub(",", ".", $3); gsub(",", ".", $4); gsub(",", ".", $5)
    m = pi * ($3 - $4) * $4 * 7850e-6
    printf "%.2f;%.1f\n", m, m * $5 * $6
}
"""


def write_order(path, lines):
    """Round pipes of carbon steel, sizes with one or two decimals after a comma."""
    rng = random.Random(20240613)
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\ufeff" + HEADER)
        batch = []
        for _ in range(lines):
            diameter = rng.randrange(100, 4260) / 10
            wall = rng.randrange(10, min(120, int(diameter * 5))) / 10  # below half the diameter
            length = rng.randrange(100, 1200) / 100
            pieces = rng.randrange(1, 50)
            batch.append(
                "1;1;%s;%s;%s;%d\r\n"
                % (
                    ("%.1f" % diameter).replace(".", ","),
                    ("%.1f" % wall).replace(".", ","),
                    ("%.2f" % length).replace(".", ","),
                    pieces,
                )
            )
            if len(batch) == 100000:
                out.write("".join(batch))
                batch = []
        out.write("".join(batch))


def run(argv, env, folder):
    """Wall seconds and peak RSS in MB of one run; its output goes nowhere.

    The peak comes from GNU time: a child forked from this Python process
    would count Python's own pages in its ru_maxrss, which exec keeps.
    """
    report = os.path.join(folder, "rss")
    start = time.perf_counter()
    status = subprocess.call(
        [TIME, "-f", "%M", "-o", report] + argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env
    )
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("%s exited with status %d" % (" ".join(argv), status))
    with open(report) as f:
        return elapsed, int(f.read().split()[-1]) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--build-dir", default=os.path.join(os.path.dirname(here), "build"))
    parser.add_argument("--lines", type=int, default=int(os.environ.get("ORDERS_BENCH_LINES", "1000000")))
    parser.add_argument("--runs", type=int, default=3, help="measured runs of each program")
    parser.add_argument("--program", help="truba-calc to measure (default: BUILD/src/cli/truba-calc)")
    args = parser.parse_args()

    program = args.program or os.path.join(args.build_dir, "src", "cli", "truba-calc")
    if not os.access(program, os.X_OK):
        sys.exit("missing %s: build first (make build)" % program)
    if not os.access(TIME, os.X_OK):
        sys.exit("missing %s: GNU time measures the peak memory (tools/deps.sh test)" % TIME)
    awk = shutil.which("awk")
    wc = shutil.which("wc")
    env = dict(os.environ, LC_ALL="C")

    folder = tempfile.mkdtemp(prefix="orders-bench-")
    try:
        order = os.path.join(folder, "order.csv")
        write_order(order, args.lines)
        size_mb = os.path.getsize(order) / 1e6
        commands = {
            "truba-calc": [program, order, "-o", os.devnull],
            "awk": [awk, AWK_PROGRAM, order],
            "wc -l": [wc, "-l", order],
        }
        # One unmeasured run each brings the file into the page cache.
        for argv in commands.values():
            run(argv, env, folder)
        times = {name: [] for name in commands}
        memory = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, argv in commands.items():
                seconds, rss = run(argv, env, folder)
                times[name].append(seconds)
                memory[name].append(rss)
    finally:
        shutil.rmtree(folder)

    awk_name = os.path.basename(os.path.realpath(awk))
    print("%d lines, %.1f MB; medians of %d runs (awk is %s)" % (args.lines, size_mb, args.runs, awk_name))
    print("%-11s %10s %12s %10s %10s" % ("program", "time, s", "lines/s", "x awk", "peak MB"))
    awk_time = statistics.median(times["awk"])
    for name in commands:
        seconds = statistics.median(times[name])
        print(
            "%-11s %10.3f %12.0f %10.2f %10.2f"
            % (name, seconds, args.lines / seconds, seconds / awk_time, statistics.median(memory[name]))
        )
    ratio = statistics.median(times["truba-calc"]) / awk_time
    peak = max(memory["truba-calc"])
    print(
        "truba-calc / awk: %.2fx (goal <= %.1fx: %s); peak memory %.2f MB (goal <= %.0f MB: %s)"
        % (
            ratio,
            TIME_GOAL,
            "met" if ratio <= TIME_GOAL else "missed",
            peak,
            MEMORY_GOAL_MB,
            "met" if peak <= MEMORY_GOAL_MB else "missed",
        )
    )


if __name__ == "__main__":
    main()
