#!/usr/bin/python3
"""End-to-end stories under GNOME's own compositor: headless mutter with its
Xwayland, as a GNOME Wayland session runs the program. Qt's platform is left
to the program (QT_QPA_PLATFORM unset). Each story starts its own D-Bus
session, mutter and program, and tears them down.

Usage: gnome.py --binary PATH STORY
Exit codes: 0 passed, 1 failed, 77 skipped.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402  (the shared session, X tools and clipboard helpers)
import desktop  # noqa: E402  (the accessibility tree)
from e2e import StoryFailed, expect  # noqa: E402

WAYLAND_NAME = "wl-truba"
ON_TOP_UNAVAILABLE = 'Здесь "Всегда наверху" включается в меню окна: Alt+Пробел (GNOME), Alt+F3 (KDE)'


class MutterSession(desktop.DesktopSession):
    """Headless mutter on a private runtime folder: a Wayland display and its Xwayland."""

    def __init__(self, binary, story):
        super().__init__(binary, story)
        self.runtime = self.app_env["XDG_RUNTIME_DIR"]
        del self.app_env["QT_QPA_PLATFORM"]
        # As a GNOME Wayland session sets them: Qt alone would take Wayland.
        self.app_env.update({"XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME"})
        bus = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        self.tool_env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self.app_env["DBUS_SESSION_BUS_ADDRESS"] = bus

    def start_x(self):
        log_path = os.path.join(self.tmp, "mutter.log")
        env = dict(self.tool_env, XDG_RUNTIME_DIR=self.runtime)
        self.wm = subprocess.Popen(
            [
                "mutter",
                "--headless",
                "--wayland",
                "--virtual-monitor",
                "%dx%d" % desktop.SCREEN,
                "--wayland-display=" + WAYLAND_NAME,
            ],
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=open(log_path, "w"),
            start_new_session=True,
        )

        def x_display():
            if self.wm.poll() is not None:
                raise StoryFailed("mutter exited at start: " + self.log("mutter.log"))
            found = re.search(r"Using public X11 display (:\d+)", self.log("mutter.log"))
            return found and found.group(1)

        self.display = self.wait_until("mutter's Xwayland display", x_display)
        auth = self.wait_until(
            "Xwayland's authority file", lambda: glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
        )
        for env in (self.tool_env, self.app_env):
            env.update({"DISPLAY": self.display, "XAUTHORITY": auth[0]})
        self.wait_until(
            "mutter to manage the X screen",
            lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout,
        )

    def start_wayland_app(self, extra_env):
        """The program with only the Wayland display, logging its Wayland requests."""
        env = dict(self.app_env, WAYLAND_DISPLAY=WAYLAND_NAME, WAYLAND_DEBUG="client")
        env.pop("DISPLAY", None)
        env.update(extra_env)
        self.app = subprocess.Popen(
            [self.binary],
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(self.tmp, "app.log"), "w"),
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )


# ---- stories ----------------------------------------------------------------


def story_xwayland(s):
    """With both displays named, the program is an X11 client of Xwayland: mutter
    places it, decorates it, and keeps it on top when asked."""
    if not e2e.ru_locale_present():
        print("SKIP: the ru_RU.UTF-8 locale is not generated (run tools/deps.sh)")
        return e2e.SKIP
    main = s.start_app(extra_env={"WAYLAND_DISPLAY": WAYLAND_NAME, "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"})
    # Mutter draws the title bar, so the frame is taller than the client area.
    s.wait_until("mutter to frame the window", lambda: (s.frame(main) or (0, 0, 0, 0))[3] > 403)
    s.expect_centred("the main window", main)
    for click, above in ((1, True), (2, False)):
        s.click(main, e2e.BT_ON_TOP)
        s.wait_until(
            "_NET_WM_STATE_ABOVE %s after click %d on |" % ("set" if above else "gone", click),
            lambda: ("_NET_WM_STATE_ABOVE" in desktop.net_wm_state(s, main)) == above,
        )
    s.set_field(main, e2e.ED_A, "")
    e2e.compute_round_57_35(s)
    expect("mass per metre in ru_RU", s.copy_button(main, e2e.BT_COPY_MP, "mass per metre"), "4,62")
    s.set_field(main, e2e.ED_L, "12")
    s.key("Return")
    expect("total mass for L=12 in ru_RU", s.copy_button(main, e2e.BT_COPY_MR, "total mass"), "55,4")


def story_wayland_only(s):
    """With only the Wayland display, the program is a Wayland client, and its
    always-on-top button, which could do nothing there, is disabled and says why."""
    a11y = desktop.Accessible(s)
    s.start_wayland_app(desktop.a11y_env())
    a11y.attach()
    s.wait_until(
        "the window's title sent over Wayland",
        lambda: re.search(r"xdg_toplevel@\d+\.set_title\(\"" + e2e.MAIN_CAPTION, wayland_requests(s)),
    )
    if s.find_windows(e2e.MAIN_CAPTION):
        raise StoryFailed("the window opened on the X display as well")
    button = a11y.wait_for("the always-on-top button", "push button", ON_TOP_UNAVAILABLE)
    states = button.getState()
    if states.contains(a11y.at.STATE_ENABLED) or states.contains(a11y.at.STATE_SENSITIVE):
        raise StoryFailed("the always-on-top button is enabled under Wayland alone")
    expect("the button's hint as a screen reader reads it", button.description, ON_TOP_UNAVAILABLE)


def wayland_requests(s):
    with open(os.path.join(s.tmp, "app.log"), errors="replace") as f:
        return f.read()


STORIES = {
    "gnome_xwayland": story_xwayland,
    "gnome_wayland_only": story_wayland_only,
}


def x11_socket_folder_ready():
    """Xwayland needs /tmp/.X11-unix writable by all, as a desktop's boot makes it."""
    folder = "/tmp/.X11-unix"
    try:
        os.makedirs(folder, exist_ok=True)
        if os.stat(folder).st_mode & 0o1777 != 0o1777:
            os.chmod(folder, 0o1777)
    except OSError:
        return False
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("story", choices=sorted(STORIES))
    args = parser.parse_args()

    missing = [
        t
        for t in ("mutter", "Xwayland", "dbus-run-session", "xdotool", "xclip", "xprop", "xwininfo")
        if not shutil.which(t)
    ]
    if missing:
        print("e2e_%s: missing tools %s (run tools/deps.sh)" % (args.story, " ".join(missing)))
        return 1
    if not x11_socket_folder_ready():
        print("SKIP: /tmp/.X11-unix is not writable by all, and this user cannot make it so")
        return e2e.SKIP
    if not os.environ.get("TRUBA_GNOME_SESSION"):
        # A private D-Bus session for mutter and the accessibility bus.
        return e2e.run_in_own_dbus_session("TRUBA_GNOME_SESSION")
    return e2e.run_story(MutterSession(os.path.abspath(args.binary), args.story), STORIES[args.story])


if __name__ == "__main__":
    sys.exit(main())
