#!/usr/bin/python3
"""The web page in a browser: what a user does and sees, end to end.

    page_test.py SITE ENGINE --page-data FILE [unittest arguments]

SITE is the built site (build-web/site); ENGINE is chromium, webkit or
firefox (browser.py); FILE is the page data the site was filled from
(build-web/page_data.json), the core's lists and texts the page must show.
Each class starts its own browser on its own copy of the server, so a cut
network or a stored service worker stays with the class that made it. A case
that an engine's driver cannot express is skipped there with the reason
(browser.CANNOT).
"""

import gzip
import json
import os
import re
import shutil
import struct
import sys
import tempfile
import unittest
import urllib.request

import brotli

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browser

SITE = None
ENGINE = None
PAGE_DATA = None
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")

SIZE_NOT_A_NUMBER = "Синтаксическая ошибка ввода!\r\n\r\nВозможно в строке ввода НЕ число."
SIZE_COMMA = "Синтаксическая ошибка ввода!\r\n\r\nОтделяйте дробную часть числа точкой, например: 10.5"
WALL_NOT_A_NUMBER = "Синтаксическая ошибка ввода стенки !\r\n\r\nВозможно в строке ввода НЕ число."
WALL_OVER_DIAMETER = "Стенка не может быть больше половины диаметра !"
WALL_OVER_HEIGHT = "Стенка не может быть больше половины высоты!"
LENGTH_SYNTAX = "Синтаксическая ошибка ввода длины !"
NEGATIVE_SIZE = "Размер не может быть отрицательным !"
NEGATIVE_WALL = "Стенка не может быть отрицательной !"
NEGATIVE_LENGTH = "Длина не может быть отрицательной !"
OVERFLOW = "Floating point overflow."

ROUND, RECTANGULAR, SQUARE = 0, 1, 2


def material_names():
    """The rows of the engine's material table (src/engine/materials.h), as
    the page data has them; the table's own test writes the rows out."""
    return PAGE_DATA["materials"]


def needs(*what):
    """Skips a case where the engine's driver cannot do what it needs."""

    def wrap(test):
        def run(self, *args, **kwargs):
            for need in what:
                reason = browser.CANNOT.get(ENGINE, {}).get(need)
                if reason:
                    self.skipTest(reason)
            return test(self, *args, **kwargs)

        run.__name__, run.__doc__ = test.__name__, test.__doc__
        return run

    return wrap


class PageCase(unittest.TestCase):
    language = "ru-RU"

    @classmethod
    def setUpClass(cls):
        cls.server = browser.SiteServer(SITE)
        cls.driver = browser.start(ENGINE, cls.language)
        cls.addClassCleanup(cls.server.stop)
        cls.addClassCleanup(cls.driver.quit)

    def setUp(self):
        self.open()

    def tearDown(self):
        # No script error, no refused request, whatever the test did.
        self.assertEqual([], browser.severe_log(self.driver))

    def open(self):
        self.driver.get(self.server.origin + "/")
        browser.wait_ready(self.driver)

    # --- the page as a user sees it

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def text(self, element_id):
        return self.el(element_id).get_attribute("textContent")

    def value(self, element_id):
        return self.el(element_id).get_attribute("value")

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement && document.activeElement.id")

    def choose(self, list_id, row):
        self.driver.execute_script(
            "const list = document.getElementById(arguments[0]); list.selectedIndex = arguments[1];"
            "list.dispatchEvent(new Event('change', {bubbles: true}));",
            list_id,
            row,
        )

    def type_into(self, field_id, text):
        field = self.el(field_id)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def fill(self, pipe, a, b, wall, length, material=0):
        if self.el("cbTip").get_attribute("selectedIndex") != str(pipe):
            self.choose("cbTip", pipe)
        if material:
            self.choose("cbMetall", material)
        self.type_into("edA", a)
        if pipe == RECTANGULAR:
            self.type_into("edB", b)
        self.type_into("edSt", wall)
        self.type_into("edL", length)

    def calculate(self):
        self.el("btCalc").click()

    def results(self):
        return self.text("edPogMass"), self.text("edMass")

    def error_box(self):
        """(title, message) of the open error box, or None."""
        if not self.driver.execute_script("return document.getElementById('errorBox').open"):
            return None
        return self.text("errorTitle"), self.text("errorText")

    def click_scheme(self, x, y=50, button="left"):
        """A click at 1x picture pixel (x, y), by the picture's shown scale."""
        browser.click_at(self.driver, *self.scheme_point(x, y), button)

    def scheme_point(self, x, y):
        """The viewport point of 1x picture pixel (x, y), scrolled into view."""
        left, top, width = self.driver.execute_script(
            "const e = document.getElementById('imScheme'); e.scrollIntoView({block: 'center'});"
            "const r = e.getBoundingClientRect(); return [r.left, r.top, r.width];"
        )
        scale = width / 228
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def press(self, key):
        browser.press(self.driver, key)

    def field_rows(self, field_ids):
        """Each field's (left, top, bottom, how far the middle of its
        caption's text lies below the field's middle or None without one),
        in CSS pixels, all at one moment."""
        return self.driver.execute_script(
            "return arguments[0].map((id) => {"
            "  const field = document.getElementById(id), box = field.getBoundingClientRect();"
            "  const caption = [...field.labels].find((label) => !label.classList.contains('visually-hidden'));"
            "  if (!caption) return [box.left, box.top, box.bottom, null];"
            "  const text = document.createRange();"
            "  text.selectNodeContents(caption);"
            "  const line = text.getBoundingClientRect();"
            "  return [box.left, box.top, box.bottom, (line.top + line.bottom - box.top - box.bottom) / 2];"
            "});",
            field_ids,
        )

    def assert_one_column_captions_beside(self, rows):
        """The fields start at one x, each beside its caption at mid-height,
        as the calculator's captions sit."""
        for left, _, _, below in rows:
            self.assertAlmostEqual(rows[0][0], left, delta=0.5, msg=rows)
            self.assertLessEqual(abs(below), 2, rows)

    def run_axe(self):
        with open(AXE, encoding="utf-8") as f:
            self.driver.execute_script(f.read())
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {resultTypes: ['violations']}).then("
            "  r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))),"
            "  e => done(['axe failed: ' + e]));"
        )


class CalculatorTest(PageCase):
    """The calculator in a Russian browser: the window's behaviour on a page."""

    def test_opens_like_the_window(self):
        self.assertEqual("труба: калькулятор", self.driver.title)
        self.assertEqual(
            "круглая",
            self.driver.execute_script(
                "const l = document.getElementById('cbTip'); return l.options[l.selectedIndex].text"
            ),
        )
        materials = self.driver.execute_script(
            "return [...document.getElementById('cbMetall').options].map(o => o.text)"
        )
        self.assertEqual(material_names(), materials)
        self.assertEqual("углеродистая сталь", materials[0])
        self.assertEqual("Диаметр, мм", self.text("lbA"))
        self.assertFalse(self.el("edB").is_displayed())
        self.assertEqual("Состояние: расчет для круглых труб", self.el("shLed").get_attribute("title"))
        WebDriverWait(self.driver, 5).until(lambda d: self.focused_id() == "edA")
        self.assertEqual(("", ""), self.results())

    def test_results_of_each_pipe_type(self):
        cases = [
            # type, A, B, wall, length, material, mass per metre, total mass
            (ROUND, "57", "", "3.5", "12", 0, "4,62", "55,4"),
            (ROUND, "57", "", "3,5", "", 0, "4,62", ""),
            (ROUND, "1420", "", "20", "12", 0, "690,5", "8286"),
            (RECTANGULAR, "150", "100", "10", "2", 0, "34,76", "69,5"),  # a GOST node
            (RECTANGULAR, "20", "40", "2", "", 0, "1,70", ""),  # the same node, sides swapped
            (SQUARE, "120", "", "8", "1", 26, "67,05", "67,0"),  # a node, the last material
            (ROUND, "100000", "", "1000", "", 0, "2,44149E6", ""),
        ]
        for pipe, a, b, wall, length, material, per_metre, total in cases:
            with self.subTest(pipe=pipe, a=a, b=b, wall=wall, length=length):
                self.open()
                self.fill(pipe, a, b, wall, length, material)
                self.calculate()
                self.assertIsNone(self.error_box())
                self.assertEqual((per_metre, total), self.results())

    def test_enter_in_a_field_or_a_list_calculates(self):
        self.fill(ROUND, "57", "", "3.5", "")
        self.el("edSt").send_keys(Keys.ENTER)
        self.assertEqual(("4,62", ""), self.results())
        self.el("edA").send_keys("0")  # an edit clears both results
        self.assertEqual(("", ""), self.results())
        self.el("cbMetall").send_keys(Keys.ENTER)  # 570 x 3.5 now
        self.assertEqual(("48,90", ""), self.results())

    def test_the_comma_is_rewritten_and_edits_clear_what_they_should(self):
        self.fill(ROUND, "57", "", "3,5", "12")
        self.calculate()
        self.assertEqual("3.5", self.value("edSt"))
        self.assertEqual(("4,62", "55,4"), self.results())
        self.el("edL").send_keys("0")  # the length clears only the total
        self.assertEqual(("4,62", ""), self.results())
        self.calculate()
        self.choose("cbMetall", 3)  # the material clears both
        self.assertEqual(("", ""), self.results())

    def test_each_error_clears_and_focuses_its_field(self):
        cases = [
            # type, A, B, wall, length, message, field
            (ROUND, "", "", "3.5", "", SIZE_NOT_A_NUMBER, "edA"),
            (ROUND, "1,5,2", "", "3.5", "", SIZE_COMMA, "edA"),
            (RECTANGULAR, "40", "abc", "2", "", SIZE_NOT_A_NUMBER, "edB"),
            (ROUND, "57", "", "3.5x", "", WALL_NOT_A_NUMBER, "edSt"),
            (ROUND, "10", "", "5", "", WALL_OVER_DIAMETER, "edSt"),
            (RECTANGULAR, "100", "10", "5", "", WALL_OVER_HEIGHT, "edSt"),
            (SQUARE, "10", "", "5", "", WALL_OVER_HEIGHT, "edSt"),
            (ROUND, "57", "", "3.5", " ", LENGTH_SYNTAX, "edL"),
            (ROUND, "-10", "", "1", "", NEGATIVE_SIZE, "edA"),
            (RECTANGULAR, "40", "-20", "2", "", NEGATIVE_SIZE, "edB"),
            (ROUND, "10", "", "-1", "", NEGATIVE_WALL, "edSt"),
            (ROUND, "57", "", "3.5", "-2", NEGATIVE_LENGTH, "edL"),
        ]
        for pipe, a, b, wall, length, message, field in cases:
            with self.subTest(message=message, field=field):
                self.open()
                self.fill(pipe, a, b, wall, length)
                self.calculate()
                self.assertEqual(("Error", message), self.error_box())
                self.assertEqual("errorOk", self.focused_id())  # the focus is in the dialog
                self.el("errorOk").send_keys(Keys.ENTER)
                self.assertIsNone(self.error_box())
                self.assertEqual("", self.value(field))
                self.assertEqual(field, self.focused_id())
                self.assertEqual(("", ""), self.results())

    def test_escape_closes_the_error_box_too(self):
        self.fill(ROUND, "10", "", "5", "")
        self.calculate()
        self.assertEqual(("Error", WALL_OVER_DIAMETER), self.error_box())
        self.press(Keys.ESCAPE)
        self.assertIsNone(self.error_box())
        self.assertEqual("edSt", self.focused_id())

    def test_the_picture_switches_the_type(self):
        self.type_into("edL", "3")
        cases = [
            # x on the 1x picture, type list row after, first caption, side B shown
            (100, RECTANGULAR, "Размер A, мм", True),
            (60, RECTANGULAR, "Размер A, мм", True),  # a gap: nothing switches
            (227, SQUARE, "Размер стороны, мм", False),
            (1, ROUND, "Диаметр, мм", False),
        ]
        for x, row, caption, side_b in cases:
            with self.subTest(x=x):
                self.type_into("edA", "57")
                self.click_scheme(x)
                self.assertEqual(str(row), self.el("cbTip").get_attribute("selectedIndex"))
                self.assertEqual(caption, self.text("lbA"))
                self.assertEqual(side_b, self.el("edB").is_displayed())
                self.assertEqual("", self.value("edA"))  # emptied every time
                self.assertEqual("edA", self.focused_id())
        self.assertEqual("3", self.value("edL"))  # the length stays
        self.assertEqual("Состояние калькулятора: расчет для круглых труб", self.el("shLed").get_attribute("title"))
        if ENGINE == "webkit":
            # Its driver releases the right button as a left one, with no pointerup.
            self.skipTest("WebKitGTK's driver sends no right-button release")
        self.click_scheme(164, button="right")  # any button
        self.assertEqual(str(SQUARE), self.el("cbTip").get_attribute("selectedIndex"))

    @needs("touch")
    def test_a_tap_on_the_picture_switches_the_type_and_focuses_the_first_field(self):
        self.type_into("edA", "57")
        self.el("edL").click()  # the focus elsewhere before the tap
        browser.tap(self.driver, *self.scheme_point(100, 50))  # with the mouse events that follow
        self.assertEqual(str(RECTANGULAR), self.el("cbTip").get_attribute("selectedIndex"))
        self.assertEqual("", self.value("edA"))
        self.assertEqual("edA", self.focused_id())

    def test_about_shows_the_text_and_gives_the_focus_back(self):
        self.el("btAbout").click()
        self.assertTrue(self.driver.execute_script("return document.getElementById('aboutBox').open"))
        self.assertEqual("труба: калькулятор.", self.text("aboutTitle"))
        lines = self.driver.execute_script("return document.getElementById('mmCalc').innerText").split("\n")
        self.assertEqual(PAGE_DATA["about"].split("\n"), lines)  # the About text of src/ui, line by line
        self.assertEqual("КАК РАСЧИТЫВАЕТСЯ МАССА ТРУБ", lines[0])
        self.assertIn("7850 - углеродистая сталь,", lines)
        self.press(Keys.ESCAPE)
        self.assertFalse(self.driver.execute_script("return document.getElementById('aboutBox').open"))
        self.assertEqual("btAbout", self.focused_id())

    @needs("devtools")
    def test_copy_puts_the_exact_result_on_the_clipboard(self):
        self.driver.execute_cdp_cmd(
            "Browser.grantPermissions",
            {"origin": self.server.origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]},
        )
        read_clipboard = (
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, e => done('refused: ' + e));"
        )
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; navigator.clipboard.writeText('before').then(done);"
        )
        self.el("btCopyMR").click()  # an empty result copies nothing
        self.assertEqual("before", self.driver.execute_async_script(read_clipboard))
        self.fill(ROUND, "57", "", "3.5", "12")
        self.calculate()
        for button, expected in (("btCopyMP", "4,62"), ("btCopyMR", "55,4")):
            self.el(button).click()
            # The page writes the clipboard when a promise settles.
            WebDriverWait(self.driver, 5, poll_frequency=0.05).until(
                lambda d: d.execute_async_script(read_clipboard) == expected, "%s on the clipboard" % expected
            )
        self.assertEqual(("4,62", "55,4"), self.results())

    @needs("devtools")
    def test_a_refused_clipboard_gets_a_short_message(self):
        self.driver.execute_cdp_cmd(
            "Browser.setPermission",
            {"origin": self.server.origin, "permission": {"name": "clipboard-write"}, "setting": "denied"},
        )
        try:
            self.fill(ROUND, "57", "", "3.5", "")
            self.calculate()
            self.el("btCopyMP").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.text("copyStatus") != "")
            self.assertIn("буфер обмена", self.text("copyStatus"))
        finally:
            self.driver.execute_cdp_cmd("Browser.resetPermissions", {})

    @needs("devtools")
    def test_any_text_ends_in_a_result_or_a_message(self):
        cases = [
            # pasted into the diameter, and the message the page must show;
            # None: 32,767 ones are beyond the range, the general error report
            ("1" * 100000, None),
            ("🙂", SIZE_NOT_A_NUMBER),
            ("\u202e57", SIZE_NOT_A_NUMBER),  # a right-to-left override
            ("٥٧", SIZE_NOT_A_NUMBER),  # Arabic-Indic digits
            ("1e5000", OVERFLOW),
            ("57\u0000", SIZE_NOT_A_NUMBER),
            ('5"\\7\t,,', SIZE_COMMA),  # characters the core's answers must escape
        ]
        for pasted, expected in cases:
            with self.subTest(pasted=pasted[:20]):
                self.open()
                self.type_into("edSt", "1")
                self.el("edA").click()
                self.driver.execute_cdp_cmd("Input.insertText", {"text": pasted})
                self.assertLessEqual(len(self.value("edA")), 32767)  # the field's limit, as in the window
                self.calculate()
                box = self.error_box()
                if expected is None:
                    self.assertEqual(("труба: калькулятор", OVERFLOW), box)
                else:
                    self.assertIsNotNone(box)
                    self.assertEqual(expected, box[1])
                body = self.driver.execute_script("return document.body.innerText")
                for bad in ("Infinity", "NaN", "INF", "Error:", "undefined", "TypeError"):
                    self.assertNotIn(bad, body)
                self.press(Keys.ESCAPE)

    def test_nothing_leaves_the_origin(self):
        urls = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)"
            ".concat(performance.getEntriesByType('navigation').map(e => e.name))"
        )
        self.assertTrue(urls)
        for url in urls:
            self.assertTrue(url.startswith(self.server.origin + "/"), url)
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content"
        )
        self.assertIn("default-src 'none'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", policy)


class EnglishBrowserTest(PageCase):
    language = "en-US"

    def test_results_take_the_point(self):
        self.fill(ROUND, "57", "", "3,5", "12")
        self.calculate()
        self.assertEqual(("4.62", "55.4"), self.results())


class PhoneTest(PageCase):
    """Small screens, zoom, the dark scheme and accessibility."""

    def tearDown(self):
        browser.desktop(self.driver)
        if ENGINE == "chromium":
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        super().tearDown()

    def scroll_width(self):
        return self.driver.execute_script("return document.documentElement.scrollWidth")

    def test_no_horizontal_scroll_on_phones(self):
        for width, height in ((360, 740), (320, 640)):
            with self.subTest(width=width):
                browser.phone(self.driver, width, height)
                self.open()
                self.assertLessEqual(self.scroll_width(), width)
                self.choose("cbTip", RECTANGULAR)
                self.el("btAbout").click()
                self.assertLessEqual(self.scroll_width(), width)
                self.press(Keys.ESCAPE)

    def test_the_two_result_fields_line_up_on_phones(self):
        for width, height in ((360, 740), (412, 915)):
            with self.subTest(width=width):
                browser.phone(self.driver, width, height)
                self.open()
                lefts = self.driver.execute_script(
                    "return ['edPogMass', 'edMass'].map("
                    "(id) => document.getElementById(id).getBoundingClientRect().left)"
                )
                self.assertAlmostEqual(lefts[0], lefts[1], delta=0.5)

    def test_the_fields_start_at_one_x_whatever_their_captions(self):
        # The square's "Размер стороны" is the longest caption: the wall's
        # field moves with its field, not back to where a short caption ends.
        # The length's field, which needs the room of its hint, joins them
        # where there is room and takes a line of its own on phones.
        types = ((ROUND, ["edA", "edSt"]), (RECTANGULAR, ["edA", "edB", "edSt"]), (SQUARE, ["edA", "edSt"]))
        for width, height, scale in ((360, 740, 3), (412, 915, 3), (1024, 768, 1)):
            browser.phone(self.driver, width, height, scale)
            self.open()
            for pipe, fields in types:
                with self.subTest(width=width, pipe=pipe):
                    self.choose("cbTip", pipe)
                    self.assert_one_column_captions_beside(self.field_rows(fields + (["edL"] if width > 600 else [])))

    def test_no_hint_or_caption_is_cut_and_about_reflows(self):
        # What is shown (a visually hidden label is for screen readers only).
        clipped = (
            "const canvas = document.createElement('canvas').getContext('2d');"
            "const cut = [];"
            "for (const e of document.querySelectorAll('label, h1, h2, figcaption, input[placeholder]')) {"
            "  if (e.offsetParent === null || e.classList.contains('visually-hidden')) continue;"
            "  const style = getComputedStyle(e);"
            "  if (e.placeholder) {"
            "    canvas.font = style.font;"
            "    const room = e.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);"
            "    if (canvas.measureText(e.placeholder).width > room) cut.push(e.id);"
            "  } else if (e.scrollWidth > e.clientWidth + 1) cut.push(e.id);"
            "  else if (e.tagName === 'LABEL' && e.getClientRects().length && e.getBoundingClientRect().height"
            "           > 1.6 * parseFloat(style.lineHeight)) cut.push(e.id + ' wraps');"
            "}"
            "return cut;"
        )
        for width, height in ((320, 640), (360, 740), (412, 915)):
            with self.subTest(width=width):
                browser.phone(self.driver, width, height)
                self.open()
                for pipe in (ROUND, RECTANGULAR, SQUARE):
                    self.choose("cbTip", pipe)
                    self.assertEqual([], self.driver.execute_script(clipped))
                self.el("btAbout").click()
                lines = self.driver.execute_script("return document.getElementById('mmCalc').innerText").split("\n")
                self.assertIn("Для вычисления массы круглых труб используется формула", lines)
                self.assertIn("7850 - углеродистая сталь,", lines)  # lists keep their lines
                self.assertTrue(any("стандартными размерами точно соответствуют ГОСТу." in line for line in lines))
                self.press(Keys.ESCAPE)

    def test_the_whole_calculator_fits_a_desktop_screen(self):
        for width, height in ((1024, 768), (1366, 768), (1920, 1080)):
            with self.subTest(width=width):
                browser.phone(self.driver, width, height, 1)
                self.open()
                self.choose("cbTip", RECTANGULAR)  # the tallest form
                bottoms = self.driver.execute_script(
                    "return ['inputs', 'results', 'scheme'].map(id =>"
                    " document.getElementById(id).getBoundingClientRect().bottom).concat([innerHeight])"
                )
                self.assertLessEqual(max(bottoms[:-1]), bottoms[-1], bottoms)

    def test_readable_with_text_at_double_size(self):
        # Page zoom at 200 % is a narrower window (the 320 px case above);
        # the browser's text size at 200 % must reflow too.
        browser.phone(self.driver, 640, 800, 1)
        self.open()
        self.driver.execute_script("document.documentElement.style.fontSize = '200%'")
        self.assertLessEqual(self.scroll_width(), 640)
        self.assertGreaterEqual(
            self.driver.execute_script("return parseFloat(getComputedStyle(document.getElementById('edA')).fontSize)"),
            32,
        )

    def test_touch_targets_are_at_least_44_pixels(self):
        browser.phone(self.driver)
        self.open()
        small = self.driver.execute_script(
            "return [...document.querySelectorAll('input, select, button, output')]"
            ".filter(e => e.offsetParent !== null)"
            ".map(e => [e.id, e.getBoundingClientRect()])"
            ".filter(([id, r]) => r.width < 44 || r.height < 44).map(([id]) => id)"
        )
        self.assertEqual([], small)
        self.assertEqual("decimal", self.el("edA").get_attribute("inputmode"))

    def test_axe_finds_no_violation(self):
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                if scheme == "dark":
                    if browser.CANNOT.get(ENGINE, {}).get("devtools"):
                        self.skipTest(browser.CANNOT[ENGINE]["devtools"])
                    self.driver.execute_cdp_cmd(
                        "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]}
                    )
                self.open()
                self.assertEqual([], self.run_axe(), "the page")
                self.fill(ROUND, "10", "", "5", "")
                self.calculate()
                self.assertEqual([], self.run_axe(), "the error box")
                self.press(Keys.ESCAPE)
                self.el("btAbout").click()
                self.assertEqual([], self.run_axe(), "the About text")

    def test_results_are_announced(self):
        for result in ("edPogMass", "edMass"):
            self.assertEqual("output", self.el(result).tag_name)  # a live region of its own
            self.assertEqual(result, self.el(result).get_attribute("id"))
        labels = self.driver.execute_script(
            "return [...document.querySelectorAll('input, select, output')].map(e => e.labels.length)"
        )
        self.assertTrue(all(labels))


class LockoutTest(PageCase):
    """A Friday the 13th by the device's date."""

    @classmethod
    def setUpClass(cls):
        if browser.CANNOT.get(ENGINE, {}).get("preload"):
            raise unittest.SkipTest(browser.CANNOT[ENGINE]["preload"])
        super().setUpClass()
        browser.add_preload(
            cls.driver,
            """
            (() => {
              const fixed = new Date(2026, 10, 13, 10, 0, 0).getTime();
              const RealDate = Date;
              class FixedDate extends RealDate {
                constructor(...args) { super(...(args.length ? args : [fixed])); }
                static now() { return fixed; }
              }
              window.Date = FixedDate;
            })();""",
        )

    def test_only_the_notice_the_picture_and_the_copy_buttons_show(self):
        self.assertEqual(
            "Сегодня пятница, 13-е.\r\n\r\nНе может быть и речи\r\nо расчетах массы труб.", self.text("lbF13")
        )
        self.assertTrue(self.el("lbF13").is_displayed())
        for hidden in ("cbTip", "cbMetall", "edA", "edSt", "edL", "btCalc", "btAbout", "edPogMass", "edMass"):
            self.assertFalse(self.el(hidden).is_displayed(), hidden)
        for shown in ("imScheme", "btCopyMP", "btCopyMR"):
            self.assertTrue(self.el(shown).is_displayed(), shown)
        self.click_scheme(100)  # ignored
        self.assertEqual(str(ROUND), self.el("cbTip").get_attribute("selectedIndex"))


class FirstPaintTest(PageCase):
    """The calculator before the module: shown at once, and what the user
    does meanwhile carried out once the module is there."""

    # The module's compilation waits until the test says so.
    HOLD_MODULE = """
        window.releaseCore = null;
        const held = new Promise((resolve) => { window.releaseCore = resolve; });
        const compile = WebAssembly.compileStreaming;
        WebAssembly.compileStreaming = (source) => held.then(() => compile.call(WebAssembly, source));
        """

    def setUp(self):
        reason = browser.CANNOT.get(ENGINE, {}).get("preload")
        if reason:
            self.skipTest(reason)
        super().setUp()

    def open_held(self):
        script = browser.add_preload(self.driver, self.HOLD_MODULE)
        try:
            self.driver.get(self.server.origin + "/")
        finally:
            browser.remove_preload(self.driver, script)
        self.assertIsNone(self.driver.execute_script("return document.documentElement.dataset.ready || null"))

    def release(self):
        self.driver.execute_script("window.releaseCore()")
        browser.wait_ready(self.driver)

    def test_texts_and_lists_are_there_before_the_module(self):
        self.open_held()
        self.assertTrue(self.el("btCalc").is_displayed())
        self.assertEqual("Расчет", self.text("btCalc"))
        self.assertEqual("Диаметр, мм", self.text("lbA"))
        self.assertEqual(
            len(material_names()),
            self.driver.execute_script("return document.getElementById('cbMetall').options.length"),
        )
        self.assertEqual("edA", self.focused_id())
        self.choose("cbTip", RECTANGULAR)  # a layout needs no module either
        self.assertEqual("Размер A, мм", self.text("lbA"))
        self.release()

    def test_keystrokes_and_clicks_before_the_module_are_kept(self):
        self.open_held()
        self.fill(ROUND, "57", "", "3,5", "12")
        self.calculate()
        self.assertEqual(("", ""), self.results())
        self.assertEqual("true", self.el("btCalc").get_attribute("aria-busy"))
        self.release()
        self.assertEqual(("4,62", "55,4"), self.results())
        self.assertEqual("3.5", self.value("edSt"))
        self.assertIsNone(self.el("btCalc").get_attribute("aria-busy"))

    def test_a_click_on_the_picture_before_the_module_empties_at_once_and_switches_later(self):
        self.open_held()
        self.type_into("edA", "20")
        self.click_scheme(100)
        self.assertEqual(("", "edA"), (self.value("edA"), self.focused_id()))
        self.el("edA").send_keys("150")
        self.release()
        self.assertEqual(str(RECTANGULAR), self.el("cbTip").get_attribute("selectedIndex"))
        self.assertEqual("Размер A, мм", self.text("lbA"))
        self.assertEqual("150", self.value("edA"))

    @needs("layout-shift")
    def test_nothing_shifts_while_the_page_loads(self):
        for width, height in ((360, 740), (1024, 768)):
            with self.subTest(width=width):
                browser.phone(self.driver, width, height)
                try:
                    self.assertEqual(0, layout_shift_of_load(self))
                finally:
                    browser.desktop(self.driver)


def layout_shift_of_load(case, order=None):
    """The layout shift the page's load adds up to (Chromium), with `order`
    (an order file's text) stored and drawn once before. The page is loaded
    as a slow device loads it: painted before its last scripts ran."""
    held = browser.HeldPageServer(SITE)
    driver = case.driver
    try:
        driver.get(held.origin + "/")
        browser.wait_ready(driver)
        if order is not None:
            driver.execute_script("localStorage.setItem('truba.order', arguments[0])", order)
            driver.get(held.origin + "/")
            browser.wait_ready(driver)
        # The page itself, not the copy its service worker keeps.
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        script = browser.add_preload(
            driver,
            held.PAINT_SIGNAL
            + """
            window.layoutShift = 0;
            window.layoutShifts = new PerformanceObserver((list) => {
              for (const entry of list.getEntries()) window.layoutShift += entry.value;
            });
            window.layoutShifts.observe({type: "layout-shift", buffered: true});""",
        )
        try:
            driver.get(held.origin + "/?held")
        finally:
            browser.remove_preload(driver, script)
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
            driver.execute_cdp_cmd("Network.disable", {})
        case.assertTrue(held.painted.is_set(), "the page painted before its scripts came")
        browser.wait_ready(driver)
        # The load ends with the page's images and fonts; a shift is reported
        # with the frame that drew it, so two frames later every shift of the
        # load is queued.
        WebDriverWait(driver, 10, poll_frequency=0.05).until(
            lambda d: d.execute_script(
                "return document.fonts.status === 'loaded' && [...document.images].every(i => i.complete)"
            )
        )
        driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));"
        )
        return driver.execute_script(
            "for (const entry of window.layoutShifts.takeRecords()) window.layoutShift += entry.value;"
            "return window.layoutShift"
        )
    finally:
        held.stop()


class LoadingTest(PageCase):
    """Without WebAssembly, without the module, and offline."""

    @needs("preload")
    def test_a_browser_without_webassembly_gets_one_sentence(self):
        script = browser.add_preload(self.driver, "delete window.WebAssembly;")
        try:
            self.open()
            self.assertFalse(self.el("calculator").is_displayed())
            self.assertIn("WebAssembly", self.text("status"))
        finally:
            browser.remove_preload(self.driver, script)

    @needs("devtools")
    def test_a_module_that_fails_to_load_is_said(self):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*truba-core.wasm"]})
        try:
            self.open()
            browser.severe_log(self.driver)  # the refused request is logged, as it should be
            self.assertFalse(self.el("calculator").is_displayed())
            self.assertIn("Не удалось загрузить калькулятор", self.text("status"))
        finally:
            self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            self.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})

    def test_zz_a_reload_with_the_network_cut_still_calculates(self):
        # Last in the class: the server stops for good.
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];" "navigator.serviceWorker.ready.then(() => done(true));"
        )
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null")
        )
        caches = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; caches.keys().then(done);"
        )
        self.assertEqual(1, len(caches))
        self.assertTrue(caches[0].startswith("truba-2."), caches)
        self.server.stop()
        self.open()
        self.fill(ROUND, "57", "", "3.5", "12")
        self.calculate()
        self.assertEqual(("4,62", "55,4"), self.results())


class UpdateTest(PageCase):
    """A new release replaces the stored files on the next visits."""

    @classmethod
    def setUpClass(cls):
        cls.copy = tempfile.TemporaryDirectory()
        cls.addClassCleanup(cls.copy.cleanup)
        shutil.copytree(SITE, cls.copy.name, dirs_exist_ok=True)
        cls.server = browser.SiteServer(cls.copy.name)
        cls.driver = browser.start(ENGINE, cls.language)
        cls.addClassCleanup(cls.server.stop)
        cls.addClassCleanup(cls.driver.quit)

    def stored(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "caches.keys().then(names => Promise.all(names.map(name => caches.open(name)"
            "  .then(cache => cache.match('index.html')).then(r => r ? r.text() : null).then(text => [name, text]))))"
            ".then(done, () => done([]));"
        )  # a store still being filled has no page yet

    def test_a_new_release_replaces_the_stored_files(self):
        # Bounds for a busy machine: the waits end when the stores are there.
        WebDriverWait(self.driver, 60).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null")
        )
        [(old_name, old_page)] = self.stored()
        # The next release: another page, and so another store name.
        with open(os.path.join(self.copy.name, "index.html"), "a", encoding="utf-8") as f:
            f.write("<!-- next release -->\n")
        worker = os.path.join(self.copy.name, "sw.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(text.replace(old_name, old_name + "-next"))
        for changed in ("index.html", "sw.js"):  # their compressed copies are of the old release
            for ending in (".gz", ".br"):
                os.remove(os.path.join(self.copy.name, changed + ending))
        self.open()  # the browser finds the new worker and stores the new files
        WebDriverWait(self.driver, 60).until(
            lambda d: [n for n, text in self.stored() if text is not None] == [old_name + "-next"]
            and len(self.stored()) == 1
        )
        [(_, new_page)] = self.stored()
        self.assertNotIn("next release", old_page)
        self.assertIn("next release", new_page)


class SiteTest(unittest.TestCase):
    """The built files themselves, and how the server sends them: the same
    for every engine, so checked in the Chromium run alone."""

    def setUp(self):
        if ENGINE != "chromium":
            self.skipTest("checked in the Chromium run")

    def files(self):
        return [name for name in os.listdir(SITE) if not name.endswith((".gz", ".br"))]

    def read(self, name):
        with open(os.path.join(SITE, name), "rb") as f:
            return f.read()

    def test_first_visit_is_at_most_150_kb_compressed(self):
        total = sum(len(gzip.compress(self.read(name), 9)) for name in self.files())
        self.assertLessEqual(total, 150 * 1024)

    def test_text_files_and_the_module_have_compressed_copies(self):
        for name in self.files():
            with self.subTest(name=name):
                if not name.endswith((".html", ".js", ".webmanifest", ".svg", ".wasm")):
                    self.assertFalse(os.path.exists(os.path.join(SITE, name + ".gz")))
                    continue
                self.assertEqual(self.read(name), gzip.decompress(self.read(name + ".gz")))
                self.assertEqual(self.read(name), brotli.decompress(self.read(name + ".br")))

    def test_the_server_sends_what_the_browser_takes(self):
        server = browser.SiteServer(SITE)
        self.addCleanup(server.stop)
        cases = [
            # path, Accept-Encoding, the coding sent, its type
            ("/", "gzip, deflate, br", "br", "text/html"),
            ("/truba-core.wasm", "gzip", "gzip", "application/wasm"),
            ("/truba-core.wasm", "br;q=0, gzip;q=1", "gzip", "application/wasm"),
            ("/index.html", "", None, "text/html"),
            ("/scheme.png", "br", None, "image/png"),  # no copy: a PNG is compressed already
        ]
        for path, accepted, coding, kind in cases:
            with self.subTest(path=path, accepted=accepted):
                request = urllib.request.Request(server.origin + path, headers={"Accept-Encoding": accepted})
                with urllib.request.urlopen(request) as answer:
                    body = answer.read()
                    self.assertEqual(coding, answer.headers.get("Content-Encoding"))
                    self.assertEqual(kind, answer.headers.get_content_type())
                    self.assertEqual("Accept-Encoding", answer.headers.get("Vary"))
                    self.assertEqual("frame-ancestors 'none'", answer.headers.get("Content-Security-Policy"))
                    self.assertEqual("same-origin", answer.headers.get("Cross-Origin-Opener-Policy"))
                    self.assertIn("max-age=", answer.headers.get("Strict-Transport-Security"))
                    plain = {"br": brotli.decompress, "gzip": gzip.decompress, None: bytes}[coding](body)
                    self.assertEqual(self.read(path.strip("/") or "index.html"), plain)

    def test_installable_with_icons_for_every_phone(self):
        manifest = json.loads(self.read("manifest.webmanifest"))
        self.assertEqual("./", manifest["id"])
        page = self.read("index.html").decode("utf-8")
        description = re.search(r'<meta name="description" content="([^"]+)"', page).group(1)
        self.assertEqual(manifest["description"], description)
        self.assertEqual("труба: калькулятор", manifest["name"])
        icons = {(icon["sizes"], icon.get("purpose", "any")): icon["src"] for icon in manifest["icons"]}
        for key in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            with self.subTest(icon=key):
                data = self.read(icons[key])
                self.assertEqual(b"\x89PNG", data[:4])
                self.assertEqual(key[0], "%dx%d" % struct.unpack(">II", data[16:24]))
        self.assertNotIn("data-fill", re.sub(r"<!--.*?-->", "", page, flags=re.S))


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    ENGINE = sys.argv.pop(1)
    if ENGINE not in browser.ENGINES:
        sys.exit("page_test: the engine is one of " + ", ".join(browser.ENGINES))
    if sys.argv[1:2] != ["--page-data"] or len(sys.argv) < 3:
        sys.exit("page_test: --page-data FILE (build-web/page_data.json) follows the engine")
    with open(sys.argv[2], encoding="utf-8") as f:
        PAGE_DATA = json.load(f)
    del sys.argv[1:3]
    unittest.main(verbosity=2)
