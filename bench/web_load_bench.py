#!/usr/bin/python3
"""Time from navigation to the first result of a scripted Calculate, for the
web page and, side by side in the same browser, a bare page with one field
and one button (a first visit each time: no HTTP cache, no service worker);
then Lighthouse's mobile performance of both, in alternating rounds.

    bench/web_load_bench.py [--site build-web/site] [--rounds 41] [--lighthouse-rounds 5]

A script injected before each page's own does the user's part as soon as the
page says it is ready (data-ready on <html>): it types 57, 3.5 and 12, presses
the button and notes performance.now() when the first result appears, so the
driver's own overhead is not counted. Prints the median of each and the ratio.
"""

import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
import lighthouse  # noqa: E402

# Lighthouse's figures: audit, what is printed, its unit's factor.
LIGHTHOUSE_FIGURES = [
    ("largest-contentful-paint", "LCP", "s", 1 / 1000),
    ("speed-index", "Speed Index", "s", 1 / 1000),
    ("total-blocking-time", "TBT", "ms", 1),
    ("cumulative-layout-shift", "CLS", "", 1),
]

# The bare page: one field, one button, a result; ready once its script ran.
BARE_PAGE = """<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>bare</title><script src="bare.js" defer></script></head>
<body><input id="edA"><button id="btCalc">Расчет</button><output id="edPogMass"></output></body></html>
"""
BARE_SCRIPT = """document.getElementById("btCalc").addEventListener("click", () => {
  document.getElementById("edPogMass").textContent = String(Number(document.getElementById("edA").value) * 2);
});
document.documentElement.dataset.ready = "true";
"""

SCRIPTED_CALCULATE = """
window.firstResult = new Promise((resolve) => {
  const act = () => {
    const set = (id, text) => { const f = document.getElementById(id); if (f) f.value = text; };
    set("edA", "57"); set("edSt", "3.5"); set("edL", "12");
    const result = document.getElementById("edPogMass");
    new MutationObserver((changes, observer) => {
      if (result.textContent !== "") { observer.disconnect(); resolve(performance.now()); }
    }).observe(result, {childList: true, characterData: true, subtree: true});
    document.getElementById("btCalc").click();
  };
  const watch = new MutationObserver(() => {
    if (document.documentElement.dataset.ready === "true") { watch.disconnect(); act(); }
  });
  watch.observe(document, {attributes: true, subtree: true, attributeFilter: ["data-ready"]});
});
"""


def first_result(driver, url):
    """Milliseconds from navigation to the first result; the driver waits
    without asking the page again and again (which would slow it)."""
    driver.get(url)
    return driver.execute_async_script("window.firstResult.then(arguments[arguments.length - 1]);")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(root, "build-web", "site"))
    parser.add_argument("--rounds", type=int, default=41)
    parser.add_argument("--lighthouse-rounds", type=int, default=5)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as bare:
        with open(os.path.join(bare, "index.html"), "w", encoding="utf-8") as f:
            f.write(BARE_PAGE)
        with open(os.path.join(bare, "bare.js"), "w", encoding="utf-8") as f:
            f.write(BARE_SCRIPT)
        page_server, bare_server = browser.SiteServer(args.site), browser.SiteServer(bare)
        try:
            reports = {"page": [], "bare": []}
            # Alternating, so that a machine that changes speed weighs on both.
            for _ in range(args.lighthouse_rounds):
                for name, server in (("page", page_server), ("bare", bare_server)):
                    reports[name].append(lighthouse.run(server.origin + "/", ["performance"]))
        except BaseException:
            page_server.stop()
            bare_server.stop()
            raise
        driver = browser.chromium()
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SCRIPTED_CALCULATE})
            times = {"page": [], "bare": []}
            first_result(driver, page_server.origin + "/")  # warm the browser itself
            first_result(driver, bare_server.origin + "/")
            for _ in range(args.rounds):
                times["page"].append(first_result(driver, page_server.origin + "/"))
                times["bare"].append(first_result(driver, bare_server.origin + "/"))
            print("Chromium", browser.browser_version(driver))
        finally:
            driver.quit()
            page_server.stop()
            bare_server.stop()

    page, bare_page = statistics.median(times["page"]), statistics.median(times["bare"])
    # Each round's two loads are neighbours in time, so their ratio is the
    # least disturbed by a machine that changes speed.
    paired = statistics.median(p / b for p, b in zip(times["page"], times["bare"]))
    print("navigation to first result, median of %d rounds:" % args.rounds)
    print("  calculator page  %7.1f ms  (min %.1f, max %.1f)" % (page, min(times["page"]), max(times["page"])))
    print("  bare page        %7.1f ms  (min %.1f, max %.1f)" % (bare_page, min(times["bare"]), max(times["bare"])))
    print("  ratio            %7.2f  (of medians; median of each round's ratio %.2f)" % (page / bare_page, paired))

    def median(name, audit):
        return statistics.median(r["audits"][audit]["numericValue"] for r in reports[name])

    print(
        "Lighthouse %s, mobile, median of %d alternating rounds:"
        % (reports["page"][0]["lighthouseVersion"], args.lighthouse_rounds)
    )
    print("                   calculator page    bare page    ratio")
    scores = {
        name: statistics.median(r["categories"]["performance"]["score"] for r in reports[name]) for name in reports
    }
    print("  performance      %10.2f    %10.2f" % (scores["page"], scores["bare"]))
    for audit, label, unit, factor in LIGHTHOUSE_FIGURES:
        values = [median(name, audit) * factor for name in ("page", "bare")]
        ratio = "%8.2f" % (values[0] / values[1]) if values[1] else "       -"
        print("  %-14s %10.3f %-2s  %10.3f %-2s %s" % (label, values[0], unit, values[1], unit, ratio))


if __name__ == "__main__":
    main()
