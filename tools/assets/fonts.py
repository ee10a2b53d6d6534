"""Hand-made bitmap letters for the scheme, and a caption setter."""

from .canvas import BLACK

# Serif capitals, 9 rows high, for the dimension names.
CAPS = {
    "A": ["...##...", "...##...", "..#.##..", "..#.##..", ".#...##.", ".######.", ".#...##.", "#.....##", "##...###"],
    "B": ["######.", ".##..##", ".##..##", ".##..##", ".#####.", ".##..##", ".##..##", ".##..##", "######."],
    "D": ["######..", ".##..##.", ".##...##", ".##...##", ".##...##", ".##...##", ".##...##", ".##..##.", "######.."],
    "S": [".####", "##..#", "##...", ".##..", "..##.", "...##", "....#", "#..##", "####."],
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
