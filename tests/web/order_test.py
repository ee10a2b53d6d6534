#!/usr/bin/python3
"""The order list and mass to length on the web page, end to end.

    order_test.py SITE ENGINE [unittest arguments]

As page_test.py, whose cases' helpers these build on: SITE is the built site
(build-web/site), ENGINE chromium, webkit or firefox; each class starts its
own browser on its own copy of the server. Expected figures are the
calculator's known values; tests/web/order_golden.csv is what truba-calc
writes for tests/web/order_golden_input.csv (the OrderGoldenWeb test pins
that), and the page must download the same bytes.
"""

import base64
import csv
import io
import os
import re
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browser
import order_fixture
import page_test
from page_test import RECTANGULAR, ROUND, SQUARE, needs

SITE = None
ENGINE = None
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "order_golden.csv")

# The pipes of tests/web/order_golden_input.csv as a user enters them: the
# comma in a wall or length is the calculator's to rewrite. Then each line's
# sentence (Russian, English), mass of 1 metre, line mass and rule.
PIPES = [
    (
        (ROUND, "57", "", "3,5", "6", "углеродистая сталь", "5"),
        (
            "Труба круглая 57×3,5\u00a0мм, углеродистая сталь, 6\u00a0м × 5\u00a0шт.",
            "Round pipe 57×3.5\u00a0mm, углеродистая сталь, 6\u00a0m × 5\u00a0pcs",
        ),
        ("4,62", "138,5", "формула"),
    ),
    (
        (RECTANGULAR, "60", "40", "3", "4,5", "углеродистая сталь", "2"),
        (
            "Труба прямоугольная 60×40×3\u00a0мм, углеродистая сталь, 4,5\u00a0м × 2\u00a0шт.",
            "Rectangular pipe 60×40×3\u00a0mm, углеродистая сталь, 4.5\u00a0m × 2\u00a0pcs",
        ),
        ("4,30", "38,7", "ГОСТ 8645-68 60x40x3"),
    ),
    (
        (SQUARE, "50", "", "4", "12", "медь", "3"),
        (
            "Труба квадратная 50×50×4\u00a0мм, медь, 12\u00a0м × 3\u00a0шт.",
            "Square pipe 50×50×4\u00a0mm, медь, 12\u00a0m × 3\u00a0pcs",
        ),
        ("6,35", "228,5", "ГОСТ 8639-82 50x50x4"),
    ),
    (
        (ROUND, "108", "", "5", "", "12X18H10T", "4"),  # no length: no mass of the line
        ("Труба круглая 108×5\u00a0мм, 12X18H10T, 4\u00a0шт.", "Round pipe 108×5\u00a0mm, 12X18H10T, 4\u00a0pcs"),
        ("12,86", None, "формула"),
    ),
]
# The totals (kg, t) of all four and of the first three alike: the fourth
# has no length, so no mass.
TOTALS = ("405,7", "0,406")
BAD_PIECES = "Штук: введите целое число штук от 1"
STORE_FULL = "Память браузера заполнена: заказ не сохранится после закрытия страницы, скачайте его."
STORE_REFUSED = "Браузер не дает хранить данные (приватное окно?): заказ останется только на этой странице."

# Script: a download the page starts is kept for the test instead of saved.
CAPTURE_DOWNLOADS = """
    if (!window.savedFiles) {
      window.savedFiles = [];
      const blobs = new Map();
      const create = URL.createObjectURL;
      URL.createObjectURL = function (blob) { const url = create.call(URL, blob); blobs.set(url, blob); return url; };
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (!this.download) return click.call(this);
        window.savedFiles.push({name: this.download, blob: blobs.get(this.href)});
      };
    }"""


def expected_line(number, pipe, language=0):
    """A line's (sentence, mass of 1 metre, line mass, rule, message, pieces)
    as the page shows it, from a row of PIPES."""
    cells, sentences, (per_metre, mass, rule) = pipe
    if language:
        per_metre, mass = (None if v is None else v.replace(",", ".") for v in (per_metre, mass))
    return ("%d. %s" % (number, sentences[language]), per_metre, mass, rule, "", cells[-1])


class OrderCase(page_test.PageCase):
    def tearDown(self):
        browser.desktop(self.driver)
        # The next case starts with an empty order.
        self.driver.execute_script("localStorage.clear()")
        super().tearDown()

    # --- the calculator's pipe into the order

    def choose_material(self, name):
        row = self.driver.execute_script(
            "return [...document.getElementById('cbMetall').options].findIndex(o => o.text === arguments[0])", name
        )
        self.assertGreaterEqual(row, 0, name)
        return row

    def add(self, pipe, a, b, wall, length, material, pieces):
        before = len(self.lines())
        self.fill(pipe, a, b, wall, length)
        self.choose("cbMetall", self.choose_material(material))
        self.calculate()
        self.assertIsNone(self.error_box())
        self.type_into("edPieces", pieces)
        self.el("btAddToOrder").click()
        WebDriverWait(self.driver, 5, poll_frequency=0.05).until(
            lambda d: len(self.lines()) == before + 1, "line %d in the order" % (before + 1)
        )

    def add_all(self, pipes):
        for cells, _, _ in pipes:
            self.add(*cells)

    # --- the order as shown

    def lines(self):
        """Each line's (sentence, mass of 1 metre, line mass, rule, message,
        pieces); a figure the line does not show is None."""
        return [
            tuple(line)
            for line in self.driver.execute_script(
                "return [...document.querySelectorAll('#orderLines > li.order-line')].map(li => {"
                "  const figure = (name) => { const e = li.querySelector('.' + name + ' dd');"
                "                             return e ? e.textContent : null; };"
                "  return [li.querySelector('.sentence').textContent, figure('per-metre'), figure('line-mass'),"
                "          figure('rule'), li.querySelector('.line-error').textContent,"
                "          li.querySelector('.line-pieces').value];"
                "})"
            )
        ]

    def totals(self):
        """(kg, t), or None while the totals are hidden."""
        if not self.el("orderTotals").is_displayed():
            return None
        return self.text("totalKg"), self.text("totalTonnes")

    def click_in_line(self, number, selector):
        """A real click on an element of line `number`, which has no id."""
        x, y = self.driver.execute_script(
            "const e = document.querySelectorAll('#orderLines > li.order-line')[arguments[0] - 1]"
            "  .querySelector(arguments[1]);"
            "e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];",
            number,
            selector,
        )
        browser.click_at(self.driver, x, y)

    def stored(self):
        return self.driver.execute_script("return localStorage.getItem('truba.order')")

    def store(self, text):
        """An order in the page's store, then the page opened again on it."""
        self.driver.execute_script("localStorage.clear(); localStorage.setItem('truba.order', arguments[0])", text)
        self.open()

    # --- the order's file

    def download(self):
        """(file name, bytes) of what Download hands the browser."""
        self.driver.execute_script(CAPTURE_DOWNLOADS)
        self.el("btDownload").click()
        WebDriverWait(self.driver, 5, poll_frequency=0.05).until(
            lambda d: d.execute_script("return window.savedFiles.length") == 1, "the download"
        )
        name, data = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const saved = window.savedFiles.shift();"
            "saved.blob.arrayBuffer().then(buffer => {"
            "  const bytes = new Uint8Array(buffer); let text = '';"
            "  for (let i = 0; i < bytes.length; i += 0x8000)"
            "    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));"
            "  done([saved.name, btoa(text)]);"
            "}, e => done(['', String(e)]));"
        )
        return name, base64.b64decode(data)

    def open_file(self, data, name="order.csv"):
        """The file chosen with Open, through the driver's file upload."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, name)
        with open(path, "wb") as f:
            f.write(data)
        self.el("orderFile").send_keys(path)

    def drop_file(self, data, name="order.csv"):
        """The file dropped on the page; true when the page took the drag."""
        return self.driver.execute_script(
            "const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));"
            "const data = new DataTransfer();"
            "data.items.add(new File([bytes], arguments[1], {type: 'text/csv'}));"
            "const target = document.getElementById('orderLines');"
            "const over = new DragEvent('dragover', {bubbles: true, cancelable: true, dataTransfer: data});"
            "const taken = !target.dispatchEvent(over);"
            "target.dispatchEvent(new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: data}));"
            "return taken;",
            base64.b64encode(data).decode("ascii"),
            name,
        )

    def wait_lines(self, count):
        WebDriverWait(self.driver, 5, poll_frequency=0.05).until(
            lambda d: len(self.lines()) == count, "%d lines in the order" % count
        )


class OrderListTest(OrderCase):
    """Adding, editing, removing and clearing, and mass to length."""

    def test_three_pipes_on_a_phone_edited_removed_and_cleared_with_undo(self):
        browser.phone(self.driver)
        self.open()
        self.assertTrue(self.el("orderEmpty").is_displayed())
        self.assertIsNone(self.totals())
        self.assertEqual("true", self.el("btAddToOrder").get_attribute("disabled"))  # nothing calculated yet
        three = PIPES[:3]
        self.add_all(three)
        expected = [expected_line(n, pipe) for n, pipe in enumerate(three, 1)]
        self.assertEqual(expected, self.lines())
        self.assertEqual(TOTALS, self.totals())
        self.assertFalse(self.el("orderEmpty").is_displayed())
        self.assertEqual(three[2][1][0], self.text("orderStatus"))  # the added line is said
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)

        # A count edited in place, confirmed with Enter.
        self.type_into("orderPieces2", "4")
        self.press(Keys.ENTER)
        sentence = "2. Труба прямоугольная 60×40×3\u00a0мм, углеродистая сталь, 4,5\u00a0м × %s\u00a0шт."
        edited = [expected[0], (sentence % 4, "4,30", "77,4", "ГОСТ 8645-68 60x40x3", "", "4"), expected[2]]
        self.assertEqual(edited, self.lines())
        self.assertEqual(("444,4", "0,444"), self.totals())
        self.type_into("orderPieces2", "0")  # a count that fails: the line says why and counts for nothing
        self.press(Keys.ENTER)
        failed = (sentence % 0, None, None, None, BAD_PIECES, "0")
        self.assertEqual([edited[0], failed, edited[2]], self.lines())
        self.assertEqual("true", self.el("orderPieces2").get_attribute("aria-invalid"))
        self.assertEqual(("367,0", "0,367"), self.totals())
        self.type_into("orderPieces2", "4")
        self.press(Keys.ENTER)
        self.assertEqual(edited, self.lines())

        # Removed, and back with Undo.
        self.click_in_line(2, ".remove")
        self.assertEqual([edited[0], expected_line(2, three[2])], self.lines())
        self.assertEqual(("367,0", "0,367"), self.totals())
        self.assertEqual("Строка 2 убрана.", self.text("orderStatus"))
        self.assertTrue(self.el("btUndo").is_displayed())
        self.assertEqual("btUndo", self.focused_id())
        small = self.driver.execute_script(
            "return [...document.querySelectorAll('#order :is(input, button),"
            " #massToLength :is(input, select, button)')]"
            ".filter(e => e.offsetParent !== null)"
            ".map(e => [e.id || e.className, e.getBoundingClientRect()])"
            ".filter(([id, r]) => r.width < 44 || r.height < 44).map(([id]) => id)"
        )
        self.assertEqual([], small)
        self.el("btUndo").click()
        self.assertEqual(edited, self.lines())
        self.assertEqual(("444,4", "0,444"), self.totals())
        self.assertFalse(self.el("btUndo").is_displayed())

        # Cleared, the store too, and back with Undo.
        self.el("btClearOrder").click()
        self.assertEqual([], self.lines())
        self.assertIsNone(self.totals())
        self.assertTrue(self.el("orderEmpty").is_displayed())
        self.assertEqual("Заказ очищен.", self.text("orderStatus"))
        self.assertIsNone(self.stored())
        self.assertEqual("true", self.el("btDownload").get_attribute("disabled"))
        self.el("btUndo").click()
        self.assertEqual(edited, self.lines())
        self.assertEqual(("444,4", "0,444"), self.totals())
        self.assertIn("\r\nпрямоугольная;углеродистая сталь;60;40;3;4.5;4;", self.stored())

    def test_totals_and_messages_are_announced(self):
        self.add(*PIPES[0][0])
        self.assertEqual("status", self.el("orderTotals").get_attribute("role"))
        self.assertTrue(
            self.driver.execute_script(
                "const region = document.getElementById('orderTotals');"
                "return region.contains(document.getElementById('totalKg'))"
                " && region.contains(document.getElementById('totalTonnes'))"
            )
        )
        for region in ("orderStatus", "addStatus"):
            self.assertEqual("status", self.el(region).get_attribute("role"), region)
        self.assertEqual("alert", self.el("massError").get_attribute("role"))

    def test_a_bad_count_is_said_and_nothing_is_added(self):
        self.fill(ROUND, "57", "", "3.5", "6")
        self.calculate()
        for pieces in ("0", "-2", "1.5", "два"):
            with self.subTest(pieces=pieces):
                self.type_into("edPieces", pieces)
                self.el("btAddToOrder").click()
                self.assertEqual(BAD_PIECES, self.text("addStatus"))
                self.assertEqual([], self.lines())
                self.assertEqual("edPieces", self.focused_id())
        self.type_into("edPieces", "5")
        self.press(Keys.ENTER)  # Enter adds too
        self.assertEqual("", self.text("addStatus"))
        self.assertEqual([expected_line(1, PIPES[0])], self.lines())

    def test_undo_loses_no_later_edit(self):
        self.add_all(PIPES[:3])
        self.click_in_line(2, ".remove")
        self.type_into("orderPieces1", "9")
        self.press(Keys.ENTER)
        if self.el("btUndo").is_displayed():
            self.el("btUndo").click()
        self.assertEqual(
            "1. Труба круглая 57×3,5\u00a0мм, углеродистая сталь, 6\u00a0м × 9\u00a0шт.", self.lines()[0][0]
        )

    def test_mass_to_length_in_kilograms_and_tonnes(self):
        self.fill(ROUND, "57", "", "3.5", "")
        good = ("216,550", "36", "0,550", "2,54")
        none = ("", "", "", "")
        cases = [
            # mass, unit row (kg, t), length of a piece, the four outputs, the message
            ("1000", 0, "6", good, ""),
            ("abc", 0, "6", none, "Синтаксическая ошибка ввода массы !"),
            ("1", 1, "6", good, ""),
            ("-5", 1, "6", none, "Масса не может быть отрицательной !"),
            ("0,5", 1, "6", ("108,275", "18", "0,275", "1,27"), ""),
        ]
        for mass, unit, length, outputs, message in cases:
            with self.subTest(mass=mass, unit=unit):
                self.type_into("edMassIn", mass)
                self.choose("cbMassUnit", unit)
                self.type_into("edPieceLength", length)
                self.el("btFindLength").click()
                shown = tuple(self.text("out-" + key) for key in ("metres", "wholePieces", "remainderMetres"))
                self.assertEqual(outputs, shown + (self.text("out-remainderMass"),))
                self.assertEqual(message, self.text("massError"))
        self.type_into("edMassIn", "1")  # an edit empties the outputs
        self.assertEqual("", self.text("out-metres"))


class PhoneOrderTest(OrderCase):
    """Mass to length and the list on a 360 px phone."""

    def setUp(self):
        browser.phone(self.driver, 360, 740)
        super().setUp()

    def test_mass_to_length_fields_line_up_apart_with_captions_beside(self):
        self.fill(ROUND, "57", "", "3.5", "")
        self.type_into("edMassIn", "1000")
        self.type_into("edPieceLength", "6")
        self.el("btFindLength").click()
        self.assertEqual("216,550", self.text("out-metres"))
        # Top to bottom: the two fields, the button, the four results.
        outputs = ["out-metres", "out-wholePieces", "out-remainderMetres", "out-remainderMass"]
        rows = self.field_rows(["edMassIn", "edPieceLength", "btFindLength"] + outputs)
        self.assert_one_column_captions_beside(rows[:2] + rows[3:])
        # Each as far from the one above as the form's rows are.
        boxes = [row[1:3] for row in rows]
        gap = boxes[1][0] - boxes[0][1]
        self.assertGreaterEqual(gap, 4, boxes)
        for above, below in zip(boxes, boxes[1:]):
            self.assertGreaterEqual(below[0] - above[1], gap - 0.5, boxes)

    def test_a_unit_stays_on_its_numbers_line(self):
        self.add_all(PIPES[1:3])
        self.add(RECTANGULAR, "60", "40", "3", "12", "углеродистая сталь", "10")
        # The list as it is and in every narrower box down to where a word
        # alone fills a line: the last digit of a number and the unit after
        # it are always on one line.
        split = self.driver.execute_script(
            "const split = [];"
            "for (const sentence of document.querySelectorAll('#orderLines .sentence')) {"
            "  const text = sentence.firstChild, range = document.createRange();"
            "  const pairs = [...text.data.matchAll(/\\d\\s(мм|м|шт\\.|кг)(?!\\p{L})/gu)];"
            "  if (pairs.length < 3) split.push('too few units: ' + text.data);"
            "  for (let width = sentence.clientWidth; width >= 160; width -= 2) {"
            "    sentence.style.width = width + 'px';"
            "    for (const pair of pairs) {"
            "      range.setStart(text, pair.index);"
            "      range.setEnd(text, pair.index + pair[0].length);"
            "      const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));"
            "      if (tops.size > 1) split.push(width + ' px: ' + text.data.substr(pair.index, pair[0].length));"
            "    }"
            "  }"
            "  sentence.style.width = '';"
            "}"
            "return split;"
        )
        self.assertEqual([], split)


class OrderStoreTest(OrderCase):
    """The order stays in the browser: on a reload, at the first paint and
    offline."""

    def test_a_reload_keeps_the_order_as_its_file(self):
        self.add_all(PIPES[:2])
        shown, totals = self.lines(), self.totals()
        _, data = self.download()
        self.assertEqual(data.decode("utf-8"), self.stored())
        self.open()
        self.assertEqual(shown, self.lines())
        self.assertEqual(totals, self.totals())

    def test_a_full_store_is_said_and_the_order_stays_on_the_page(self):
        self.add_all(PIPES[:1])
        self.driver.execute_script(
            "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };"
        )
        self.add_all(PIPES[1:2])
        self.assertEqual(STORE_FULL, self.text("storeStatus"))
        self.assertEqual(2, len(self.lines()))
        # Still there to be downloaded.
        self.assertFalse(self.driver.execute_script("return document.getElementById('btDownload').disabled"))

    @needs("preload")
    def test_a_browser_that_keeps_nothing_is_said_and_the_order_works(self):
        script = browser.add_preload(
            self.driver,
            "Object.defineProperty(window, 'localStorage',"
            " {get() { throw new DOMException('no', 'SecurityError'); }});",
        )
        try:
            self.open()
            self.assertEqual(STORE_REFUSED, self.text("storeStatus"))
            self.add_all(PIPES[:2])
            self.assertEqual(2, len(self.lines()))
            self.assertEqual(STORE_REFUSED, self.text("storeStatus"))
        finally:
            browser.remove_preload(self.driver, script)
            self.open()  # the page's own store again, for the next case

    def reload_showing_before_the_module(self, shown, totals):
        """Reloads with the module held: the stored view alone shows the
        lines and totals; then the module runs and the page is ready."""
        script = browser.add_preload(self.driver, page_test.FirstPaintTest.HOLD_MODULE)
        try:
            self.driver.get(self.server.origin + "/")
        finally:
            browser.remove_preload(self.driver, script)
        self.assertIsNone(self.driver.execute_script("return document.documentElement.dataset.ready || null"))
        self.assertEqual(shown, self.lines())  # the counts in their fields too
        self.assertEqual(totals, self.totals())
        self.driver.execute_script("window.releaseCore()")
        browser.wait_ready(self.driver)

    @needs("preload")
    def test_the_stored_order_shows_before_the_module(self):
        self.add_all(PIPES[:3])
        shown, totals = self.lines(), self.totals()
        self.reload_showing_before_the_module(shown, totals)
        self.assertEqual(shown, self.lines())
        self.assertEqual(totals, self.totals())

    @needs("preload")
    def test_a_view_stored_by_the_previous_version_shows_before_the_module(self):
        # The previous version kept each shown line as its cells in the order
        # file's column order.
        previous = [
            ["круглая", "углеродистая сталь", "57", "", "3.5", "6", "5", ""],
            ["прямоугольная", "углеродистая сталь", "60", "40", "3", "4.5", "2", ""],
            ["квадратная", "медь", "50", "", "4", "12", "3", ""],
        ]
        self.add_all(PIPES[:3])
        shown, totals = self.lines(), self.totals()
        self.driver.execute_script(
            "const view = JSON.parse(localStorage.getItem('truba.order.view'));"
            "view.lines = arguments[0];"
            "localStorage.setItem('truba.order.view', JSON.stringify(view));",
            previous,
        )
        self.reload_showing_before_the_module(shown, totals)
        self.assertEqual(shown, self.lines())

    def test_a_damaged_view_leaves_the_order_to_its_file(self):
        self.add_all(PIPES[:2])
        shown, totals = self.lines(), self.totals()
        self.driver.execute_script("localStorage.setItem('truba.order.view', '{')")
        self.open()
        self.assertEqual(shown, self.lines())
        self.assertEqual(totals, self.totals())
        self.assertEqual("", self.text("storeStatus"))

    @needs("layout-shift")
    def test_nothing_shifts_while_a_page_with_fifty_lines_loads(self):
        # Tall enough that the whole order is in view while it loads.
        browser.phone(self.driver, 360, 8000)
        self.assertEqual(0, page_test.layout_shift_of_load(self, order_fixture.fifty_line_order()))
        self.assertEqual(50, len(self.lines()))

    def test_zz_a_reload_offline_keeps_the_order(self):
        # Last in the class: the server stops for good.
        self.add_all(PIPES[:3])
        shown, totals = self.lines(), self.totals()
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; navigator.serviceWorker.ready.then(() => done(true));"
        )
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null")
        )
        self.server.stop()
        self.open()
        self.assertEqual(shown, self.lines())
        self.assertEqual(totals, self.totals())
        self.type_into("orderPieces1", "1")  # the core computes offline too
        self.press(Keys.ENTER)
        self.assertEqual(("294,9", "0,295"), self.totals())


class OrderFileTest(OrderCase):
    """The order's file out and in, printing, and a large stored order."""

    def test_the_download_is_what_truba_calc_writes(self):
        self.add_all(PIPES)
        self.assertEqual([expected_line(n, pipe) for n, pipe in enumerate(PIPES, 1)], self.lines())
        self.assertEqual(TOTALS, self.totals())
        name, data = self.download()
        with open(GOLDEN, "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertEqual("заказ.csv", name)

    def test_a_downloaded_order_opens_and_drops_back_the_same(self):
        self.add_all(PIPES)
        self.type_into("orderPieces3", "7")
        self.press(Keys.ENTER)
        shown, totals = self.lines(), self.totals()
        _, data = self.download()
        ways = [("drop", self.drop_file)]
        if not browser.CANNOT.get(ENGINE, {}).get("upload"):
            ways.insert(0, ("open", self.open_file))
        for way, read in ways:
            with self.subTest(way=way):
                self.el("btClearOrder").click()
                self.assertEqual([], self.lines())
                read(data, "order.csv")
                self.wait_lines(len(PIPES))
                self.assertEqual(shown, self.lines())
                self.assertEqual(totals, self.totals())
                self.assertEqual(
                    "Из файла «order.csv» добавлено строк: 4, из них с ошибками: 0.", self.text("orderStatus")
                )
                self.assertEqual(data, self.download()[1])

    def test_a_file_that_is_no_order_adds_nothing_and_failing_lines_are_said(self):
        self.add(*PIPES[0][0])
        self.assertTrue(self.drop_file("просто текст\r\n".encode("utf-8"), "note.txt"))
        WebDriverWait(self.driver, 5, poll_frequency=0.05).until(
            lambda d: self.text("orderStatus").startswith("Файл «note.txt» не прочитан: "), "the message"
        )
        self.assertEqual([expected_line(1, PIPES[0])], self.lines())
        self.drop_file(
            "Тип трубы;Материал;Размер A, мм;Стенка, мм;Длина, м;Штук\r\n"
            "квадратная;медь;50;30;12;3\r\nовальная;медь;50;3;12;3\r\n".encode("utf-8"),
            "bad.csv",
        )
        self.wait_lines(3)
        self.assertEqual(
            [
                (
                    "2. Труба квадратная 50×50×30\u00a0мм, медь, 12\u00a0м × 3\u00a0шт.",
                    *(None, None, None),
                    "Стенка, мм: " + page_test.WALL_OVER_HEIGHT,
                    "3",
                ),
                (
                    "3. Труба овальная 50×3\u00a0мм, медь, 12\u00a0м × 3\u00a0шт.",
                    *(None, None, None),
                    "Тип трубы: нет такого типа трубы; круглая, прямоугольная, квадратная, 1-3",
                    "3",
                ),
            ],
            self.lines()[1:],
        )
        self.assertEqual("Из файла «bad.csv» добавлено строк: 2, из них с ошибками: 2.", self.text("orderStatus"))
        self.assertEqual(("138,5", "0,139"), self.totals())

    def test_a_line_dropped_for_an_overlong_cell_counts_among_the_failed(self):
        header = "Тип трубы;Материал;Размер A, мм;Стенка, мм;Длина, м;Штук\r\n"
        lines = ["квадратная;медь;50;4;12;3", "круглая;медь;57;3.5;6;" + "1" * 40000, "квадратная;медь;50;30;12;3"]
        self.drop_file((header + "\r\n".join(lines) + "\r\n").encode("utf-8"), "long.csv")
        self.wait_lines(2)
        # Named with the reader's message for the limit it passed.
        summary = "Из файла «long.csv» добавлено строк: 3, из них с ошибками: 2. 3: "
        self.assertTrue(self.text("orderStatus").startswith(summary), self.text("orderStatus"))
        self.assertGreater(len(self.text("orderStatus")), len(summary))

    def test_a_stored_order_of_an_older_layout_reads(self):
        # English names in another order, commas, a quoted decimal comma, no
        # BOM, LF ends, stale results and the total lines of an old version.
        self.store(
            'Material,Pipe type,Pieces,"Size A, mm","Size B, mm","Wall, mm","Length, m",'
            '"Mass of 1 metre, kg","Mass of the line, kg",Rule\n'
            'углеродистая сталь,круглая,5,57,,"3,5",6,9.99,999.9,формула\n'
            "медь,квадратная,3,50,,4,12,6.35,228.5,ГОСТ 8639-82 50x50x4\n"
            '"Итого, кг",,,,,,,,1228.4,\n'
            '"Итого, т",,,,,,,,1.228,\n'
        )
        self.assertEqual([expected_line(1, PIPES[0]), expected_line(2, PIPES[2])], self.lines())
        self.assertEqual(("367,0", "0,367"), self.totals())
        # Kept in the current layout from then on.
        self.assertTrue(self.stored().startswith("\ufeffТип трубы;Материал;Размер A, мм;"), self.stored()[:40])

    @needs("devtools")
    def test_print_shows_the_order_alone(self):
        self.add_all(PIPES[:3])
        pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {})["data"])
        text = subprocess.run(["pdftotext", "-", "-"], input=pdf, capture_output=True, check=True).stdout
        text = " ".join(text.decode("utf-8").split())
        for number, pipe in enumerate(PIPES[:3], 1):
            # The text's spaces, the no-break ones too, as one space each.
            self.assertIn(" ".join(expected_line(number, pipe)[0].split()), text)
        for figure in ("Итого, кг", TOTALS[0], TOTALS[1], "ГОСТ 8645-68 60x40x3", "Дата: "):
            self.assertIn(figure, text)
        for control in ("Расчет", "Добавить в заказ", "Убрать", "Скачать файл", "Длина по массе"):
            self.assertNotIn(control, text)

    def test_axe_finds_no_violation_with_fifty_lines(self):
        self.store(order_fixture.fifty_line_order())
        self.assertEqual(50, len(self.lines()))
        self.assertEqual([], self.run_axe(), "fifty lines")
        self.click_in_line(3, ".remove")
        self.assertEqual([], self.run_axe(), "a line removed, Undo offered")


class LargeOrderTest(OrderCase):
    """A stockist's order of 50,000 lines (about 5 MB): opened, listed a page
    at a time with every line reachable, kept, cleared. How fast is the
    benchmark's (make bench-web); here only that each step comes out right."""

    LINES = 50000
    SUMMARY = "Из файла «large.csv» добавлено строк: 50000, из них с ошибками: 0."

    @classmethod
    def setUpClass(cls):
        text = order_fixture.stockist_order(cls.LINES)
        cls.server = browser.SiteWithFilesServer(SITE, {"large.csv": text.encode("utf-8")})
        cls.driver = browser.start(ENGINE, cls.language)
        cls.addClassCleanup(cls.server.stop)
        cls.addClassCleanup(cls.driver.quit)

    def open_large(self):
        """The order through Open where the driver sets a file, else dropped
        as the server sends it; until the page says what it read."""
        if browser.CANNOT.get(ENGINE, {}).get("upload"):
            self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "fetch('large.csv').then(r => r.blob()).then(blob => {"
                "  const data = new DataTransfer();"
                "  data.items.add(new File([blob], 'large.csv', {type: 'text/csv'}));"
                "  document.getElementById('orderLines').dispatchEvent("
                "    new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: data}));"
                "  done();"
                "});"
            )
        else:
            self.open_file(order_fixture.stockist_order(self.LINES).encode("utf-8"), "large.csv")
        WebDriverWait(self.driver, 60, poll_frequency=0.1).until(
            lambda d: self.text("orderStatus") != "", "the status of the file"
        )
        self.assertEqual(self.SUMMARY, self.text("orderStatus"))

    def pager(self):
        """(lines shown, page field, page count) as the pager says them."""
        return self.text("pageShown"), self.value("edPage"), self.text("pageCount")

    def numbers(self):
        return [int(line[0].split(".", 1)[0]) for line in self.lines()]

    def test_opened_paged_to_every_line_and_cleared(self):
        self.open_large()
        self.assertEqual(list(range(1, 101)), self.numbers())
        self.assertTrue(self.el("orderPager").is_displayed())
        self.assertEqual(("Строки 1–100 из 50000.", "1", "из 500"), self.pager())
        self.assertNotEqual(("", ""), self.totals())
        # By the keyboard: the next page, then the last one by its number.
        self.el("btPageNext").send_keys(Keys.ENTER)
        self.assertEqual(list(range(101, 201)), self.numbers())
        self.assertEqual("btPageNext", self.focused_id())
        self.type_into("edPage", "500")
        self.press(Keys.ENTER)
        self.assertEqual(list(range(49901, 50001)), self.numbers())
        self.assertEqual(("Строки 49901–50000 из 50000.", "500", "из 500"), self.pager())
        self.assertEqual("true", self.el("btPageNext").get_attribute("disabled"))
        self.assertIn("Труба", self.lines()[-1][0])
        # A line edited there changes the totals, and the whole order clears.
        totals = self.totals()
        self.type_into("orderPieces49999", "40")  # a pipe with a length: its mass counts
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 30, poll_frequency=0.1).until(
            lambda d: self.el("orderTotals").get_attribute("aria-busy") == "false", "the totals again"
        )
        self.assertNotEqual(totals[1], self.totals()[1])
        self.assertTrue(self.lines()[-2][0].endswith("× 40\u00a0шт."), self.lines()[-2][0])
        self.el("btClearOrder").click()
        self.assertEqual([], self.lines())
        self.assertFalse(self.el("orderPager").is_displayed())
        self.assertIsNone(self.totals())
        self.assertIsNone(self.stored())

    def test_a_stored_order_reloads_whole(self):
        self.open_large()
        if self.stored() is None:
            self.assertEqual(STORE_FULL, self.text("storeStatus"))  # WebKit holds 5 MB for a whole origin
            self.skipTest("the browser's store cannot hold the order")
        first, totals = self.lines(), self.totals()
        self.type_into("edPage", "500")
        self.press(Keys.ENTER)
        last = self.lines()
        self.open()
        self.assertEqual(first, self.lines())
        self.assertEqual(totals, self.totals())
        self.assertEqual(("Строки 1–100 из 50000.", "1", "из 500"), self.pager())
        self.type_into("edPage", "500")
        self.press(Keys.ENTER)
        self.assertEqual(last, self.lines())


class EnglishOrderTest(OrderCase):
    language = "en-US"

    def test_texts_and_the_file_in_english(self):
        for element, text in (("orderTitle", "Order"), ("btAddToOrder", "Add to the order"), ("btUndo", "Undo")):
            self.assertEqual(text, self.text(element), element)
        self.assertEqual("Length from mass", self.text("massTitle"))
        self.assertEqual(
            ["Mass unit"],
            self.driver.execute_script(
                "return [...document.getElementById('cbMassUnit').labels].map((label) => label.textContent)"
            ),
        )
        self.assertEqual("en", self.el("order").get_attribute("lang"))
        self.add_all(PIPES)
        self.assertEqual([expected_line(n, pipe, 1) for n, pipe in enumerate(PIPES, 1)], self.lines())
        self.assertEqual(tuple(t.replace(",", ".") for t in TOTALS), self.totals())
        name, data = self.download()
        self.assertEqual("order.csv", name)
        self.assertEqual(english_golden(), data)


def english_golden():
    """The golden order with ',' between cells and '.' in the results."""
    with open(GOLDEN, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\r\n")
    for row in rows:
        writer.writerow([re.sub(r"^(-?\d+),(\d+)$", r"\1.\2", cell) for cell in row])
    return b"\xef\xbb\xbf" + out.getvalue().encode("utf-8")


if __name__ == "__main__":
    SITE = page_test.SITE = os.path.abspath(sys.argv.pop(1))
    ENGINE = page_test.ENGINE = sys.argv.pop(1)
    if ENGINE not in browser.ENGINES:
        sys.exit("order_test: the engine is one of " + ", ".join(browser.ENGINES))
    unittest.main(verbosity=2)
