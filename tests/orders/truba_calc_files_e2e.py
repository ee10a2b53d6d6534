#!/usr/bin/env python3
"""truba-calc never harms a file: the cases of a user's file being lost, each
with the file's bytes checked afterwards. The order file as its own output
(by its name, by ./name, by its full path, through a link, on standard
input) comes out computed; standard output appended to the order is refused;
a missing input, an order without its columns, a missing folder or a folder
as the output leave the output as it was; no
temporary file is left behind; a full device and a closed pipe are a
failure with the system's reason, found at once.

usage: truba_calc_files_e2e.py PROGRAM DATA_DIR [EMULATOR...]
Under an emulator (Wine) the cases that need /dev/full or POSIX links and
permissions are left out.
"""

import os
import re
import signal
import stat
import subprocess
import sys
import tempfile

PROGRAM, DATA = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
EMULATOR = [os.path.abspath(a) if os.path.exists(a) else a for a in sys.argv[3:]]
POSIX = not EMULATOR and os.name == "posix"
EXAMPLE = os.path.join(DATA, "..", "..", "docs", "examples", "order.csv")
with open(EXAMPLE, "rb") as f:
    ORDER = f.read()
NO_COLUMNS = "a;b\r\n1;2\r\n".encode()
KEEP = b"what the user had before\r\n"
REASON = r"[^\n:]+"  # the system's reason, in its own words

failures = []


def run(args, cwd, stdin=None, **kwargs):
    done = subprocess.run(EMULATOR + [PROGRAM] + args, stdin=stdin, capture_output=True, cwd=cwd, timeout=120, **kwargs)
    # A Windows console writes standard error with CRLF line ends.
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace").replace("\r\n", "\n")


def computed_order():
    status, out, err = run([EXAMPLE], cwd=DATA)
    if status != 0 or err:
        raise SystemExit("the example order does not compute: %d %r" % (status, err))
    return out


def file_cases(computed):
    """(what, files before, arguments, standard input's file, status, standard
    error pattern, the files after: name -> bytes)"""
    absolute = "{dir}/a.csv"
    return [
        ("same file by name", {"a.csv": ORDER}, ["a.csv", "-o", "a.csv"], None, 0, "", {"a.csv": computed}),
        ("same file by ./name", {"a.csv": ORDER}, ["a.csv", "-o", "./a.csv"], None, 0, "", {"a.csv": computed}),
        ("same file by its path", {"a.csv": ORDER}, ["a.csv", "-o", absolute], None, 0, "", {"a.csv": computed}),
        ("same file on standard input", {"a.csv": ORDER}, ["-o", "a.csv"], "a.csv", 0, "", {"a.csv": computed}),
        ("computed again in place", {"a.csv": computed}, ["a.csv", "-o", "a.csv"], None, 0, "", {"a.csv": computed}),
        (
            "missing input, the output there",
            {"keep.csv": KEEP},
            ["missing.csv", "-o", "keep.csv"],
            None,
            2,
            "truba-calc: cannot read missing.csv: %s\n" % REASON,
            {"keep.csv": KEEP},
        ),
        (
            "no order columns, the output there",
            {"b.csv": NO_COLUMNS, "keep.csv": KEEP},
            ["b.csv", "-o", "keep.csv"],
            None,
            1,
            "truba-calc: b.csv: в первой строке нет ни одного столбца заказа [^\n]+\n",
            {"b.csv": NO_COLUMNS, "keep.csv": KEEP},
        ),
        (
            "into a folder that does not exist",
            {"a.csv": ORDER},
            ["a.csv", "-o", "none/x.csv"],
            None,
            2,
            "truba-calc: cannot write none/x.csv: %s\n" % ("No such file or directory" if POSIX else REASON),
            {"a.csv": ORDER},
        ),
        (
            "into a folder",
            {"a.csv": ORDER, "d/keep.csv": KEEP},
            ["a.csv", "-o", "d"],
            None,
            2,
            "truba-calc: cannot write d: %s\n" % REASON,
            {"a.csv": ORDER, "d/keep.csv": KEEP},
        ),
    ]


def check_files(what, tmp, after):
    found = {}
    for folder, _, names in os.walk(tmp):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, tmp).replace(os.sep, "/")] = f.read()
    if set(found) != set(after):
        failures.append("%s: files %s, expected %s" % (what, sorted(found), sorted(after)))
    for name, content in after.items():
        if name in found and found[name] != content:
            failures.append("%s: %s holds %r..." % (what, name, found[name][:80]))


def check_run(what, status, err, want_status, want_err):
    if status != want_status:
        failures.append("%s: exit status %d, expected %d" % (what, status, want_status))
    if not re.fullmatch(want_err, err):
        failures.append("%s: standard error %r, expected %r" % (what, err, want_err))


def run_file_cases(computed):
    for what, before, args, stdin, want_status, want_err, after in file_cases(computed):
        with tempfile.TemporaryDirectory() as tmp:
            for name, content in before.items():
                os.makedirs(os.path.dirname(os.path.join(tmp, name)), exist_ok=True)
                with open(os.path.join(tmp, name), "wb") as f:
                    f.write(content)
            args = [a.replace("{dir}", tmp) for a in args]
            if stdin:
                with open(os.path.join(tmp, stdin), "rb") as source:
                    status, _, err = run(args, tmp, stdin=source)
            else:
                status, _, err = run(args, tmp, stdin=subprocess.DEVNULL)
            check_run(what, status, err, want_status, want_err)
            check_files(what, tmp, after)


def run_append_cases():
    """Standard output appended to the order being read would grow it without end."""
    for what, args, from_stdin in [("appended to its input", ["a.csv"], False), ("appended, on stdin", [], True)]:
        with tempfile.TemporaryDirectory() as tmp:
            order = os.path.join(tmp, "a.csv")
            with open(order, "wb") as f:
                f.write(ORDER)
            with open(order, "ab") as out, open(order if from_stdin else os.devnull, "rb") as source:
                done = subprocess.run(
                    EMULATOR + [PROGRAM] + args, stdin=source, stdout=out, stderr=subprocess.PIPE, cwd=tmp, timeout=120
                )
            err = done.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
            name = "FILE" if from_stdin else "a.csv"
            check_run(
                what,
                done.returncode,
                err,
                2,
                "truba-calc: cannot write standard output: it is the order being read; -o %s computes it in place\n"
                % name,
            )
            check_files(what, tmp, {"a.csv": ORDER})


def run_posix_file_cases(computed):
    """A link is kept and the file it names computed; the file keeps its permissions."""
    with tempfile.TemporaryDirectory() as tmp:
        order = os.path.join(tmp, "a.csv")
        with open(order, "wb") as f:
            f.write(ORDER)
        os.chmod(order, 0o640)
        os.symlink("a.csv", os.path.join(tmp, "link.csv"))
        status, _, err = run(["link.csv", "-o", "link.csv"], tmp)
        check_run("through a link", status, err, 0, "")
        if not os.path.islink(os.path.join(tmp, "link.csv")):
            failures.append("through a link: the link was replaced by a file")
        if stat.S_IMODE(os.stat(order).st_mode) != 0o640:
            failures.append("in place: mode %o, expected 640" % stat.S_IMODE(os.stat(order).st_mode))
        with open(order, "rb") as f:
            if f.read() != computed:
                failures.append("through a link: a.csv is not the computed order")
        if sorted(os.listdir(tmp)) != ["a.csv", "link.csv"]:
            failures.append("through a link: files %s" % sorted(os.listdir(tmp)))

    if os.geteuid() != 0:  # root may write any file
        with tempfile.TemporaryDirectory() as tmp:
            for name in ("a.csv", "ro.csv"):
                with open(os.path.join(tmp, name), "wb") as f:
                    f.write(ORDER)
            os.chmod(os.path.join(tmp, "ro.csv"), 0o444)
            status, _, err = run(["a.csv", "-o", "ro.csv"], tmp)
            check_run("a read-only file", status, err, 2, "truba-calc: cannot write ro.csv: Permission denied\n")
            check_files("a read-only file", tmp, {"a.csv": ORDER, "ro.csv": ORDER})

    full = "truba-calc: cannot write standard output: No space left on device\n"
    for what, args in [
        ("the table", ["--format=table", EXAMPLE]),
        ("the order file", [EXAMPLE]),
        ("--help", ["--help"]),
        ("--version", ["--version"]),
        ("the standard sizes", ["--nodes"]),
    ]:
        with open("/dev/full", "wb") as device:
            done = subprocess.run([PROGRAM] + args, stdout=device, stderr=subprocess.PIPE, timeout=60)
        check_run("%s into /dev/full" % what, done.returncode, done.stderr.decode(), 2, full)


def run_closed_pipe():
    """A reader that stops after the first line: with SIGPIPE ignored, the
    order stops there too. Every 100th line fails, so the messages on
    standard error tell how far the order went."""
    lines = 200_000
    with tempfile.TemporaryDirectory() as tmp:
        big = os.path.join(tmp, "big.csv")
        with open(big, "w", encoding="utf-8", newline="") as f:
            f.write("Тип трубы;Материал;Размер A, мм;Стенка, мм;Длина, м;Штук\r\n")
            for i in range(lines):
                f.write("1;1;57;%s;6;%d\r\n" % ("30" if i % 100 == 0 else "3,5", i % 7 + 1))
        process = subprocess.Popen(
            EMULATOR + [PROGRAM, big],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN),
        )
        process.stdout.readline()
        process.stdout.close()
        err = process.stderr.read().decode("utf-8", "replace").replace("\r\n", "\n")
        status = process.wait(timeout=120)
    messages = err.splitlines()
    if (
        status != 2
        or not messages
        or not re.fullmatch("truba-calc: cannot write standard output: " + REASON, messages[-1])
    ):
        failures.append("closed pipe: status %d, last message %r" % (status, messages[-1:]))
    elif len(messages) - 1 > lines // 100 // 2:
        failures.append(
            "closed pipe: %d of %d lines' failures told: the order went on" % (len(messages) - 1, lines // 100)
        )


def main():
    computed = computed_order()
    run_file_cases(computed)
    run_append_cases()
    if POSIX:
        run_posix_file_cases(computed)
    run_closed_pipe()
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("truba-calc: %d file cases, nothing lost" % (len(file_cases(computed)) + 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
