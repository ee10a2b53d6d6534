#!/usr/bin/python3
"""Start-up time and peak memory of the calculator against a bare Qt window.

Under one private Xvfb, starts the calculator and bench/bare_window in turn
(alternating, so drift hits both alike) and measures for each run:

  mapped  time from just before the spawn to the X server mapping the
          program's top-level window (MapNotify on the root window);
  frame   time to the first drawing into that window (DAMAGE extension);
  rss     peak resident memory of the process (wait4 rusage, ru_maxrss),
          taken after the window is up plus a short settle, then the program
          is ended;
  CPU     user + system time the process used by then.

The X events arrive on a socket we wait on with select(), so the times have
no polling step. Only the Python standard library: the few X requests needed
are written by hand.

With --text-floor it also starts `bare_window --label` (the same window
with one line of text) and compares the calculator with it too, against the
goals for that floor (1.05x in time to map and in peak memory).

Usage: bench/startup_bench.py [--build-dir build] [--runs 20] [--warmup 2]
                              [--text-floor] [--cpu N] [--calculator PATH] [--bare PATH]
"""

import argparse
import os
import select
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

SUBSTRUCTURE_NOTIFY = 0x80000
CW_EVENT_MASK = 0x800
CREATE_NOTIFY, MAP_NOTIFY = 16, 19

TIME_GOAL, MEMORY_GOAL = 1.15, 1.25
TEXT_TIME_GOAL, TEXT_MEMORY_GOAL = 1.05, 1.05


def pad4(n):
    return (4 - n % 4) % 4


class XConnection:
    """A minimal X11 client over the display's Unix socket."""

    def __init__(self, display_number):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect("/tmp/.X11-unix/X%d" % display_number)
        self.buf = b""
        self.events = []  # (arrival ns, 32-byte event)
        self.seq = 0
        # Little-endian, protocol 11.0, no authorization (our own Xvfb).
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise RuntimeError("X server refused the connection")
        extra = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        self.id_base, self.id_mask = struct.unpack_from("<II", extra, 4)
        vendor_len = struct.unpack_from("<H", extra, 16)[0]
        formats = extra[21]
        screen = 32 + vendor_len + pad4(vendor_len) + 8 * formats
        self.root = struct.unpack_from("<I", extra, screen)[0]
        self.next_id = 1

    def new_id(self):
        xid = self.id_base | (self.next_id & self.id_mask)
        self.next_id += 1
        return xid

    def _fill(self, timeout=None):
        ready, _, _ = select.select([self.sock], [], [], timeout)
        if not ready:
            return False
        now = time.monotonic_ns()
        data = self.sock.recv(65536)
        if not data:
            raise RuntimeError("X server closed the connection")
        self.buf += data
        self._arrival = now
        return True

    def _read(self, n):
        while len(self.buf) < n:
            self._fill()
        out, self.buf = self.buf[:n], self.buf[n:]
        return out

    def _next_packet(self):
        """One reply, error or event from the buffer, or None if incomplete."""
        if len(self.buf) < 32:
            return None
        size = 32
        if self.buf[0] == 1:
            size += struct.unpack_from("<I", self.buf, 4)[0] * 4
        if len(self.buf) < size:
            return None
        out, self.buf = self.buf[:size], self.buf[size:]
        return out

    def request(self, data, reply=True):
        self.sock.sendall(data)
        self.seq = (self.seq + 1) & 0xFFFF
        if not reply:
            return None
        want = self.seq
        while True:
            packet = self._next_packet()
            if packet is None:
                self._fill()
                continue
            kind = packet[0]
            if kind == 0:
                if struct.unpack_from("<H", packet, 2)[0] == want:
                    raise RuntimeError("X error %d" % packet[1])
            elif kind == 1:
                if struct.unpack_from("<H", packet, 2)[0] == want:
                    return packet
            else:
                self.events.append((self._arrival, packet))

    def sync(self):
        # GetInputFocus: a round trip, so errors of earlier requests are seen.
        self.request(struct.pack("<BxH", 43, 1))

    def intern_atom(self, name):
        raw = name.encode()
        data = struct.pack("<BBHHxx", 16, 0, 2 + (len(raw) + pad4(len(raw))) // 4, len(raw))
        reply = self.request(data + raw + b"\0" * pad4(len(raw)))
        return struct.unpack_from("<I", reply, 8)[0]

    def query_extension(self, name):
        raw = name.encode()
        data = struct.pack("<BxHHxx", 98, 2 + (len(raw) + pad4(len(raw))) // 4, len(raw))
        reply = self.request(data + raw + b"\0" * pad4(len(raw)))
        present, major, first_event = reply[8], reply[9], reply[10]
        return (major, first_event) if present else None

    def select_root_events(self, mask):
        self.request(struct.pack("<BxHIII", 2, 4, self.root, CW_EVENT_MASK, mask), reply=False)

    def cardinal_property(self, window, atom):
        reply = self.request(struct.pack("<BBHIIIII", 20, 0, 6, window, atom, 0, 0, 1))
        fmt, length = reply[1], struct.unpack_from("<I", reply, 16)[0]
        if fmt != 32 or length < 1:
            return None
        return struct.unpack_from("<I", reply, 32)[0]

    def next_event(self, deadline_ns):
        """The next event (arrival ns, packet), or None at the deadline."""
        while True:
            if self.events:
                return self.events.pop(0)
            packet = self._next_packet()
            if packet is not None:
                if packet[0] > 1:
                    return (self._arrival, packet)
                continue  # a late reply or error of a fire-and-forget request
            left = (deadline_ns - time.monotonic_ns()) / 1e9
            if left <= 0 or not self._fill(left):
                return None


class Damage:
    """Reports the first drawing into a window (DAMAGE extension)."""

    def __init__(self, x):
        ext = x.query_extension("DAMAGE")
        if ext is None:
            raise RuntimeError("the X server has no DAMAGE extension")
        self.x, self.major, self.notify = x, ext[0], ext[1]
        x.request(struct.pack("<BBHII", self.major, 0, 3, 1, 1))  # QueryVersion 1.1

    def watch(self, window):
        # Level NonEmpty: one event when the window first gets drawn into.
        self.x.request(struct.pack("<BBHIIBxxx", self.major, 1, 4, self.x.new_id(), window, 3), reply=False)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    text = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not text.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                server.kill()
                raise RuntimeError("Xvfb did not start")
            text += chunk
    return server, int(text)


def spawn(argv, env, cpu):
    if cpu is None:
        return os.posix_spawn(argv[0], argv, env)
    # The child inherits the affinity; this process goes back to every core.
    everywhere = os.sched_getaffinity(0)
    os.sched_setaffinity(0, {cpu})
    try:
        return os.posix_spawn(argv[0], argv, env)
    finally:
        os.sched_setaffinity(0, everywhere)


def run_once(x, damage, atoms, argv, env, settle_s, timeout_s, cpu=None):
    """One start of `argv`: (mapped ms, first frame ms, max RSS KiB, CPU ms)."""
    program = argv[0]
    created = set()
    drawn = {}  # window -> first drawing, for drawing seen before the map
    start = time.monotonic_ns()
    pid = spawn(argv, env, cpu)
    deadline = start + int(timeout_s * 1e9)
    mapped = frame = window = None
    reaped = False
    try:
        while frame is None:
            # Wake now and then to notice a program that died before showing.
            event = x.next_event(min(deadline, time.monotonic_ns() + 100_000_000))
            if event is None:
                done, status, _ = os.wait4(pid, os.WNOHANG)
                if done:
                    reaped = True
                    raise RuntimeError("%s ended (status %d) before showing its window" % (program, status))
                if time.monotonic_ns() >= deadline:
                    raise RuntimeError("%s showed no window within %.0f s" % (program, timeout_s))
                continue
            when, packet = event
            code = packet[0] & 0x7F
            if code == CREATE_NOTIFY:
                parent, win = struct.unpack_from("<II", packet, 4)
                if parent == x.root and not packet[22]:
                    damage.watch(win)  # before it can be drawn into
                    created.add(win)
            elif code == MAP_NOTIFY and mapped is None:
                win = struct.unpack_from("<I", packet, 8)[0]
                if win in created and x.cardinal_property(win, atoms["_NET_WM_PID"]) == pid:
                    mapped, window = when, win
                    frame = drawn.get(win)
            elif code == damage.notify:
                win = struct.unpack_from("<I", packet, 4)[0]
                drawn.setdefault(win, when)
                if win == window:
                    frame = when
        # Let it finish what it does right after showing, then read its peak.
        settle_end = time.monotonic_ns() + int(settle_s * 1e9)
        while x.next_event(settle_end) is not None:
            pass
    finally:
        if not reaped:
            os.kill(pid, signal.SIGTERM)
            _, _, usage = os.wait4(pid, 0)
    cpu_ms = (usage.ru_utime + usage.ru_stime) * 1000
    return (mapped - start) / 1e6, (frame - start) / 1e6, usage.ru_maxrss, cpu_ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--build-dir", default=os.path.join(os.path.dirname(here), "build"))
    parser.add_argument("--runs", type=int, default=20, help="measured starts of each program")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured starts of each first")
    parser.add_argument("--settle-ms", type=int, default=300)
    parser.add_argument("--text-floor", action="store_true", help="also measure the bare window with one text label")
    parser.add_argument("--cpu", type=int, help="run the programs on this core only (steadier on a noisy machine)")
    parser.add_argument("--calculator", help="program to measure (default: BUILD/src/app/truba)")
    parser.add_argument("--bare", help="floor program (default: BUILD/bench/bare_window)")
    args = parser.parse_args()

    bare = args.bare or os.path.join(args.build_dir, "bench", "bare_window")
    programs = {
        "truba": [args.calculator or os.path.join(args.build_dir, "src", "app", "truba")],
        "bare_window": [bare],
    }
    if args.text_floor:
        programs["bare + label"] = [bare, "--label"]
    for argv in programs.values():
        if not os.access(argv[0], os.X_OK):
            sys.exit("missing %s: build first (make build)" % argv[0])

    server, display = start_xvfb()
    runtime_dir = tempfile.mkdtemp(prefix="startup-bench-")
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_DEBUG_PLUGINS")}
    env["DISPLAY"] = ":%d" % display
    env["XDG_RUNTIME_DIR"] = runtime_dir
    # Xvfb has no session bus; without this both programs fork dbus-launch from
    # a thread (the accessibility bridge), which only adds noise.
    env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    try:
        x = XConnection(display)
        damage = Damage(x)
        atoms = {"_NET_WM_PID": x.intern_atom("_NET_WM_PID")}
        x.select_root_events(SUBSTRUCTURE_NOTIFY)
        x.sync()

        results = {name: [] for name in programs}
        order = list(programs)
        for i in range(args.warmup + args.runs):
            for name in order if i % 2 == 0 else order[::-1]:
                figures = run_once(
                    x, damage, atoms, programs[name], env, args.settle_ms / 1000, timeout_s=30, cpu=args.cpu
                )
                if i >= args.warmup:
                    results[name].append(figures)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)

    def column(name, k):
        return [r[k] for r in results[name]]

    print(
        "Xvfb :%d, %d runs each (after %d warm-up), alternating%s; medians (min..max)"
        % (display, args.runs, args.warmup, "" if args.cpu is None else ", on core %d" % args.cpu)
    )
    heads = ("mapped, ms", "first frame, ms", "peak RSS, MiB", "CPU, ms")
    print("%-12s" % "program" + "".join("%24s" % h for h in heads))
    for name in programs:
        cells = []
        for k, scale, digits in ((0, 1, 1), (1, 1, 1), (2, 1 / 1024, 2), (3, 1, 1)):
            values = [v * scale for v in column(name, k)]
            cells.append(
                "%7.*f (%6.*f..%6.*f)" % (digits, statistics.median(values), digits, min(values), digits, max(values))
            )
        print("%-12s" % name + "".join("%24s" % c for c in cells))

    def ratios(name, floor="bare_window"):
        return [statistics.median(column(name, k)) / statistics.median(column(floor, k)) for k in range(4)]

    def against(floor, time_goal, memory_goal):
        r = ratios("truba", floor)
        print(
            "truba / %s: mapped %.3fx (goal <= %.2fx: %s), first frame %.3fx, "
            "memory %.3fx (goal <= %.2fx: %s), CPU %.3fx"
            % (
                floor,
                r[0],
                time_goal,
                "met" if r[0] <= time_goal else "MISSED",
                r[1],
                r[2],
                memory_goal,
                "met" if r[2] <= memory_goal else "MISSED",
                r[3],
            )
        )

    print()
    if args.text_floor:
        print(
            "bare + label / bare_window: mapped %.2fx, first frame %.2fx, memory %.2fx, CPU %.2fx"
            % tuple(ratios("bare + label"))
        )
    against("bare_window", TIME_GOAL, MEMORY_GOAL)
    if args.text_floor:
        against("bare + label", TEXT_TIME_GOAL, TEXT_MEMORY_GOAL)
    print("load average at the end: %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()
