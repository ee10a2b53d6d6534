#!/usr/bin/env python3
"""Draw the application's pictures and icons pixel by pixel.

    python3 tools/draw_assets.py

The drawings are in tools/assets/, one module a picture, and the file formats
in tools/assets/writers.py; OUTPUTS below is the only place that says where
each file goes. Only the standard library is used so the pictures can be
redrawn anywhere, and the output is byte-identical on every run.
"""

import os

from assets import copy_button, icon, scheme, writers

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Each picture sits with the code that reads it.
WINDOW_PICTURES = "src/main/resources"
PROGRAM_ICON = "src/app/resources"
WEB_PICTURES = "src/web/resources"
ICONS = PROGRAM_ICON + "/icons"


def line_art_bmp(draw):
    c = draw(1)
    return writers.bmp8(c.w, c.h, c.rows(), c.palette)


def line_art_png2x(draw):
    c = draw(2)
    return writers.png(c.w, c.h, c.rows(), 3, c.palette)


def line_art_png(draw, scale, transparent=None):
    c = draw(scale)
    return writers.png(c.w, c.h, c.rows(), 3, c.palette, transparent)


def icon_ico(size):
    idx, opaque = icon.crisp(size)
    return writers.ico4(size, idx, icon.VGA16, opaque)


def icon_png(size):
    return writers.png(size, size, icon.smooth(size), 6)


# (folder, file name, contents)
OUTPUTS = [
    # Three pipe cross-sections with dimensions; the 2x one is a redraw.
    (WINDOW_PICTURES, "scheme.bmp", lambda: line_art_bmp(scheme.draw)),
    (WINDOW_PICTURES, "scheme@2x.png", lambda: line_art_png2x(scheme.draw)),
    # "Copy to clipboard" toolbar picture.
    (WINDOW_PICTURES, "copy.bmp", lambda: line_art_bmp(copy_button.draw)),
    (WINDOW_PICTURES, "copy@2x.png", lambda: line_art_png2x(copy_button.draw)),
    # Icon of the Windows program file and installer: 32 x 32, 16 colours.
    (PROGRAM_ICON, "mainicon.ico", lambda: icon_ico(32)),
    # The window icon, 32 x 32 (the same pixels as the .ico) and 64 x 64, as
    # 32-bit BMPs with alpha: Qt reads BMP without an image plugin or libpng.
    (PROGRAM_ICON, "mainicon.bmp", lambda: writers.bmp32(32, 32, icon.crisp_rgba(32))),
    (PROGRAM_ICON, "mainicon@2x.bmp", lambda: writers.bmp32(64, 64, icon.smooth(64))),
    # hicolor theme icons, and the same icon as vector shapes for any size.
    *((f"{ICONS}/{n}", "truba.png", lambda n=n: icon_png(n)) for n in (16, 32, 48, 64, 128, 256)),
    (ICONS + "/scalable", "truba.svg", icon.svg),
    # The web page: the scheme at 4x for phone screens (the page maps clicks
    # back to 1x pixels), the copy picture with its green made transparent,
    # and the icon for the tab and the home screen (a maskable one fills the
    # shape a phone cuts).
    (WEB_PICTURES, "scheme.png", lambda: line_art_png(scheme.draw, 4)),
    (WEB_PICTURES, "copy.png", lambda: line_art_png(copy_button.draw, 4, transparent=0)),
    (WEB_PICTURES, "icon.svg", icon.svg),
    (WEB_PICTURES, "icon-192.png", lambda: icon_png(192)),
    (WEB_PICTURES, "icon-512.png", lambda: icon_png(512)),
    (WEB_PICTURES, "icon-maskable.png", lambda: writers.png(512, 512, icon.maskable(512), 6)),
]


def main():
    for folder, name, contents in OUTPUTS:
        path = os.path.join(ROOT, folder, name)
        data = contents()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", os.path.relpath(path, ROOT), len(data), "bytes")


if __name__ == "__main__":
    main()
