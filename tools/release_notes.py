#!/usr/bin/env python3
"""Makes the release notes the package ships from CHANGELOG.md, the one place
where releases are written down. The build runs it at configure time.

CHANGELOG.md: "## VERSION - YYYY-MM-DD" per release, newest first, each
followed by a list of "- " items (continued on lines indented by spaces).

usage: release_notes.py CHANGELOG.md OUT_DIR --version V --package P --maintainer M

Writes into OUT_DIR:
  releases.xml   the AppStream <release> elements, indented for <releases>
  changelog.gz   the Debian changelog of a native package, gzip -9 without a
                 name or time stamp, so the package builds the same twice
and prints the newest release's date as seconds since 1970 at noon UTC (a
stand-in for SOURCE_DATE_EPOCH outside a git checkout).
Fails, naming the line, on a changelog that names no release, a release with
no items, releases out of date order, or a newest release that is not V.
"""

import argparse
import datetime
import gzip
import os
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEAD = re.compile(r"## +([0-9][0-9.]*) +- +(\d{4}-\d{2}-\d{2}) *$")


class ChangelogError(Exception):
    pass


def read_changelog(path):
    """[(version, date, [item, ...]), ...], newest first."""
    releases = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            head = HEAD.match(line)
            if head:
                try:
                    date = datetime.date.fromisoformat(head.group(2))
                except ValueError:
                    raise ChangelogError("%s:%d: no such date %s" % (path, number, head.group(2)))
                releases.append((head.group(1), date, []))
            elif releases and line.startswith("- "):
                releases[-1][2].append(line[2:].strip())
            elif releases and releases[-1][2] and re.match(r"[ \t]+\S", line):
                releases[-1][2][-1] += " " + line.strip()
    if not releases:
        raise ChangelogError('%s names no release ("## VERSION - YYYY-MM-DD")' % path)
    for version, _date, items in releases:
        if not items:
            raise ChangelogError("%s: release %s lists nothing" % (path, version))
    dates = [date for _, date, _ in releases]
    if dates != sorted(dates, reverse=True):
        raise ChangelogError("%s: releases are not newest first" % path)
    return [(v, d, [" ".join(i.split()) for i in items]) for v, d, items in releases]


def appstream_releases(releases):
    out = []
    for version, date, items in releases:
        out.append('    <release version="%s" date="%s">' % (version, date.isoformat()))
        out.append("      <description>")
        out.append("        <ul>")
        out += ["          <li>%s</li>" % escape(item) for item in items]
        out += ["        </ul>", "      </description>", "    </release>"]
    return "\n".join(out) + "\n"


def debian_changelog(releases, package, maintainer):
    entries = []
    for version, date, items in releases:
        lines = ["%s (%s) unstable; urgency=medium" % (package, version), ""]
        for item in items:
            lines += textwrap.wrap(
                item,
                width=79,
                initial_indent="  * ",
                subsequent_indent="    ",
                break_long_words=False,
                break_on_hyphens=False,
            )
        day = date.strftime("%a, %d %b %Y")  # C locale names, as the format wants
        lines += ["", " -- %s  %s 00:00:00 +0000" % (maintainer, day)]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def noon_utc(date):
    moment = datetime.datetime.combine(date, datetime.time(12), datetime.timezone.utc)
    return int(moment.timestamp())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("changelog")
    parser.add_argument("out_dir")
    parser.add_argument("--version", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--maintainer", required=True)
    args = parser.parse_args()
    try:
        releases = read_changelog(args.changelog)
    except ChangelogError as error:
        print("release_notes: %s" % error, file=sys.stderr)
        return 1
    if releases[0][0] != args.version:
        print(
            "release_notes: the newest release in %s is %s, the project version %s"
            % (args.changelog, releases[0][0], args.version),
            file=sys.stderr,
        )
        return 1
    os.makedirs(args.out_dir, exist_ok=True)
    with open(os.path.join(args.out_dir, "releases.xml"), "w", encoding="utf-8") as f:
        f.write(appstream_releases(releases))
    text = debian_changelog(releases, args.package, args.maintainer).encode("utf-8")
    with open(os.path.join(args.out_dir, "changelog.gz"), "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as f:
            f.write(text)
    print(noon_utc(releases[0][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
