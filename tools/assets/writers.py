"""File formats, written by hand so that only the standard library is needed.

Every writer takes rows top-down and returns the file's bytes; nothing here
reads the clock or the machine, so the output is the same on every run.
"""

import struct
import zlib


def bmp8(width, height, rows, palette):
    """8-bit palette BMP; rows are top-down sequences of palette indices."""
    stride = (width + 3) & ~3
    pad = bytes(stride - width)
    # BMP stores rows bottom-up.
    bits = b"".join(bytes(r) + pad for r in reversed(rows))
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(pal)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 3780, 3780, len(palette), len(palette))
    head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return head + info + pal + bits


def bmp32(width, height, rows):
    """32-bit BMP with an alpha channel (BITMAPV4HEADER, BI_BITFIELDS); rows
    are top-down RGBA bytes."""
    bits = b""
    for row in reversed(rows):
        for x in range(width):
            r, g, b, a = row[4 * x : 4 * x + 4]
            bits += bytes((b, g, r, a))
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    # sRGB colour space, no gamma or endpoints.
    info = struct.pack("<IiiHHIIiiII", 108, width, height, 1, 32, 3, len(bits), 3780, 3780, 0, 0)
    info += masks + b"BGRs" + bytes(36) + bytes(12)
    offset = 14 + len(info)
    head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return head + info + bits


def png(width, height, rows, colour_type, palette=None, transparent=None):
    """PNG with 8-bit samples; colour_type 3 = palette, 6 = RGBA. transparent:
    a palette index drawn fully transparent."""

    def chunk(tag, data):
        crc = zlib.crc32(tag + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", crc)

    raw = b"".join(b"\0" + bytes(r) for r in rows)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if transparent is not None:
        out += chunk(b"tRNS", bytes(255 if i != transparent else 0 for i in range(transparent + 1)))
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
    image = (
        struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 0, 0) + pal + xor + mask
    )
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(image), 6 + 16)
    return head + entry + image


def svg(size, lines):
    """SVG document of size x size user units; lines are its elements."""
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((size,) * 4),
        *lines,
        "</svg>",
    ]
    return ("\n".join(parts) + "\n").encode()


def svg_colour(col):
    return "#%02x%02x%02x" % tuple(round(ch) for ch in col)
