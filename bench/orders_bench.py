#!/usr/bin/python3
"""Orders of a million lines through truba-calc, beside awk and wc -l.

Writes three orders with decimal commas (the way a Russian spreadsheet saves
them) into a temporary folder:

  present     round pipes of carbon steel, type and material given by their
              numbers (1;1;57,5;3,5;12,25;7): the first benchmark's file;
  forward     a realistic order: the three types by their list names and by
              their numbers, all the materials by name, each in its own
              letters or with the Latin (or Cyrillic) look-alikes swapped in,
              half the profile pipes at the standards' sizes, lengths and
              pieces;
  reverse     the same mix from masses to metres, half the lines with a
              piece length;

and times on each, in turn:

  truba-calc  FILE -o /dev/null: every line read, computed through Calculate
              and written back with its results;
  awk         the round-pipe formula alone, in double precision, on the same
              file (the comma turned into a point, two figures printed: the
              mass of 1 metre and of the line, or the metres): what a quick
              script would do, without any of the checks;
  wc -l       reading the file once: the floor.

The names, the materials and the standards' sizes are read from the sources
(src/engine/materials.h, src/ui/type_layouts.h, src/engine/node_table.cpp), so
the mix follows the program's lists.

Each program runs --runs times (alternating); the table gives medians of the
wall time and the peak resident memory of the process (GNU time's %M),
and the ratios to awk. Only the Python standard library and plain tools, so
it runs wherever `make bench` does.

Goals: truba-calc within 1.0x awk's time on the forward orders and 1.2x on
the reverse one, and the same peak memory (at most 10 MB) for 1 M lines and
for 10 M (ORDERS_BENCH_LINES=10000000 or --lines; the files are then 230 to
450 MB each).

Usage: bench/orders_bench.py [--build-dir build] [--lines N] [--runs 3]
                             [--orders present,forward,reverse]
"""

import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIME = "/usr/bin/time"
MEMORY_GOAL_MB = 10.0
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PRESENT_HEADER = "Тип трубы;Материал;Диаметр, мм;Стенка, мм;Длина, м;Штук\r\n"
MIX_HEADER = "Тип трубы;Материал;Размер A, мм;Размер B, мм;Стенка, мм;Длина, м;Штук;Масса, кг\r\n"

# The formula for a round pipe, kg per metre: pi * (D - s) * s * density * 1e-6,
# for carbon steel (7850 kg/m3), whatever the line's type and material.
AWK_PRESENT = r"""
BEGIN { FS = ";"; pi = atan2(0, -1) }
NR > 1 {
    gsub(",", ".", $3); gsub(",", ".", $4); gsub(",", ".", $5)
    m = pi * ($3 - $4) * $4 * 7850e-6
    printf "%.2f;%.1f\n", m, m * $5 * $6
}
"""
AWK_FORWARD = r"""
BEGIN { FS = ";"; pi = atan2(0, -1) }
NR > 1 {
    gsub(",", ".", $3); gsub(",", ".", $5); gsub(",", ".", $6)
    m = pi * ($3 - $5) * $5 * 7850e-6
    printf "%.2f;%.1f\n", m, m * $6 * $7
}
"""
AWK_REVERSE = r"""
BEGIN { FS = ";"; pi = atan2(0, -1) }
NR > 1 {
    gsub(",", ".", $3); gsub(",", ".", $5); gsub(",", ".", $8)
    m = pi * ($3 - $5) * $5 * 7850e-6
    printf "%.2f;%.3f\n", m, $8 / m
}
"""

# Letters that look alike in the two alphabets, as orders/look_alike.cpp
# folds them (upper case, and the lower-case letters that fold to them).
CYRILLIC = "АВЕКМНОРСТХУавекмнорстху"
LATIN = "ABEKMHOPCTXYabekmhopctxy"
TO_LATIN = str.maketrans(CYRILLIC, LATIN)
TO_CYRILLIC = str.maketrans(LATIN, CYRILLIC)


def source(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def material_names():
    table = source("src/engine/materials.h").split("kMaterials", 1)[1]
    names = re.findall(r'\{"((?:[^"\\]|\\u[0-9a-fA-F]{4})*)", \d+\}', table)
    return [re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), name) for name in names]


def type_names():
    return re.findall(r'\{PipeType::\w+, "([^"]+)"', source("src/ui/type_layouts.h"))


def nodes():
    """The standards' sizes (A, B, wall) of the rectangular and of the square pipes."""
    number = r"(\d+(?:\.\d+)?)(?:_ext)?"
    rows = re.findall(r"\{%s, %s, %s, [\d.]+_ext\}" % (number, number, number), source("src/engine/node_table.cpp"))
    sizes = [tuple(float(x) for x in row) for row in rows]
    return [s for s in sizes if s[0] != s[1]], [s for s in sizes if s[0] == s[1]]


def decimal(value, digits):
    return ("%.*f" % (digits, value)).rstrip("0").rstrip(".").replace(".", ",")


class Mix:
    """Lines of the realistic order, from a fixed seed."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.types = type_names()
        materials = material_names()
        # Each material in its own letters and with the look-alikes swapped.
        self.materials = [m.translate(TO_CYRILLIC) for m in materials] + [m.translate(TO_LATIN) for m in materials]
        self.rectangular, self.square = nodes()
        if len(self.types) != 3 or len(materials) != 27 or not self.rectangular or not self.square:
            sys.exit("the sources' lists changed: %d types, %d materials" % (len(self.types), len(materials)))

    def pipe(self):
        """Type, material, A, B and wall cells."""
        rng = self.rng
        row = rng.randrange(3)
        kind = self.types[row] if rng.random() < 0.5 else str(row + 1)
        material = rng.choice(self.materials)
        if row == 0:
            a = rng.randrange(100, 4260) / 10
            b = ""
            wall = rng.randrange(10, min(120, int(a * 5))) / 10  # below half the diameter
        elif rng.random() < 0.5:
            a, b, wall = rng.choice(self.rectangular if row == 1 else self.square)
            b = decimal(b, 1) if row == 1 else ""
        else:
            a = rng.randrange(20, 200)
            side = rng.randrange(10, a) if row == 1 else a
            b = str(side) if row == 1 else ""
            wall = rng.randrange(10, min(120, side * 4)) / 10  # below half the smaller side
        return [kind, material, decimal(a, 1), b, decimal(wall, 1)]

    def forward(self):
        rng = self.rng
        return self.pipe() + [decimal(rng.randrange(100, 1200) / 100, 2), str(rng.randrange(1, 50)), ""]

    def reverse(self):
        rng = self.rng
        length = decimal(rng.randrange(100, 1200) / 100, 2) if rng.random() < 0.5 else ""
        return self.pipe() + [length, "", decimal(rng.randrange(1000, 500000) / 100, 2)]


def present_lines(lines):
    """Round pipes of carbon steel, sizes with one or two decimals after a comma."""
    rng = random.Random(20240613)
    for _ in range(lines):
        diameter = rng.randrange(100, 4260) / 10
        wall = rng.randrange(10, min(120, int(diameter * 5))) / 10  # below half the diameter
        length = rng.randrange(100, 1200) / 100
        pieces = rng.randrange(1, 50)
        yield "1;1;%s;%s;%s;%d\r\n" % (
            ("%.1f" % diameter).replace(".", ","),
            ("%.1f" % wall).replace(".", ","),
            ("%.2f" % length).replace(".", ","),
            pieces,
        )


def mix_lines(lines, reverse):
    mix = Mix(20261218 if reverse else 20261217)
    make = mix.reverse if reverse else mix.forward
    for _ in range(lines):
        yield ";".join(make()) + "\r\n"


ORDERS = {
    # name: (header, lines, awk program, goal as a ratio to awk's time)
    "present": (PRESENT_HEADER, present_lines, AWK_PRESENT, 1.0),
    "forward": (MIX_HEADER, lambda n: mix_lines(n, False), AWK_FORWARD, 1.0),
    "reverse": (MIX_HEADER, lambda n: mix_lines(n, True), AWK_REVERSE, 1.2),
}


def write_order(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\ufeff" + header)
        batch = []
        for line in lines:
            batch.append(line)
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


def measure(name, program, awk, wc, lines, runs, env, folder):
    """The medians of one order's programs, printed with the goals."""
    header, make_lines, awk_program, goal = ORDERS[name]
    order = os.path.join(folder, name + ".csv")
    write_order(order, header, make_lines(lines))
    size_mb = os.path.getsize(order) / 1e6
    commands = {
        "truba-calc": [program, order, "-o", os.devnull],
        "awk": [awk, awk_program, order],
        "wc -l": [wc, "-l", order],
    }
    try:
        # One unmeasured run each brings the file into the page cache.
        for argv in commands.values():
            run(argv, env, folder)
        times = {command: [] for command in commands}
        memory = {command: [] for command in commands}
        for _ in range(runs):
            for command, argv in commands.items():
                seconds, rss = run(argv, env, folder)
                times[command].append(seconds)
                memory[command].append(rss)
    finally:
        os.remove(order)

    print("\n%s order: %d lines, %.1f MB; medians of %d runs" % (name, lines, size_mb, runs))
    print("%-11s %10s %12s %10s %10s" % ("program", "time, s", "lines/s", "x awk", "peak MB"))
    awk_time = statistics.median(times["awk"])
    for command in commands:
        seconds = statistics.median(times[command])
        print(
            "%-11s %10.3f %12.0f %10.2f %10.2f"
            % (command, seconds, lines / seconds, seconds / awk_time, statistics.median(memory[command]))
        )
    ratio = statistics.median(times["truba-calc"]) / awk_time
    peak = max(memory["truba-calc"])
    print(
        "truba-calc / awk: %.2fx (goal <= %.1fx: %s); peak memory %.2f MB (goal <= %.0f MB: %s)"
        % (
            ratio,
            goal,
            "met" if ratio <= goal else "missed",
            peak,
            MEMORY_GOAL_MB,
            "met" if peak <= MEMORY_GOAL_MB else "missed",
        )
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build"))
    parser.add_argument("--lines", type=int, default=int(os.environ.get("ORDERS_BENCH_LINES", "1000000")))
    parser.add_argument("--runs", type=int, default=3, help="measured runs of each program")
    parser.add_argument("--program", help="truba-calc to measure (default: BUILD/src/cli/truba-calc)")
    parser.add_argument("--orders", default=",".join(ORDERS), help="which orders, of " + ", ".join(ORDERS))
    parser.add_argument("--write", metavar="FOLDER", help="only write the orders into FOLDER")
    args = parser.parse_args()
    names = args.orders.split(",")
    unknown = [name for name in names if name not in ORDERS]
    if unknown:
        sys.exit("no such order: %s" % ", ".join(unknown))

    if args.write:
        for name in names:
            header, make_lines, _, _ = ORDERS[name]
            write_order(os.path.join(args.write, name + ".csv"), header, make_lines(args.lines))
        return

    program = args.program or os.path.join(args.build_dir, "src", "cli", "truba-calc")
    if not os.access(program, os.X_OK):
        sys.exit("missing %s: build first (make build)" % program)
    if not os.access(TIME, os.X_OK):
        sys.exit("missing %s: GNU time measures the peak memory (tools/deps.sh test)" % TIME)
    awk = shutil.which("awk")
    wc = shutil.which("wc")
    env = dict(os.environ, LC_ALL="C")

    print("awk is %s" % os.path.basename(os.path.realpath(awk)))
    folder = tempfile.mkdtemp(prefix="orders-bench-")
    try:
        for name in names:
            measure(name, program, awk, wc, args.lines, args.runs, env, folder)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
