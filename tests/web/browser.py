"""Headless Chromium on the built site, for the page tests, the screenshots
and the load-time benchmark: Debian's chromium and chromedriver through
python3-selenium, the site served by tools/web_serve.py on a free port.
"""

import os
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class SiteServer:
    """tools/web_serve.py on 127.0.0.1; stop() cuts the network for the page."""

    def __init__(self, site, port=0):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools", "web_serve.py"), site, "--port", str(port)],
            stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("serving on "):
            raise RuntimeError("the site server did not start")
        self.port = int(line.split()[-1])
        self.origin = "http://127.0.0.1:%d" % self.port

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


# The browser's own services (time, updates, accounts) stay quiet, and any
# name but the test server's fails before a DNS query leaves the machine.
CHROMIUM_LOCAL_ONLY = ("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                       "--disable-background-networking", "--disable-component-update")


def chromium(language="ru-RU", width=1024, height=900):
    """A fresh headless Chromium with its own profile, speaking `language`."""
    options = Options()
    options.binary_location = os.environ.get("TRUBA_CHROMIUM", "/usr/bin/chromium")
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--no-first-run", "--disable-extensions", "--lang=" + language, "--accept-lang=" + language,
                "--window-size=%d,%d" % (width, height), *CHROMIUM_LOCAL_ONLY):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # Chromium on Linux takes the language of its user interface, and so
    # navigator.language, from the environment.
    env = dict(os.environ, LANGUAGE=language.replace("-", "_"), LANG="C.UTF-8")
    service = Service(os.environ.get("TRUBA_CHROMEDRIVER", "/usr/bin/chromedriver"), env=env)
    return webdriver.Chrome(service=service, options=options)


def wait_ready(driver, timeout=20):
    """Until the core answers (or the page has given up with a message)."""
    WebDriverWait(driver, timeout).until(lambda d: d.execute_script(
        "return document.documentElement.dataset.ready === 'true' || !document.getElementById('status').hidden"))


def browser_version(driver):
    return driver.capabilities.get("browserVersion", "?")


def phone(driver, width=360, height=740, scale=3):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})


def desktop(driver):
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def severe_log(driver):
    """Errors the page wrote to the console since the last call."""
    return [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def settle(seconds=0.05):
    time.sleep(seconds)
