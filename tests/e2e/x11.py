"""What the stories need of the X server beyond xdotool, through libX11 and
libXtst:

* a round trip through a program's event queue: a _NET_WM_PING sent to its
  window comes back once the program has handled every event before it, so a
  story knows its keys and clicks were taken without waiting a while;
* keys for characters the keyboard map lacks. Xdotool binds such a character
  to a spare key for the one press and unbinds it at once, and a program that
  reads the map only after that finds nothing on the key. Here a character
  keeps its key for the whole session.
"""

import ctypes
import ctypes.util
import os
import select
import time

CLIENT_MESSAGE = 33
# Qt sends its answer to the root window's structure-notify listeners,
# other toolkits to its substructure-notify ones.
ANSWER_MASKS = 1 << 17 | 1 << 19
# Requests to the window manager go to the root's substructure listeners.
REQUEST_MASKS = 1 << 19 | 1 << 20


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Xlib's own handler ends the process on any error; a window gone meanwhile
# only means an unanswered ping.
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)


def _libraries():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = (
        [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    )
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [
        ctypes.c_void_p,
        ctypes.c_int,
        ctypes.c_int,
        ctypes.POINTER(ctypes.c_ulong),
        ctypes.c_int,
    ]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return x11, xtst


def keysym_of(char):
    """Latin-1 characters are their own keysyms; the rest are Unicode keysyms."""
    code = ord(char)
    return code if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF else 0x1000000 | code


class Connection:
    """One connection to the story's X server, open until close()."""

    def __init__(self, display, xauthority=None):
        self.x11, self.xtst = _libraries()
        self.x11.XSetErrorHandler(_ignore_errors)
        saved = os.environ.get("XAUTHORITY")
        if xauthority:
            os.environ["XAUTHORITY"] = xauthority
        try:
            self.dpy = self.x11.XOpenDisplay(display.encode())
        finally:
            if xauthority:
                if saved is None:
                    del os.environ["XAUTHORITY"]
                else:
                    os.environ["XAUTHORITY"] = saved
        if not self.dpy:
            raise RuntimeError("cannot open the X display " + display)
        self.root = self.x11.XDefaultRootWindow(self.dpy)
        self.wm_protocols = self.x11.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.net_wm_ping = self.x11.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        self.x11.XSelectInput(self.dpy, self.root, ANSWER_MASKS)
        self.pings = 0
        self.keys = {}  # character -> the keycode bound to it

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def ping(self, window, timeout):
        """True once the client that owns window has answered a _NET_WM_PING,
        False if it gave no answer within timeout seconds."""
        self.pings += 1
        event = _Event()
        message = event.xclient
        message.type = CLIENT_MESSAGE
        message.window = int(window)
        message.message_type = self.wm_protocols
        message.format = 32
        # The current time (0) leaves the program's idea of the time alone;
        # the fourth value, copied into the answer, tells this ping's answer apart.
        message.data[:] = [self.net_wm_ping, 0, int(window), self.pings, 0]
        self.x11.XSendEvent(self.dpy, int(window), 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.dpy)
        deadline = time.monotonic() + timeout
        answer = _Event()
        while True:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, ctypes.byref(answer))
                got = answer.xclient
                if (
                    answer.type == CLIENT_MESSAGE
                    and got.message_type == self.wm_protocols
                    and got.data[0] == self.net_wm_ping
                    and got.data[3] == self.pings
                ):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self.x11.XConnectionNumber(self.dpy)], [], [], min(left, 0.5))

    def ask_frame_extents(self, window=None):
        """Asks the window manager (_NET_REQUEST_FRAME_EXTENTS) to set the
        frame extents on window, by default a new unmapped window of this
        connection's, which it returns: it answers once its event loop runs."""
        if window is None:
            window = self.x11.XCreateSimpleWindow(self.dpy, self.root, 0, 0, 16, 16, 0, 0, 0)
        event = _Event()
        message = event.xclient
        message.type = CLIENT_MESSAGE
        message.window = window
        message.message_type = self.x11.XInternAtom(self.dpy, b"_NET_REQUEST_FRAME_EXTENTS", 0)
        message.format = 32
        message.data[:] = [0, 0, 0, 0, 0]
        self.x11.XSendEvent(self.dpy, self.root, 0, REQUEST_MASKS, ctypes.byref(event))
        self.x11.XFlush(self.dpy)
        return window

    def type_char(self, char):
        """Presses and releases the key that gives char, binding a spare key to it first if need be."""
        code = self.keys.get(char)
        if code is None:
            code = self._spare_keycode()
            keysym = (ctypes.c_ulong * 1)(keysym_of(char))
            self.x11.XChangeKeyboardMapping(self.dpy, code, 1, keysym, 1)
            self.keys[char] = code
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XSync(self.dpy, 0)

    def _spare_keycode(self):
        """The highest keycode with no keysym, out of the way of xdotool's
        scratch key (the lowest such)."""
        low, high = ctypes.c_int(), ctypes.c_int()
        self.x11.XDisplayKeycodes(self.dpy, ctypes.byref(low), ctypes.byref(high))
        per_code = ctypes.c_int()
        count = high.value - low.value + 1
        syms = self.x11.XGetKeyboardMapping(self.dpy, low.value, count, ctypes.byref(per_code))
        try:
            for index in reversed(range(count)):
                row = syms[index * per_code.value : (index + 1) * per_code.value]
                if not any(row):
                    return low.value + index
        finally:
            self.x11.XFree(syms)
        raise RuntimeError("no spare key in the keyboard map")
