#!/usr/bin/python3
"""An order file in a real spreadsheet: LibreOffice Calc, headless, Russian.

1. truba-calc computes an order and writes its order file.
2. LibreOffice opens it as a Russian user's Calc would (ru_RU.UTF-8, the CSV
   import with ';' and UTF-8) and saves it as flat ODF (.fods): every result
   cell that holds a mass, a length or a count must be a number there
   (office:value-type="float", with the value the text says), and no cell may
   have become a formula.
3. LibreOffice saves the same file as CSV (';', UTF-8), and truba-calc reads
   that back to the same order: the same input cells and the same results.
4. An order with prices: its money cells are numbers in Calc too, and Calc's
   own SUM of the cost column and of the VAT column, in a row added under the
   order, equals the order's "Итого, руб" and "Итого НДС, руб" to the kopeck.

Each LibreOffice run has a private profile and is waited for to exit.
Exits 77 (skipped) when soffice or the ru_RU.UTF-8 locale is missing.

Usage: tests/orders/libreoffice_test.py TRUBA_CALC
"""

import csv
import decimal
import locale
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SKIP = 77
LOCALE = "ru_RU.UTF-8"
# ';' (59), '"' (34), UTF-8 (76), from line 1.
CSV_OPTIONS = "59,34,76,1"

ORDER = (
    "Тип трубы;Материал;Размер A, мм;Размер B, мм;Стенка, мм;Длина, м;Штук;Масса, кг;Примечание\r\n"
    "круглая;углеродистая сталь;57;;3,5;12;300;;\r\n"
    'прямоугольная;12Х18Н10Т;60;40;3;6;10;;"со склада; срочно"\r\n'
    "квадратная;медь;50;;4;6,5;;;\r\n"
    "2;1;20;15;1,5;6;;;\r\n"
    "1;1;57;;3,5;12;;1000;\r\n"
    "1;дюралюминий;108;;4;;;2500,5;=1+1\r\n"
    "круглая;1;57;;30;12;;;ошибка в стенке\r\n"
)

INPUT_COLUMNS = 9  # the columns of ORDER's header
RESULT_COLUMNS = 9
NUMBER_COLUMNS = (
    "Масса 1 метра, кг",
    "Масса 1 шт., кг",
    "Масса строки, кг",
    "Метров",
    "Целых штук",
    "Остаток, м",
    "Остаток, кг",
)

MONEY_COLUMNS = ("Стоимость, руб", "в т.ч. НДС, руб")
TOTALS = {"Стоимость, руб": "Итого, руб", "в т.ч. НДС, руб": "Итого НДС, руб"}


def priced_order():
    """Lines priced per tonne, metre and piece, forward and by mass, with
    kopecks and VAT rates that vary: hundreds of costs to add."""
    pipes = ["1;1;57;;3,5", "2;1;60;40;3", "3;медь;50;;4", "круглая;12Х18Н10Т;108;;4"]
    rates = ["", "0", "10", "20", "22"]
    lines = [
        "Тип трубы;Материал;Размер A, мм;Размер B, мм;Стенка, мм;Длина, м;Штук;Масса, кг;"
        "Цена за т, руб;Цена за м, руб;Цена за шт., руб;НДС, %"
    ]
    for i in range(300):
        length = "%d,%d" % (1 + i % 12, i % 10)
        pieces, mass = ("%d" % (1 + i * 7 % 50), "") if i % 3 else ("", "%d,%d" % (100 + i * 37 % 5000, i % 10))
        price = "%d,%02d" % (i * 7919 % 100000, i * 13 % 100)
        prices = [price if i % 3 == k else "" for k in range(3)]
        lines.append(";".join([pipes[i % 4], length, pieces, mass] + prices + [rates[i % 5]]))
    return "\r\n".join(lines) + "\r\n"


def column_letters(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


def with_sums(order):
    """The computed order with a row of Calc formulas under it: the SUM of the
    order lines' cells of each money column."""
    with open(order, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    last = next(i for i, row in enumerate(rows) if row[0].startswith("Итого"))  # rows 2..last are lines
    sums = [""] * len(rows[0])
    sums[0] = "SUM"
    for name in MONEY_COLUMNS:
        letter = column_letters(rows[0].index(name))
        sums[rows[0].index(name)] = "=SUM(%s2:%s%d)" % (letter, letter, last)
    return last - 1, ";".join(sums) + "\r\n"


def check_sums(rows, lines):
    """Money cells are numbers; the SUM row's values equal the total lines."""
    header = [cell[0] for cell in rows[0]]
    by_first = {row[0][0]: row for row in rows}
    for name in MONEY_COLUMNS:
        column = header.index(name)
        numbers = 0
        for row in rows[1 : lines + 1]:
            if column >= len(row) or row[column][0] == "":
                continue
            text, value_type, value, formula = row[column]
            if value_type != "float" or formula is not None:
                fail("%s %r is %s, not a number" % (name, text, value_type))
            if decimal.Decimal(text.replace(",", ".")) != decimal.Decimal(value).quantize(decimal.Decimal("0.01")):
                fail("%s shows %r but holds %s" % (name, text, value))
            numbers += 1
        if numbers < lines // 2:
            fail("only %d %s cells are numbers" % (numbers, name))
        total_text, total_type, total_value, _ = by_first[TOTALS[name]][column]
        sum_text, sum_type, sum_value, sum_formula = by_first["SUM"][column]
        if total_type != "float" or sum_type != "float" or sum_formula is None:
            fail(
                "%s: the total %r (%s) or the SUM %r (%s) is not a number"
                % (name, total_text, total_type, sum_text, sum_type)
            )
        total = decimal.Decimal(total_text.replace(",", "."))
        calc_sum = decimal.Decimal(sum_value)
        if calc_sum.quantize(decimal.Decimal("0.01")) != total or abs(calc_sum - total) >= decimal.Decimal("0.005"):
            fail("%s: Calc's SUM is %s, the order's total %s" % (name, sum_value, total_text))
    return by_first["Итого, руб"][header.index(MONEY_COLUMNS[0])][0]


NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def soffice(profile, args, env):
    """Runs LibreOffice headless with its own profile and waits for it to exit."""
    argv = [shutil.which("soffice"), "-env:UserInstallation=file://" + profile, "--headless", "--norestore"] + args
    done = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240)
    if done.returncode != 0:
        fail("soffice %s exited with %d:\n%s" % (" ".join(args), done.returncode, done.stdout.decode(errors="replace")))


def rows_of(fods):
    """The sheet's rows as lists of (text, value type, value, formula), repeats expanded."""
    tree = ElementTree.parse(fods)
    table = tree.find(".//" + q("table", "table"))
    rows = []
    for row in table.iter(q("table", "table-row")):
        cells = []
        for cell in row:
            if cell.tag not in (q("table", "table-cell"), q("table", "covered-table-cell")):
                continue
            text = "\n".join("".join(p.itertext()) for p in cell.findall(q("text", "p")))
            entry = (
                text,
                cell.get(q("office", "value-type")),
                cell.get(q("office", "value")),
                cell.get(q("table", "formula")),
            )
            repeat = int(cell.get(q("table", "number-columns-repeated"), "1"))
            cells.extend([entry] * min(repeat, 64))
        while cells and cells[-1][0] == "" and cells[-1][1] is None:
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def check_numbers(rows):
    header = [cell[0] for cell in rows[0]]
    columns = [header.index(name) for name in NUMBER_COLUMNS]
    checked = 0
    for row in rows:
        for cell in row:
            if cell[3] is not None:
                fail("a cell became a formula: %r" % (cell,))
    for row in rows[1:]:
        for column in columns:
            if column >= len(row) or row[column][0] == "":
                continue
            text, value_type, value, _ = row[column]
            if value_type != "float":
                fail("%s %r is %s, not a number" % (header[column], text, value_type))
            if abs(float(value) - float(text.replace(",", ".").replace("\u00a0", ""))) > 1e-9 * abs(float(value)):
                fail("%s shows %r but holds %s" % (header[column], text, value))
            checked += 1
    if checked < 15:
        fail("only %d number cells found" % checked)
    # The apostrophe before "=1+1" keeps it a text.
    texts = [cell[0] for row in rows for cell in row]
    if not any(text.endswith("=1+1") for text in texts):
        fail("the cell =1+1 is gone: %r" % texts)
    return checked


def order_lines(path):
    """The rows of a computed order: the input cells and the results.

    Read again, a computed order's old results are input columns of their own
    and come back before the new ones; each row keeps the input columns of
    the first order and the last block of results.
    """
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    width = len(rows[0])
    return [row[:INPUT_COLUMNS] + row[width - RESULT_COLUMNS :] for row in rows]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    if shutil.which("soffice") is None:
        print("skipped: soffice (LibreOffice Calc, Debian's libreoffice-calc) is not installed")
        return SKIP
    try:
        locale.setlocale(locale.LC_ALL, LOCALE)
    except locale.Error:
        print("skipped: the %s locale is not available (locale-gen)" % LOCALE)
        return SKIP
    locale.setlocale(locale.LC_ALL, "C")

    work = tempfile.mkdtemp(prefix="truba-libreoffice-")
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env.update(LANG=LOCALE, LC_ALL=LOCALE, LANGUAGE="ru", HOME=work, SAL_USE_VCLPLUGIN="svp")
        profile = os.path.join(work, "profile")
        source = os.path.join(work, "source.csv")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write(ORDER)
        order = os.path.join(work, "order.csv")
        done = subprocess.run([program, source, "-o", order], stderr=subprocess.PIPE)
        if done.returncode != 1 or done.stderr.count(b"\n") != 1:
            fail("truba-calc: status %d, stderr %r (one line fails on purpose)" % (done.returncode, done.stderr))

        fods_dir = os.path.join(work, "fods")
        soffice(profile, ["--infilter=CSV:" + CSV_OPTIONS, "--convert-to", "fods", "--outdir", fods_dir, order], env)
        checked = check_numbers(rows_of(os.path.join(fods_dir, "order.fods")))

        csv_dir = os.path.join(work, "csv")
        soffice(
            profile,
            [
                "--infilter=CSV:" + CSV_OPTIONS,
                "--convert-to",
                "csv:Text - txt - csv (StarCalc):" + CSV_OPTIONS,
                "--outdir",
                csv_dir,
                order,
            ],
            env,
        )
        saved = os.path.join(csv_dir, "order.csv")
        again = os.path.join(work, "again.csv")
        done = subprocess.run([program, saved, "-o", again], stderr=subprocess.PIPE)
        if done.returncode != 1:
            fail("truba-calc on LibreOffice's CSV: status %d, %r" % (done.returncode, done.stderr))
        first, second = order_lines(order), order_lines(again)
        if first != second:
            fail(
                "LibreOffice's CSV reads back to another order:\n%s\n---\n%s"
                % ("\n".join(map(repr, first)), "\n".join(map(repr, second)))
            )

        # A priced order: its money in Calc, and Calc's SUM of it.
        priced_source = os.path.join(work, "priced_source.csv")
        with open(priced_source, "w", encoding="utf-8", newline="") as f:
            f.write(priced_order())
        priced = os.path.join(work, "priced.csv")
        done = subprocess.run([program, priced_source, "-o", priced], stderr=subprocess.PIPE)
        if done.returncode != 0:
            fail("truba-calc on the priced order: status %d, %r" % (done.returncode, done.stderr))
        lines, sum_row = with_sums(priced)
        with open(priced, "a", encoding="utf-8", newline="") as f:
            f.write(sum_row)
        soffice(profile, ["--infilter=CSV:" + CSV_OPTIONS, "--convert-to", "fods", "--outdir", fods_dir, priced], env)
        total = check_sums(rows_of(os.path.join(fods_dir, "priced.fods")), lines)

        print(
            "OK: %d number cells in Calc; LibreOffice's CSV reads back to the same order; "
            "Calc's SUM of %d costs is the order's total %s" % (checked, lines, total)
        )
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
