#!/usr/bin/python3
"""Redraw the web page's screenshots in docs/screenshots/ from the built site:
a phone (360 x 740 CSS pixels at 2x) and a desktop window, each after the
round 57 / 3.5 / 12 calculation, and the phone in the dark scheme.

    tools/web_screenshots.py [--site build-web/site]
"""

import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser  # noqa: E402

SHOTS = [
    # file, CSS width, height, device pixel ratio, colour scheme
    ("web-phone.png", 360, 740, 2, "light"),
    ("web-phone-dark.png", 360, 740, 2, "dark"),
    ("web-desktop.png", 1024, 760, 1, "light"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    args = parser.parse_args()
    server = browser.SiteServer(args.site)
    driver = browser.chromium()
    try:
        for name, width, height, scale, scheme in SHOTS:
            driver.execute_cdp_cmd(
                "Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": width < 600},
            )
            driver.execute_cdp_cmd(
                "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]}
            )
            driver.get(server.origin + "/")
            browser.wait_ready(driver)
            driver.execute_script(
                "for (const [id, text] of [['edA', '57'], ['edSt', '3.5'], ['edL', '12']])"
                "  document.getElementById(id).value = text;"
                "document.getElementById('btCalc').click(); document.activeElement.blur();"
            )
            browser.settle(0.2)
            path = os.path.join(ROOT, "docs", "screenshots", name)
            driver.save_screenshot(path)
            print("wrote", os.path.relpath(path, ROOT))
    finally:
        driver.quit()
        server.stop()


if __name__ == "__main__":
    main()
