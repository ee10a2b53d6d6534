#!/usr/bin/env python3
"""Draw the application's bitmaps pixel by pixel.

Writes into src/app/resources/:
  scheme.bmp, scheme@2x.png      three pipe cross-sections with dimensions
  copy.bmp, copy@2x.png          "copy to clipboard" toolbar picture
  mainicon.ico                   application icon of the Windows program file
  mainicon.bmp, mainicon@2x.bmp  the window icon, 32 x 32 (the same pixels as
                                 the .ico) and 64 x 64, 32-bit with alpha: Qt
                                 reads BMP without an image plugin or libpng
  icons/<N>/truba.png            hicolor theme icons, N = 16 ... 256
  icons/scalable/truba.svg       the same icon as vector shapes, for any size

Only the standard library is used so the pictures can be redrawn anywhere:
    python3 tools/draw_assets.py
The output is byte-identical on every run.
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "app", "resources")

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (156, 156, 156)
NAVY = (0, 0, 128)
GREEN = (0, 255, 0)


# ---------------------------------------------------------------- file formats

def bmp8(width, height, rows, palette):
    """8-bit palette BMP; rows are top-down sequences of palette indices."""
    stride = (width + 3) & ~3
    pad = bytes(stride - width)
    # BMP stores rows bottom-up.
    bits = b"".join(bytes(r) + pad for r in reversed(rows))
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(pal)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits),
                       3780, 3780, len(palette), len(palette))
    head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return head + info + pal + bits


def png(width, height, rows, colour_type, palette=None):
    """PNG with 8-bit samples; colour_type 3 = palette, 6 = RGBA."""
    def chunk(tag, data):
        crc = zlib.crc32(tag + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", crc)

    raw = b"".join(b"\0" + bytes(r) for r in rows)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    out += chunk(b"IEND", b"")
    return out


def ico4(size, rows, palette, opaque):
    """Single-image ICO, 4 bits per pixel plus a 1-bit transparency mask."""
    assert len(palette) == 16
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = b""
    mask = b""
    for y in reversed(range(size)):
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x in range(size):
            if opaque[y][x]:
                line[x // 2] |= rows[y][x] << (4 if x % 2 == 0 else 0)
            else:
                # Transparent pixels: index 0 (black) in XOR, 1 in AND.
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(line)
        mask += bytes(bits)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    image = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                        len(xor) + len(mask), 0, 0, 0, 0) + pal + xor + mask
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(image), 6 + 16)
    return head + entry + image


def bmp32(width, height, rows):
    """32-bit BMP with an alpha channel (BITMAPV4HEADER, BI_BITFIELDS); rows
    are top-down RGBA bytes."""
    bits = b""
    for row in reversed(rows):
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            bits += bytes((b, g, r, a))
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    # sRGB colour space, no gamma or endpoints.
    info = struct.pack("<IiiHHIIiiII", 108, width, height, 1, 32, 3, len(bits), 3780, 3780, 0, 0)
    info += masks + b"BGRs" + bytes(36) + bytes(12)
    offset = 14 + len(info)
    head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return head + info + bits


def save(name, data):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", os.path.relpath(path, ROOT), len(data), "bytes")


# ---------------------------------------------------------------- line art canvas

class Canvas:
    """Palette-indexed picture described in 1x pixel units, rendered at scale s.

    Shapes are tested at each device pixel's centre mapped back to 1x units,
    so the 2x picture is a real redraw rather than a blow-up.
    """

    def __init__(self, width, height, s, palette):
        self.s = s
        self.w = width * s
        self.h = height * s
        self.palette = palette
        self.px = bytearray(self.w * self.h)  # index 0 is the background

    def ink(self, colour):
        return self.palette.index(colour)

    def region(self, test, x0, y0, x1, y1):
        """Device pixels inside the inclusive 1x box whose centre passes test."""
        s = self.s
        out = set()
        for py in range(max(0, y0 * s), min(self.h, (y1 + 1) * s)):
            v = (py + 0.5) / s - 0.5
            for px in range(max(0, x0 * s), min(self.w, (x1 + 1) * s)):
                if test((px + 0.5) / s - 0.5, v):
                    out.add(py * self.w + px)
        return out

    def span(self, x0, y0, x1, y1):
        """A solid block covering 1x pixels x0..x1, y0..y1."""
        s = self.s
        return {py * self.w + px
                for py in range(y0 * s, (y1 + 1) * s)
                for px in range(x0 * s, (x1 + 1) * s)}

    def edge(self, area):
        """Inner border of an area, one 1x pixel wide (s device pixels)."""
        w = self.w
        out = set()
        for p in area:
            x = p % w
            for k in range(1, self.s + 1):
                if (x < k or x + k >= w or p - k not in area or p + k not in area
                        or p - k * w not in area or p + k * w not in area):
                    out.add(p)
                    break
        return out

    def paint(self, pixels, colour):
        i = self.ink(colour)
        for p in pixels:
            self.px[p] = i

    def glyph(self, x, y, rows, colour):
        bitmap = [[c == "#" for c in r] for r in rows]
        assert self.s in (1, 2)
        if self.s == 2:
            bitmap = scale2x(bitmap)
        i = self.ink(colour)
        for dy, r in enumerate(bitmap):
            for dx, on in enumerate(r):
                if on:
                    self.px[(y * self.s + dy) * self.w + x * self.s + dx] = i

    def rows(self):
        return [self.px[y * self.w:(y + 1) * self.w] for y in range(self.h)]


def scale2x(bitmap):
    """EPX doubling: keeps letter strokes 2 px wide but smooths diagonals."""
    h, w = len(bitmap), len(bitmap[0])

    def at(x, y):
        return 0 <= x < w and 0 <= y < h and bitmap[y][x]

    out = [[False] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = bitmap[y][x]
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            out[2 * y][2 * x] = a if (c == a and c != d and a != b) else p
            out[2 * y][2 * x + 1] = b if (a == b and a != c and b != d) else p
            out[2 * y + 1][2 * x] = c if (d == c and d != b and c != a) else p
            out[2 * y + 1][2 * x + 1] = d if (b == d and b != a and d != c) else p
    return out


# ---------------------------------------------------------------- fonts

# Serif capitals, 9 rows high, for the dimension names.
CAPS = {
    "A": ["...##...",
          "...##...",
          "..#.##..",
          "..#.##..",
          ".#...##.",
          ".######.",
          ".#...##.",
          "#.....##",
          "##...###"],
    "B": ["######.",
          ".##..##",
          ".##..##",
          ".##..##",
          ".#####.",
          ".##..##",
          ".##..##",
          ".##..##",
          "######."],
    "D": ["######..",
          ".##..##.",
          ".##...##",
          ".##...##",
          ".##...##",
          ".##...##",
          ".##...##",
          ".##..##.",
          "######.."],
    "S": [".####",
          "##..#",
          "##...",
          ".##..",
          "..##.",
          "...##",
          "....#",
          "#..##",
          "####."],
}

# Cyrillic lower case: 6 rows above the baseline, descenders below.
SMALL = {
    "а": [".###.", "....#", ".####", "#...#", "#...#", ".####"],
    "в": ["####.", "#...#", "####.", "#...#", "#...#", "####."],
    "г": ["####", "#...", "#...", "#...", "#...", "#..."],
    "д": ["..##.", ".#.#.", ".#.#.", ".#.#.", ".#.#.", "#####", "#...#"],
    "к": ["#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"],
    "л": ["..###", ".#..#", ".#..#", ".#..#", ".#..#", "#...#"],
    "м": ["#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#"],
    "н": ["#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "о": [".###.", "#...#", "#...#", "#...#", "#...#", ".###."],
    "п": ["#####", "#...#", "#...#", "#...#", "#...#", "#...#"],
    "р": ["####.", "#...#", "#...#", "#...#", "#...#", "####.", "#....", "#...."],
    "т": ["#####", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "у": ["#...#", "#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."],
    "ь": ["#....", "#....", "####.", "#...#", "#...#", "####."],
    "я": [".####", "#...#", "#...#", ".####", ".#..#", "#...#"],
}


def caption(canvas, text, x0, x1, top):
    """Set text so its ink spans exactly x0..x1.

    Spare pixels go to the gaps whose facing columns hold the most ink,
    as those look tightest to the eye.
    """
    glyphs = [SMALL[c] for c in text]
    widths = [len(g[0]) for g in glyphs]
    spare = (x1 - x0 + 1) - sum(widths) - (len(text) - 1)
    assert spare >= 0, text

    def ink(glyph, col):
        return sum(row[col] == "#" for row in glyph)

    density = [ink(a, -1) + ink(b, 0) for a, b in zip(glyphs, glyphs[1:])]
    order = sorted(range(len(density)), key=lambda i: (-density[i], i))
    extra = [0] * len(density)
    for n in range(spare):
        extra[order[n % len(order)]] += 1
    x = x0
    for n, g in enumerate(glyphs):
        canvas.glyph(x, top, g, BLACK)
        x += widths[n] + 1 + (extra[n] if n < len(extra) else 0)


# ---------------------------------------------------------------- shapes (1x units)

def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def rounded_rect(x0, y0, x1, y1, r):
    """Inclusive pixel span x0..x1, y0..y1 with corner radius r."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0 + 1) / 2 - r, (y1 - y0 + 1) / 2 - r

    def test(u, v):
        qx, qy = abs(u - cx) - hx, abs(v - cy) - hy
        if qx <= 0 or qy <= 0:
            return qx <= r and qy <= r
        return qx * qx + qy * qy <= r * r
    return test


def triangle(a, b, c):
    def side(p, q, u, v):
        return (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])

    def test(u, v):
        d1, d2, d3 = side(a, b, u, v), side(b, c, u, v), side(c, a, u, v)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return test


ARROW_LEN = 5
ARROW_HALF = 2.5


def arrow(canvas, x, y, dx, dy):
    """Filled arrowhead with its tip on pixel (x, y), pointing along (dx, dy)."""
    # The tip sits on the far edge of the pixel so it covers exactly that pixel.
    tx, ty = x + dx * 0.5, y + dy * 0.5
    bx, by = tx - dx * ARROW_LEN, ty - dy * ARROW_LEN
    nx, ny = -dy * ARROW_HALF, dx * ARROW_HALF
    test = triangle((tx, ty), (bx + nx, by + ny), (bx - nx, by - ny))
    lo_x, hi_x = sorted((x, x - dx * ARROW_LEN))
    lo_y, hi_y = sorted((y, y - dy * ARROW_LEN))
    canvas.paint(canvas.region(test, lo_x - 3, lo_y - 3, hi_x + 3, hi_y + 3), BLACK)


def hline(canvas, x0, x1, y, colour=BLACK):
    canvas.paint(canvas.span(x0, y, x1, y), colour)


def vline(canvas, x, y0, y1, colour=BLACK):
    canvas.paint(canvas.span(x, y0, x, y1), colour)


def pipe_wall(canvas, outer, inner, box):
    """Outline both contours and hatch the wall between them."""
    s = canvas.s
    out_area = canvas.region(outer, *box)
    in_area = canvas.region(inner, *box)
    wall = out_area - in_area
    w = canvas.w
    # 45 degrees rising to the right, 5 px apart; bands scale with s.
    hatch = {p for p in wall if ((p % w + p // w) // s) % 5 == 0}
    canvas.paint(hatch, BLACK)
    canvas.paint(canvas.edge(out_area), BLACK)
    canvas.paint(canvas.edge(in_area), BLACK)


def h_dimension(canvas, x0, x1, y):
    """Dimension line between x0 and x1 with arrows pointing outwards."""
    hline(canvas, x0, x1, y)
    arrow(canvas, x0, y, -1, 0)
    arrow(canvas, x1, y, 1, 0)


def v_dimension(canvas, x, y0, y1):
    vline(canvas, x, y0, y1)
    arrow(canvas, x, y0, 0, -1)
    arrow(canvas, x, y1, 0, 1)


def thickness(canvas, x0, x1, outer, inner, y):
    """Wall thickness: a line from x0 to x1 with arrows aiming at the wall."""
    hline(canvas, x0, x1, y)
    arrow(canvas, outer, y, 1, 0)
    arrow(canvas, inner, y, -1, 0)


# ---------------------------------------------------------------- scheme

SCHEME_W, SCHEME_H = 228, 116


def draw_scheme(s):
    c = Canvas(SCHEME_W, SCHEME_H, s, [WHITE, BLACK, GREY])

    # Round pipe.
    pipe_wall(c, circle(35, 51, 20.5), circle(35, 51, 14.5), (15, 31, 55, 71))
    c.glyph(31, 9, CAPS["D"], BLACK)
    h_dimension(c, 15, 55, 21)
    vline(c, 15, 18, 45)
    vline(c, 55, 18, 45)
    c.glyph(2, 67, CAPS["S"], BLACK)
    vline(c, 15, 57, 82)
    vline(c, 21, 67, 82)
    thickness(c, 0, 29, 15, 21, 79)
    caption(c, "круглая", 13, 51, 102)

    # Rectangular pipe.
    pipe_wall(c, rounded_rect(77, 35, 138, 68, 8), rounded_rect(83, 41, 132, 62, 3),
              (77, 35, 138, 68))
    c.glyph(104, 10, CAPS["A"], BLACK)
    h_dimension(c, 77, 138, 22)
    vline(c, 77, 19, 32)
    vline(c, 138, 19, 32)
    c.glyph(154, 47, CAPS["B"], BLACK)
    v_dimension(c, 151, 35, 68)
    hline(c, 141, 154, 35)
    hline(c, 141, 154, 68)
    c.glyph(65, 67, CAPS["S"], BLACK)
    vline(c, 77, 71, 83)
    vline(c, 83, 71, 83)
    thickness(c, 62, 91, 77, 83, 80)
    caption(c, "прямоугольная", 72, 148, 102)

    # Square pipe.
    pipe_wall(c, rounded_rect(179, 34, 214, 69, 8), rounded_rect(185, 40, 208, 63, 3),
              (179, 34, 214, 69))
    c.glyph(193, 10, CAPS["A"], BLACK)
    h_dimension(c, 179, 214, 23)
    vline(c, 179, 20, 32)
    vline(c, 214, 20, 32)
    c.glyph(167, 70, CAPS["S"], BLACK)
    vline(c, 179, 72, 86)
    vline(c, 185, 72, 86)
    thickness(c, 164, 193, 179, 185, 83)
    caption(c, "квадратная", 167, 224, 102)

    # Separators between the three panels.
    vline(c, 59, 3, 112, GREY)
    vline(c, 162, 4, 113, GREY)
    return c


# ---------------------------------------------------------------- copy button

COPY_W, COPY_H = 15, 13


def draw_copy(s):
    c = Canvas(COPY_W, COPY_H, s, [GREEN, BLACK, NAVY, WHITE])
    # Rear sheet, upper left.
    rear = c.span(0, 0, 8, 9)
    c.paint(rear, WHITE)
    c.paint(c.edge(rear), BLACK)
    hline(c, 2, 6, 2)
    for y in (4, 6, 8):
        hline(c, 2, 3, y)

    # Front sheet with the upper right corner folded down.
    x0, y0, x1, y1, fold = 5, 3, 14, 12, 3
    cut = c.region(lambda u, v: (u - (x1 - fold)) - (v - y0) > 0.5, x0, y0, x1, y1)
    sheet = c.span(x0, y0, x1, y1) - cut
    c.paint(sheet, WHITE)
    c.paint(c.edge(sheet), NAVY)
    # The fold itself: a small triangle under the cut corner.
    flap = c.region(triangle((x1 - fold - 0.5, y0 - 0.5), (x1 - fold - 0.5, y0 + fold + 0.5),
                             (x1 + 0.5, y0 + fold + 0.5)), x0, y0, x1, y1)
    c.paint(c.edge(flap), NAVY)
    hline(c, 7, 9, 5)
    hline(c, 7, 12, 7)
    hline(c, 7, 12, 9)
    return c


# ---------------------------------------------------------------- application icon

VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Pipe in unit square coordinates (y down).
P_CY = 0.5
P_B = 0.31          # radius of the pipe as seen from the side
P_A = 0.14          # half width of its elliptic ends
P_X0 = 0.04 + P_A   # centre of the open (left) end
P_X1 = 0.96 - P_A   # centre of the far (right) end
BORE = 0.58         # inner to outer radius


def ellipse_sd(u, v, cx, cy, a, b):
    """Approximate signed distance to an ellipse (negative inside)."""
    x, y = (u - cx) / a, (v - cy) / b
    g = math.hypot(x, y)
    if g == 0:
        return -min(a, b)
    gx, gy = x / (a * g), y / (b * g)
    return (g - 1) / math.hypot(gx, gy)


def box_sd(u, v, x0, y0, x1, y1):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    qx, qy = abs(u - cx) - (x1 - x0) / 2, abs(v - cy) - (y1 - y0) / 2
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)


def letter_m_sd(u, v):
    """Bold sans-serif lower-case m: three stems joined by two arches."""
    t = 0.07                   # stroke width
    g = 0.07                   # width of each counter
    top, base = 0.34, 0.66
    x0 = 0.43
    ro, ri = t + g / 2, g / 2  # arch radii
    mid = top + ro
    d = box_sd(u, v, x0, top, x0 + t, base)
    for k in range(2):
        left = x0 + k * (t + g)
        cx = left + ro
        d = min(d, box_sd(u, v, left + t + g, mid, left + 2 * t + g, base))
        # Upper half of a ring from one stem to the next.
        ring = max(math.hypot(u - cx, v - mid) - ro, ri - math.hypot(u - cx, v - mid))
        if v > mid:
            ring = max(ring, v - mid)
        d = min(d, ring)
    return d


def shade_body(v):
    """Cylinder lighting: bright above the axis, darker below."""
    t = max(-1.0, min(1.0, (v - P_CY) / P_B))
    nz = math.sqrt(max(0.0, 1 - t * t))
    # Light from above and in front; t = -1 is the top of the pipe.
    diffuse = max(0.0, -0.45 * t + 0.89 * nz)
    glint = max(0.0, 1 - abs(t + 0.45) / 0.18) ** 2
    base = (250, 208, 30)
    k = 0.45 + 0.6 * diffuse
    return tuple(min(255.0, ch * k + (255 - ch * k) * glint * 0.85) for ch in base)


def icon_sample(u, v, line, crisp=False):
    """Colour (r, g, b) at a point of the icon, or None if outside.

    crisp selects flat 16 colour shading and full width lines, for
    rendering without anti-aliasing.
    """
    d_body = box_sd(u, v, P_X0, P_CY - P_B, P_X1, P_CY + P_B)
    d_far = ellipse_sd(u, v, P_X1, P_CY, P_A, P_B)
    d_face = ellipse_sd(u, v, P_X0, P_CY, P_A, P_B)
    d_all = min(d_body, d_far, d_face)
    if d_all > 0:
        return None
    if d_all > -line:
        return BLACK
    if d_face <= 0:
        if d_face > -line:
            return BLACK
        d_bore = ellipse_sd(u, v, P_X0, P_CY, P_A * BORE, P_B * BORE)
        if -line * (1.0 if crisp else 0.7) < d_bore <= 0:
            return BLACK
        # Inside of the pipe is in shadow, the cut face is light grey.
        if crisp:
            return VGA16[8] if d_bore < 0 else VGA16[7]
        return (96, 96, 96) if d_bore < 0 else (196, 196, 196)
    if letter_m_sd(u, v) <= 0:
        return BLACK
    if crisp:
        t = (v - P_CY) / P_B
        if abs(t + 0.45) < 0.08:
            return VGA16[15]        # highlight
        return VGA16[3] if t > 0.6 else VGA16[11]
    return shade_body(v)


def render_icon(size, ss):
    """RGBA rows with ss x ss supersampling for smooth edges."""
    line = max(1.0, size / 40) / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for j in range(ss):
                v = (py + (j + 0.5) / ss) / size
                for i in range(ss):
                    col = icon_sample((px + (i + 0.5) / ss) / size, v, line)
                    if col is not None:
                        r += col[0]
                        g += col[1]
                        b += col[2]
                        a += 1
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / (ss * ss))))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def render_icon16(size):
    """Palette indices and opacity for the 16 colour icon (no blending)."""
    line = 1.0 / size
    idx, opaque = [], []
    for py in range(size):
        ri, ro = [], []
        for px in range(size):
            col = icon_sample((px + 0.5) / size, (py + 0.5) / size, line, True)
            ro.append(col is not None)
            ri.append(nearest(col, VGA16) if col is not None else 0)
        idx.append(ri)
        opaque.append(ro)
    return idx, opaque


def nearest(col, palette):
    return min(range(len(palette)),
               key=lambda i: sum((p - q) ** 2 for p, q in zip(col, palette[i])))


# The same icon as vector shapes: the ellipses, box and letter above, with the
# cylinder lighting of shade_body as a gradient, so that any size is crisp.
SVG_SIZE = 256
SVG_LINE = 1 / 40      # the outline width render_icon uses at large sizes


def svg_num(x):
    text = "%.2f" % (x * SVG_SIZE)
    return text.rstrip("0").rstrip(".")


def svg_colour(col):
    return "#%02x%02x%02x" % tuple(round(ch) for ch in col)


def svg_ellipse(cx, cy, a, b, fill):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
        svg_num(cx), svg_num(cy), svg_num(a), svg_num(b), fill)


def svg_body(inset):
    """Side of the pipe and its far end, shrunk by inset on every edge."""
    a, b = P_A - inset, P_B - inset
    return ('<path d="M%s %sH%sA%s %s 0 0 1 %s %sH%sZ"' % (
        svg_num(P_X0), svg_num(P_CY - b), svg_num(P_X1), svg_num(a), svg_num(b),
        svg_num(P_X1), svg_num(P_CY + b), svg_num(P_X0)))


def svg_letter_m():
    """letter_m_sd as shapes: three stems and two half rings."""
    t, g = 0.07, 0.07
    top, base = 0.34, 0.66
    x0 = 0.43
    ro, ri = t + g / 2, g / 2
    mid = top + ro

    def box(x, y0, y1):
        return "M%s %sH%sV%sH%sZ" % (svg_num(x), svg_num(y0), svg_num(x + t),
                                     svg_num(y1), svg_num(x))

    d = [box(x0, top, base)]
    for k in range(2):
        left = x0 + k * (t + g)
        cx = left + ro
        d.append(box(left + t + g, mid, base))
        d.append("M%s %sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 0 %s %sZ" % (
            svg_num(cx - ro), svg_num(mid), svg_num(ro), svg_num(ro),
            svg_num(cx + ro), svg_num(mid), svg_num(cx + ri),
            svg_num(ri), svg_num(ri), svg_num(cx - ri), svg_num(mid)))
    return '<path d="%s" fill="#000000"/>' % "".join(d)


def svg_icon():
    line = SVG_LINE
    steps = 32
    stops = []
    for i in range(steps + 1):
        v = P_CY - P_B + 2 * P_B * i / steps
        stops.append('<stop offset="%s" stop-color="%s"/>' % (
            "%g" % (i / steps), svg_colour(shade_body(v))))
    bore_a, bore_b = P_A * BORE, P_B * BORE
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % ((SVG_SIZE,) * 4),
        '<defs><linearGradient id="body" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
        % (svg_num(P_CY - P_B), svg_num(P_CY + P_B)),
        *stops,
        '</linearGradient></defs>',
        svg_body(0) + ' fill="#000000"/>',
        svg_body(line) + ' fill="url(#body)"/>',
        svg_letter_m(),
        svg_ellipse(P_X0, P_CY, P_A, P_B, "#000000"),
        svg_ellipse(P_X0, P_CY, P_A - line, P_B - line, svg_colour((196, 196, 196))),
        svg_ellipse(P_X0, P_CY, bore_a, bore_b, "#000000"),
        svg_ellipse(P_X0, P_CY, bore_a - 0.7 * line, bore_b - 0.7 * line,
                    svg_colour((96, 96, 96))),
        '</svg>',
    ]
    return ("\n".join(parts) + "\n").encode()


# ---------------------------------------------------------------- main

def main():
    sch = draw_scheme(1)
    save("scheme.bmp", bmp8(sch.w, sch.h, sch.rows(), sch.palette))
    sch2 = draw_scheme(2)
    save("scheme@2x.png", png(sch2.w, sch2.h, sch2.rows(), 3, sch2.palette))

    cp = draw_copy(1)
    save("copy.bmp", bmp8(cp.w, cp.h, cp.rows(), cp.palette))
    cp2 = draw_copy(2)
    save("copy@2x.png", png(cp2.w, cp2.h, cp2.rows(), 3, cp2.palette))

    idx, opaque = render_icon16(32)
    save("mainicon.ico", ico4(32, idx, VGA16, opaque))
    save("mainicon.bmp", bmp32(32, 32, [
        b"".join(bytes(VGA16[i] + (255,)) if o else bytes(4) for i, o in zip(ri, ro))
        for ri, ro in zip(idx, opaque)]))
    save("mainicon@2x.bmp", bmp32(64, 64, render_icon(64, 4)))
    for size in (16, 32, 48, 64, 128, 256):
        ss = 4 if size <= 64 else 3
        save("icons/%d/truba.png" % size, png(size, size, render_icon(size, ss), 6))
    save("icons/scalable/truba.svg", svg_icon())


if __name__ == "__main__":
    main()
