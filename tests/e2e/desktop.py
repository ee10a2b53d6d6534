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
            ["openbox", "--sm-disable"],
            env=self.tool_env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "openbox.log"), "w"),
            start_new_session=True,
        )
        self.wait_until(
            "openbox to manage the screen",
            lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout,
        )
        # It says so before it has started up; an answer comes from its event
        # loop, so a window mapped from now on is seen. A request that comes
        # while it is still starting may go unanswered: it is asked again.
        connection = self.connection()
        probe = connection.ask_frame_extents()

        def answered():
            if "=" in self.run("xprop", "-id", "0x%x" % probe, "_NET_FRAME_EXTENTS", check=False).stdout:
                return True
            connection.ask_frame_extents(probe)
            return False

        self.wait_until("openbox to answer", answered)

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
        """The outer frame (x, y, w, h) that the window manager draws around
        window, or None while the manager has not told it."""
        extents = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
        if "=" not in extents:
            return None
        left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        # Xwininfo's absolute corner is the client area's on the screen;
        # xdotool's position adds the client's offset in the frame once more.
        info = self.run("xwininfo", "-id", window).stdout
        values = dict(
            (key.strip(), int(value))
            for key, value in (line.split(":", 1) for line in info.splitlines() if ":" in line)
            if key.strip() in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        )
        return (
            values["Absolute upper-left X"] - left,
            values["Absolute upper-left Y"] - top,
            values["Width"] + left + right,
            values["Height"] + top + bottom,
        )

    def expect_centred(self, what, window):
        """The window's frame comes to the screen's centre: the program may
        place it again once a busy window manager has told the frame."""
        seen = []

        def centred():
            frame = self.frame(window)
            seen[:] = [frame]
            if frame is None:
                return False
            x, y, w, h = frame
            return abs(2 * x + w - SCREEN[0]) <= 2 and abs(2 * y + h - SCREEN[1]) <= 2

        try:
            self.wait_until(what + " to be centred", centred)
        except StoryFailed:
            if not seen or seen[0] is None:
                raise StoryFailed("%s: the window manager set no frame extents" % what)
            x, y, w, h = seen[0]
            raise StoryFailed(
                "%s: frame %dx%d at %d,%d is not centred on the %dx%d screen" % (what, w, h, x, y, SCREEN[0], SCREEN[1])
            )

    def pause_wm(self):
        """Stops the window manager, as a busy desktop keeps it from answering."""
        os.killpg(self.wm.pid, signal.SIGSTOP)

    def resume_wm(self):
        os.killpg(self.wm.pid, signal.SIGCONT)

    def hidden_window(self, caption, what):
        """A window of the program that exists but is not mapped (yet)."""
        pattern = "^%s$" % caption.replace(".", r"\.")
        found = self.wait_until(
            what,
            lambda: self.run(
                "xdotool", "search", "--all", "--pid", str(self.app.pid), "--name", pattern, check=False
            ).stdout.split(),
        )
        if len(found) != 1:
            raise StoryFailed('%d windows with caption "%s"' % (len(found), caption))
        return found[0]

    def app_windows(self, *leaving_out):
        """The program's visible windows (menus, drop-downs, hints too), but leaving_out."""
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid), check=False)
        return [w for w in found.stdout.split() if w not in leaving_out]

    def tooltips(self):
        shown = []
        for w in self.app_windows():
            kind = self.run("xprop", "-id", w, "_NET_WM_WINDOW_TYPE", check=False).stdout
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in kind:
                shown.append(w)
        return shown

    def expect_hint(self, window, point, what):
        """Rests the pointer on a control: its hint must show, then hide by itself."""
        # Away first, so that the rest on the control starts with a move; the
        # program takes that move before the next, or it would merge the two.
        self.xdo("mousemove", "--window", window, "1", "1")
        self.sync()
        self.xdo("mousemove", "--window", window, str(point[0]), str(point[1]))
        self.wait_until("the hint of " + what, lambda: self.tooltips())
        # How long it shows (2.5 s, not Qt's 10 s) is the GUI suite's to time
        # (HintsHideAfterTwoAndAHalfSeconds); a busy desktop stretches it here.
        self.wait_until("the hint of %s to hide by itself" % what, lambda: not self.tooltips())


def net_wm_state(s, window):
    return s.run("xprop", "-id", window, "_NET_WM_STATE", check=False).stdout


# ---- stories under openbox ----------------------------------------------------


def story_wm_stay_on_top(s):
    s.start_wm()
    main = s.start_app()
    for click, above in ((1, True), (2, False)):
        s.click(main, BT_ON_TOP)
        s.wait_until(
            "_NET_WM_STATE_ABOVE %s after click %d on |" % ("set" if above else "gone", click),
            lambda: ("_NET_WM_STATE_ABOVE" in net_wm_state(s, main)) == above,
        )
        if s.find_windows(e2e.MAIN_CAPTION) != [main]:
            raise StoryFailed("the main window was rebuilt by click %d" % click)
        if s.active() != main:
            raise StoryFailed("the main window is not active after click %d on |" % click)
        # No switching to another window and back: hints and typing work at once.
        s.expect_hint(main, BT_ABOUT, '"?" after click %d' % click)
        s.expect_hint(main, ED_L, "the length field after click %d" % click)
        s.set_field(main, e2e.ED_A, "")
        e2e.compute_round_57_35(s)
        expect("mass per metre after click %d" % click, s.copy_button(main, e2e.BT_COPY_MP, "mass per metre"), "4.62")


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


def story_wm_late_frame(s):
    """A window manager too busy to tell the frame before the window is shown:
    the window is placed again once it tells it, the main window at start and
    the About window when it opens."""
    s.start_wm()
    s.pause_wm()
    s.app = s.start_program()
    main = s.hidden_window(e2e.MAIN_CAPTION, "the main window to be made")
    s.main = main
    # Answered once the program runs its event loop: it has shown the window
    # without hearing the frame.
    s.sync()
    s.resume_wm()
    try:
        main = s.wait_window(e2e.MAIN_CAPTION, "the main window")
    except StoryFailed as failure:
        state = s.run("xwininfo", "-id", main, check=False).stdout
        state = [line.strip() for line in state.splitlines() if "Map State" in line]
        raise StoryFailed(
            "%s: window %s %s, openbox %s: %s"
            % (failure, main, state, "running" if s.wm.poll() is None else "gone", s.log("openbox.log"))
        )
    s.expect_centred("the main window", main)
    s.activate(main)
    s.pause_wm()
    # By keys: a click would wait for the stopped manager's pointer grab.
    s.key("Tab", "Tab", "Tab", "Tab", "space")  # from the diameter field to "?"
    s.hidden_window(e2e.ABOUT_CAPTION, "the About window to be made")
    s.sync()  # the About window is shown, its frame not heard
    s.resume_wm()
    about = s.wait_window(e2e.ABOUT_CAPTION, "the About window")
    s.expect_centred("the About window", about)


CB_TIP_TEXT = (120, 42)
CB_TIP_ARROW = (209, 42)


def story_wm_type_list_enter(s):
    """Enter typed into the closed type list presses Calculate and never picks
    the row the list's text names, also after the drop-down was opened once and
    the focus came back by a click."""
    s.start_wm()
    main = s.start_app()
    s.click(main, CB_TIP_ARROW)
    s.wait_until("the type list's drop-down", lambda: s.app_windows(main))
    s.key("Escape")
    s.put_text("квадратная")
    s.key("ctrl+a", "ctrl+v")
    s.set_field(main, e2e.ED_A, "10")
    s.set_field(main, e2e.ED_ST, "1")
    s.click(main, CB_TIP_TEXT)
    s.key("Return")
    # The box's text is the window tests' to read; here the box must come up.
    box = s.wait_window(e2e.ERROR_CAPTION, "the error box for no pipe type")
    s.activate(box)
    s.key("Return")
    s.wait_gone(e2e.ERROR_CAPTION, "the error box after Enter")
    s.activate(main)
    # Back in the type list, its text selected and kept.
    expect("the selection after the box", s.copied("the selection", lambda: s.key("ctrl+c")), "квадратная")
    # No row was chosen: a chosen row would have emptied the sizes.
    expect("the size field", s.field_text(main, e2e.ED_A, "size field"), "10")
    expect("the wall field", s.field_text(main, e2e.ED_ST, "wall field"), "1")


# ---- through a screen reader's eyes (AT-SPI) ------------------------------------

A11Y_STORIES = ("atspi_tree",)
LATIN_CAPTIONS = {"OK"}  # captions the program shows as they are


def cyrillic(text):
    return any("\u0400" <= ch <= "\u04ff" for ch in text or "")


class Accessible:
    """The program's accessibility tree, read as a screen reader reads it."""

    def __init__(self, session):
        import pyatspi  # only these stories need it

        self.at = pyatspi
        self.session = session
        self.app = None
        # Brings the accessibility bus and its registry up before the program
        # looks for them; a program that finds no registry stays unseen.
        self.at.Registry.getDesktop(0).childCount

    def attach(self):
        try:
            self.app = self.session.wait_until("the program on the accessibility bus", self.find_app)
        except StoryFailed as failure:
            seen = [(app.name, app.get_process_id()) for app in self.at.Registry.getDesktop(0) if app is not None]
            raise StoryFailed(
                "%s (program %d; on the bus: %s); its output: %s"
                % (failure, self.session.app.pid, seen, self.session.log("app.log")[-600:])
            )
        return self

    def find_app(self):
        for app in self.at.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.session.app.pid:
                return app
        return None

    def nodes(self, root=None, inside_list=False):
        """(node, role, name, showing, focusable, inside a list's rows) of the whole tree."""
        root = root or self.app
        for child in root:
            if child is None:
                continue
            role = child.getRoleName()
            state = child.getState()
            yield (
                child,
                role,
                child.name,
                state.contains(self.at.STATE_SHOWING),
                state.contains(self.at.STATE_FOCUSABLE),
                inside_list,
            )
            yield from self.nodes(child, inside_list or role == "list")

    def labels(self, node):
        return [
            r.getTarget(i).name
            for r in node.getRelationSet()
            if r.getRelationType() == self.at.RELATION_LABELLED_BY
            for i in range(r.getNTargets())
        ]

    def wait_for(self, what, role, name=None):
        def probe():
            for node, r, n, showing, _, _ in self.nodes():
                if r == role and showing and (name is None or n == name):
                    return node
            return None

        return self.session.wait_until(what, probe)


def a11y_env():
    return {
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
    }


def check_reachable_controls(a11y, where):
    """Every control a user can reach has a role and a name a screen reader reads in Russian."""
    problems = []
    for node, role, name, showing, focusable, in_list in a11y.nodes():
        if not showing or in_list or not (focusable or role in ("image", "push button")):
            continue
        if role in ("unknown", "filler", "invalid", "panel", "redundant object"):
            problems.append("a %s named %r has no proper role" % (role, name))
        readable = name if role != "combo box" else " ".join(a11y.labels(node))
        if not readable or not (cyrillic(readable) or readable in LATIN_CAPTIONS):
            problems.append(
                "a %s (%r) has no Russian name%s" % (role, name, " or label" if role == "combo box" else "")
            )
        in_combo = node.parent.getRoleName() == "combo box"
        memo = node.getState().contains(a11y.at.STATE_MULTI_LINE)
        if role in ("text", "combo box") and not in_combo and not memo:
            if not any(cyrillic(label) for label in a11y.labels(node)):
                problems.append("the %s %r is labelled by no caption" % (role, name))
    if problems:
        raise StoryFailed("%s: %s" % (where, "; ".join(problems)))


def story_atspi_tree(s):
    a11y = Accessible(s)
    main = s.start_app(extra_env=a11y_env())
    a11y.attach()
    frames = [
        (role, name) for _, role, name, showing, _, _ in a11y.nodes(a11y.app) if showing and name == e2e.MAIN_CAPTION
    ]
    expect("the main window as a screen reader sees it", frames, [("frame", e2e.MAIN_CAPTION)])
    for role, name in (("combo box", "Тип трубы"), ("combo box", "Материал")):
        labelled = [n for node, r, n, _, _, _ in a11y.nodes() if r == role and name in a11y.labels(node)]
        if len(labelled) != 1:
            raise StoryFailed("no %s labelled %r" % (role, name))
    check_reachable_controls(a11y, "the main window")
    s.click(main, BT_ABOUT)
    a11y.wait_for("the About window on the accessibility bus", "dialog", e2e.ABOUT_CAPTION)
    check_reachable_controls(a11y, "with the About window open")
    memo = [
        n for _, r, n, showing, _, _ in a11y.nodes() if r == "text" and showing and cyrillic(n) and "масса" in n.lower()
    ]
    if not memo:
        raise StoryFailed("the About text has no name")


def story_ru_context_menu(s):
    """The fields' context menu speaks the user's language: in ru_RU its Paste
    is "В&ставить", chosen by the Cyrillic "с" (the English one knows no such key)."""
    if not e2e.ru_locale_present():
        print("SKIP: the ru_RU.UTF-8 locale is not generated (run tools/deps.sh)")
        return e2e.SKIP
    main = s.start_app(extra_env={"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"})
    sentinel = s.put_sentinel()
    s.xdo("mousemove", "--window", main, str(e2e.ED_A[0]), str(e2e.ED_A[1]), "click", "3")
    s.wait_until("the field's context menu", lambda: s.app_windows(main))
    # The program sends keys to its open menu whichever of its windows gets them.
    s.type("с")
    s.sync()  # the key is handled, and with it any paste it chose
    s.key("Escape")  # closes the menu if the key chose nothing
    expect(
        "the diameter field after В&ставить in the context menu",
        s.field_text(main, e2e.ED_A, "diameter field"),
        sentinel,
    )


# ---- the desktop entry ------------------------------------------------------------


def entry_value(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "="):
                return line.split("=", 1)[1].strip()
    return None


def story_desktop_entry(s):
    """Docks match the window to its entry by the entry's StartupWMClass."""
    main = s.start_app()
    wm_class = s.run("xprop", "-id", main, "WM_CLASS").stdout
    names = [part.strip().strip('"') for part in wm_class.split("=", 1)[1].split(",")]
    wanted = entry_value(s.desktop_entry, "StartupWMClass")
    if not wanted or wanted not in names:
        raise StoryFailed(
            "StartupWMClass=%s in %s, but the window's WM_CLASS is %s"
            % (wanted, os.path.basename(s.desktop_entry), names)
        )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--desktop-entry")
    parser.add_argument("story", choices=sorted(STORIES))
    args = parser.parse_args()

    needs = ["openbox"] if args.story.startswith("wm_") else []
    if args.story in A11Y_STORIES:
        needs = ["dbus-run-session"]
    missing = [t for t in ["Xvfb", "xdotool", "xclip", "xprop", "xwininfo"] + needs if not shutil.which(t)]
    if missing:
        print("%s: missing tools %s (run tools/deps.sh)" % (args.story, " ".join(missing)))
        return 1
    if args.story in A11Y_STORIES and not os.environ.get("TRUBA_A11Y_SESSION"):
        # A private D-Bus session for the accessibility bus.
        return e2e.run_in_own_dbus_session("TRUBA_A11Y_SESSION")

    session = DesktopSession(os.path.abspath(args.binary), args.story)
    session.desktop_entry = args.desktop_entry
    return e2e.run_story(session, STORIES[args.story])


STORIES = {
    "wm_stay_on_top": story_wm_stay_on_top,
    "wm_placement": story_wm_placement,
    "wm_late_frame": story_wm_late_frame,
    "wm_type_list_enter": story_wm_type_list_enter,
    "atspi_tree": story_atspi_tree,
    "ru_context_menu": story_ru_context_menu,
    "desktop_entry": story_desktop_entry,
}

if __name__ == "__main__":
    sys.exit(main())
