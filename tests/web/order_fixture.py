"""A stored order for the page's tests and the load benchmark: 50 order
lines of every pipe type, several materials, with and without a length or
pieces, and a few mass lines, as the page keeps them in localStorage (the
text of an order file). Every line computes."""

import json

STORAGE_KEY = "truba.order"

HEADER = "Тип трубы;Материал;Размер A, мм;Размер B, мм;Стенка, мм;Длина, м;Штук;Масса, кг"

# Names exactly as src/engine/materials.h lists them; these have no
# look-alike letters to get wrong.
MATERIALS = ("углеродистая сталь", "08X18H10T", "12X18H10T", "дюралюминий", "титан", "медь", "латунь")

# Sizes per type: A, B (empty where the type has none), wall; each wall under
# half of the size it is checked against.
SIZES = {
    "круглая": [("57", "", "3.5"), ("76", "", "4"), ("89", "", "4.5"), ("108", "", "5"), ("159", "", "6")],
    "прямоугольная": [("60", "40", "3"), ("80", "40", "3"), ("100", "50", "4"), ("40", "20", "2"), ("20", "15", "1.5")],
    "квадратная": [("50", "", "4"), ("40", "", "2"), ("60", "", "3"), ("80", "", "5"), ("25", "", "2")],
}
TYPES = tuple(SIZES)
LENGTHS = ("6", "12", "9.5", "")


def fifty_line_order(lines=50, bom=False):
    """The order file's text: the header, then `lines` lines, CRLF-ended as
    the program writes them; with a UTF-8 BOM if asked."""
    rows = [HEADER]
    for i in range(lines):
        pipe = TYPES[i % len(TYPES)]
        a, b, wall = SIZES[pipe][(i // len(TYPES)) % len(SIZES[pipe])]
        material = MATERIALS[i % len(MATERIALS)]
        if i % 10 == 9:
            # A mass line: its length is the piece length, pieces stay empty.
            length, pieces, mass = ("12" if i % 20 == 9 else ""), "", str(250 * (i // 10 + 1))
        else:
            length, pieces, mass = LENGTHS[i % len(LENGTHS)], ("" if i % 5 == 0 else str(i % 17 + 1)), ""
        rows.append(";".join((pipe, material, a, b, wall, length, pieces, mass)))
    return ("\ufeff" if bom else "") + "\r\n".join(rows) + "\r\n"


def store_script(text, origin=None):
    """A script to run before the page's own (browser.add_preload): puts
    `text` in the page's store unless an order is there already, so what the
    page writes back stands on a reload. With `origin`, only there."""
    return (
        "(() => { try {"
        " if (%s !== null && location.origin !== %s) return;"
        " if (localStorage.getItem(%s) === null) localStorage.setItem(%s, %s);"
        " } catch (error) { /* no storage here: nothing to keep */ } })();"
        % (json.dumps(origin), json.dumps(origin), json.dumps(STORAGE_KEY), json.dumps(STORAGE_KEY), json.dumps(text))
    )


def stored_lines(text):
    """The order lines in a stored text (the header and total lines aside),
    whichever separator and quoting the page wrote it with."""
    if not text:
        return 0
    lines = [line for line in text.lstrip("\ufeff").splitlines()[1:] if line.strip(";,\t ")]
    return sum(1 for line in lines if not line.lstrip('"').startswith("Итого"))


def stockist_order(lines=50000):
    """A stockist's order of `lines` lines, about 100 bytes each (4.8 MB at
    50,000): the 50-line order's lines over and over, each with a note column
    of its own, which the page reads past."""
    rows = fifty_line_order(lines).split("\r\n")
    notes = ["Примечание"] + ["партия %d, склад %d, ряд %d" % (i + 1, i % 7, i % 40 + 1) for i in range(lines)]
    return "\r\n".join(";".join(pair) for pair in zip(rows, notes)) + "\r\n"
