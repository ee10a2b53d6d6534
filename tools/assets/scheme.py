"""The scheme beside the type list: round, rectangular and square pipe
cross-sections with their dimensions D, A, B, S and a caption under each.

Everything but the grey separators is black on white, so the order in which
the parts are drawn does not matter.
"""

import os
import re

from .canvas import BLACK, GREY, WHITE, Canvas, circle, rounded_rect, triangle
from .fonts import CAPS, caption

# The picture's size is the core's, where the window and the page read it.
TYPE_LAYOUTS = os.path.join(
    os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "src", "ui", "type_layouts.h"
)


def core_figure(name):
    """A figure of src/ui/type_layouts.h, written there as
    `inline constexpr int NAME = VALUE;`."""
    with open(TYPE_LAYOUTS, encoding="utf-8") as f:
        found = re.search(r"^inline constexpr int %s = (\d+);$" % re.escape(name), f.read(), re.M)
    if not found:
        raise SystemExit("scheme: src/ui/type_layouts.h no longer gives %s" % name)
    return int(found.group(1))


WIDTH, HEIGHT = core_figure("kSchemeWidth"), core_figure("kSchemeHeight")
WALL = 6  # wall thickness of every section, 1x pixels

ARROW_LEN = 5
ARROW_HALF = 2.5


def arrow(c, x, y, dx, dy):
    """Filled arrowhead with its tip on pixel (x, y), pointing along (dx, dy)."""
    # The tip sits on the far edge of the pixel so it covers exactly that pixel.
    tx, ty = x + dx * 0.5, y + dy * 0.5
    bx, by = tx - dx * ARROW_LEN, ty - dy * ARROW_LEN
    nx, ny = -dy * ARROW_HALF, dx * ARROW_HALF
    test = triangle((tx, ty), (bx + nx, by + ny), (bx - nx, by - ny))
    lo_x, hi_x = sorted((x, x - dx * ARROW_LEN))
    lo_y, hi_y = sorted((y, y - dy * ARROW_LEN))
    c.paint(c.region(test, lo_x - 3, lo_y - 3, hi_x + 3, hi_y + 3), BLACK)


def pipe_wall(c, outer, inner, box):
    """Outline both contours and hatch the wall between them."""
    s = c.s
    out_area = c.region(outer, *box)
    in_area = c.region(inner, *box)
    wall = out_area - in_area
    w = c.w
    # 45 degrees rising to the right, 5 px apart; bands scale with s.
    hatch = {p for p in wall if ((p % w + p // w) // s) % 5 == 0}
    c.paint(hatch, BLACK)
    c.paint(c.edge(out_area), BLACK)
    c.paint(c.edge(in_area), BLACK)


def round_pipe(c, x0, y0, x1, y1):
    """Ring filling pixels x0..x1, y0..y1."""
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0 + 1) / 2
    pipe_wall(c, circle(cx, cy, r), circle(cx, cy, r - WALL), (x0, y0, x1, y1))


def box_pipe(c, x0, y0, x1, y1):
    """Box section filling pixels x0..x1, y0..y1, its corners rounded."""
    pipe_wall(
        c,
        rounded_rect(x0, y0, x1, y1, 8),
        rounded_rect(x0 + WALL, y0 + WALL, x1 - WALL, y1 - WALL, 3),
        (x0, y0, x1, y1),
    )


def across(c, letter, at, x0, x1, y, reach):
    """Size from x0 to x1: a line at y with arrows pointing outwards, extension
    lines over rows reach, the letter's top left corner at at."""
    c.glyph(*at, CAPS[letter], BLACK)
    c.hline(x0, x1, y)
    arrow(c, x0, y, -1, 0)
    arrow(c, x1, y, 1, 0)
    c.vline(x0, *reach)
    c.vline(x1, *reach)


def upright(c, letter, at, y0, y1, x, reach):
    """Size from y0 to y1, as across turned upright."""
    c.glyph(*at, CAPS[letter], BLACK)
    c.vline(x, y0, y1)
    arrow(c, x, y0, 0, -1)
    arrow(c, x, y1, 0, 1)
    c.hline(*reach, y0)
    c.hline(*reach, y1)


def wall(c, at, x0, x1, y, outer, inner, bottom):
    """Wall thickness S: a line from x0 to x1 at y with arrows aiming at the
    wall, and extension lines from the outer and inner faces, each given as
    (x, top row), down to row bottom."""
    c.glyph(*at, CAPS["S"], BLACK)
    c.hline(x0, x1, y)
    arrow(c, outer[0], y, 1, 0)
    arrow(c, inner[0], y, -1, 0)
    c.vline(*outer, bottom)
    c.vline(*inner, bottom)


def draw(s):
    c = Canvas(WIDTH, HEIGHT, s, [WHITE, BLACK, GREY])

    round_pipe(c, 15, 31, 55, 71)
    across(c, "D", (31, 9), 15, 55, 21, reach=(18, 45))
    wall(c, (2, 67), 0, 29, 79, outer=(15, 57), inner=(21, 67), bottom=82)
    caption(c, "круглая", 13, 51, 102)

    box_pipe(c, 77, 35, 138, 68)
    across(c, "A", (104, 10), 77, 138, 22, reach=(19, 32))
    upright(c, "B", (154, 47), 35, 68, 151, reach=(141, 154))
    wall(c, (65, 67), 62, 91, 80, outer=(77, 71), inner=(83, 71), bottom=83)
    caption(c, "прямоугольная", 72, 148, 102)

    box_pipe(c, 179, 34, 214, 69)
    across(c, "A", (193, 10), 179, 214, 23, reach=(20, 32))
    wall(c, (167, 70), 164, 193, 83, outer=(179, 72), inner=(185, 72), bottom=86)
    caption(c, "квадратная", 167, 224, 102)

    # Separators between the three panels.
    c.vline(59, 3, 112, GREY)
    c.vline(162, 4, 113, GREY)
    return c
