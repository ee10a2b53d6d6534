"""Lighthouse (from tests/web/node_modules, as the lock file pins it) on a
served page in Debian's headless Chromium, for the audits in the tests and
the performance figures of the benchmark."""

import json
import os
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

import browser

LIGHTHOUSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", ".bin", "lighthouse")

CHROMIUM_FLAGS = (
    "--headless=new",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-dev-shm-usage",
    "--no-first-run",
    *browser.CHROMIUM_LOCAL_ONLY,
)


def run(url, categories, desktop=False, profile=None):
    """Lighthouse's report on url as a dict; mobile unless desktop. With
    `profile`, Chromium runs on that profile folder (see open_profile):
    Lighthouse's storage reset before the run clears the HTTP cache, cache
    storage and service workers, not localStorage, and names what it kept in
    the report's runWarnings ("Local Storage")."""
    flags = [*("'%s'" % flag if " " in flag else flag for flag in CHROMIUM_FLAGS)]
    if profile is not None:
        # After chrome-launcher's own --user-data-dir: the last one counts.
        flags.append("--user-data-dir=" + profile)
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "report.json")
        command = [
            LIGHTHOUSE,
            url,
            "--quiet",
            "--output=json",
            "--output-path=" + report,
            "--only-categories=" + ",".join(categories),
            "--chrome-flags=" + " ".join(flags),
        ]
        if desktop:
            command.append("--preset=desktop")
        env = dict(os.environ, CHROME_PATH=os.environ.get("TRUBA_CHROMIUM", "/usr/bin/chromium"))
        subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL, timeout=300)
        with open(report, encoding="utf-8") as f:
            return json.load(f)


def open_profile(profile):
    """Chromium through chromedriver on the profile folder, with run()'s
    flags, to leave in it what a visit leaves (localStorage) before
    run(..., profile=profile). Quit it first: one Chromium per profile."""
    options = Options()
    options.binary_location = os.environ.get("TRUBA_CHROMIUM", "/usr/bin/chromium")
    for flag in (*CHROMIUM_FLAGS, "--user-data-dir=" + profile):
        options.add_argument(flag)
    service = Service(os.environ.get("TRUBA_CHROMEDRIVER", "/usr/bin/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def shortfalls(report):
    """Each audit that costs its category points, as "category: audit (value)"."""
    found = []
    for category in report["categories"].values():
        for ref in category["auditRefs"]:
            audit = report["audits"][ref["id"]]
            if ref.get("weight", 0) > 0 and audit["score"] is not None and audit["score"] < 1:
                found.append("%s: %s %s" % (category["id"], audit["id"], audit.get("displayValue", "")))
    return found
