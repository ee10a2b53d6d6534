#!/usr/bin/env python3
"""truba-calc as a user runs it: exit statuses, one line on standard error
per failure, the Excel order against its computed golden file (from a file,
standard input and -o), a UTF-8 order with commas, quotes and blank lines,
the table on a terminal, the standard sizes and the example orders of the
documentation.

usage: truba_calc_e2e.py PROGRAM DATA_DIR VERSION
"""

import csv
import io
import os
import pty
import re
import subprocess
import sys
import tempfile

PROGRAM, DATA, VERSION = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
EXCEL = "order_excel.csv"
EXAMPLE = os.path.join(DATA, "..", "..", "docs", "examples", "order.csv")  # docs/orders.md shows its result
PRICED_EXAMPLE = os.path.join(DATA, "..", "..", "docs", "examples", "priced_order.csv")  # and this one's cost
with open(os.path.join(DATA, "order_excel_computed.csv"), "rb") as f:
    COMPUTED = f.read()
with open(os.path.join(DATA, "order_excel_stderr.txt"), encoding="utf-8") as f:
    EXCEL_FAILURE = f.read()  # "truba-calc: -:LINE: message", as from standard input
USAGE = re.compile(r"^truba-calc: .+; see truba-calc --help\n$")

# Written as a spreadsheet would: UTF-8 without a byte order mark, a comma
# between fields, a decimal point; a blank line, a field over two lines.
UTF8_ORDER = (
    'Тип трубы,Материал,"Диаметр, мм","Стенка, мм","Длина, м",Штук,"Масса, кг",Примечание\n'
    "1,медь,20,2,3,4,,=SUM(A1)\n"  # 2
    "\n"
    "1,1,57,abc,1,,,\n"  # 4: a syntax error with its hint, still one line
    '"круглая","углеродистая сталь","57","3.5","6",,"1000","две\nстроки"\n'  # 5-6: reverse
    "9,1,57,3.5,6,,,\n"  # 7
    "1,золото,57,3.5,6,0,,\n"  # 8
    "1,1,57,3.5,,,-5,\n"  # 9
)
UTF8_FAILURES = [(4, "Стенка, мм"), (7, "Тип трубы"), (8, "Штук"), (9, "Масса, кг")]

failures = []


def run(args, stdin=b"", cwd=None, env=None):
    return subprocess.run(
        [PROGRAM] + args, input=stdin, capture_output=True, cwd=cwd, timeout=60, env=locale_env(env or {})
    )


def locale_env(values):
    """The environment with only the given locale variables set."""
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE")}
    env.update(values)
    return env


def check(what, done, status, stdout=None, stderr=None):
    """stdout: bytes, or a function of them that returns a complaint or None;
    stderr: a text, a compiled pattern or such a function of the text."""
    err = done.stderr.decode("utf-8", "replace")
    problems = []
    if done.returncode != status:
        problems.append("exit status %d, expected %d" % (done.returncode, status))
    if callable(stdout):
        complaint = stdout(done.stdout)
        if complaint:
            problems.append(complaint)
    elif stdout is not None and done.stdout != stdout:
        problems.append("standard output differs:\n%s" % done.stdout.decode("utf-8", "replace")[:2000])
    if callable(stderr):
        complaint = stderr(err)
        if complaint:
            problems.append(complaint)
    elif isinstance(stderr, re.Pattern):
        if not stderr.match(err):
            problems.append("standard error is not %s: %r" % (stderr.pattern, err))
    elif stderr is not None and err != stderr:
        problems.append("standard error %r, expected %r" % (err, stderr))
    for problem in problems:
        failures.append("%s: %s" % (what, problem))


def starts(text):
    return lambda out: None if out.decode("utf-8").startswith(text) else "output %r" % out[:200]


def order_rows(out):
    text = out.decode("utf-8")
    if not text.startswith("\ufeff"):
        raise AssertionError("no byte order mark")
    return list(csv.reader(io.StringIO(text[1:], newline=""), delimiter=";"))


def one_line(expected):
    """The order file of one line from options: its result cells as expected."""

    def complaint(out):
        rows = order_rows(out)
        got = dict(zip(rows[0], rows[1]))
        wrong = {k: got.get(k) for k, v in expected.items() if got.get(k) != v}
        return "result cells %r, expected %r" % (wrong, expected) if wrong else None

    return complaint


def utf8_order(out):
    rows = order_rows(out)
    header, lines, totals = rows[0], rows[1:-2], rows[-2:]
    expected = [
        (0, "Примечание", "'=SUM(A1)"),  # a formula only as text
        (0, "Масса строки, кг", "12,2"),
        (2, "Метров", "216,550"),
        (2, "Целых штук", "36"),
        (2, "Остаток, кг", "2,54"),
        (2, "Примечание", "две\nстроки"),
    ]
    got = [(i, name, dict(zip(header, lines[i])).get(name)) for i, name, _ in expected] if len(lines) == 6 else []
    if got != expected:
        return "computed UTF-8 order: %d lines, cells %r, expected %r" % (len(lines), got, expected)
    if [totals[0][0], totals[0][header.index("Масса строки, кг")]] != ["Итого, кг", "1012"]:
        return "total line %r" % totals[0]
    return None


def nodes(out):
    rows = order_rows(out)
    counts = {}
    for row in rows[1:]:
        counts[row[0]] = counts.get(row[0], 0) + 1
    if rows[0][:2] != ["ГОСТ", "A, мм"] or counts != {"ГОСТ 8645-68": 186, "ГОСТ 8639-82": 75}:
        return "header %r, rows per standard %r" % (rows[0], counts)
    return None


def priced_example(out):
    """docs/orders.md's costs of docs/examples/priced_order.csv: each line's and the totals."""
    rows = order_rows(out)
    cost, vat = rows[0].index("Стоимость, руб"), rows[0].index("в т.ч. НДС, руб")
    got = [(row[0], row[cost], row[vat]) for row in rows[1:] if row[0] in ("Итого, руб", "Итого НДС, руб")]
    got = [(row[cost], row[vat]) for row in rows[1:-4]] + got
    expected = [
        ("1413040,00", "235506,67"),
        ("12375,00", "2231,56"),
        ("7560,00", "687,27"),
        ("", ""),
        ("75857,47", "13679,22"),
        ("6400,00", "0,00"),
        ("Итого, руб", "1515232,47", ""),
        ("Итого НДС, руб", "", "252104,72"),
    ]
    return None if got == expected else "costs and totals %r, expected %r" % (got, expected)


def failure_lines(expected):
    """One line per failure of an order on standard input: its line and column."""

    def complaint(err):
        got = []
        for line in err.splitlines(keepends=True):
            match = re.match(r"^truba-calc: -:(\d+): ([^:\n]+): [^\n]+\n$", line)
            got.append((int(match.group(1)), match.group(2)) if match else line)
        return None if got == expected else "failure lines %r, expected %r" % (got, expected)

    return complaint


def on_terminal(args, stdin, env=None):
    """Runs with standard output on a pseudo-terminal: (status, output text)."""
    master, slave = pty.openpty()
    with tempfile.TemporaryFile() as source:
        source.write(stdin)
        source.seek(0)
        process = subprocess.Popen(
            [PROGRAM] + args, stdin=source, stdout=slave, stderr=subprocess.DEVNULL, env=locale_env(env or {})
        )
    os.close(slave)
    chunks = []
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: the program closed the terminal
            break
        if not chunk:
            break
        chunks.append(chunk)
    os.close(master)
    status = process.wait(timeout=60)
    return status, b"".join(chunks).decode("utf-8").replace("\r\n", "\n")


def check_help_facts():
    """The help's ranges are those of the tables, which the messages name too."""
    help_text = run(["--help"]).stdout.decode("utf-8")
    for option, column in [("-t", "Тип трубы"), ("-m", "Материал")]:
        err = run([option, "999", "-a", "57", "-s", "3"]).stderr.decode("utf-8")
        last = re.search(r"1-(\d+)$", err.strip())
        said = re.search(r"^  %s, .*?(?:1-(\d+)|\n +1-(\d+))" % option, help_text, re.M | re.S)
        got = said and (said.group(1) or said.group(2))
        if not last or not err.startswith("truba-calc: %s: " % column) or got != last.group(1):
            failures.append("--help: %s gives 1-%s, its message %r" % (option, got, err))


# Terminal tables: language variables, a line that must be there (numbers
# standing right: the mass column ends where its heading does) and the totals.
TABLES = [
    (
        "the Excel order in Russian",
        [EXCEL],
        {"LANG": "ru_RU.UTF-8"},
        1,
        r"  № Тип +Материал +Размер Длина Штук  кг/м кг/шт\.  Масса  Метров .* Правило или ошибка",
        r"  4 прямоугольная  углеродистая сталь +60×40×3 +6 +5 +4,30 +25,8 +129,0 +ГОСТ 8645-68 60x40x3",
        "Итого: 2001 кг, 2,001 т; строк 9, с ошибкой 1",
    ),
    (
        "LC_ALL before LANG",
        [EXCEL],
        {"LC_ALL": "C.UTF-8", "LANG": "ru_RU.UTF-8"},
        1,
        r"No\. Type +Material +Size +Len\. +Pcs +kg/m kg/pc +Mass +Metres .* Rule or error",
        r" 10 круглая +углеродистая сталь +57×3,5 +6 +4,62 +27,7 +1000 216,550 +36 0,550  2,54  формула",
        "Total: 2001 kg, 2,001 t; lines 9, failed 1",
    ),
    (
        "LC_MESSAGES before LANG",
        [EXCEL],
        {"LC_MESSAGES": "ru_RU.UTF-8", "LANG": "C"},
        1,
        r"  № Тип .*",
        r"  8 круглая .* 57×30 +6 +1 +Стенка, мм: Стенка не может быть больше половины диаметра !",
        "Итого: 2001 кг, 2,001 т; строк 9, с ошибкой 1",
    ),
    (
        "a line from options, by numbers",
        ["-t", "2", "-m", "24", "-a", "60", "-b", "40", "-s", "3", "-l", "6"],
        {"LANG": "ru_RU.UTF-8"},
        0,
        r"  № Тип +Материал +Размер Длина  кг/м кг/шт\.  Масса  Правило или ошибка",
        r"  1 прямоугольная  медь +60×40×3 +6 +4,91 +29,4 +29,4  ГОСТ 8645-68 60x40x3",
        "Итого: 29,4 кг, 0,029 т; строк 1, с ошибкой 0",
    ),
]


def check_tables():
    for what, args, env, want_status, heading, line, totals in TABLES:
        status, table = on_terminal([os.path.join(DATA, a) if a == EXCEL else a for a in args], b"", env)
        lines = table.splitlines()
        found = {
            "heading": bool(lines) and re.fullmatch(heading, lines[0]),
            "a line": any(re.fullmatch(line, row) for row in lines),
            "totals": totals in lines,
        }
        if status != want_status or not all(found.values()):
            failures.append("table, %s (status %d, found %r):\n%s" % (what, status, found, table))
        if lines and "Масса" in lines[0]:
            end = lines[0].index("Масса") + len("Масса")
            for row in lines[3:-2]:
                if row[end - 1 : end + 1].strip() and not (row[end - 1] != " " and row[end : end + 1] in ("", " ")):
                    failures.append("table, %s: the mass column is not right-aligned:\n%s" % (what, row))

    # A usual order, forward: every line within 100 columns.
    with open(EXAMPLE, encoding="utf-8") as f:
        rows = [row for row in f.read().splitlines() if not row.endswith(("1000", ";50"))]
    forward = "\n".join(row.rsplit(";", 1)[0] for row in rows).encode("utf-8")
    for env in [{"LANG": "ru_RU.UTF-8"}, {"LANG": "C"}]:
        status, table = on_terminal(["-"], forward, env)
        widest = max(len(row) for row in table.splitlines())
        if status != 0 or widest > 100:
            failures.append("forward order under %r: status %d, %d columns:\n%s" % (env, status, widest, table))


def main():
    with open(os.path.join(DATA, EXCEL), "rb") as f:
        excel = f.read()
    file_failure = EXCEL_FAILURE.replace("truba-calc: -:", "truba-calc: %s:" % EXCEL)
    cases = [
        # what, arguments, standard input, status, standard output, standard error
        ("--help", ["--help"], b"", 0, starts("Usage: truba-calc [OPTION]... [FILE]\n"), ""),
        ("--help in Russian", ["--help"], b"", 0, starts("Использование: truba-calc [ПАРАМЕТР]... [ФАЙЛ]\n"), ""),
        ("--version", ["-V"], b"", 0, ("truba-calc %s\n" % VERSION).encode(), ""),
        ("unknown option", ["--frobnicate"], b"", 2, b"", USAGE),
        ("option without its value", ["-a"], b"", 2, b"", USAGE),
        ("bad --format", ["--format=xml", "-a", "57"], b"", 2, b"", USAGE),
        ("two files", ["a.csv", "b.csv"], b"", 2, b"", USAGE),
        ("a file and a line", [EXCEL, "-a", "57"], b"", 2, b"", USAGE),
        (
            "no such file",
            ["no-such-order.csv"],
            b"",
            2,
            b"",
            "truba-calc: cannot read no-such-order.csv: No such file or directory\n",
        ),
        ("Excel order", [EXCEL], b"", 1, COMPUTED, file_failure),
        ("Excel order on standard input", [], excel, 1, COMPUTED, EXCEL_FAILURE),
        (
            "no order columns",
            ["-"],
            b"a;b\r\n1;2\r\n",
            1,
            None,
            re.compile(r"^truba-calc: -: в первой строке нет ни одного столбца заказа [^\n]+\n$"),
        ),
        (
            "one line forward",
            ["-a", "57", "-s", "3,5", "-l", "12", "-n", "10"],
            b"",
            0,
            one_line({"Масса 1 метра, кг": "4,62", "Масса 1 шт., кг": "55,4", "Масса строки, кг": "554,1"}),
            "",
        ),
        (
            "one line reverse, decimal point",
            ["--decimal-point", "-t", "квадратная", "-m", "латунь", "-a", "25", "-s", "2", "-l", "3", "-M", "50"],
            b"",
            0,
            one_line({"Метров": "32.834", "Целых штук": "10", "Остаток, м": "2.834", "Остаток, кг": "4.32"}),
            "",
        ),
        (
            "one line failing",
            ["-a", "57", "-s", "30"],
            b"",
            1,
            None,
            "truba-calc: Стенка, мм: Стенка не может быть больше половины диаметра !\n",
        ),
        ("UTF-8 order", ["-"], UTF8_ORDER.encode(), 1, utf8_order, failure_lines(UTF8_FAILURES)),
        ("standard sizes", ["--nodes"], b"", 0, nodes, ""),
        ("docs/examples/order.csv", [EXAMPLE], b"", 0, None, ""),
        ("docs/examples/priced_order.csv", [PRICED_EXAMPLE], b"", 0, priced_example, ""),
    ]
    for what, args, stdin, status, stdout, stderr in cases:
        russian = {"LANG": "ru_RU.UTF-8"} if what.endswith("in Russian") else {}
        check(what, run(args, stdin, cwd=DATA, env=russian), status, stdout, stderr)
    # The order file's bytes are the same whatever the user's language.
    for env in [{"LANG": "ru_RU.UTF-8"}, {"LC_ALL": "C"}, {"LC_MESSAGES": "ru_RU.UTF-8", "LANG": "en_GB.UTF-8"}]:
        check("Excel order under %r" % env, run([EXCEL], cwd=DATA, env=env), 1, COMPUTED, file_failure)
    check_help_facts()

    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "computed.csv")
        check("-o FILE", run([EXCEL, "-o", out], cwd=DATA), 1, b"", file_failure)
        with open(out, "rb") as f:
            if f.read() != COMPUTED:
                failures.append("-o FILE: %s differs from order_excel_computed.csv" % out)

    check_tables()

    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("truba-calc: %d command lines, %d tables on a terminal" % (len(cases) + 6, len(TABLES) + 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
