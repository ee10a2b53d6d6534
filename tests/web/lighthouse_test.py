#!/usr/bin/python3
"""Lighthouse's accessibility, best practices and SEO audits of the page, on
an emulated phone and on a desktop: each category must score 1.00. (Its
performance is measured by make bench-web, not tested.)

    lighthouse_test.py SITE
"""

import os
import sys
import unittest

import browser
import lighthouse

SITE = None
CATEGORIES = ["accessibility", "best-practices", "seo"]


class LighthouseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.SiteServer(SITE)
        cls.addClassCleanup(cls.server.stop)

    def test_every_category_scores_one(self):
        for desktop in (False, True):
            with self.subTest(form="desktop" if desktop else "mobile"):
                report = lighthouse.run(self.server.origin + "/", CATEGORIES, desktop)
                self.assertEqual(
                    {name: 1 for name in CATEGORIES},
                    {name: report["categories"][name]["score"] for name in CATEGORIES},
                    lighthouse.shortfalls(report),
                )


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
