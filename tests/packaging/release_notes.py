#!/usr/bin/env python3
"""tools/release_notes.py against a small changelog whose outputs are known:
the AppStream releases, the Debian changelog (wrapped, dated by weekday,
gzip without a name or time stamp), the newest release's epoch, and the
changelogs it must refuse.

usage: release_notes.py GENERATOR
"""

import gzip
import os
import subprocess
import sys
import tempfile

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "release_notes")
MAINTAINER = "truba developers <truba@example.org>"


def run(generator, changelog, out, version):
    return subprocess.run(
        [
            sys.executable,
            generator,
            changelog,
            out,
            "--version",
            version,
            "--package",
            "truba",
            "--maintainer",
            MAINTAINER,
        ],
        capture_output=True,
        text=True,
    )


def expected(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return f.read()


def main():
    generator = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        done = run(generator, os.path.join(HERE, "CHANGELOG.md"), tmp, "2.1.0")
        if done.returncode != 0:
            print("the generator failed: " + done.stderr)
            return 1
        if done.stdout.strip() != "1804248000":  # 2027-03-05 12:00 UTC
            failures.append("epoch of the newest release: %r" % done.stdout)
        with open(os.path.join(tmp, "releases.xml"), encoding="utf-8") as f:
            if f.read() != expected("releases.xml"):
                failures.append("releases.xml differs from the expected one")
        with open(os.path.join(tmp, "changelog.gz"), "rb") as f:
            raw = f.read()
        if raw[3] & 0x08 or raw[4:8] != b"\0\0\0\0":
            failures.append("changelog.gz holds a file name or a time stamp")
        if gzip.decompress(raw).decode("utf-8") != expected("changelog"):
            failures.append("the package changelog differs from the expected one")

        refused = {
            "no release": "# Changelog\n\n- an item before any release\n",
            "a release with no items": "## 2.1.0 - 2027-03-05\n\n## 2.0 - 2026-01-01\n\n- x\n",
            "oldest first": "## 2.1.0 - 2026-01-01\n\n- x\n\n## 2.0 - 2027-01-01\n\n- y\n",
            "no such date": "## 2.1.0 - 2027-02-30\n\n- x\n",
            "newest is not the project version": "## 2.0 - 2027-03-05\n\n- x\n",
        }
        for what, text in refused.items():
            path = os.path.join(tmp, "bad.md")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            done = run(generator, path, os.path.join(tmp, "bad"), "2.1.0")
            if done.returncode == 0 or not done.stderr.startswith("release_notes: "):
                failures.append("not refused with a message: " + what)
    for failure in failures:
        print(failure)
    if not failures:
        print("the generator's outputs are the expected ones")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
