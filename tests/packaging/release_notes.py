#!/usr/bin/env python3
"""CHANGELOG.md, the AppStream releases and the package changelog must tell
the same releases: the same versions and dates, newest first, with the same
notes, and the newest must be the project version.

usage: release_notes.py CHANGELOG.md METAINFO CHANGELOG_GZ VERSION
"""

import datetime
import gzip
import re
import sys
import xml.etree.ElementTree as ET


def words(text):
    return " ".join(text.split())


def from_markdown(path):
    releases = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            head = re.match(r"## +(\S+) +- +(\d{4}-\d{2}-\d{2}) *$", line)
            if head:
                releases.append((head.group(1), head.group(2), []))
            elif releases and line.startswith("- "):
                releases[-1][2].append(line[2:])
            elif releases and releases[-1][2] and re.match(r"[ \t]+\S", line):
                releases[-1][2][-1] += " " + line
    return [(v, d, [words(i) for i in items]) for v, d, items in releases]


def from_metainfo(path):
    releases = []
    for release in ET.parse(path).getroot().iter("release"):
        items = [words("".join(li.itertext())) for li in release.iter("li")]
        releases.append((release.get("version"), release.get("date"), items))
    return releases


def from_debian(path):
    releases = []
    with gzip.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            head = re.match(r"truba \((\S+)\) \S+; urgency=\w+$", line)
            trailer = re.match(r" -- .+ <.+>  \w{3}, (\d{2} \w{3} \d{4}) \d{2}:\d{2}:\d{2} [+-]\d{4}$", line)
            if head:
                releases.append([head.group(1), None, []])
            elif trailer:
                day = datetime.datetime.strptime(trailer.group(1), "%d %b %Y")
                releases[-1][1] = day.date().isoformat()
            elif line.startswith("  * "):
                releases[-1][2].append(line[4:])
            elif line.startswith("    "):
                releases[-1][2][-1] += " " + line
            if len(line) > 80:
                raise SystemExit("package changelog line over 80 columns: " + line)
    return [(v, d, [words(i) for i in items]) for v, d, items in releases]


def main():
    markdown_path, metainfo_path, debian_path, version = sys.argv[1:5]
    notes = from_markdown(markdown_path)
    status = 0
    if not notes:
        print("CHANGELOG.md names no release")
        return 1
    if notes[0][0] != version:
        print("the newest release in CHANGELOG.md is %s, the project version %s" % (notes[0][0], version))
        status = 1
    dates = [d for _, d, _ in notes]
    if dates != sorted(dates, reverse=True):
        print("CHANGELOG.md is not newest first: %s" % dates)
        status = 1
    for name, found in (("AppStream releases", from_metainfo(metainfo_path)),
                        ("package changelog", from_debian(debian_path))):
        if found != notes:
            print("%s disagree with CHANGELOG.md:" % name)
            print("  CHANGELOG.md: %s" % notes)
            print("  %s: %s" % (name, found))
            status = 1
    if status == 0:
        print("%d release(s) agree, newest %s" % (len(notes), version))
    return status


if __name__ == "__main__":
    sys.exit(main())
