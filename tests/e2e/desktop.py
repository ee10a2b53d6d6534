#!/usr/bin/python3
"""End-to-end stories of the window as a desktop sees it: under a window
manager (openbox), through a screen reader's eyes (AT-SPI on a private D-Bus
session) and against its desktop entry. Each story starts its own Xvfb (and
openbox, and D-Bus session where it needs them) and tears them down.

Usage: desktop.py --binary PATH --desktop-entry FILE STORY
Exit codes: 0 passed, 1 failed, 77 skipped.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402  (the shared session, X tools and clipboard helpers)
from e2e import StoryFailed, expect  # noqa: E402

SCREEN = (1024, 768)
ED_L = (176, 162)
BT_ABOUT = e2e.BT_ABOUT
BT_ON_TOP = e2e.BT_ON_TOP


class DesktopSession(e2e.Session):
    """A session with openbox managing the windows."""

    def __init__(self, binary, story):
        super().__init__(binary, story)
        self.wm = None

    def start_wm(self):
        self.wm = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.tool_env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.tmp, "openbox.log"), "w"),
            start_new_session=True)
        self.wait_until("openbox to manage the screen", lambda: "window id" in self.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout)

    def close(self):
        if self.wm and self.wm.poll() is None:
            try:
                os.killpg(self.wm.pid, signal.SIGTERM)
                self.wm.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        super().close()

    def activate(self, window):
        # Under a window manager a window is activated by asking the manager.
        if self.wm:
            self.xdo("windowactivate", window)
            self.wait_until("window %s to be active" % window, lambda: self.active() == window)
        else:
            super().activate(window)

    def active(self):
        return self.run("xdotool", "getactivewindow", check=False).stdout.strip()

    # ---- what the window manager shows -----------------------------------

    def frame(self, window):
        """The outer frame (x, y, w, h) that the window manager draws around window."""
        geometry = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        extents = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
        if "=" not in extents:
            raise StoryFailed("the window manager set no frame extents: " + extents.strip())
        left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        return (int(values["X"]) - left, int(values["Y"]) - top,
                int(values["WIDTH"]) + left + right, int(values["HEIGHT"]) + top + bottom)

    def expect_centred(self, what, window):
        x, y, w, h = self.wait_until(what + " to be placed", lambda: self.frame(window))
        dx = abs(2 * x + w - SCREEN[0])
        dy = abs(2 * y + h - SCREEN[1])
        if dx > 2 or dy > 2:
            raise StoryFailed("%s: frame %dx%d at %d,%d is not centred on the %dx%d screen"
                              % (what, w, h, x, y, SCREEN[0], SCREEN[1]))

    def tooltips(self):
        shown = []
        for w in self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid),
                          check=False).stdout.split():
            kind = self.run("xprop", "-id", w, "_NET_WM_WINDOW_TYPE", check=False).stdout
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in kind:
                shown.append(w)
        return shown

    def expect_hint(self, window, point, what):
        """Rests the pointer on a control: its hint must show, then hide by itself."""
        self.xdo("mousemove", "--window", window, "1", "1")
        time.sleep(0.3)
        self.xdo("mousemove", "--window", window, str(point[0]), str(point[1]))
        self.wait_until("the hint of " + what, lambda: self.tooltips(), timeout=5.0)
        # Shown for 2.5 s; Qt's default would keep it 10 s.
        self.wait_until("the hint of %s to hide by itself" % what, lambda: not self.tooltips(),
                        timeout=6.0)


def net_wm_state(s, window):
    return s.run("xprop", "-id", window, "_NET_WM_STATE", check=False).stdout


# ---- stories under openbox ----------------------------------------------------

def story_wm_stay_on_top(s):
    s.start_wm()
    main = s.start_app()
    for click, above in ((1, True), (2, False)):
        s.click(main, BT_ON_TOP)
        s.wait_until("_NET_WM_STATE_ABOVE %s after click %d on |" % ("set" if above else "gone", click),
                     lambda: ("_NET_WM_STATE_ABOVE" in net_wm_state(s, main)) == above)
        if s.find_windows(e2e.MAIN_CAPTION) != [main]:
            raise StoryFailed("the main window was rebuilt by click %d" % click)
        if s.active() != main:
            raise StoryFailed("the main window is not active after click %d on |" % click)
        # No switching to another window and back: hints and typing work at once.
        s.expect_hint(main, BT_ABOUT, '"?" after click %d' % click)
        s.expect_hint(main, ED_L, "the length field after click %d" % click)
        s.set_field(main, e2e.ED_A, "")
        e2e.compute_round_57_35(s)
        expect("mass per metre after click %d" % click,
               s.copy_button(main, e2e.BT_COPY_MP, "mass per metre"), "4.62")


def story_wm_placement(s):
    s.start_wm()
    main = s.start_app()
    s.expect_centred("the main window", main)
    s.key("Return")  # empty diameter
    box = s.wait_window(e2e.ERROR_CAPTION, "the error box")
    s.expect_centred("the error box", box)
    s.activate(box)
    s.key("Return")
    s.wait_gone(e2e.ERROR_CAPTION, "the error box")
    s.click(main, BT_ABOUT)
    about = s.wait_window(e2e.ABOUT_CAPTION, "the About window")
    s.expect_centred("the About window", about)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--desktop-entry")
    parser.add_argument("story", choices=sorted(STORIES))
    args = parser.parse_args()

    needs = {"wm_stay_on_top": ["openbox"], "wm_placement": ["openbox"]}.get(args.story, [])
    missing = [t for t in ["Xvfb", "xdotool", "xclip", "xprop"] + needs if not shutil.which(t)]
    if missing:
        print("%s: missing tools %s (run tools/deps.sh)" % (args.story, " ".join(missing)))
        return 1

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    session = DesktopSession(os.path.abspath(args.binary), args.story)
    session.desktop_entry = args.desktop_entry
    try:
        session.start_x()
        result = STORIES[args.story](session)
        if result == e2e.SKIP:
            return e2e.SKIP
        print("%s: passed" % args.story)
        return 0
    except StoryFailed as failure:
        print("%s FAILED: %s%s" % (args.story, failure, session.keep_screenshot()))
        return 1
    finally:
        session.close()


STORIES = {
    "wm_stay_on_top": story_wm_stay_on_top,
    "wm_placement": story_wm_placement,
}

if __name__ == "__main__":
    sys.exit(main())
