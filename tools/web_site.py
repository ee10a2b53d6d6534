#!/usr/bin/env python3
"""Gather the web page into one folder (the `site` target of a `make web` build).

    web_site.py --source src/web --core DIR --site OUT --version 2.0.4.0
                --description TEXT --page-data COMMAND...

COMMAND prints the core's texts and lists as JSON (the page_data program
under Node); they are written into index.html wherever an element names them
in data-fill, so the calculator shows before the module arrives. The style
sheet and the scripts go into index.html itself, each with its SHA-256 digest
in the page's Content-Security-Policy, so that a first visit needs the page
and the module alone; the module, the manifest and the pictures are copied
beside it. The service worker (sw.js, from sw.js.in) stores every file; its
store is named after the version and a digest of all of them, so any change
of the site replaces what browsers keep. Last, each text file and the module
get a gzip and a Brotli copy beside them, for hosts that serve those.
"""

import argparse
import base64
import gzip
import hashlib
import html
import json
import os
import re
import shutil
import subprocess

import brotli

PICTURES = ["scheme.png", "copy.png", "icon.svg", "icon-192.png", "icon-512.png", "icon-maskable.png"]
CORE = ["truba-core.wasm"]
STYLE = "page.css"
# Each group of script tags in index.html becomes one inline script.
SCRIPT_GROUPS = [["start.js"], ["truba-core.js", "page.js"]]
CORE_SCRIPTS = {"truba-core.js"}  # built by emscripten; the others are sources
COMPRESSED = (".html", ".js", ".webmanifest", ".svg", ".wasm")


def lookup(data, path):
    """A value of the page data by a dotted path; a bare name is one of its
    texts if there is one, and "*" maps over a list."""
    parts = path.split(".")
    if path in data.get("texts", {}):
        return data["texts"][path]
    value = data
    for i, part in enumerate(parts):
        if part == "*":
            return [lookup(item, ".".join(parts[i + 1 :])) if i + 1 < len(parts) else item for item in value]
        value = value[int(part)] if isinstance(value, list) else value[part]
    return value


def about_html(text):
    """The About text with its line breaks as they stand, except where a line
    runs on into the next within a paragraph: there the break shows only on
    wide screens (class "w"), and narrow ones reflow the paragraph (class "n"
    is the space they put in its place, a broken word loses its hyphen)."""
    lines = text.split("\n")
    out = []
    for i, line in enumerate(lines):
        out.append(html.escape(line, quote=False))
        if i + 1 == len(lines):
            break
        following = lines[i + 1]
        runs_on = (
            line.strip() != ""
            and following.strip() != ""
            and (
                line.endswith(" ")
                or re.search(r"\w-$", line)
                or (re.search(r"[\w)]$", line) and following[:1].islower())
            )
        )
        if not runs_on:
            out.append("\n")
        elif line.endswith(" "):
            out.append('<span class="w">\n</span>')
        elif line.endswith("-"):
            out[-1] = out[-1][:-1]
            out.append('<span class="w">-\n</span>')
        else:
            out.append('<span class="w">\n</span><span class="n"> </span>')
    return "".join(out)


def fill(page, data):
    """Writes the page data into every element that names it in data-fill:
    "text:KEY" its text, "options:PATH" its list, "about:KEY" the About
    text, "json:KEY,..." those parts of the data as JSON, "shown:PATH" hidden unless true, any other
    "NAME:KEY" an attribute."""

    def element(match):
        tag, before, fills, after = match.groups()
        attributes, content = before + after, None
        for item in fills.split():
            name, _, path = item.partition(":")
            if name == "text":
                content = html.escape(lookup(data, path), quote=False)
            elif name == "options":
                content = "".join("<option>%s</option>" % html.escape(o, quote=False) for o in lookup(data, path))
            elif name == "about":
                content = about_html(lookup(data, path))
            elif name == "json":
                part = {key: data[key] for key in path.split(",")}
                content = json.dumps(part, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
            elif name == "shown":
                attributes += "" if lookup(data, path) else " hidden"
            else:
                attributes += ' %s="%s"' % (name, html.escape(lookup(data, path)))
        start = "<%s%s>" % (tag, attributes)
        if content is None:
            return start
        end = "</%s>" % tag
        if not match.string.startswith(end, match.end()):
            raise SystemExit('web_site: <%s data-fill="%s"> is not empty' % (tag, fills))
        return start + content

    page = re.sub(r'<(\w+)([^>]*?) data-fill="([^"]*)"([^>]*)>', element, page)
    if 'data-fill="' in page:
        raise SystemExit("web_site: a data-fill is left in index.html")
    return page


def apply_controls(page, controls):
    """Gives each element whose id names a control of the core's table its
    caption (as its text), hint (title) and screen-reader name (aria-label,
    or alt for a picture), as the window does with its controls."""

    def element(match):
        tag, attributes = match.group(1), match.group(2)
        texts = controls[match.group(3)]
        if "hint" in texts:
            attributes += ' title="%s"' % html.escape(texts["hint"])
        if "name" in texts:
            attributes += ' %s="%s"' % ("alt" if tag == "img" else "aria-label", html.escape(texts["name"]))
        start = "<%s%s>" % (tag, attributes)
        if "caption" not in texts:
            return start
        if not match.string.startswith("</%s>" % tag, match.end()):
            raise SystemExit('web_site: <%s id="%s"> is not empty' % (tag, match.group(3)))
        return start + html.escape(texts["caption"], quote=False)

    ids = "|".join(re.escape(id) for id in controls)
    return re.sub(r'<(\w+)([^>]*? id="(%s)"[^>]*)>' % ids, element, page)


def compress(path):
    """A gzip and a Brotli copy beside the file, each only where it is smaller."""
    with open(path, "rb") as f:
        data = f.read()
    copies = {".gz": gzip.compress(data, 9, mtime=0), ".br": brotli.compress(data, quality=11)}
    for ending, packed in copies.items():
        if len(packed) < len(data):
            with open(path + ending, "wb") as f:
                f.write(packed)


def csp_digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def inline(page, style, script_text):
    """index.html with the style and the scripts inside and their digests allowed.
    script_text(name) gives a script's text."""
    link = '<link rel="stylesheet" href="%s">' % STYLE
    if link not in page:
        raise SystemExit("web_site: index.html no longer links %s" % STYLE)
    page = page.replace(link, "<style>%s</style>" % style)
    digests = []
    for group in SCRIPT_GROUPS:
        tags = "\n".join('<script src="%s"></script>' % name for name in group)
        if tags not in page:
            raise SystemExit("web_site: index.html no longer loads %s together" % ", ".join(group))
        texts = [script_text(name) for name in group]
        for name, text in zip(group, texts):
            if "</script" in text.lower():  # it would end its element early
                raise SystemExit("web_site: %s holds '</script'" % name)
        script = "\n".join(texts)
        page = page.replace(tags, "<script>%s</script>" % script)
        digests.append(csp_digest(script))

    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page)
    rules = policy.group(1)
    rules = rules.replace(
        "script-src 'self' 'wasm-unsafe-eval'", "script-src 'self' 'wasm-unsafe-eval' " + " ".join(digests)
    )
    rules = rules.replace("style-src 'self'", "style-src 'self' " + csp_digest(style))
    return page[: policy.start(1)] + rules + page[policy.end(1) :]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--core", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--description", required=True, help="the program's one-line description")
    parser.add_argument(
        "--page-data",
        required=True,
        nargs=argparse.REMAINDER,
        help="the command that prints the core's texts and lists",
    )
    args = parser.parse_args()

    data = json.loads(subprocess.run(args.page_data, check=True, stdout=subprocess.PIPE).stdout.decode("utf-8"))
    data["texts"]["description"] = args.description

    shutil.rmtree(args.site, ignore_errors=True)
    os.makedirs(args.site)
    page = fill(apply_controls(read(os.path.join(args.source, "index.html")), data["controls"]), data)
    page = inline(
        page,
        read(os.path.join(args.source, STYLE)),
        lambda name: read(os.path.join(args.core if name in CORE_SCRIPTS else args.source, name)),
    )
    with open(os.path.join(args.site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    manifest = json.loads(read(os.path.join(args.source, "manifest.webmanifest")))
    manifest["name"] = data["texts"]["title"]
    manifest["description"] = args.description
    with open(os.path.join(args.site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write("\n")
    for name in PICTURES:
        shutil.copyfile(os.path.join(args.source, "resources", name), os.path.join(args.site, name))
    for name in CORE:
        shutil.copyfile(os.path.join(args.core, name), os.path.join(args.site, name))

    files = ["index.html", "manifest.webmanifest"] + PICTURES + CORE
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(args.site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    worker = read(os.path.join(args.source, "sw.js.in"))
    worker = worker.replace("@TRUBA_SITE_VERSION@", "%s-%s" % (args.version, digest.hexdigest()[:12]))
    worker = worker.replace("@TRUBA_SITE_FILES@", ", ".join('"%s"' % f for f in ["./"] + files))
    with open(os.path.join(args.site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    for name in files + ["sw.js"]:
        if name.endswith(COMPRESSED):
            compress(os.path.join(args.site, name))


if __name__ == "__main__":
    main()
