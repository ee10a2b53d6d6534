#!/usr/bin/python3
"""The counts of the program's tables wherever a text writes them out.

    facts_in_texts.py TABLE_FACTS [TRUBA]

TABLE_FACTS prints the tables' counts (table_facts.cpp). The manual pages,
the AppStream data, the package's description, the README and the docs are
read as they stand, so they say the counts in words a reader follows; this
check holds each such count to its table:

* each row of PLACES names a file, a pattern whose group is a count and the
  count it must be; a pattern that matches nowhere fails too, so that a
  reworded text is looked at again;
* every "in N materials", "the N types" and the like (in figures or English
  words) in the sources and docs must be that count, wherever it stands.

CHANGELOG.md is history: each release says what it had. TRUBA, when given,
is the program: its --help fills the material count from the table, and
says it.
"""

import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# (file, pattern with one group, the table's count it writes)
PLACES = [
    ("README.md", r"square pipes in (\d+)\s+materials", "materialCount"),
    ("README.md", r"(\S+) stainless and heat-resisting grades", "steelGradeCount"),
    ("docs/orders.md", r"\(case aside\) or 1–(\d+) \|", "pipeTypeCount"),
    ("docs/orders.md", r"or its number 1–(\d+) \|", "materialCount"),
    ("docs/benchmarks.md", r"the (\S+) types by their list names", "pipeTypeCount"),
    ("docs/benchmarks.md", r"all (\d+) materials by name", "materialCount"),
    ("docs/benchmarks.md", r"Folding the (\d+) material names", "materialCount"),
    ("docs/benchmarks.md", r"material names and the (\d+) type rows", "pipeTypeCount"),
    ("docs/fuzzing.md", r"outside the (\S+) types", "pipeTypeCount"),
    ("docs/web.md", r"a plain list of the (\S+) types", "pipeTypeCount"),
    ("dist/truba.1", r"in (\d+) materials", "materialCount"),
    ("dist/truba.1", r"(\S+) stainless and heat\\-resisting", "steelGradeCount"),
    ("dist/truba-calc.1", r"^or 1\\\(en(\d+)\b", "pipeTypeCount"),
    ("dist/truba-calc.1", r"its number, 1 to (\d+)\.", "materialCount"),
    ("dist/io.github.truba.calculator.metainfo.xml.in", r"square pipes in (\d+) materials", "materialCount"),
    ("dist/io.github.truba.calculator.metainfo.xml.in", r"квадратных труб из (\d+) материалов", "materialCount"),
    ("cmake/Install.cmake", r'"in (\d+) materials\.', "materialCount"),
]

# How running text says a whole table's count ("in N materials", "the N
# types"; a part of one, "seven materials", is not it), in any file of SWEPT.
ANY_COUNT = [
    (r"\b(?:in|all|the|of)\s+(\w+)\s+(?:materials|material names)\b", "materialCount"),
    (r"\bиз\s+(\d+)\s+материал", "materialCount"),
    (r"\b(?:in|all|the|of)\s+(\w+)\s+(?:pipe\s+)?(?:types|type rows)\b", "pipeTypeCount"),
]
SWEPT = ["README.md", "docs", "dist", "cmake", "src", "bench", "fuzz", "tools", "tests"]
TEXT_ENDINGS = (".md", ".1", ".in", ".cmake", ".txt", ".h", ".cpp", ".js", ".py", ".sh", ".html", ".css")
NOT_SWEPT = {"tests/data"}

UNITS = "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen".split()
UNITS += "seventeen eighteen nineteen".split()
TENS = {"twenty": 20, "thirty": 30, "forty": 40, "fifty": 50, "sixty": 60, "seventy": 70, "eighty": 80, "ninety": 90}


def number(text):
    """A count in figures or in English words ("three", "twenty-seven");
    None for any other word."""
    text = text.lower()
    if text.isdigit():
        return int(text)
    if text in UNITS:
        return UNITS.index(text)
    tens, _, unit = text.partition("-")
    if tens in TENS and (not unit or unit in UNITS[1:10]):
        return TENS[tens] + (UNITS.index(unit) if unit else 0)
    return None


def line_of(text, at):
    return text.count("\n", 0, at) + 1


def check_places(facts, failures):
    for path, pattern, fact in PLACES:
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            text = f.read()
        matches = list(re.finditer(pattern, text, re.M))
        if not matches:
            failures.append("%s: nothing matches %r, which should say the %s (%d)" % (path, pattern, fact, facts[fact]))
        for match in matches:
            if number(match.group(1)) != facts[fact]:
                failures.append(
                    "%s:%d: says %s where the %s is %d"
                    % (path, line_of(text, match.start()), match.group(1), fact, facts[fact])
                )


def swept_files():
    for top in SWEPT:
        start = os.path.join(ROOT, top)
        if os.path.isfile(start):
            yield top
            continue
        for folder, folders, files in os.walk(start):
            relative = os.path.relpath(folder, ROOT)
            # Installed packages are not ours, wherever npm put them.
            folders[:] = sorted(
                d
                for d in folders
                if os.path.join(relative, d) not in NOT_SWEPT and d not in ("node_modules", "__pycache__")
            )
            for name in sorted(files):
                if name.endswith(TEXT_ENDINGS):
                    yield os.path.join(relative, name)


def check_sweep(facts, failures):
    for path in swept_files():
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for pattern, fact in ANY_COUNT:
            for match in re.finditer(pattern, text):
                said = number(match.group(1))
                if said is not None and said != facts[fact]:
                    failures.append(
                        "%s:%d: %r, where the %s is %d"
                        % (path, line_of(text, match.start()), match.group(0), fact, facts[fact])
                    )


def check_program_help(truba, facts, failures):
    help_text = subprocess.run([truba, "--help"], capture_output=True, check=True).stdout.decode("utf-8")
    said = re.search(r"pipes in (\d+) materials", help_text)
    if not said or int(said.group(1)) != facts["materialCount"]:
        failures.append("truba --help: %r, where the material count is %d" % (help_text, facts["materialCount"]))


def main():
    facts = json.loads(subprocess.run([sys.argv[1]], capture_output=True, check=True).stdout)
    failures = []
    check_places(facts, failures)
    check_sweep(facts, failures)
    if len(sys.argv) > 2:
        check_program_help(sys.argv[2], facts, failures)
    for failure in failures:
        print("facts_in_texts: " + failure, file=sys.stderr)
    if not failures:
        print("facts_in_texts: %d places and every count in the texts agree with %s" % (len(PLACES), facts))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
