"""The application icon: a yellow pipe seen from its open end, with the
letter m on its side.

LAYERS describes it once, as shapes painted bottom to top. Pixels take the
colour of the topmost shape holding their centre; a shape with an outline
gets a black rim of that many line widths inside its edge. The same list is
written out as SVG, each outlined shape as a black shape under its fill
shrunk by the rim.
"""

import math

from . import writers
from .vector import SVG_SIZE, Arch, Box, Cylinder, Ellipse, Union, num

VGA16 = [
    (0, 0, 0),
    (128, 0, 0),
    (0, 128, 0),
    (128, 128, 0),
    (0, 0, 128),
    (128, 0, 128),
    (0, 128, 128),
    (192, 192, 192),
    (128, 128, 128),
    (255, 0, 0),
    (0, 255, 0),
    (255, 255, 0),
    (0, 0, 255),
    (255, 0, 255),
    (0, 255, 255),
    (255, 255, 255),
]
BLACK = VGA16[0]

# Pipe in unit square coordinates (y down).
P_CY = 0.5
P_B = 0.31  # radius of the pipe as seen from the side
P_A = 0.14  # half width of its elliptic ends
P_X0 = 0.04 + P_A  # centre of the open (left) end
P_X1 = 0.96 - P_A  # centre of the far (right) end
BORE = 0.58  # inner to outer radius

SVG_LINE = 1 / 40  # the outline width smooth() uses at large sizes


class Flat:
    """One colour; crisp is its stand-in among the 16 colours."""

    def __init__(self, smooth, crisp):
        self.smooth, self.crisp = smooth, crisp
        self.svg_fill = writers.svg_colour(smooth)
        self.svg_defs = []

    def colour(self, v, crisp):
        return self.crisp if crisp else self.smooth


class PipeLight:
    """Cylinder lighting: bright above the axis, darker below, with a glint;
    a vertical gradient in SVG, three flat bands in 16 colours."""

    BASE = (250, 208, 30)
    STEPS = 32

    def __init__(self):
        self.svg_fill = "url(#body)"
        self.svg_defs = [
            '<defs><linearGradient id="body" gradientUnits="userSpaceOnUse"'
            ' x1="0" y1="%s" x2="0" y2="%s">' % (num(P_CY - P_B), num(P_CY + P_B)),
            *(
                '<stop offset="%s" stop-color="%s"/>'
                % ("%g" % (i / self.STEPS), writers.svg_colour(self.shade(P_CY - P_B + 2 * P_B * i / self.STEPS)))
                for i in range(self.STEPS + 1)
            ),
            "</linearGradient></defs>",
        ]

    def shade(self, v):
        t = max(-1.0, min(1.0, (v - P_CY) / P_B))
        nz = math.sqrt(max(0.0, 1 - t * t))
        # Light from above and in front; t = -1 is the top of the pipe.
        diffuse = max(0.0, -0.45 * t + 0.89 * nz)
        glint = max(0.0, 1 - abs(t + 0.45) / 0.18) ** 2
        k = 0.45 + 0.6 * diffuse
        return tuple(min(255.0, ch * k + (255 - ch * k) * glint * 0.85) for ch in self.BASE)

    def colour(self, v, crisp):
        if not crisp:
            return self.shade(v)
        t = (v - P_CY) / P_B
        if abs(t + 0.45) < 0.08:
            return VGA16[15]  # the glint
        return VGA16[3] if t > 0.6 else VGA16[11]


def letter_m():
    """Bold sans-serif lower-case m: three stems joined by two arches."""
    t = 0.07  # stroke width
    g = 0.07  # width of each counter
    top, base = 0.34, 0.66
    x0 = 0.43
    ro, ri = t + g / 2, g / 2  # arch radii
    mid = top + ro
    parts = [Box(x0, top, x0 + t, base)]
    for k in range(2):
        left = x0 + k * (t + g)
        parts += [Box(left + t + g, mid, left + 2 * t + g, base), Arch(left + ro, mid, ro, ri)]
    return Union(parts)


class Layer:
    def __init__(self, shape, paint, outline=0.0):
        self.shape, self.paint, self.outline = shape, paint, outline


# Bottom to top. The inside of the pipe is in shadow, its cut face light grey.
LAYERS = [
    Layer(Cylinder(P_X0, P_X1, P_CY, P_A, P_B), PipeLight(), outline=1.0),
    Layer(letter_m(), Flat(BLACK, BLACK)),
    Layer(Ellipse(P_X0, P_CY, P_A, P_B), Flat((196, 196, 196), VGA16[7]), outline=1.0),
    Layer(Ellipse(P_X0, P_CY, P_A * BORE, P_B * BORE), Flat((96, 96, 96), VGA16[8]), outline=0.7),
]


def sample(u, v, line, crisp=False):
    """Colour (r, g, b) at a point of the icon, or None if outside.

    crisp selects flat 16 colour shading and full width lines, for
    rendering without anti-aliasing.
    """
    for layer in reversed(LAYERS):
        d = layer.shape.sd(u, v)
        if d > 0:
            continue
        if layer.outline and d > -line * (1.0 if crisp else layer.outline):
            return BLACK
        return layer.paint.colour(v, crisp)
    return None


def smooth(size, zoom=1.0, background=None):
    """RGBA rows, supersampled for smooth edges. zoom below 1 draws the icon
    smaller about the centre; background (r, g, b) fills the square."""
    ss = 4 if size <= 64 else 3
    line = max(1.0, size * zoom / 40) / (size * zoom)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for j in range(ss):
                v = 0.5 + ((py + (j + 0.5) / ss) / size - 0.5) / zoom
                for i in range(ss):
                    col = sample(0.5 + ((px + (i + 0.5) / ss) / size - 0.5) / zoom, v, line)
                    if col is None:
                        col = background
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


# A maskable icon is cut to any shape inside its middle 80 % circle: the
# pipe, whose far corners lie 0.56 from the centre, drawn at 0.7 fits it.
MASKABLE_ZOOM = 0.7
MASKABLE_BACKGROUND = (43, 87, 151)  # the page's theme colour


def maskable(size):
    return smooth(size, MASKABLE_ZOOM, MASKABLE_BACKGROUND)


def crisp(size):
    """Indices into VGA16 and opacity, one sample a pixel (no blending)."""
    line = 1.0 / size
    idx, opaque = [], []
    for py in range(size):
        ri, ro = [], []
        for px in range(size):
            col = sample((px + 0.5) / size, (py + 0.5) / size, line, True)
            ro.append(col is not None)
            ri.append(VGA16.index(col) if col is not None else 0)
        idx.append(ri)
        opaque.append(ro)
    return idx, opaque


def crisp_rgba(size):
    """crisp() as RGBA rows."""
    idx, opaque = crisp(size)
    return [
        b"".join(bytes(VGA16[i] + (255,)) if o else bytes(4) for i, o in zip(ri, ro)) for ri, ro in zip(idx, opaque)
    ]


def svg():
    """LAYERS as vector shapes, crisp at any size."""
    lines = [d for layer in LAYERS for d in layer.paint.svg_defs]
    for layer in LAYERS:
        fill = layer.shape.svg(layer.outline * SVG_LINE)
        if layer.outline:
            lines.append(layer.shape.svg() + ' fill="%s"/>' % writers.svg_colour(BLACK))
        lines.append(fill + ' fill="%s"/>' % layer.paint.svg_fill)
    return writers.svg(SVG_SIZE, lines)
