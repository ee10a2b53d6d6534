#!/usr/bin/python3
"""End-to-end stories for the built truba program.

Each run starts its own Xvfb server and one fresh program instance, drives
the windows with real X input (xdotool), and reads values back through the
real X clipboard (xclip). No window manager is used: Qt sets the input focus
and _NET_WM_STATE itself, and the stories focus windows explicitly.

Usage: e2e.py --binary PATH STORY   (STORY: one of the names in STORIES)
Exit codes: 0 passed, 1 failed, 77 skipped.
"""

import argparse
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

import x11

MAIN_CAPTION = "труба: калькулятор"
ABOUT_CAPTION = "труба: калькулятор."
ERROR_CAPTION = "Error"

WAIT = 15.0  # generous: ctest may run many tests side by side
SKIP = 77

# Client-area centres of the main window's controls.
ED_A = (176, 90)
ED_ST = (176, 138)
ED_L = (176, 162)
BT_ABOUT = (208, 191)
BT_COPY_MP = (121, 219)
BT_COPY_MR = (121, 243)
BT_ON_TOP = (201, 7)
PIC_ROUND = (30, 330)
PIC_RECT = (100, 330)
ABOUT_OK = (344, 284)

# Client-area rectangles (x, y, w, h) for the screenshot checks.
R_CB_TIP = (80, 32, 137, 21)
R_BT_CALC = (80, 179, 113, 24)
R_ED_POG_MASS = (136, 208, 81, 21)
R_BT_COPY_MP = (110, 208, 22, 22)
R_NOTICE = (8, 80, 210, 80)
R_PICTURE = (0, 280, 228, 116)


class StoryFailed(Exception):
    pass


class Session:
    """One Xvfb server and one program instance, torn down on exit."""

    def __init__(self, binary, story):
        self.binary = binary
        self.story = story
        self.tmp = tempfile.mkdtemp(prefix="truba-e2e-")
        self.xvfb = None
        self.app = None
        self.display = None
        self.main = None
        self.x = None  # an x11.Connection, once a story needs one
        self.sentinels = 0
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        # Xdotool matches captions as regular expressions: Cyrillic needs UTF-8.
        self.tool_env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "HOME": self.tmp,
        }
        # A private home keeps any stored settings from leaking between runs.
        self.app_env = dict(self.tool_env)
        self.app_env.update(
            {
                "XDG_RUNTIME_DIR": runtime,
                "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
                "QT_QPA_PLATFORM": "xcb",  # `make test` exports offscreen
            }
        )

    # ---- lifetime -------------------------------------------------------

    def start_x(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,),
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "xvfb.log"), "w"),
            start_new_session=True,
        )
        os.close(write_fd)
        text = b""
        deadline = time.monotonic() + WAIT
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_fd], [], [], max(left, 0))
            if not ready:
                raise StoryFailed("Xvfb did not report a display number")
            chunk = os.read(read_fd, 64)
            if not chunk:
                raise StoryFailed("Xvfb exited at start: " + self.log("xvfb.log"))
            text += chunk
        os.close(read_fd)
        self.display = ":" + text.decode().strip()
        self.tool_env["DISPLAY"] = self.display
        self.app_env["DISPLAY"] = self.display

    def start_program(self, extra_env=None, prefix=()):
        env = dict(self.app_env)
        env.update(extra_env or {})
        return subprocess.Popen(
            list(prefix) + [self.binary],
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(self.tmp, "app.log"), "w"),
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )

    def start_app(self, extra_env=None, prefix=()):
        self.app = self.start_program(extra_env, prefix)
        main = self.wait_window(MAIN_CAPTION, "the main window at start")
        self.main = main
        self.activate(main)
        return main

    def close(self):
        if self.x:
            self.x.close()
        for proc in (self.app, self.xvfb):
            if proc and proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                    proc.wait(timeout=5)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    try:
                        os.killpg(proc.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
        shutil.rmtree(self.tmp, ignore_errors=True)

    def keep_screenshot(self):
        """On failure, leaves a dump of the whole screen next to the test for a look."""
        if not self.display:
            return ""
        path = os.path.abspath("e2e_%s.failure.xwd" % self.story)
        try:
            done = self.run("xwd", "-silent", "-root", "-out", path, check=False)
        except StoryFailed:
            return ""
        return " (screen dump: %s)" % path if done.returncode == 0 else ""

    def log(self, name):
        try:
            with open(os.path.join(self.tmp, name), errors="replace") as f:
                return f.read().strip()[-2000:] or "(empty log)"
        except OSError:
            return "(no log)"

    def check_alive(self):
        if self.app and self.app.poll() is not None:
            raise StoryFailed(
                "the program exited with code %s; its output: %s" % (self.app.returncode, self.log("app.log"))
            )

    # ---- X tools ----------------------------------------------------------

    def run(self, *args, input_text=None, check=True):
        try:
            done = subprocess.run(
                list(args), env=self.tool_env, input=input_text, capture_output=True, text=True, timeout=WAIT
            )
        except subprocess.TimeoutExpired:
            raise StoryFailed("tool hung: " + " ".join(args))
        if check and done.returncode != 0:
            raise StoryFailed("%s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done

    def xdo(self, *args):
        return self.run("xdotool", *args)

    def find_windows(self, caption):
        done = self.run(
            "xdotool", "search", "--onlyvisible", "--name", "^%s$" % caption.replace(".", r"\."), check=False
        )
        return [w for w in done.stdout.split() if w]

    def wait_until(self, what, probe, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            self.check_alive()
            result = probe()
            if result:
                return result
            if time.monotonic() > deadline:
                raise StoryFailed("timed out waiting for " + what)
            time.sleep(0.1)

    def wait_window(self, caption, what):
        found = self.wait_until(what + ' (caption "%s")' % caption, lambda: self.find_windows(caption))
        if len(found) != 1:
            raise StoryFailed('%d windows with caption "%s"' % (len(found), caption))
        return found[0]

    def wait_gone(self, caption, what):
        self.wait_until(what + ' to close (caption "%s")' % caption, lambda: not self.find_windows(caption))

    def activate(self, window):
        # Without a window manager nobody hands the focus back after a dialog.
        self.xdo("windowfocus", window)
        self.wait_until(
            "the input focus on window " + window,
            lambda: self.run("xdotool", "getwindowfocus", "-f").stdout.strip() == window,
        )

    def connection(self):
        if not self.x:
            self.x = x11.Connection(self.display, self.tool_env.get("XAUTHORITY"))
        return self.x

    def sync(self):
        """Returns once the program has handled every event sent to it so far
        (the main window's ping queues behind its other windows' events)."""
        deadline = time.monotonic() + WAIT
        # Short pings, so that a program that dies meanwhile is reported as such.
        while not self.connection().ping(self.main, 0.5):
            self.check_alive()
            if time.monotonic() > deadline:
                raise StoryFailed("the program answered no _NET_WM_PING")

    def click(self, window, point):
        self.xdo("mousemove", "--window", window, str(point[0]), str(point[1]), "click", "1")

    def key(self, *keys):
        self.xdo("key", "--delay", "40", *keys)

    def type(self, text):
        if text.isascii():
            self.xdo("type", "--delay", "40", "--", text)
            return
        # A character the keyboard map lacks gets a key of its own for good.
        for char in text:
            if char.isascii():
                self.xdo("type", "--", char)
            else:
                self.connection().type_char(char)

    def set_field(self, window, point, text):
        self.click(window, point)
        self.key("ctrl+a")
        if text:
            self.type(text)
        else:
            self.key("BackSpace")

    # ---- clipboard ----------------------------------------------------------

    def put_sentinel(self):
        """Owns the clipboard with a fresh text; returns that text."""
        self.sentinels += 1
        return self.put_text("sentinel-%d" % self.sentinels)

    def put_text(self, text):
        """Owns the clipboard with text, as another program's copy does."""
        # xclip stays in the background as the owner until someone takes over.
        subprocess.run(
            ["xclip", "-i", "-selection", "clipboard"],
            env=self.tool_env,
            input=text,
            text=True,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            timeout=WAIT,
            check=True,
        )
        self.wait_until("%r in the clipboard" % text, lambda: self.clipboard() == text)
        return text

    def clipboard(self):
        done = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return done.stdout if done.returncode == 0 else None

    def copied(self, what, action):
        """Runs action (which should copy some text) and returns that text."""
        sentinel = self.put_sentinel()
        action()
        try:
            return self.wait_until(
                what + " to reach the clipboard", lambda: (lambda t: t if t != sentinel else None)(self.clipboard())
            )
        except StoryFailed:
            raise StoryFailed("%s: nothing was copied (the clipboard kept its previous text)" % what)

    def copy_button(self, window, button, what):
        return self.copied(what, lambda: self.click(window, button))

    def field_text(self, window, point, what):
        """Selects all in a field and copies it. An empty field copies nothing."""

        def action():
            self.click(window, point)
            self.key("ctrl+a", "ctrl+c")

        return self.copied(what, action)

    def clipboard_after(self, action):
        """For failure reports: the clipboard after action, or "" if nothing was copied."""
        sentinel = self.put_sentinel()
        action()
        self.sync()
        text = self.clipboard()
        return "" if text == sentinel else text

    def nothing_copied(self, window, button, what):
        sentinel = self.put_sentinel()
        self.click(window, button)
        # A copy happens while the click is handled: once the program has
        # answered the ping, the clipboard holds whatever it would copy.
        self.sync()
        text = self.clipboard()
        if text != sentinel:
            raise StoryFailed("%s copied %r, expected nothing" % (what, text))

    # ---- screenshots --------------------------------------------------------

    def screenshot(self, window):
        path = os.path.join(self.tmp, "window.xwd")
        self.run("xwd", "-silent", "-id", window, "-out", path)
        with open(path, "rb") as f:
            return XwdImage(f.read())


class XwdImage:
    """Just enough of the xwd format for a 24/32-bit TrueColor dump."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        (
            header_size,
            _version,
            _format,
            _depth,
            self.width,
            self.height,
            _xoff,
            self.byte_order,
            _unit,
            _bit_order,
            _pad,
            self.bpp,
            self.stride,
            _class,
            self.rmask,
            self.gmask,
            self.bmask,
            _bits,
            _entries,
            ncolors,
        ) = fields[:20]
        if self.bpp not in (24, 32):
            raise StoryFailed("unexpected screenshot depth %d" % self.bpp)
        self.pixels = data[header_size + 12 * ncolors :]

    @staticmethod
    def _channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def rgb(self, x, y):
        step = self.bpp // 8
        at = y * self.stride + x * step
        raw = self.pixels[at : at + step]
        value = int.from_bytes(raw, "little" if self.byte_order == 0 else "big")
        return (self._channel(value, self.rmask), self._channel(value, self.gmask), self._channel(value, self.bmask))

    def colours(self, rect):
        x, y, w, h = rect
        return {self.rgb(i, j) for j in range(y, y + h) for i in range(x, x + w)}

    def dark_pixels(self, rect):
        x, y, w, h = rect
        return sum(1 for j in range(y, y + h) for i in range(x, x + w) if sum(self.rgb(i, j)) < 200)


def expect(story_step, actual, expected):
    if actual != expected:
        raise StoryFailed("%s: expected %r, the window gave %r" % (story_step, expected, actual))


def compute_round_57_35(s):
    """Types D=57 and S=3,5 starting in the focused diameter field, then Enter."""
    s.type("57")
    s.key("Tab")
    s.type("3,5")
    s.key("Return")


# ---- stories ----------------------------------------------------------------


def story_round_comma(s):
    main = s.start_app()
    # The focus starts in the diameter field: no click before typing.
    compute_round_57_35(s)
    expect("mass per metre (copy button)", s.copy_button(main, BT_COPY_MP, "mass per metre"), "4.62")
    expect("wall field after Calculate", s.field_text(main, ED_ST, "wall field"), "3.5")
    s.nothing_copied(main, BT_COPY_MR, "total mass without a length")
    s.set_field(main, ED_L, "12")
    s.key("Return")
    expect("total mass for L=12", s.copy_button(main, BT_COPY_MR, "total mass"), "55.4")
    expect("mass per metre for L=12", s.copy_button(main, BT_COPY_MP, "mass per metre"), "4.62")


def story_rect_by_picture(s):
    main = s.start_app()
    s.click(main, PIC_RECT)
    # The switch focuses side A; Tab must pass through the now visible side B.
    s.type("40")
    s.key("Tab")
    s.type("20")
    s.key("Tab")
    s.type("2")
    s.key("Return")
    expect("rectangular 40x20x2 mass per metre", s.copy_button(main, BT_COPY_MP, "mass per metre"), "1.70")
    # Back to round by its drawing: the fields must be empty and side B out of the Tab chain.
    s.click(main, PIC_ROUND)
    compute_round_57_35(s)
    expect(
        "round 57x3.5 after switching back from rectangular", s.copy_button(main, BT_COPY_MP, "mass per metre"), "4.62"
    )


def story_square_by_keyboard(s):
    main = s.start_app()
    # Round: edA edSt edL btCalc btAbout edPogMass edMass -> cbTip.
    s.key(*["Tab"] * 7)
    s.key("Down")  # rectangular; the switch focuses edA
    # Rectangular adds edB to the chain.
    s.key(*["Tab"] * 8)
    s.key("Down")  # square
    s.type("50")
    s.key("Tab")
    s.type("4")
    s.key("Return")
    expect("square 50x4 in carbon steel", s.copy_button(main, BT_COPY_MP, "mass per metre"), "5.56")
    # From edSt: edL btCalc btAbout edPogMass edMass cbTip -> cbMetall.
    s.click(main, ED_ST)
    s.key(*["Tab"] * 7)
    s.type("д")  # jumps to "дюралюминий"
    s.click(main, ED_ST)
    s.key("Return")
    expect("square 50x4 in дюралюминий", s.copy_button(main, BT_COPY_MP, "mass per metre"), "2.02")


def story_error_boxes(s):
    main = s.start_app()
    cases = [
        # (what, diameter, wall, length, offending field)
        ("empty diameter", "", "3", "", "diameter"),
        ("wall 'abc'", "57", "abc", "", "wall"),
        ("wall over half the diameter", "10", "5", "", "wall"),
        ("length 'abc'", "57", "3", "abc", "length"),
        ("negative wall", "10", "-1", "", "wall"),
        ("negative length", "57", "3", "-2", "length"),
    ]
    for what, diameter, wall, length, field in cases:
        s.set_field(main, ED_A, diameter)
        s.set_field(main, ED_ST, wall)
        s.set_field(main, ED_L, length)
        s.key("Return")
        try:
            box = s.wait_window(ERROR_CAPTION, "the error box for " + what)
        except StoryFailed as failure:
            shown = s.clipboard_after(lambda: s.click(main, BT_COPY_MP))
            raise StoryFailed("%s; mass per metre shows %r" % (failure, shown))
        s.activate(box)
        s.key("Return")
        s.wait_gone(ERROR_CAPTION, "the error box for " + what + " after Enter")
        s.activate(main)
        # Typing without a click lands in the focused field; it must have been emptied.
        s.type("7")
        s.key("ctrl+a")
        text = s.copied(what, lambda: s.key("ctrl+c"))
        expect("after the error box for %s, the focused %s field" % (what, field), text, "7")
        # The field named by the box is the one that was emptied.
        point = {"diameter": ED_A, "wall": ED_ST, "length": ED_L}[field]
        expect("%s field after %s" % (field, what), s.field_text(main, point, field + " field"), "7")


def story_about(s):
    main = s.start_app()
    s.click(main, BT_ABOUT)
    about = s.wait_window(ABOUT_CAPTION, "the About window after the ? button")
    size = s.run("xdotool", "getwindowgeometry", about).stdout
    if "393x308" not in size:
        raise StoryFailed("About window geometry: " + size.strip())
    s.activate(about)
    s.key("Escape")
    s.sync()  # the key is handled: a window it closed is unmapped by now
    if not s.find_windows(ABOUT_CAPTION):
        raise StoryFailed("Escape closed the About window; only OK or the title bar may")
    s.click(about, ABOUT_OK)
    s.wait_gone(ABOUT_CAPTION, "the About window after its OK button")
    # The main window takes input again.
    s.activate(main)
    s.set_field(main, ED_A, "")
    compute_round_57_35(s)
    expect("mass per metre after the About window", s.copy_button(main, BT_COPY_MP, "mass per metre"), "4.62")


def story_friday13(s):
    if not shutil.which("faketime"):
        raise StoryFailed("faketime is missing (run tools/deps.sh)")
    # 2026-11-13 is a Friday.
    main = s.start_app(extra_env={"TZ": "UTC"}, prefix=("faketime", "2026-11-13 12:00:00"))
    shot = s.screenshot(main)
    if len(shot.colours(R_PICTURE)) < 2:
        raise StoryFailed("the scheme picture is not drawn (screenshot is blank)")
    if len(shot.colours(R_BT_COPY_MP)) < 2:
        raise StoryFailed("the copy button is not drawn")
    for name, rect in (
        ("Calculate button", R_BT_CALC),
        ("type list", R_CB_TIP),
        ("mass per metre field", R_ED_POG_MASS),
    ):
        if len(shot.colours(rect)) != 1:
            raise StoryFailed("the %s is still drawn on a Friday the 13th" % name)
    if shot.dark_pixels(R_NOTICE) < 100:
        raise StoryFailed("no notice text is drawn at 8,80")
    # Typing where the fields would be and pressing Enter computes nothing.
    s.click(main, ED_A)
    compute_round_57_35(s)
    s.sync()  # Enter is handled: a box it opened is mapped by now
    if s.find_windows(ERROR_CAPTION):
        raise StoryFailed("an error box appeared on a Friday the 13th")
    s.nothing_copied(main, BT_COPY_MP, "the mass per metre copy button on a Friday the 13th")


def ru_locale_present():
    try:
        names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    except OSError:
        return False
    return any(n.lower().replace("-", "") == "ru_ru.utf8" for n in names)


def story_ru_locale(s):
    if not ru_locale_present():
        print("SKIP: the ru_RU.UTF-8 locale is not generated (run tools/deps.sh)")
        return SKIP
    main = s.start_app(extra_env={"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"})
    compute_round_57_35(s)
    expect("mass per metre in ru_RU", s.copy_button(main, BT_COPY_MP, "mass per metre"), "4,62")
    s.set_field(main, ED_L, "12")
    s.key("Return")
    expect("total mass for L=12 in ru_RU", s.copy_button(main, BT_COPY_MR, "total mass"), "55,4")


def read_bmp32(path):
    """Top-down rows of ARGB values from a 32-bit BMP with an alpha mask."""
    with open(path, "rb") as f:
        data = f.read()
    (offset,) = struct.unpack_from("<I", data, 10)
    width, height, _planes, bpp, compression = struct.unpack_from("<iiHHI", data, 18)
    masks = struct.unpack_from("<4I", data, 54)
    if bpp != 32 or compression != 3 or masks != (0xFF0000, 0xFF00, 0xFF, 0xFF000000):
        raise StoryFailed("%s: not a 32-bit BMP with alpha" % path)
    rows = [
        list(struct.unpack_from("<%dI" % abs(width), data, offset + 4 * abs(width) * y)) for y in range(abs(height))
    ]
    return rows[::-1] if height > 0 else rows


def net_wm_icons(s, window):
    """The pictures in _NET_WM_ICON as {(width, height): top-down rows of ARGB}."""
    text = s.run("xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON").stdout
    if "=" not in text:
        raise StoryFailed("the window has no _NET_WM_ICON: " + text.strip())
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    icons = {}
    while values:
        width, height = values[:2]
        pixels = values[2 : 2 + width * height]
        if width <= 0 or height <= 0 or len(pixels) != width * height:
            raise StoryFailed("_NET_WM_ICON is cut short after %s" % sorted(icons))
        if (width, height) in icons:
            raise StoryFailed("_NET_WM_ICON holds %dx%d twice" % (width, height))
        icons[(width, height)] = [pixels[y * width : (y + 1) * width] for y in range(height)]
        values = values[2 + width * height :]
    return icons


def story_wm_icon(s):
    main = s.start_app()
    icons = net_wm_icons(s, main)
    expect("sizes in _NET_WM_ICON", sorted(icons), [(32, 32), (64, 64)])
    resources = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "app", "resources")
    for size, name in (((32, 32), "mainicon.bmp"), ((64, 64), "mainicon@2x.bmp")):
        drawn = read_bmp32(os.path.join(resources, name))
        sent = icons[size]
        # Colour is compared where the picture is opaque: the window system's
        # premultiplied round trip may shift half-transparent edges a little.
        wrong = [
            (x, y)
            for y in range(size[1])
            for x in range(size[0])
            if sent[y][x] >> 24 != drawn[y][x] >> 24 or (drawn[y][x] >> 24 == 0xFF and sent[y][x] != drawn[y][x])
        ]
        if wrong:
            x, y = wrong[0]
            raise StoryFailed(
                "the %dx%d icon differs from %s at %d pixels, first at %d,%d: "
                "sent %08x, drawn %08x" % (size + (name, len(wrong), x, y, sent[y][x], drawn[y][x]))
            )


STORIES = {
    "round_comma": story_round_comma,
    "rect_by_picture": story_rect_by_picture,
    "square_by_keyboard": story_square_by_keyboard,
    "error_boxes": story_error_boxes,
    "about": story_about,
    "friday13": story_friday13,
    "ru_locale": story_ru_locale,
    "wm_icon": story_wm_icon,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("story", choices=sorted(STORIES))
    args = parser.parse_args()

    missing = [t for t in ("Xvfb", "xdotool", "xclip", "xprop", "xwd") if not shutil.which(t)]
    if missing:
        print("e2e_%s: missing tools %s (run tools/deps.sh)" % (args.story, " ".join(missing)))
        return 1

    return run_story(Session(os.path.abspath(args.binary), args.story), STORIES[args.story])


def run_in_own_dbus_session(flag):
    """Runs this script again inside a D-Bus session of its own, gone with it.
    The session gets its own runtime folder too: the accessibility bus puts its
    socket there, or else in ~/.cache/at-spi/bus, which stories side by side
    would share (one story's program then joins another's bus)."""
    runtime = tempfile.mkdtemp(prefix="truba-session-")
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env[flag] = "1"
        return subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def run_story(session, story):
    """Runs one story on its own X server; returns the test's exit code."""
    # ctest's timeout sends SIGTERM: still tear down the server and the program.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        session.start_x()
        result = story(session)
        if result == SKIP:
            return SKIP
        print("e2e_%s: passed" % session.story)
        return 0
    except StoryFailed as failure:
        print("e2e_%s FAILED: %s%s" % (session.story, failure, session.keep_screenshot()))
        return 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
