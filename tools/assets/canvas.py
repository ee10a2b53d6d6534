"""Palette-indexed line art described in 1x pixel units, drawn at scale 1 or 2.

Shapes are point tests in 1x units, checked at each device pixel's centre
mapped back to 1x, so the 2x picture is a real redraw rather than a blow-up:
lines and outlines become s pixels wide, curves stay smooth, and letters are
doubled with EPX.
"""

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (156, 156, 156)
NAVY = (0, 0, 128)
GREEN = (0, 255, 0)


class Canvas:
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
        return {py * self.w + px for py in range(y0 * s, (y1 + 1) * s) for px in range(x0 * s, (x1 + 1) * s)}

    def edge(self, area):
        """Inner border of an area, one 1x pixel wide (s device pixels)."""
        w = self.w
        out = set()
        for p in area:
            x = p % w
            for k in range(1, self.s + 1):
                if (
                    x < k
                    or x + k >= w
                    or p - k not in area
                    or p + k not in area
                    or p - k * w not in area
                    or p + k * w not in area
                ):
                    out.add(p)
                    break
        return out

    def paint(self, pixels, colour):
        i = self.ink(colour)
        for p in pixels:
            self.px[p] = i

    def hline(self, x0, x1, y, colour=BLACK):
        self.paint(self.span(x0, y, x1, y), colour)

    def vline(self, x, y0, y1, colour=BLACK):
        self.paint(self.span(x, y0, x, y1), colour)

    def glyph(self, x, y, rows, colour):
        """A bitmap letter ("#" = ink) with its top left corner on 1x pixel (x, y)."""
        bitmap = [[c == "#" for c in r] for r in rows]
        assert self.s in (1, 2, 4)
        for _ in range({1: 0, 2: 1, 4: 2}[self.s]):
            bitmap = scale2x(bitmap)
        i = self.ink(colour)
        for dy, r in enumerate(bitmap):
            for dx, on in enumerate(r):
                if on:
                    self.px[(y * self.s + dy) * self.w + x * self.s + dx] = i

    def rows(self):
        return [self.px[y * self.w : (y + 1) * self.w] for y in range(self.h)]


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


# ---------------------------------------------------------------- point tests (1x units)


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
