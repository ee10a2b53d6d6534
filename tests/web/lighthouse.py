"""Lighthouse (from tests/web/node_modules, as the lock file pins it) on a
served page in Debian's headless Chromium, for the audits in the tests and
the performance figures of the benchmark."""

import json
import os
import subprocess
import tempfile

import browser

LIGHTHOUSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", ".bin", "lighthouse")


def run(url, categories, desktop=False):
    """Lighthouse's report on url as a dict; mobile unless desktop."""
    flags = [
        "--headless=new",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-dev-shm-usage",
        "--no-first-run",
        *("'%s'" % flag if " " in flag else flag for flag in browser.CHROMIUM_LOCAL_ONLY),
    ]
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


def shortfalls(report):
    """Each audit that costs its category points, as "category: audit (value)"."""
    found = []
    for category in report["categories"].values():
        for ref in category["auditRefs"]:
            audit = report["audits"][ref["id"]]
            if ref.get("weight", 0) > 0 and audit["score"] is not None and audit["score"] < 1:
                found.append("%s: %s %s" % (category["id"], audit["id"], audit.get("displayValue", "")))
    return found
