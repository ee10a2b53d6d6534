"""The "copy to clipboard" toolbar picture: two sheets of paper, the front
one with its corner folded. The green background is the transparent colour."""

from .canvas import BLACK, GREEN, NAVY, WHITE, Canvas, triangle

WIDTH, HEIGHT = 15, 13


def draw(s):
    c = Canvas(WIDTH, HEIGHT, s, [GREEN, BLACK, NAVY, WHITE])
    # Rear sheet, upper left.
    rear = c.span(0, 0, 8, 9)
    c.paint(rear, WHITE)
    c.paint(c.edge(rear), BLACK)
    c.hline(2, 6, 2)
    for y in (4, 6, 8):
        c.hline(2, 3, y)

    # Front sheet with the upper right corner folded down.
    x0, y0, x1, y1, fold = 5, 3, 14, 12, 3
    cut = c.region(lambda u, v: (u - (x1 - fold)) - (v - y0) > 0.5, x0, y0, x1, y1)
    sheet = c.span(x0, y0, x1, y1) - cut
    c.paint(sheet, WHITE)
    c.paint(c.edge(sheet), NAVY)
    # The fold itself: a small triangle under the cut corner.
    flap = c.region(
        triangle((x1 - fold - 0.5, y0 - 0.5), (x1 - fold - 0.5, y0 + fold + 0.5), (x1 + 0.5, y0 + fold + 0.5)),
        x0,
        y0,
        x1,
        y1,
    )
    c.paint(c.edge(flap), NAVY)
    for y, end in ((5, 9), (7, 12), (9, 12)):
        c.hline(7, end, y)
    return c
