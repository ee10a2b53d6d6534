#!/usr/bin/env python3
"""Serve a folder (the web page's site) on 127.0.0.1, with the right type for
.wasm and .webmanifest, for `make web-serve` and the page tests.

    tools/web_serve.py SITE [--port N]

Port 0 picks a free port; the chosen one is printed as "serving on PORT".
A file's Brotli or gzip copy (FILE.br, FILE.gz, written by the site's build)
goes out in its place to a browser that takes it, as a host would send it
(docs/web.md), with the headers a page cannot set for itself.
"""

import argparse
import functools
import http.server
import os
import sys

# Best first; the names of the copies the site's build writes.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
# What a page cannot say in its own <meta>: HTTPS from now on (browsers heed
# it only over HTTPS), no framing by other sites, and its own browsing
# context group.
SECURITY_HEADERS = {
    "Strict-Transport-Security": "max-age=31536000",
    "Content-Security-Policy": "frame-ancestors 'none'",
    "Cross-Origin-Opener-Policy": "same-origin",
    "X-Content-Type-Options": "nosniff",
}


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        accepted.add(name.strip().lower())
    return accepted


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive, as from any host; without Nagle's algorithm, or the body
    # sent after the headers waits for the browser's delayed ACK (~40 ms).
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }

    encoding = None

    def send_head(self):
        # A compressed copy stands in for the file: the type stays the
        # file's own, the size is the copy's.
        self.encoding = None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for name, ending in ENCODINGS:
                if name in accepted and os.path.isfile(path + ending):
                    self.encoding = name
                    self.original_type = self.guess_type(path)
                    self.path = self.path.split("?", 1)[0].split("#", 1)[0]
                    if self.path.endswith("/"):
                        self.path += "index.html"
                    self.path += ending
                    break
        return super().send_head()

    def guess_type(self, path):
        if self.encoding and path.endswith(tuple(ending for _, ending in ENCODINGS)):
            return self.original_type
        return super().guess_type(path)

    def end_headers(self):
        # Every answer revalidates, so a new build shows at once (the
        # service worker keeps the offline copy).
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if self.encoding:
            self.send_header("Content-Encoding", self.encoding)
        for name, value in SECURITY_HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("serving on", server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == "__main__":
    main()
