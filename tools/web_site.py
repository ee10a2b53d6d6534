#!/usr/bin/env python3
"""Gather the web page into one folder (the `site` target of a `make web` build).

    web_site.py --source src/web --core DIR --site OUT --version 2.0.4.0
                --description TEXT [--keep-page-data FILE] --page-data COMMAND...

COMMAND prints the core's texts, lists and tables as JSON (the page_data
program under Node); FILE keeps that JSON as printed, for the page's tests
to hold the page to. index.html, page.css and sw.js.in are templates with
one kind of placeholder, @KIND:PATH@, which names a part of that data (fill);
one that names nothing stops the build. So the calculator shows before the
module arrives, and the style has the scheme's and the indicator's geometry
from the core's table. Besides, each element whose id names a control of the
core's table gets that control's texts (apply_controls); a control without
its element stops the build too. The style sheet and the scripts go into
index.html itself, each with its SHA-256 digest in the page's
Content-Security-Policy, so that a first visit needs the page and the module
alone; the module, the manifest and the pictures are copied beside it. The
service worker (sw.js) stores every file; its store is named after the
version and a digest of all of them, so any change of the site replaces what
browsers keep. Last, each text file and the module get a gzip and a Brotli
copy beside them, for hosts that serve those.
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
import struct
import subprocess

import brotli

PICTURES = ["scheme.png", "copy.png", "icon.svg", "icon-192.png", "icon-512.png", "icon-maskable.png"]
CORE = ["truba-core.wasm"]
STYLE = "page.css"
# Each group of script tags in index.html becomes one inline script.
SCRIPT_GROUPS = [
    ["start.js"],
    [
        "truba-core.js",
        "order_core.js",
        "order_store.js",
        "order_list.js",
        "order_files.js",
        "mass_to_length.js",
        "order.js",
        "page.js",
    ],
]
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


def html_text(value):
    """A text or a figure of the page data, for the page's text or an
    attribute's value."""
    if isinstance(value, bool) or not isinstance(value, (str, int)):
        raise TypeError("not a text or a figure")
    return html.escape(str(value))


def page_json(value):
    """JSON that can stand inside a <script> element."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")


# How each kind of placeholder writes the value it names.
WRITERS = {
    "text": html_text,
    "options": lambda value: "".join("<option>%s</option>" % html.escape(o, quote=False) for o in value),
    "about": about_html,
    "json": page_json,
    "shown": lambda value: "" if value else " hidden",
}
PLACEHOLDER = re.compile(r"@([a-z]+):([^@\s]+)@")


def fill(template, data, name):
    """The template (index.html, page.css, sw.js.in) with each placeholder
    @KIND:PATH@ replaced by the page data at PATH (lookup): "text" as HTML
    text, which serves an attribute's value and a figure of the style too,
    "options" a list as <option>s, "about" the About text, "json" as JSON
    (PATH may list several top-level parts, "a,b": an object of them),
    "shown" nothing if true, else " hidden" for the element's tag. A
    placeholder that names nothing in the data stops the build."""

    def replace(match):
        kind, path = match.groups()
        written = "%s in %s" % (match.group(0), name)
        if kind not in WRITERS:
            raise SystemExit("web_site: %s: no such kind of placeholder (%s)" % (written, ", ".join(WRITERS)))
        try:
            if kind == "json" and "," in path:
                value = {key: data[key] for key in path.split(",")}
            else:
                value = lookup(data, path)
        except (KeyError, IndexError, ValueError, TypeError):
            raise SystemExit("web_site: %s names data the page data does not hold" % written) from None
        try:
            return WRITERS[kind](value)
        except (TypeError, AttributeError):
            raise SystemExit("web_site: %s names data that %s cannot write" % (written, kind)) from None

    starts = {match.start() for match in PLACEHOLDER.finditer(template)}
    for match in re.finditer(r"@[a-z]+:\S*", template):
        if match.start() not in starts:
            raise SystemExit("web_site: %s in %s is not a placeholder @KIND:PATH@" % (match.group(0), name))
    return PLACEHOLDER.sub(replace, template)


def check_elements(page, data):
    """Every control of the core's table has its one element by id in
    index.html, and every typed field its one element by data-input; the
    build stops on one that has none."""
    for id in data["controls"]:
        count = len(re.findall(r'<\w+[^>]*? id="%s"' % re.escape(id), page))
        if count != 1:
            raise SystemExit(
                'web_site: index.html has %s with id="%s", a control of the core\'s table (kControlTexts)'
                % ("no element" if count == 0 else "%d elements" % count, id)
            )
    for input in data["typedFields"]:
        count = page.count(' data-input="%s"' % input)
        if count != 1:
            raise SystemExit(
                'web_site: index.html has %s with data-input="%s", a typed field of the core (kTypedFields)'
                % ("no field" if count == 0 else "%d fields" % count, input)
            )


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


def png_size(path):
    """(width, height) of a PNG, from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("web_site: %s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def picture_sizes(folder, scheme):
    """The size of each PNG of the site by its name without .png, for the
    page's <img> tags; the scheme's must be a whole multiple of the size
    the core gives it, as the page maps clicks back to that size."""
    sizes = {}
    for name in PICTURES:
        if name.endswith(".png"):
            width, height = png_size(os.path.join(folder, name))
            sizes[name[: -len(".png")]] = {"width": width, "height": height}
    drawn = sizes["scheme"]
    scale = drawn["width"] // scheme["width"]
    if scale < 1 or (drawn["width"], drawn["height"]) != (scale * scheme["width"], scale * scheme["height"]):
        raise SystemExit(
            "web_site: scheme.png is %dx%d, no whole multiple of the core's %dx%d (python3 tools/draw_assets.py)"
            % (drawn["width"], drawn["height"], scheme["width"], scheme["height"])
        )
    return sizes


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
    parser.add_argument("--keep-page-data", metavar="FILE", help="where to keep the page data, for the page's tests")
    parser.add_argument(
        "--page-data",
        required=True,
        nargs=argparse.REMAINDER,
        help="the command that prints the core's texts and lists",
    )
    args = parser.parse_args()

    printed = subprocess.run(args.page_data, check=True, stdout=subprocess.PIPE).stdout
    if args.keep_page_data:
        with open(args.keep_page_data, "wb") as f:
            f.write(printed)
    data = json.loads(printed.decode("utf-8"))
    data["texts"]["description"] = args.description
    # The same module gives the same answers: the page reuses an order's
    # stored answer while the module is the one that gave it.
    with open(os.path.join(args.core, CORE[0]), "rb") as f:
        data["coreVersion"] = hashlib.sha256(f.read()).hexdigest()[:16]

    source = read(os.path.join(args.source, "index.html"))
    check_elements(source, data)
    data["pictures"] = picture_sizes(os.path.join(args.source, "resources"), data["scheme"])

    shutil.rmtree(args.site, ignore_errors=True)
    os.makedirs(args.site)
    page = fill(apply_controls(source, data["controls"]), data, "index.html")
    page = inline(
        page,
        fill(read(os.path.join(args.source, STYLE)), data, STYLE),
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

    # The service worker's store is named after the version and the files.
    files = ["index.html", "manifest.webmanifest"] + PICTURES + CORE
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(args.site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    data["cacheName"] = "truba-%s-%s" % (args.version, digest.hexdigest()[:12])
    data["siteFiles"] = ["./"] + files
    with open(os.path.join(args.site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(fill(read(os.path.join(args.source, "sw.js.in")), data, "sw.js.in"))

    for name in files + ["sw.js"]:
        if name.endswith(COMPRESSED):
            compress(os.path.join(args.site, name))


if __name__ == "__main__":
    main()
