#!/usr/bin/python3
"""Lighthouse's accessibility, best practices and SEO audits of the page, on
an emulated phone and on a desktop, with an empty order and with a stored
50-line one: each category must score 1.00. (Its performance is measured by
make bench-web, not tested.)

    lighthouse_test.py SITE
"""

import os
import sys
import tempfile
import unittest

import browser
import lighthouse
import order_fixture

SITE = None
CATEGORIES = ["accessibility", "best-practices", "seo"]


class LighthouseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.SiteServer(SITE)
        cls.addClassCleanup(cls.server.stop)

    def assert_scores_one(self, report):
        self.assertEqual(
            {name: 1 for name in CATEGORIES},
            {name: report["categories"][name]["score"] for name in CATEGORIES},
            lighthouse.shortfalls(report),
        )

    def test_every_category_scores_one(self):
        for desktop in (False, True):
            with self.subTest(form="desktop" if desktop else "mobile"):
                self.assert_scores_one(lighthouse.run(self.server.origin + "/", CATEGORIES, desktop))

    def test_every_category_scores_one_with_a_50_line_order(self):
        origin = self.server.origin
        for desktop in (False, True):
            with self.subTest(form="desktop" if desktop else "mobile"), tempfile.TemporaryDirectory() as profile:
                # A visit leaves the order in the profile Lighthouse then runs on.
                driver = lighthouse.open_profile(profile)
                try:
                    browser.add_preload(driver, order_fixture.store_script(order_fixture.fifty_line_order(), origin))
                    driver.get(origin + "/")
                    browser.wait_ready(driver, 60)
                    lines = driver.execute_script("return document.querySelectorAll('#orderLines > li').length")
                    self.assertEqual(50, lines)
                finally:
                    driver.quit()
                self.assert_scores_one(lighthouse.run(origin + "/", CATEGORIES, desktop, profile=profile))


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
