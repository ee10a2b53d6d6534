#!/usr/bin/python3
"""First, in Chromium, WebKit and Firefox each, a stockist's order of 50,000
lines (tests/web/order_fixture.py, 4.7 MB) on a page with an empty store:
the time from its drop on the page to the status of the file, from an edit
of a line's pieces to the totals again, from a reload with the order stored
to its first page listed, a Calculate answered and the whole order read,
and from "Очистить заказ" to an empty list and store; for each, the main
thread's longest stall (a 20 ms timer's longest gap beyond its 20 ms, in
every engine) and in Chromium its longest task (a PerformanceObserver of
'longtask', which reports tasks over 50 ms). WebKit's driver runs no script
before the page's own, so there the reload's figures start at the load
event. --large-only stops there; --engines, --large-lines choose.

Then the time from navigation to the first result of a scripted Calculate, for the
web page with an empty order, the web page with a stored 50-line order and,
side by side in the same browser, a bare page with one field and one button
(a first visit each time: no HTTP cache, no service worker); then
Lighthouse's mobile performance of the three, in alternating rounds.

    bench/web_load_bench.py [--site build-web/site] [--rounds 41] [--lighthouse-rounds 5]
                            [--engines chromium,webkit,firefox] [--large-lines 50000] [--large-only]

A script injected before each page's own does the user's part as soon as the
page says it is ready (data-ready on <html>): it types 57, 3.5 and 12, presses
the button and notes performance.now() when the first result appears, so the
driver's own overhead is not counted. Prints the median of each and the ratio
to the bare page.

The stored order (tests/web/order_fixture.py) is the page's localStorage on
an origin of its own (the same site on another port): put there before the
page's scripts unless the page has written its own since, so each load after
the first finds what a returning visitor's would. Lighthouse runs it on a
fresh Chromium profile that a visit of the page with the order has left:
its storage reset before the run clears the caches and the service worker,
not localStorage. Each load is checked to have had the order.
"""

import argparse
import os
import statistics
import sys
import tempfile

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
import lighthouse  # noqa: E402
import order_fixture  # noqa: E402

# The three pages measured, in each round's order, and how they are printed.
CASES = ("empty", "order", "bare")
LABELS = {"empty": "page, empty order", "order": "page, 50-line order", "bare": "bare page"}
ORDER_LINES = 50

# Lighthouse's figures: audit, what is printed, how, its unit's factor; with
# a ratio to the bare page or not.
LIGHTHOUSE_FIGURES = [
    ("largest-contentful-paint", "LCP", "%.3f s", 1 / 1000, True),
    ("speed-index", "Speed Index", "%.3f s", 1 / 1000, True),
    ("total-blocking-time", "TBT", "%.0f ms", 1, True),
    ("cumulative-layout-shift", "CLS", "%.3f", 1, False),
    # That the order was on the page in Lighthouse's runs, and that it did
    # not take the files from a cache: not figures of the page's speed.
    ("dom-size", "DOM elements", "%.0f", 1, False),
    ("total-byte-weight", "bytes loaded", "%.0f", 1, False),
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


STORED = "return localStorage.getItem(%s);" % repr(order_fixture.STORAGE_KEY)

# The lines the page lists; null on a page without the order's list (as it
# was before the order came).
LISTED = """const list = document.getElementById("orderLines");
return list === null ? null : list.querySelectorAll("li").length;"""


def first_result(driver, url):
    """Milliseconds from navigation to the first result; the driver waits
    without asking the page again and again (which would slow it)."""
    driver.get(url)
    return driver.execute_async_script("window.firstResult.then(arguments[arguments.length - 1]);")


def stored_lines(driver):
    return order_fixture.stored_lines(driver.execute_script(STORED))


def listed_lines(driver):
    """The lines the page lists once it lists them all (or after 20 s); None
    on a page without the list: that check then waits for the page."""

    def all_listed(driver):
        count = driver.execute_script(LISTED)
        return count is None or count >= ORDER_LINES

    try:
        WebDriverWait(driver, 20, poll_frequency=0.1).until(all_listed)
    except TimeoutException:
        pass
    return driver.execute_script(LISTED)


class Checks:
    """What the runs found of the stored order: failures void the figures;
    notes are the checks that wait for the page's order list."""

    def __init__(self):
        self.failures, self.notes, self.listed = [], [], set()

    def stored(self, where, count, expected):
        if (count < expected) if expected else (count != 0):
            self.failures.append("%s: %d order lines in localStorage, not %d" % (where, count, expected))

    def shown(self, where, count):
        self.listed.add(count)
        if count is not None and count < ORDER_LINES:
            self.failures.append("%s: the page lists %d lines of the stored %d" % (where, count, ORDER_LINES))

    def report(self):
        if self.listed == {None}:
            self.notes.append("the page has no #orderLines yet: the order's list on the page was not checked")
        for note in self.notes:
            print("note:", note)
        for failure in self.failures:
            print("CHECK FAILED:", failure)
        return not self.failures


def ordered_profile(profile, origin, text, checks, where):
    """Leaves in the profile what a visit of the page with the stored order
    leaves, and checks that it is in the profile on disk."""
    driver = lighthouse.open_profile(profile)
    try:
        browser.add_preload(driver, order_fixture.store_script(text, origin))
        driver.get(origin + "/")
        browser.wait_ready(driver, 60)
        checks.shown(where, listed_lines(driver))
    finally:
        driver.quit()
    # Again from disk: what Lighthouse's Chromium will find.
    driver = lighthouse.open_profile(profile)
    try:
        driver.get(origin + "/no-page-here")
        checks.stored(where, stored_lines(driver), ORDER_LINES)
    finally:
        driver.quit()


def lighthouse_on_order(origin, text, checks, where):
    """Lighthouse's report on the page with the stored order, on a fresh
    profile of its own."""
    with tempfile.TemporaryDirectory(prefix="truba-lighthouse-") as profile:
        ordered_profile(profile, origin, text, checks, where)
        # Chromium writes the port it listens on into the profile it runs
        # on: a newer file says Lighthouse's Chromium ran on this one.
        port_file = os.path.join(profile, "DevToolsActivePort")
        before = os.stat(port_file).st_mtime_ns if os.path.exists(port_file) else 0
        report = lighthouse.run(origin + "/", ["performance"], profile=profile)
        if not os.path.exists(port_file) or os.stat(port_file).st_mtime_ns <= before:
            checks.failures.append("%s: Lighthouse's Chromium did not run on the profile with the order" % where)
        return report


def lighthouse_rounds(servers, rounds, text, checks):
    reports = {name: [] for name in CASES}
    # Alternating, so that a machine that changes speed weighs on all three.
    for round_ in range(rounds):
        for name in CASES:
            url = servers[name].origin + "/"
            if name == "order":
                where = "Lighthouse round %d" % (round_ + 1)
                reports[name].append(lighthouse_on_order(servers[name].origin, text, checks, where))
            else:
                reports[name].append(lighthouse.run(url, ["performance"]))
    return reports


def timed_rounds(servers, rounds, text, checks):
    driver = browser.chromium()
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SCRIPTED_CALCULATE})
        order_origin = servers["order"].origin
        browser.add_preload(driver, order_fixture.store_script(text, order_origin))
        times = {name: [] for name in CASES}
        for name in CASES:  # warm the browser itself; the page writes back its order
            first_result(driver, servers[name].origin + "/")
        driver.get(order_origin + "/")
        checks.shown("after the warm-up load", listed_lines(driver))
        for round_ in range(rounds):
            for name in CASES:
                times[name].append(first_result(driver, servers[name].origin + "/"))
                # After the figure is taken: what the load had.
                if name != "bare":
                    expected = ORDER_LINES if name == "order" else 0
                    checks.stored("round %d, %s" % (round_ + 1, LABELS[name]), stored_lines(driver), expected)
        driver.get(order_origin + "/")
        checks.shown("after the last round", listed_lines(driver))
        print("Chromium", browser.browser_version(driver))
    finally:
        driver.quit()
    return times


def print_times(times, rounds):
    bare = statistics.median(times["bare"])
    print("navigation to first result, median of %d rounds:" % rounds)
    print("                         median       min       max   to bare: of medians, of rounds")
    for name in CASES:
        median = statistics.median(times[name])
        line = "  %-20s %7.1f ms  %7.1f   %7.1f" % (LABELS[name], median, min(times[name]), max(times[name]))
        if name != "bare":
            # Each round's loads are neighbours in time, so their ratio is the
            # least disturbed by a machine that changes speed.
            paired = statistics.median(p / b for p, b in zip(times[name], times["bare"]))
            line += "   %5.2f×  %5.2f×" % (median / bare, paired)
        print(line)
    paired = statistics.median(o / e for o, e in zip(times["order"], times["empty"]))
    print(
        "  the order's cost: %.2f× the empty order's (of medians; of rounds %.2f×)"
        % (statistics.median(times["order"]) / statistics.median(times["empty"]), paired)
    )


def print_lighthouse(reports, rounds):
    def median(name, audit):
        return statistics.median(r["audits"][audit]["numericValue"] for r in reports[name])

    print("Lighthouse %s, mobile, median of %d alternating rounds:" % (reports["bare"][0]["lighthouseVersion"], rounds))
    print("                 %-22s %-22s %s" % tuple(LABELS[name] for name in CASES))
    scores = [statistics.median(r["categories"]["performance"]["score"] for r in reports[name]) for name in CASES]
    print("  performance    %-22.2f %-22.2f %.2f" % tuple(scores))
    for audit, label, form, factor, ratio in LIGHTHOUSE_FIGURES:
        values = {name: median(name, audit) * factor for name in CASES}
        cells = []
        for name in CASES:
            cell = form % values[name]
            if ratio and name != "bare" and values["bare"]:
                cell += " (%.2f×)" % (values[name] / values["bare"])
            cells.append(cell)
        print("  %-14s %-22s %-22s %s" % (label, *cells))
    return {name: {audit: median(name, audit) for audit in ("dom-size", "total-byte-weight")} for name in CASES}


# --- A stockist's order of 50,000 lines, in each engine

LARGE_LINES = 50000

# The page's main thread watched: a 20 ms timer's longest gap beyond its
# 20 ms (in every engine), and the longest task Chromium reports. The timer is
# the gauge, not a wait: what a run waits for is a condition (UNTIL). Writes
# to the page's store are told as an event, as the page's own document gets
# no storage event.
PROBE = """
if (!window.probe) {
  const write = (original) => function (...args) {
    const result = original.apply(this, args);
    window.dispatchEvent(new Event("bench-store"));
    return result;
  };
  Storage.prototype.setItem = write(Storage.prototype.setItem);
  Storage.prototype.removeItem = write(Storage.prototype.removeItem);
  Storage.prototype.clear = write(Storage.prototype.clear);
}
window.probe = (() => {
  let last = 0, gap = 0, timer = null, observer = null, longest = 0;
  const tick = () => {
    const now = performance.now();
    gap = Math.max(gap, now - last - 20);
    last = now;
    timer = setTimeout(tick, 20);
  };
  return {
    start() {
      gap = 0; longest = 0; last = performance.now(); clearTimeout(timer); timer = setTimeout(tick, 20);
      if ((PerformanceObserver.supportedEntryTypes || []).includes("longtask")) {
        observer = new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) longest = Math.max(longest, entry.duration);
        });
        observer.observe({type: "longtask"});
      }
    },
    stop() {
      clearTimeout(timer);
      gap = Math.max(gap, performance.now() - last - 20);
      if (observer) {
        for (const entry of observer.takeRecords()) longest = Math.max(longest, entry.duration);
        observer.disconnect();
      }
      return {gap, longtask: observer ? longest : null};
    },
  };
})();
"""

# Waits, checked on every change of the page, its store or the reload's
# notes, until `test` holds (its time and figures taken then), and on until
# `settled` holds too, the work that follows (the store) done, so that the
# probe sees its tasks; then done.
WHEN = """
const when = (test, then) => {
  let over = false;
  const check = () => {
    if (over || !test()) return;
    over = true;
    observer.disconnect();
    window.removeEventListener("bench-store", check);
    window.removeEventListener("bench-note", check);
    then();
  };
  const observer = new MutationObserver(check);
  observer.observe(document, {attributes: true, childList: true, subtree: true, characterData: true});
  window.addEventListener("bench-store", check);
  window.addEventListener("bench-note", check);
  check();
};
"""

UNTIL = (
    WHEN
    + """
const until = (test, figures, settled = () => true, settledFigures = () => ({})) => {
  when(test, () => {
    const reached = Object.assign({at: performance.now()}, figures());
    when(settled, () => done(Object.assign(reached, settledFigures(), probe.stop())));
  });
};
"""
)

OPEN_LARGE = (
    """const done = arguments[arguments.length - 1];"""
    + UNTIL
    + """
fetch("large.csv").then((answer) => answer.blob()).then((blob) => {
  const file = new File([blob], "large.csv", {type: "text/csv"});
  const status = document.getElementById("orderStatus");
  status.textContent = "";
  probe.start();
  const start = performance.now();
  const data = new DataTransfer();
  data.items.add(file);
  document.getElementById("orderLines").dispatchEvent(
    new DragEvent("drop", {bubbles: true, cancelable: true, dataTransfer: data}));
  const storeStatus = document.getElementById("storeStatus");
  until(() => status.textContent !== "", () => ({start, status: status.textContent}),
    () => localStorage.getItem("truba.order") !== null || storeStatus.textContent !== "",
    () => ({stored: (localStorage.getItem("truba.order") || "").length, storeStatus: storeStatus.textContent}));
});
"""
)

EDIT_LINE = (
    """const done = arguments[arguments.length - 1];"""
    + UNTIL
    + """
// Line 2 has a length, so its mass shows in the tonnes.
const totals = document.getElementById("orderTotals");
const tonnes = document.getElementById("totalTonnes");
const before = tonnes.textContent;
const storedBefore = localStorage.getItem("truba.order");
const storeStatus = document.getElementById("storeStatus");
probe.start();
const start = performance.now();
const pieces = document.getElementById("orderPieces2");
pieces.value = pieces.value === "7" ? "8" : "7";
pieces.dispatchEvent(new Event("change", {bubbles: true}));
until(() => totals.getAttribute("aria-busy") !== "true" && tonnes.textContent !== before
             && tonnes.textContent !== "", () => ({start}),
      () => localStorage.getItem("truba.order") !== storedBefore || storeStatus.textContent !== "");
"""
)

CLEAR = (
    """const done = arguments[arguments.length - 1];"""
    + UNTIL
    + """
probe.start();
const start = performance.now();
document.getElementById("btClearOrder").click();
const cleared = performance.now();
until(() => document.querySelectorAll("#orderLines > li").length === 0
             && localStorage.getItem("truba.order") === null, () => ({start, handler: cleared - start}));
"""
)

# Run before the page's own scripts on a reload with the order stored: when
# the calculator answered a Calculate made as soon as it could be, when the
# first page of the order was listed, when the whole order was read.
RELOAD_WATCH = (
    PROBE
    + """
probe.start();
window.loadFigures = {};
const note = (name) => {
  if (name in loadFigures) return;
  loadFigures[name] = performance.now();
  window.dispatchEvent(new Event("bench-note"));
};
new MutationObserver(() => {
  const html = document.documentElement;
  if (document.querySelector("#orderLines > li")) note("listed");
  if (html.dataset.ready === "true" && !("calculated" in loadFigures) && !loadFigures.asked) {
    loadFigures.asked = true;
    const set = (id, text) => { document.getElementById(id).value = text; };
    set("edA", "57"); set("edSt", "3.5"); set("edL", "12");
    const result = document.getElementById("edPogMass");
    const asked = performance.now();
    new MutationObserver((changes, observer) => {
      if (result.textContent === "") return;
      observer.disconnect();
      note("calculated");
      loadFigures.answer = performance.now() - asked;
    }).observe(result, {childList: true, characterData: true, subtree: true});
    document.getElementById("btCalc").click();
  }
  if (html.dataset.orderReady === "true") note("orderReady");
}).observe(document, {attributes: true, childList: true, subtree: true});
"""
)

RELOAD_FIGURES = (
    """const done = arguments[arguments.length - 1];"""
    + WHEN
    + """
when(() => "orderReady" in loadFigures && "calculated" in loadFigures,
  () => done(Object.assign({}, loadFigures, probe.stop(),
    {listedLines: document.querySelectorAll("#orderLines > li").length})));
"""
)

# WebKit's driver runs nothing before the page's scripts: the load's figures
# from the page's navigation timing and what follows the load.
RELOAD_AFTER_LOAD = (
    """const done = arguments[arguments.length - 1];"""
    + """
probe.start();
const navigation = performance.getEntriesByType("navigation")[0];
const loaded = navigation ? navigation.loadEventEnd : performance.now();"""
    + WHEN
    + """
when(() => document.documentElement.dataset.orderReady === "true",
  () => done(Object.assign({loaded, orderReady: performance.now(),
    listedLines: document.querySelectorAll("#orderLines > li").length}, probe.stop())));
"""
)


def large_order_figures(engine, site, text):
    """Opening, reloading with it stored, editing and clearing a 50,000-line
    order in one engine: milliseconds, and the main thread's longest stall."""
    server = browser.SiteWithFilesServer(site, {"large.csv": text.encode("utf-8")})
    driver = browser.start(engine)
    figures = {"version": browser.browser_version(driver)}
    if hasattr(driver, "set_script_timeout"):
        driver.set_script_timeout(900)  # the page before took minutes
    try:
        driver.get(server.origin + "/")
        browser.wait_ready(driver, 600)
        driver.execute_script("localStorage.clear()")
        driver.get(server.origin + "/")
        browser.wait_ready(driver, 600)
        driver.execute_script(PROBE)
        figures["open"] = driver.execute_async_script(OPEN_LARGE)
        figures["edit"] = driver.execute_async_script(EDIT_LINE)
        stored = driver.execute_script("return localStorage.getItem('truba.order') !== null")
        if stored:
            if browser.CANNOT.get(engine, {}).get("preload"):
                driver.get(server.origin + "/")
                driver.execute_script(PROBE)
                figures["reload"] = driver.execute_async_script(RELOAD_AFTER_LOAD)
            else:
                script = browser.add_preload(driver, RELOAD_WATCH)
                try:
                    driver.get(server.origin + "/")
                    figures["reload"] = driver.execute_async_script(RELOAD_FIGURES)
                finally:
                    browser.remove_preload(driver, script)
            driver.execute_script(PROBE)
        figures["clear"] = driver.execute_async_script(CLEAR)
    finally:
        driver.quit()
        server.stop()
    return figures


def stall(figure):
    text = "%.0f ms" % figure["gap"]
    if figure.get("longtask"):
        text += " (longest task %.0f ms)" % figure["longtask"]
    elif figure.get("longtask") is not None:
        text += " (no task over 50 ms)"
    return text


def print_large(engine, figures):
    """One engine's figures, as soon as they are measured."""
    print("  %s %s" % (engine, figures["version"]), flush=True)
    opened = figures["open"]
    print("    open: status after %.0f ms; longest stall %s" % (opened["at"] - opened["start"], stall(opened)))
    print("      status: %s" % opened["status"][:100])
    if opened["storeStatus"]:
        print("      store: %s" % opened["storeStatus"])
    edit = figures["edit"]
    print("    edit of a line: totals after %.0f ms; longest stall %s" % (edit["at"] - edit["start"], stall(edit)))
    reload_ = figures.get("reload")
    if reload_ is None:
        print("    reload with it stored: not stored (the browser's store is full)")
    elif "calculated" in reload_:
        print(
            "    reload: first page listed at %.0f ms, a Calculate answered at %.0f ms (%.0f ms after it was"
            " asked), the whole order read at %.0f ms; longest stall %s; %d lines listed"
            % (
                reload_["listed"],
                reload_["calculated"],
                reload_["answer"],
                reload_["orderReady"],
                stall(reload_),
                reload_["listedLines"],
            )
        )
    else:
        print(
            "    reload: load event at %.0f ms, the whole order read at %.0f ms; longest stall after the load"
            " %s; %d lines listed" % (reload_["loaded"], reload_["orderReady"], stall(reload_), reload_["listedLines"])
        )
    clear = figures["clear"]
    print(
        "    clear: list and store empty after %.0f ms (its click %.0f ms); longest stall %s"
        % (clear["at"] - clear["start"], clear["handler"], stall(clear))
    )


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(root, "build-web", "site"))
    parser.add_argument("--rounds", type=int, default=41)
    parser.add_argument("--lighthouse-rounds", type=int, default=5)
    parser.add_argument("--engines", default=",".join(browser.ENGINES), help="for the 50,000-line order")
    parser.add_argument("--large-only", action="store_true", help="only the 50,000-line order")
    parser.add_argument("--large-lines", type=int, default=LARGE_LINES, help="the large order's lines")
    args = parser.parse_args()

    large = order_fixture.stockist_order(args.large_lines)
    print(
        "A %d-line order (%.1f MB), opened by a drop, edited, reloaded with it stored, cleared:"
        % (args.large_lines, len(large.encode("utf-8")) / 1e6)
    )
    for engine in filter(None, args.engines.split(",")):
        print_large(engine, large_order_figures(engine, args.site, large))
    if args.large_only:
        return

    text = order_fixture.fifty_line_order(ORDER_LINES)
    checks = Checks()
    with tempfile.TemporaryDirectory() as bare:
        with open(os.path.join(bare, "index.html"), "w", encoding="utf-8") as f:
            f.write(BARE_PAGE)
        with open(os.path.join(bare, "bare.js"), "w", encoding="utf-8") as f:
            f.write(BARE_SCRIPT)
        # The same site twice: each origin has its own localStorage.
        servers = {}
        try:
            for name, site in (("empty", args.site), ("order", args.site), ("bare", bare)):
                servers[name] = browser.SiteServer(site)
            reports = lighthouse_rounds(servers, args.lighthouse_rounds, text, checks)
            times = timed_rounds(servers, args.rounds, text, checks)
        finally:
            for server in servers.values():
                server.stop()

    print_times(times, args.rounds)
    seen = print_lighthouse(reports, args.lighthouse_rounds)
    if seen["order"]["dom-size"] <= seen["empty"]["dom-size"]:
        checks.notes.append("Lighthouse's runs with the order had no more DOM elements than without: not listed?")
    if seen["order"]["total-byte-weight"] < 0.95 * seen["empty"]["total-byte-weight"]:
        checks.failures.append("Lighthouse's runs with the order loaded fewer bytes: some came from a cache")
    if not checks.report():
        sys.exit(1)


if __name__ == "__main__":
    main()
