#!/usr/bin/python3
"""The contract between the core's control texts and the page's elements.

    control_texts_test.py SITE ENGINE [unittest arguments]

In the browser: every control of the core's table reaches its element with
its caption, hint and name. In the Chromium run alone: the site's build
(tools/web_site.py) stops, naming what is wrong, when a control has no
element or a placeholder names data that is not there.
"""

import os
import re
import sys
import unittest

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

import browser

sys.path.insert(0, os.path.join(browser.ROOT, "tools"))
import web_site  # noqa: E402

SITE = None
ENGINE = None


def control_ids():
    """The ids of the core's controls (src/ui/controls.h)."""
    with open(os.path.join(browser.ROOT, "src", "ui", "controls.h"), encoding="utf-8") as f:
        table = re.search(r"kControlIds\[\] = \{(.*?)\};", f.read(), re.S).group(1)
    return re.findall(r'"(\w+)"', table)


class ControlTextsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.SiteServer(SITE)
        cls.driver = browser.start(ENGINE)
        cls.addClassCleanup(cls.server.stop)
        cls.addClassCleanup(cls.driver.quit)
        cls.driver.get(cls.server.origin + "/")
        browser.wait_ready(cls.driver)

    def tearDown(self):
        self.assertEqual([], browser.severe_log(self.driver))

    def test_every_control_shows_its_caption_hint_and_name(self):
        # What each element shows, once page.js has applied the first layout.
        controls, shown = self.driver.execute_script(
            "const controls = JSON.parse(document.getElementById('pageData').textContent).controls;"
            "return [controls, Object.fromEntries(Object.keys(controls).map(id => {"
            "  const e = document.getElementById(id);"
            "  return [id, e && {tag: e.tagName.toLowerCase(), text: e.textContent,"
            "    title: e.getAttribute('title'), label: e.getAttribute('aria-label'), alt: e.getAttribute('alt')}];"
            "}))];"
        )
        self.assertEqual(sorted(control_ids()), sorted(controls))
        for id, texts in controls.items():
            with self.subTest(control=id):
                element = shown[id]
                self.assertIsNotNone(element, "no element with this id")
                if "caption" in texts:
                    self.assertEqual(texts["caption"], element["text"])
                if "hint" in texts:
                    self.assertEqual(texts["hint"], element["title"])
                if "name" in texts:
                    self.assertIn(
                        element["alt"] if element["tag"] == "img" else element["label"], self.names(texts, element)
                    )

    def test_a_screen_reader_gets_each_name(self):
        """The name as the engine's accessibility tree computes it, where its
        driver can tell."""
        names = self.driver.execute_script(
            "return JSON.parse(document.getElementById('pageData').textContent).controls"
        )
        try:
            self.driver.find_element(By.ID, next(iter(names))).accessible_name
        except (AttributeError, WebDriverException):
            self.skipTest("this engine's driver computes no accessible name")
        for id, texts in names.items():
            if "name" in texts:
                with self.subTest(control=id):
                    element = self.driver.find_element(By.ID, id)
                    title = element.get_attribute("title")
                    self.assertIn(element.accessible_name, self.names(texts, {"title": title}))

    @staticmethod
    def names(texts, element):
        """The names an element may carry: the core's name, or where page.js
        gives the hint (the indicator bar's state) the name with that hint."""
        if "hint" in texts or not element["title"]:
            return [texts["name"]]
        return [texts["name"], "%s: %s" % (texts["name"], element["title"])]


class SiteBuildTest(unittest.TestCase):
    """The site's build on small pages and data: the same for every engine,
    so checked in the Chromium run alone."""

    DATA = {
        "controls": {"lbTip": {"caption": "Тип <трубы>"}, "btCopyMP": {"hint": "Копировать", "name": "Копия"}},
        "texts": {"title": 'труба "1"'},
        "layouts": [{"row": "круглая", "showsSideB": False}, {"row": "квадратная", "showsSideB": True}],
        "scheme": {"width": 228},
        "typedFields": ["a", "wall"],
    }
    PAGE = (
        '<label id="lbTip" for="cbTip"></label><select id="cbTip"></select>'
        '<input id="edA" data-input="a"><input id="edSt" data-input="wall"><button id="btCopyMP"></button>'
    )

    def setUp(self):
        if ENGINE != "chromium":
            self.skipTest("checked in the Chromium run")

    def test_placeholders_write_the_data(self):
        cases = [
            ("<title>@text:title@</title>", "<title>труба &quot;1&quot;</title>"),
            ('<i title="@text:controls.lbTip.caption@">', '<i title="Тип &lt;трубы&gt;">'),
            ("--scheme-width: @text:scheme.width@;", "--scheme-width: 228;"),
            ("@options:layouts.*.row@", "<option>круглая</option><option>квадратная</option>"),
            ('<div id="rowB"@shown:layouts.0.showsSideB@>', '<div id="rowB" hidden>'),
            ('<div id="rowB"@shown:layouts.1.showsSideB@>', '<div id="rowB">'),
            ("const FILES = @json:typedFields@;", 'const FILES = ["a","wall"];'),
            ("@json:scheme,typedFields@", '{"scheme":{"width":228},"typedFields":["a","wall"]}'),
            ("@json:texts@", '{"title":"труба \\"1\\""}'),
            ("@media (max-width: 26rem) { a@b }", "@media (max-width: 26rem) { a@b }"),
        ]
        for template, filled in cases:
            with self.subTest(template=template):
                self.assertEqual(filled, web_site.fill(template, self.DATA, "page"))

    def test_a_placeholder_that_names_nothing_stops_the_build(self):
        cases = [
            "@text:subtitle@",  # no such text
            "@text:layouts.2.row@",  # no such row
            "@text:layouts.first.row@",
            "@json:scheme,materials@",
            "@text:layouts@",  # not a text
            "@label:title@",  # no such kind
            "@text:title",  # not closed
        ]
        for template in cases:
            with self.subTest(template=template):
                with self.assertRaisesRegex(SystemExit, re.escape(template.split()[0]) + ".* in page"):
                    web_site.fill("<p>%s</p>" % template, self.DATA, "page")

    def test_a_control_or_field_without_its_element_stops_the_build(self):
        web_site.check_elements(self.PAGE, self.DATA)  # all there
        cases = [
            ('id="btCopyMP"', 'id="btCopy"', 'no element with id="btCopyMP"'),
            (
                '<button id="btCopyMP">',
                '<button id="btCopyMP"></button><i id="btCopyMP">',
                '2 elements with id="btCopyMP"',
            ),
            ('data-input="wall"', 'data-input="st"', 'no field with data-input="wall"'),
        ]
        for old, new, message in cases:
            with self.subTest(message=message):
                with self.assertRaisesRegex(SystemExit, re.escape(message)):
                    web_site.check_elements(self.PAGE.replace(old, new), self.DATA)

    def test_controls_get_their_texts(self):
        self.assertEqual(
            '<label id="lbTip" for="cbTip">Тип &lt;трубы&gt;</label><select id="cbTip"></select>'
            '<input id="edA" data-input="a"><input id="edSt" data-input="wall">'
            '<button id="btCopyMP" title="Копировать" aria-label="Копия"></button>',
            web_site.apply_controls(self.PAGE, self.DATA["controls"]),
        )


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    ENGINE = sys.argv.pop(1)
    if ENGINE not in browser.ENGINES:
        sys.exit("control_texts_test: the engine is one of " + ", ".join(browser.ENGINES))
    unittest.main(verbosity=2)
