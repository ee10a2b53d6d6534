"""Browsers on the built site, for the page tests, the screenshots and the
load-time benchmark, the site served by tools/web_serve.py on a free port:

* chromium: Debian's headless chromium and chromedriver through
  python3-selenium;
* webkit: WebKitGTK's MiniBrowser through Debian's WebKitWebDriver and
  python3-selenium, on the X display of the caller (xvfb-run);
* firefox: Firefox ESR through puppeteer-core over WebDriver BiDi
  (firefox.mjs), behind a small stand-in for the part of selenium's driver
  the tests use.

Each talks only to 127.0.0.1 (docs/web.md says how that was checked). What
an engine's driver cannot do is in CANNOT, with the reason.
"""

import atexit
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class SiteServer:
    """tools/web_serve.py on 127.0.0.1; stop() cuts the network for the page."""

    def __init__(self, site, port=0):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools", "web_serve.py"), site, "--port", str(port)],
            stdout=subprocess.PIPE,
            text=True,
        )
        line = self.process.stdout.readline()
        if not line.startswith("serving on "):
            raise RuntimeError("the site server did not start")
        self.port = int(line.split()[-1])
        self.origin = "http://127.0.0.1:%d" % self.port

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


class HeldPageServer:
    """The site from a thread of this process, as tools/web_serve.py serves
    it, except that "/?held" sends the page only up to its scripts, and the
    rest once the page has painted: the load of a slow or busy device, where
    the browser paints before the page's last scripts ran, every time.

    The page says it has painted by asking for PAINTED (PAINT_SIGNAL, as a
    script that runs before the page's own); painted tells whether it did."""

    PAINTED = "/painted"
    PAINT_SIGNAL = (
        "new PerformanceObserver(() => fetch('%s', {cache: 'no-store'}))"
        ".observe({type: 'paint', buffered: true});\n" % PAINTED
    )

    def __init__(self, site, timeout=20):
        tools = os.path.join(ROOT, "tools")
        if tools not in sys.path:
            sys.path.insert(0, tools)
        import web_serve  # a tool, not a package

        with open(os.path.join(site, "index.html"), "rb") as f:
            page = f.read()
        cut = page.index(b'<script type="application/json" id="pageData">')
        self.painted = painted = threading.Event()

        class Handler(web_serve.SiteHandler):
            def do_GET(self):
                self.encoding = None  # set again for each file the tool sends
                if self.path == HeldPageServer.PAINTED:
                    painted.set()
                    self.send_response(204)
                    self.end_headers()
                elif self.path == "/?held":
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html; charset=utf-8")
                    self.send_header("Connection", "close")
                    self.end_headers()
                    self.wfile.write(page[:cut])
                    self.wfile.flush()
                    painted.wait(timeout)
                    self.wfile.write(page[cut:])
                    self.close_connection = True
                else:
                    super().do_GET()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=site))
        self.server.daemon_threads = True
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.painted.set()
        self.server.shutdown()
        self.server.server_close()


class SiteWithFilesServer:
    """The site as tools/web_serve.py serves it, from a thread of this
    process, and beside it `files` (a name's bytes) at the site's root: a
    large order for the page to fetch and open, as the page's policy lets it
    fetch only from its own origin."""

    def __init__(self, site, files):
        tools = os.path.join(ROOT, "tools")
        if tools not in sys.path:
            sys.path.insert(0, tools)
        import web_serve  # a tool, not a package

        class Handler(web_serve.SiteHandler):
            def do_GET(self):
                self.encoding = None  # set again for each file the tool sends
                data = files.get(self.path.lstrip("/"))
                if data is None:
                    super().do_GET()
                    return
                self.send_response(200)
                self.send_header("Content-Type", "text/csv")
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(data)

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True

            def handle_error(self, request, client_address):
                # A browser that quits drops its connections: not the page's fault.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, client_address)

        self.server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=site))
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


# The browser's own services (time, updates, accounts) stay quiet, and any
# name but the test server's fails before a DNS query leaves the machine.
CHROMIUM_LOCAL_ONLY = (
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    "--disable-background-networking",
    "--disable-component-update",
)


def chromium(language="ru-RU", width=1024, height=900):
    """A fresh headless Chromium with its own profile, speaking `language`."""
    options = Options()
    options.binary_location = os.environ.get("TRUBA_CHROMIUM", "/usr/bin/chromium")
    for arg in (
        "--headless=new",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-dev-shm-usage",
        "--no-first-run",
        "--disable-extensions",
        "--lang=" + language,
        "--accept-lang=" + language,
        "--window-size=%d,%d" % (width, height),
        *CHROMIUM_LOCAL_ONLY,
    ):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # Chromium on Linux takes the language of its user interface, and so
    # navigator.language, from the environment.
    env = dict(os.environ, LANGUAGE=language.replace("-", "_"), LANG="C.UTF-8")
    service = Service(os.environ.get("TRUBA_CHROMEDRIVER", "/usr/bin/chromedriver"), env=env)
    return webdriver.Chrome(service=service, options=options)


def webkit(language="ru-RU", width=1024, height=900):
    """MiniBrowser in automation mode at a phone's pixel ratio. Its language,
    and so navigator.language, is the C locale's; a GTK style in a private
    configuration folder shrinks its toolbar so the window can be 320 px wide."""
    from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

    config = tempfile.mkdtemp(prefix="truba-webkit-")
    atexit.register(shutil.rmtree, config, True)
    os.makedirs(os.path.join(config, "gtk-3.0"))
    with open(os.path.join(config, "gtk-3.0", "gtk.css"), "w", encoding="utf-8") as f:
        f.write("* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n")
    locale = language.replace("-", "_") + ".UTF-8"
    # Its stores too are the session's own: a service worker of an earlier
    # session must not be waited for.
    os.environ.update(
        LANG=locale,
        LC_ALL=locale,
        LANGUAGE=language.replace("-", "_"),
        XDG_CONFIG_HOME=config,
        XDG_DATA_HOME=os.path.join(config, "data"),
        XDG_CACHE_HOME=os.path.join(config, "cache"),
        GDK_SCALE="2",
        **WEBKIT_LOCAL_ONLY,
    )
    options = WebKitOptions()
    options.binary_location = os.environ.get(
        "TRUBA_MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    )
    options.add_argument("--automation")
    driver = webdriver.WebKitGTK(
        executable_path=os.environ.get("TRUBA_WEBKITDRIVER", "/usr/bin/WebKitWebDriver"), options=options
    )
    resize_webkit(driver, width, height)
    return driver


def resize_webkit(driver, width, height):
    """WebKitGTK's driver answers before the page has the window's new size:
    wait until the page's viewport has changed."""
    size = driver.get_window_size()
    if (size["width"], size["height"]) == (width, height):
        return
    viewport = "return [innerWidth, innerHeight]"
    before = driver.execute_script(viewport)
    driver.set_window_size(width, height)
    WebDriverWait(driver, 20, poll_frequency=0.05).until(
        lambda d: d.execute_script(viewport) != before, "the page's viewport after resizing to %dx%d" % (width, height)
    )


# WebKit reaches the network through GLib, which takes its proxy from the
# environment: every address but 127.0.0.1 goes to a proxy that is not there.
WEBKIT_LOCAL_ONLY = {
    "http_proxy": "http://127.0.0.1:9",
    "https_proxy": "http://127.0.0.1:9",
    "no_proxy": "127.0.0.1,localhost",
    "GSETTINGS_BACKEND": "memory",
}


class Firefox:
    """Firefox ESR through firefox.mjs, with the calls of selenium's driver
    that the tests make."""

    def __init__(self, language, width, height):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox.mjs")
        self.process = subprocess.Popen(
            ["node", script, language, str(width), str(height)],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )
        self.capabilities = {"browserVersion": self.command("version").split("/")[-1]}
        self.switch_to = self  # switch_to.active_element

    def command(self, name, **args):
        self.process.stdin.write(json.dumps(dict(args, command=name)) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("Firefox has gone")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(answer["error"])
        return answer["value"]

    def get(self, url):
        self.command("goto", url=url)

    @property
    def title(self):
        return self.execute_script("return document.title")

    def execute_script(self, script, *args):
        return self.command("evaluate", expression="(function () { %s\n}).apply(null, %s)" % (script, json.dumps(args)))

    def execute_async_script(self, script, *args):
        return self.command(
            "evaluate",
            expression="new Promise((done) => (function () { %s\n}).apply(null, %s.concat([done])))"
            % (script, json.dumps(args)),
        )

    def find_element(self, by, value):
        assert by == "id"
        return FirefoxElement(self, "document.getElementById(%s)" % json.dumps(value))

    @property
    def active_element(self):
        return FirefoxElement(self, "document.activeElement")

    def quit(self):
        if self.process.poll() is None:
            self.process.stdin.write(json.dumps({"command": "quit"}) + "\n")
            self.process.stdin.close()
            self.process.wait(timeout=30)


class FirefoxElement:
    def __init__(self, driver, expression):
        self.driver, self.expression = driver, expression

    def script(self, body, *args):
        return self.driver.execute_script("const e = %s; %s" % (self.expression, body), *args)

    def get_attribute(self, name):
        # As selenium: the property where there is one, else the attribute.
        return self.script(
            "const v = arguments[0] in e ? e[arguments[0]] : e.getAttribute(arguments[0]);"
            "return v === null || v === undefined || v === false ? null : String(v);",
            name,
        )

    def is_displayed(self):
        return self.script(
            "const r = e.getBoundingClientRect();"
            "return e.checkVisibility({visibilityProperty: true}) && r.width > 0 && r.height > 0;"
        )

    @property
    def rect(self):
        return self.script(
            "const r = e.getBoundingClientRect();" "return {x: r.x, y: r.y, width: r.width, height: r.height};"
        )

    @property
    def tag_name(self):
        return self.script("return e.tagName.toLowerCase();")

    def click(self):
        box = self.script(
            "e.scrollIntoView({block: 'nearest'}); const r = e.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];"
        )
        self.driver.command("click", x=box[0], y=box[1], button="left")

    def send_keys(self, *keys):
        self.script("if (document.activeElement !== e) e.focus();")
        self.driver.command("keys", keys="".join(keys))


def firefox(language="ru-RU", width=1024, height=900):
    return Firefox(language, width, height)


ENGINES = {"chromium": chromium, "webkit": webkit, "firefox": firefox}

# What each engine's driver cannot do, and why; the tests that need it say
# so when they are skipped.
CANNOT = {
    "webkit": {
        "console": "WebKitGTK's driver collects no console messages",
        "touch": "WebKitGTK's driver delivers no touch input",
        "preload": "WebKitGTK's driver cannot run a script before the page's own",
        "devtools": "only Chromium's DevTools protocol sets permissions, blocks requests, inserts text, "
        "emulates the colour scheme and prints to PDF",
        "layout-shift": "WebKit reports no layout shifts",
    },
    "firefox": {
        "upload": "the stand-in for Firefox's driver sets no file on a file input",
        "devtools": "only Chromium's DevTools protocol sets permissions, blocks requests, inserts text, "
        "emulates the colour scheme and prints to PDF",
        "layout-shift": "Firefox reports no layout shifts",
    },
}


def start(engine, language="ru-RU", width=1024, height=900):
    return ENGINES[engine](language, width, height)


def engine_of(driver):
    if isinstance(driver, Firefox):
        return "firefox"
    return "webkit" if isinstance(driver, webdriver.WebKitGTK) else "chromium"


def click_at(driver, x, y, button="left"):
    """A click at (x, y) of the viewport, in CSS pixels."""
    if isinstance(driver, Firefox):
        driver.command("click", x=x, y=y, button=button)
        return
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(x), int(y))
    if button == "right":
        actions.pointer_action.context_click()
    else:
        actions.pointer_action.click()
    actions.perform()


def tap(driver, x, y):
    """A finger's tap at (x, y) of the viewport, and the mouse events the
    browser makes of it afterwards."""
    driver.execute_script(
        "window.tapClicked = false;"
        "addEventListener('click', () => { window.tapClicked = true; }, {capture: true, once: true});"
    )
    if isinstance(driver, Firefox):
        driver.command("tap", x=x, y=y)
        after_tap(driver)
        return
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    try:
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        after_tap(driver)
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def after_tap(driver):
    """Until the click that ends the mouse events a tap makes. Those events
    come after the tap and must change nothing; a browser that makes none
    leaves the wait at its bound, which can only let a late one slip by,
    never fail a good run."""
    try:
        WebDriverWait(driver, 5, poll_frequency=0.05).until(lambda d: d.execute_script("return window.tapClicked"))
    except TimeoutException:
        pass


def press(driver, key):
    """A key pressed in whatever has the focus."""
    driver.switch_to.active_element.send_keys(key)


def add_preload(driver, source):
    """Runs source in every new document before the page's own scripts."""
    if isinstance(driver, Firefox):
        return driver.command("preload", source=source)
    return driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]


def remove_preload(driver, identifier):
    if isinstance(driver, Firefox):
        driver.command("unpreload", identifier=identifier)
    else:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})


def wait_ready(driver, timeout=20):
    """Until the core answers and has computed the stored order (or the page
    has given up with a message)."""
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script(
            "const ready = document.documentElement.dataset;"
            "return (ready.ready === 'true' && ready.orderReady === 'true')"
            " || !document.getElementById('status').hidden"
        )
    )


def browser_version(driver):
    return driver.capabilities.get("browserVersion", "?")


def phone(driver, width=360, height=740, scale=3):
    """A viewport of that size; WebKit keeps the pixel ratio it started with."""
    engine = engine_of(driver)
    if engine == "firefox":
        driver.command("viewport", width=width, height=height, scale=scale)
    elif engine == "webkit":
        resize_webkit(driver, width, height)
    else:
        driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True},
        )


def desktop(driver):
    engine = engine_of(driver)
    if engine == "chromium":
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    else:
        phone(driver, 1024, 900, 1)


def severe_log(driver):
    """Errors the page wrote to the console since the last call (none known
    in WebKit, whose driver collects none)."""
    engine = engine_of(driver)
    if engine == "firefox":
        return driver.command("errors")
    if engine == "webkit":
        return []
    return [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def settle(seconds=0.05):
    """A pause before a screenshot (tools/web_screenshots.py); the tests wait for conditions instead."""
    time.sleep(seconds)
