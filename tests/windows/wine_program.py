#!/usr/bin/python3
"""The Windows build as its users get it, run under Wine.

  package   the portable ZIP holds truba.exe, the console program
            truba-calc.exe and exactly the DLLs they need, stripped, and Qt's
            Russian translation; the installer asks for no administrator rights
  order     truba-calc.exe from the unpacked ZIP computes the Excel order of
            tests/data to the bytes of the committed result, as on Linux
  program   truba.exe from the unpacked ZIP on a private Xvfb: its window,
            a round pipe through real X input and the X clipboard, the About
            window, an error box, a field's context menu in English
  russian   truba.exe again, under a Russian locale: the field's context menu
            is Qt's Russian one (both menus read off the screen by tesseract)
  installer the NSIS installer, silent, per user: program, DLLs, translation,
            Start-menu shortcut, uninstaller; the uninstaller takes it all away

Usage: wine_program.py --zip ZIP --installer EXE [CHECK...]
       (default: all checks; --screenshot PNG also saves the window)
Exit codes: 0 passed, 1 failed.
"""

import argparse
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e  # noqa: E402  (the X session helpers of the Linux stories)
from e2e import StoryFailed, expect  # noqa: E402

WINE_RUN = os.path.join(ROOT, "tools", "wine-run.sh")
OBJDUMP = "x86_64-w64-mingw32-objdump"
WINEPREFIX = os.environ.get("TRUBA_WINEPREFIX") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "truba", "wine64"
)

EXPECTED_FILES = {
    "truba.exe",
    "truba-calc.exe",
    "Qt6Core.dll",
    "Qt6Gui.dll",
    "Qt6Widgets.dll",
    "platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll",
    "libstdc++-6.dll",
    "libgcc_s_seh-1.dll",
    "libwinpthread-1.dll",
    "translations/qtbase_ru.qm",
}
QM_MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
# The client area of the Linux build's main window.
CLIENT_SIZE = "229x403"
ED_POG_MASS = (176, 219)


def pe_imports(path):
    out = subprocess.run([OBJDUMP, "-p", path], capture_output=True, text=True, check=True).stdout
    return {m.lower() for m in re.findall(r"DLL Name: (\S+)", out)}


def pe_sections(path):
    out = subprocess.run([OBJDUMP, "-h", path], capture_output=True, text=True, check=True).stdout
    return re.findall(r"^\s*\d+\s+(\S+)", out, re.M)


def is_system_dll(name):
    # Part of every Windows (and of Wine): the C runtime, the Win32 API sets.
    system = {
        "kernel32.dll",
        "user32.dll",
        "gdi32.dll",
        "advapi32.dll",
        "shell32.dll",
        "ole32.dll",
        "oleaut32.dll",
        "comdlg32.dll",
        "winmm.dll",
        "ws2_32.dll",
        "imm32.dll",
        "dwmapi.dll",
        "uxtheme.dll",
        "version.dll",
        "netapi32.dll",
        "userenv.dll",
        "msvcrt.dll",
        "mpr.dll",
        "shlwapi.dll",
        "shcore.dll",
        "wtsapi32.dll",
        "authz.dll",
        "dwrite.dll",
        "d3d9.dll",
        "d3d11.dll",
        "dxgi.dll",
        "opengl32.dll",
    }
    return name in system or name.startswith("api-ms-win-")


def check_package(zip_path, installer):
    with zipfile.ZipFile(zip_path) as z:
        names = {n for n in z.namelist() if not n.endswith("/")}
        if names != EXPECTED_FILES:
            raise StoryFailed(
                "ZIP content: extra %s, missing %s" % (sorted(names - EXPECTED_FILES), sorted(EXPECTED_FILES - names))
            )
        tmp = tempfile.mkdtemp(prefix="truba-zip-")
        try:
            z.extractall(tmp)
            shipped = {os.path.basename(n).lower(): n for n in names}
            needed = set()
            with open(os.path.join(tmp, "translations", "qtbase_ru.qm"), "rb") as f:
                if f.read(len(QM_MAGIC)) != QM_MAGIC:
                    raise StoryFailed("translations/qtbase_ru.qm is not a Qt translation")
            for name in names:
                if not name.endswith((".exe", ".dll")):
                    continue
                path = os.path.join(tmp, name)
                debug = [s for s in pe_sections(path) if s.startswith(".debug")]
                if debug:
                    raise StoryFailed("%s is not stripped: %s" % (name, " ".join(debug)))
                for dll in pe_imports(path):
                    if dll in shipped:
                        needed.add(dll)
                    elif not is_system_dll(dll):
                        raise StoryFailed("%s needs %s, which is neither shipped nor part of Windows" % (name, dll))
            # 2: a window of its own; 3: a console program.
            for exe, subsystem, wrong in (
                ("truba.exe", 2, "is not a GUI program (it would open a console)"),
                ("truba-calc.exe", 3, "is not a console program"),
            ):
                header = subprocess.run(
                    [OBJDUMP, "-p", os.path.join(tmp, exe)], capture_output=True, text=True, check=True
                ).stdout
                if not re.search(r"Subsystem\s+0000000%d" % subsystem, header):
                    raise StoryFailed("%s %s" % (exe, wrong))
            # The plugins and the translation are loaded by name at run time;
            # everything else must be linked to.
            unused = {
                d
                for d in shipped
                if d not in needed
                and not d.endswith(".exe")
                and not shipped[d].startswith(("platforms/", "styles/", "translations/"))
            }
            if unused:
                raise StoryFailed("shipped but needed by nothing: %s" % sorted(unused))
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
    with open(installer, "rb") as f:
        manifest = f.read()
    if b'level="asInvoker"' not in manifest:
        raise StoryFailed("the installer's manifest asks for more than the user's own rights")
    print(
        "package: %d files, %.1f MB zipped; installer %.1f MB"
        % (len(names), os.path.getsize(zip_path) / 1e6, os.path.getsize(installer) / 1e6)
    )


class WineSession(e2e.Session):
    def __init__(self, exe, story):
        super().__init__(exe, story)
        # The Linux stories' private home would mean a new Wine prefix each run.
        self.app_env["TRUBA_WINEPREFIX"] = WINEPREFIX
        self.app_env["HOME"] = os.path.expanduser("~")
        self.app_env.pop("QT_QPA_PLATFORM", None)

    def start_app(self, extra_env=None, prefix=()):
        return super().start_app(extra_env, prefix=[WINE_RUN])

    def close(self):
        super().close()
        subprocess.run(
            ["/usr/lib/wine/wineserver64", "-k"], env={"WINEPREFIX": WINEPREFIX}, stderr=subprocess.DEVNULL, check=False
        )


def client_size(s, window):
    out = s.run("xwininfo", "-id", window).stdout
    width = re.search(r"Width: (\d+)", out).group(1)
    height = re.search(r"Height: (\d+)", out).group(1)
    return "%sx%s" % (width, height)


def app_windows(s):
    done = s.run("xdotool", "search", "--onlyvisible", "--class", r"^truba\.exe$", check=False)
    return set(done.stdout.split())


def ocr(image, language):
    """The text tesseract reads in an X window dump, scaled up three times."""
    scale = 3
    rows = []
    for y in range(image.height):
        row = b"".join(bytes(image.rgb(x, y)) * scale for x in range(image.width))
        rows.append(row * scale)
    with tempfile.NamedTemporaryFile(suffix=".ppm") as f:
        f.write(b"P6 %d %d 255\n" % (image.width * scale, image.height * scale))
        f.write(b"".join(rows))
        f.flush()
        done = subprocess.run(
            ["tesseract", f.name, "stdout", "-l", language, "--psm", "6"], capture_output=True, text=True, timeout=60
        )
    if done.returncode != 0:
        raise StoryFailed("tesseract failed: " + done.stderr.strip()[-300:])
    return done.stdout


def context_menu_text(s, main, field, language):
    """Selects a field's text, opens its context menu with the right mouse
    button, reads the menu off the screen and closes it with Escape."""
    s.click(main, field)
    s.key("ctrl+a")
    before = app_windows(s)
    s.xdo("mousemove", "--window", main, str(field[0]), str(field[1]), "click", "3")
    menu = s.wait_until(
        "the field's context menu", lambda: (lambda new: new.pop() if len(new) == 1 else None)(app_windows(s) - before)
    )
    shots = []

    def painted():
        # Mapped before it is drawn: take it once two dumps in a row agree.
        shots.append(s.screenshot(menu).pixels)
        return len(shots) > 1 and shots[-1] == shots[-2] and len(set(shots[-1])) > 4

    s.wait_until("the context menu's items to be drawn", painted)
    text = ocr(s.screenshot(menu), language)
    s.key("Escape")
    s.wait_until("the context menu to close", lambda: menu not in app_windows(s))
    return text


@contextlib.contextmanager
def program_from_zip(zip_path, story, extra_env=None):
    """truba.exe from the unpacked ZIP on a private Xvfb: (session, main window)."""
    tmp = tempfile.mkdtemp(prefix="truba-win-")
    s = None
    try:
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(tmp)
        s = WineSession(os.path.join(tmp, "truba.exe"), story)
        s.start_x()
        yield s, s.start_app(extra_env)
    except StoryFailed:
        if s:
            print(s.log("app.log"))
        raise
    finally:
        if s:
            s.close()
        shutil.rmtree(tmp, ignore_errors=True)


def check_program(zip_path, screenshot):
    with program_from_zip(zip_path, "windows") as (s, main):
        expect("client size of the main window", client_size(s, main), CLIENT_SIZE)

        # Round 57 x 3,5 (a comma, as users type it), length 12, Enter.
        s.set_field(main, e2e.ED_A, "57")
        s.set_field(main, e2e.ED_ST, "3,5")
        s.set_field(main, e2e.ED_L, "12")
        s.key("Return")
        expect("mass per metre (copy button)", s.copy_button(main, e2e.BT_COPY_MP, "mass per metre"), "4.62")
        expect("total mass (copy button)", s.copy_button(main, e2e.BT_COPY_MR, "total mass"), "55.4")
        if screenshot:
            s.run("import", "-window", main, screenshot)

        # The About window and its text.
        s.click(main, e2e.BT_ABOUT)
        about = s.wait_window(e2e.ABOUT_CAPTION, "the About window after the ? button")
        s.activate(about)
        s.click(about, (196, 120))  # the text
        s.key("ctrl+a")
        text = s.copied("the About text", lambda: s.key("ctrl+c"))
        if "3.1415926" not in text or "дюралюминий" not in text:
            raise StoryFailed("the About text reads: %r" % text[:300])
        s.click(about, e2e.ABOUT_OK)
        s.wait_gone(e2e.ABOUT_CAPTION, "the About window after its OK button")

        # A bad wall: the error box, closed with Enter.
        s.activate(main)
        s.set_field(main, e2e.ED_ST, "abc")
        s.key("Return")
        box = s.wait_window(e2e.ERROR_CAPTION, "the error box for the wall 'abc'")
        s.activate(box)
        s.key("Return")
        s.wait_gone(e2e.ERROR_CAPTION, "the error box after Enter")

        # Qt's own menu stays English where Windows is English; this also
        # shows the screen reading below can tell the two apart.
        s.activate(main)
        menu = context_menu_text(s, main, e2e.ED_A, "eng")
        if not re.search(r"^Copy\b", menu, re.M):
            raise StoryFailed("the size field's context menu in English reads: %r" % menu)
        print("program: window %s, 4.62 / 55.4, About, error box, English context menu" % CLIENT_SIZE)


def check_russian(zip_path):
    # Wine takes the Windows user's locale and UI language from these.
    russian = {"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}
    with program_from_zip(zip_path, "windows-ru", russian) as (s, main):
        s.set_field(main, e2e.ED_A, "57")
        menu = context_menu_text(s, main, e2e.ED_A, "rus")
        if not re.search(r"^Копировать\b", menu, re.M):
            raise StoryFailed(
                "the size field's context menu under a Russian Windows reads %r," " not Qt's Russian one" % menu
            )
        print("russian: under ru_RU.UTF-8 the size field's context menu holds Копировать")


def wine(*args, timeout=300):
    env = dict(os.environ, TRUBA_WINEPREFIX=WINEPREFIX)
    env.pop("DISPLAY", None)
    return subprocess.run([WINE_RUN] + list(args), env=env, capture_output=True, text=True, timeout=timeout)


def check_order(zip_path):
    """The same check as the ctest OrderGolden of every build, on the ZIP's program."""
    tmp = tempfile.mkdtemp(prefix="truba-calc-")
    try:
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(tmp)
        data = os.path.join(ROOT, "tests", "data")
        env = dict(os.environ, TRUBA_WINEPREFIX=WINEPREFIX)
        env.pop("DISPLAY", None)
        done = subprocess.run(
            [
                "cmake",
                "-DPROGRAM=" + os.path.join(tmp, "truba-calc.exe"),
                "-DEMULATOR=" + WINE_RUN,
                "-DORDER=" + os.path.join(data, "order_excel.csv"),
                "-DGOLDEN=" + os.path.join(data, "order_excel_computed.csv"),
                "-DGOLDEN_STDERR=" + os.path.join(data, "order_excel_stderr.txt"),
                "-DWORK=" + os.path.join(tmp, "work"),
                "-P",
                os.path.join(ROOT, "tests", "orders", "order_golden.cmake"),
            ],
            env=env,
            capture_output=True,
            text=True,
            timeout=300,
        )
        if done.returncode != 0:
            raise StoryFailed("truba-calc.exe from the ZIP: " + (done.stdout + done.stderr)[-2000:])
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("order: truba-calc.exe from the ZIP writes the Excel order's computed bytes, as on Linux")


def check_installer(installer):
    user = os.environ.get("USER") or subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip()
    users = os.path.join(WINEPREFIX, "drive_c", "users", user)
    target = os.path.join(users, "AppData", "Local", "Programs", "truba")
    menu = os.path.join(users, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "truba")
    for path in (target, menu):
        shutil.rmtree(path, ignore_errors=True)

    done = wine(installer, "/S")
    if done.returncode != 0:
        raise StoryFailed("the installer exited with %d: %s" % (done.returncode, done.stderr[-500:]))
    installed = {
        os.path.relpath(os.path.join(d, f), target).replace(os.sep, "/")
        for d, _, files in os.walk(target)
        for f in files
    }
    missing = (EXPECTED_FILES | {"Uninstall.exe"}) - installed
    if missing:
        raise StoryFailed("not installed in %s: %s" % (target, sorted(missing)))
    shortcuts = sorted(os.listdir(menu)) if os.path.isdir(menu) else []
    if "Труба - калькулятор.lnk" not in shortcuts:
        raise StoryFailed("Start-menu shortcuts: %s" % shortcuts)

    # The NSIS uninstaller copies itself away and returns at once: wait for its work.
    wine(os.path.join(target, "Uninstall.exe"), "/S")
    deadline = time.monotonic() + 120
    while os.path.exists(os.path.join(target, "truba.exe")) or os.path.isdir(menu):
        if time.monotonic() > deadline:
            raise StoryFailed("the uninstaller left %s" % target)
        time.sleep(1)
    print("installer: per user into %s, shortcut %s, uninstalled" % (os.path.relpath(target, WINEPREFIX), shortcuts))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--screenshot")
    parser.add_argument("checks", nargs="*", default=["package", "order", "program", "russian", "installer"])
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if {"program", "russian"} & set(args.checks):
        missing = [t for t in ("Xvfb", "xdotool", "xclip", "xwininfo", "xwd", "tesseract") if not shutil.which(t)]
        if missing:
            print("Windows checks: missing tools %s (run tools/deps.sh windows)" % " ".join(missing))
            return 1
    subprocess.run([WINE_RUN, "--init"], env=dict(os.environ, TRUBA_WINEPREFIX=WINEPREFIX), check=True)
    try:
        for check in args.checks:
            if check == "package":
                check_package(args.zip, args.installer)
            elif check == "order":
                check_order(args.zip)
            elif check == "program":
                check_program(args.zip, args.screenshot)
            elif check == "russian":
                check_russian(args.zip)
            elif check == "installer":
                check_installer(args.installer)
            else:
                raise StoryFailed("unknown check " + check)
    except StoryFailed as failure:
        print("Windows check FAILED: %s" % failure)
        return 1
    print("Windows checks passed: %s" % ", ".join(args.checks))
    return 0


if __name__ == "__main__":
    sys.exit(main())
