#!/usr/bin/env python3
"""Gather the web page into one folder (the `site` target of a `make web` build).

    web_site.py --source src/web --core DIR --site OUT --version 2.0.4.0

The style sheet and the scripts go into index.html itself, each with its
SHA-256 digest in the page's Content-Security-Policy, so that a first visit
needs the page and the module alone; the module, the manifest and the
pictures are copied beside it. The service worker (sw.js, from sw.js.in)
stores every file; its store is named after the version and a digest of all
of them, so any change of the site replaces what browsers keep.
"""

import argparse
import base64
import hashlib
import os
import re
import shutil

PICTURES = ["scheme.png", "copy.png", "icon.svg", "icon-192.png"]
CORE = ["truba-core.wasm"]
STYLE = "page.css"
# Each group of script tags in index.html becomes one inline script.
SCRIPT_GROUPS = [["start.js"], ["truba-core.js", "page.js"]]
CORE_SCRIPTS = {"truba-core.js"}  # built by emscripten; the others are sources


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
    rules = rules.replace("script-src 'self' 'wasm-unsafe-eval'",
                          "script-src 'self' 'wasm-unsafe-eval' " + " ".join(digests))
    rules = rules.replace("style-src 'self'", "style-src 'self' " + csp_digest(style))
    return page[:policy.start(1)] + rules + page[policy.end(1):]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--core", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.site, ignore_errors=True)
    os.makedirs(args.site)
    page = inline(read(os.path.join(args.source, "index.html")), read(os.path.join(args.source, STYLE)),
                  lambda name: read(os.path.join(args.core if name in CORE_SCRIPTS else args.source, name)))
    with open(os.path.join(args.site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    shutil.copyfile(os.path.join(args.source, "manifest.webmanifest"),
                    os.path.join(args.site, "manifest.webmanifest"))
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


if __name__ == "__main__":
    main()
