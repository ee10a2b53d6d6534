"""Shapes in unit-square coordinates (y down), each usable two ways: sd(u, v)
gives an approximate signed distance (negative inside) for drawing pixels,
svg(inset) the SVG element, without its fill, shrunk by inset on every edge.
"""

import math

SVG_SIZE = 256  # user units across the SVG picture


def num(x):
    """A unit-square coordinate in SVG user units, two decimals at most."""
    text = "%.2f" % (x * SVG_SIZE)
    return text.rstrip("0").rstrip(".")


def ellipse_sd(u, v, cx, cy, a, b):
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


class Ellipse:
    def __init__(self, cx, cy, a, b):
        self.cx, self.cy, self.a, self.b = cx, cy, a, b

    def sd(self, u, v):
        return ellipse_sd(u, v, self.cx, self.cy, self.a, self.b)

    def svg(self, inset=0):
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"' % (
            num(self.cx),
            num(self.cy),
            num(self.a - inset),
            num(self.b - inset),
        )


class Cylinder:
    """A cylinder lying along x, seen from the side: the box from the near end's
    centre x0 to the far end's centre x1, closed by the far elliptic end (half
    width a, half height b). The near end is left for a shape drawn on top."""

    def __init__(self, x0, x1, cy, a, b):
        self.x0, self.x1, self.cy, self.a, self.b = x0, x1, cy, a, b

    def sd(self, u, v):
        return min(
            box_sd(u, v, self.x0, self.cy - self.b, self.x1, self.cy + self.b),
            ellipse_sd(u, v, self.x1, self.cy, self.a, self.b),
        )

    def svg(self, inset=0):
        a, b = self.a - inset, self.b - inset
        return '<path d="M%s %sH%sA%s %s 0 0 1 %s %sH%sZ"' % (
            num(self.x0),
            num(self.cy - b),
            num(self.x1),
            num(a),
            num(b),
            num(self.x1),
            num(self.cy + b),
            num(self.x0),
        )


class Box:
    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    def sd(self, u, v):
        return box_sd(u, v, self.x0, self.y0, self.x1, self.y1)

    def path(self):
        return "M%s %sH%sV%sH%sZ" % (num(self.x0), num(self.y0), num(self.x1), num(self.y1), num(self.x0))


class Arch:
    """Upper half of a ring around (cx, cy), outer radius ro, inner ri."""

    def __init__(self, cx, cy, ro, ri):
        self.cx, self.cy, self.ro, self.ri = cx, cy, ro, ri

    def sd(self, u, v):
        r = math.hypot(u - self.cx, v - self.cy)
        d = max(r - self.ro, self.ri - r)
        return max(d, v - self.cy) if v > self.cy else d

    def path(self):
        cx, cy, ro, ri = self.cx, self.cy, self.ro, self.ri
        return "M%s %sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 0 %s %sZ" % (
            num(cx - ro),
            num(cy),
            num(ro),
            num(ro),
            num(cx + ro),
            num(cy),
            num(cx + ri),
            num(ri),
            num(ri),
            num(cx - ri),
            num(cy),
        )


class Union:
    """Boxes and arches as one path; it takes no outline."""

    def __init__(self, parts):
        self.parts = parts

    def sd(self, u, v):
        return min(p.sd(u, v) for p in self.parts)

    def svg(self, inset=0):
        assert inset == 0
        return '<path d="%s"' % "".join(p.path() for p in self.parts)
