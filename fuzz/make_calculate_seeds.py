#!/usr/bin/env python3
"""Writes the seed corpus of calculate_fuzzer (fuzz/corpus/calculate/): the
worked examples and the error cases of the Calculate tests, and range edges.
Input layout: type byte, material byte, options byte, then the fields A, B,
wall and length separated by 0xFF (see calculate_fuzzer.cpp).

    make_calculate_seeds.py TABLE_FACTS

TABLE_FACTS is a built table_facts (tests/facts/, in build/tests/facts/),
which prints the tables' counts: the type and the material just past their
lists are taken from there."""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "calculate")
SPECIAL = {"max": 0x7F, "min": 0x80}  # INT_MAX and INT_MIN


def index(value):
    return SPECIAL[value] if isinstance(value, str) else value & 0xFF


def seed(name, type_, material, a, b, wall, length, symbol=0, raw=False):
    fields = [f.encode() if isinstance(f, str) else f for f in (a, b, wall, length)]
    header = bytes([index(type_), index(material), symbol | (4 if raw else 0)])
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(header + b"\xff".join(fields))


if len(sys.argv) != 2:
    sys.exit("usage: make_calculate_seeds.py TABLE_FACTS (a built tests/facts/table_facts)")
FACTS = json.loads(subprocess.run([sys.argv[1]], capture_output=True, check=True).stdout)

os.makedirs(OUT, exist_ok=True)
# Worked examples.
seed("round-57-comma-wall", 0, 0, "57", "", "3,5", "")
seed("round-57-length-12", 0, 0, "57", "", "3.5", "12")
seed("round-57-length-1000", 0, 0, "57", "", "3.5", "1000")
seed("round-57-length-zero", 0, 0, "57", "", "3.5", "0.0")
seed("round-4-small", 0, 0, "4", "", "0.5", "1")
seed("round-10", 0, 0, "10", "", "1", "")
seed("round-1420", 0, 0, "1420", "", "20", "12")
seed("round-exponent-form", 0, 0, "100000", "", "1000", "")
seed("round-negative-wall", 0, 0, "10", "", "-1", "")
seed("round-negative-length", 0, 0, "57", "", "3.5", "-2")
seed("round-negative-diameter", 0, 0, "-10", "", "1", "")
seed("rect-negative-b", 1, 0, "40", "-20", "2", "")
seed("round-minus-zero", 0, 0, "57", "", "-0", "-0.0")
seed("round-leading-blanks", 0, 0, "  57", "", "3.5", "")
seed("round-1e2", 0, 0, "1e2", "", "3.5", "")
seed("round-material-16", 0, 16, "57", "", "3.5", "")
seed("round-material-25", 0, 25, "108", "", "4", "")
seed("rect-only-b-tested", 1, 0, "10", "100", "6", "")
seed("rect-node", 1, 0, "40", "20", "2", "1")
seed("rect-sides-in-order", 1, 0, "20", "40", "2", "")
seed("rect-material-16", 1, 16, "40", "20", "2", "")
seed("square-50", 2, 0, "50", "", "4", "")
seed("square-material-21", 2, 21, "50", "", "4", "")
seed("square-material-26", 2, 26, "120", "", "8", "")
seed("comma-symbol", 0, 0, "57", "", "3,5", "12", symbol=1)
seed("comma-symbol-small", 0, 0, "4", "", "0.5", "1", symbol=1)
seed("arabic-symbol", 0, 0, "1420", "", "20", "12", symbol=2)
seed("no-type", -1, 0, "57", "x", "3.5", "2")
seed("type-past-the-list", FACTS["pipeTypeCount"], 0, "57", "", "3.5", "2")
seed("type-int-min", "min", "max", "57", "", "3.5", "2")
seed("material-out-of-range", 0, FACTS["materialCount"], "57", "", "3.5", "2")
seed("material-negative", 1, -1, "40", "20", "2", "1")
# Input errors.
seed("empty-diameter", 0, 0, "", "", "1", "")
seed("two-commas", 0, 0, "1,5,2", "", "1", "")
seed("second-point", 0, 0, "1.5.", "", "1", "")
seed("trailing-blank", 0, 0, "57 ", "", "1", "")
seed("wall-abc", 0, 0, "57", "", "abc", "")
seed("wall-two-commas", 0, 0, "57", "", "1,2,3", "")
seed("wall-half-diameter", 0, 0, "10", "", "5", "")
seed("lone-comma", 0, 0, ",", "", "0", "")
seed("rect-wall-half-b", 1, 0, "100", "10", "5", "")
seed("rect-b-not-number", 1, 0, "100", "x", "5", "")
seed("square-wall-half", 2, 0, "10", "", "5", "")
seed("length-abc", 0, 0, "57", "", "3.5", "abc")
seed("length-blanks", 0, 0, "57", "", "3.5", "   ")
seed("long-tail-after-comma", 0, 0, "57", "", "3.5", "1," + "1" * 150)
seed("raw-comma", 0, 0, "57", "", "3,5", "", raw=True)
# Range edges and odd bytes.
seed("overflow-diameter", 0, 0, "1e5000", "", "1", "")
seed("overflow-side-b", 1, 0, "40", "1e5000", "1", "")
seed("overflow-wall", 0, 0, "40", "", "-1e5000", "")
seed("overflow-length", 0, 0, "40", "", "1", "1e5000")
seed("overflow-mass", 0, 0, "1e4930", "", "1e4000", "")
seed("overflow-total", 0, 0, "1e2000", "", "1e2000", "1e1000")
seed("underflow-sizes", 0, 0, "1e-4940", "", "1e-4945", "1")
seed("near-max-total", 0, 0, "1.18973e4932", "", "1", "1e-10")
seed("invalid-utf8", 0, 0, b"5\xc0\x80", "", b"\xed\xa0\x80", b"\xfe")
seed("cyrillic", 0, 0, "пять", "", "3,5", "")
# Fields at the length limit: the length is cut to 32,767 characters.
seed("fields-at-limit", 0, 0, "1" + "0" * 32766, "", "0." + "0" * 32764 + "1", "1" * 40000)
seed("side-b-at-limit", 1, 3, "57", "1," + "9" * 32765, "0.5", "2")
