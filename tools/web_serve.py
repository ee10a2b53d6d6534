#!/usr/bin/env python3
"""Serve a folder (the web page's site) on 127.0.0.1, with the right type for
.wasm and .webmanifest, for `make web-serve` and the page tests.

    tools/web_serve.py SITE [--port N]

Port 0 picks a free port; the chosen one is printed as "serving on PORT".
"""

import argparse
import functools
import http.server
import sys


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

    def end_headers(self):
        # Every answer revalidates, so a new build shows at once (the
        # service worker keeps the offline copy).
        self.send_header("Cache-Control", "no-cache")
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
