#!/usr/bin/env python3
"""Makes the program's pictures and icons in this folder.

background.jpg  1024 x 768, 24-bit: a dark red cloud texture
photo.jpg       1140 x 1092, 24-bit: a landscape photograph stand-in
app.ico         32 x 32 and 16 x 16, 16 colours: a red heart
about.ico       32 x 32 and 16 x 16, 16 colours: a yellow lightning bolt
icons/divet-N.png  the heart for the desktop's icon theme, N x N pixels for
                N = 16, 32, 48, 64, 128 and 256, each drawn at its own size
                from the shape, smoothed, with an outline one pixel wide

The JPEGs come from ImageMagick's convert. ImageMagick writes icon entries
as 32-bit images, so the 4-bit icons are written here directly.

Run: python3 assets/make_assets.py          (everything)
     python3 assets/make_assets.py icons    (the theme icons only)
"""

import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, OLIVE, SILVER, RED, YELLOW, WHITE = 0, 1, 3, 7, 9, 11, 15
TRANSPARENT = None


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def make_background(path):
    convert("-size", "1024x768", "-seed", "1254", "plasma:fractal",
            "-blur", "0x2", "-colorspace", "Gray", "-auto-level", "-colorspace", "sRGB",
            "+level-colors", "#120000,#b42222",
            "-type", "TrueColor", "-quality", "88", "-strip", path)


def make_photo(path):
    w, h = 1140, 1092
    size = f"{w}x{h}"
    hills = "polygon 0,690 170,560 350,640 560,470 760,640 950,540 1140,620 1140,1092 0,1092"
    lake = "polygon 0,900 1140,860 1140,1092 0,1092"
    convert(
        "-size", size, "gradient:#2f64ad-#f2d7a2",
        "(", "-size", size, "xc:none", "-fill", "#fff4c8",
        "-draw", "circle 820,400 820,462", "-blur", "0x14", ")", "-composite",
        "(", "-size", size, "-seed", "7", "plasma:fractal", "-colorspace", "Gray",
        "-auto-level", "-colorspace", "sRGB", "+level-colors", "#1f2c15,#7a8a45", ")",
        "(", "-size", size, "xc:black", "-fill", "white", "-draw", hills, "-blur", "0x2", ")",
        "-composite",
        "(", "-size", size, "gradient:#5a86b8-#24476e", ")",
        "(", "-size", size, "xc:black", "-fill", "white", "-draw", lake, "-blur", "0x2", ")",
        "-composite",
        "-seed", "11", "-attenuate", "0.35", "+noise", "Gaussian",
        "-type", "TrueColor", "-quality", "90", "-strip", path)


def coverage(inside, size, x, y, steps=4):
    """Share of the pixel (x, y) that inside(u, v) covers; u, v run 0..1."""
    hits = 0
    for i in range(steps):
        for j in range(steps):
            u = (x + (i + 0.5) / steps) / size
            v = (y + (j + 0.5) / steps) / size
            hits += inside(u, v)
    return hits / (steps * steps)


def shape_pixels(inside, size, fill, edge, highlight=None):
    """Rows of palette indices (or TRANSPARENT): the shape filled, with a
    one-pixel edge where it meets the outside."""
    solid = [[coverage(inside, size, x, y) >= 0.5 for x in range(size)] for y in range(size)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if not solid[y][x]:
                row.append(TRANSPARENT)
                continue
            neighbours = [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]
            outer = any(not (0 <= nx < size and 0 <= ny < size) or not solid[ny][nx]
                        for nx, ny in neighbours)
            if outer:
                row.append(edge)
            elif highlight and highlight(x / size, y / size):
                row.append(WHITE)
            else:
                row.append(fill)
        rows.append(row)
    return rows


def heart(u, v):
    x = (u - 0.5) * 2.5
    y = 1.28 - v * 2.5
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def heart_shine(u, v):
    return (u - 0.31) ** 2 + (v - 0.3) ** 2 < 0.004


BOLT = [(0.62, 0.02), (0.2, 0.56), (0.46, 0.56), (0.34, 0.98), (0.82, 0.4), (0.54, 0.4), (0.72, 0.02)]


def bolt(u, v):
    inside = False
    for (x1, y1), (x2, y2) in zip(BOLT, BOLT[1:] + BOLT[:1]):
        if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def icon_entry(pixels):
    """One 4-bit icon image: header, palette, colour rows and mask rows, bottom-up."""
    size = len(pixels)
    colour_stride = ((size * 4 + 31) // 32) * 4
    mask_stride = ((size + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(colour_stride)
        bits = bytearray(mask_stride)
        for x, index in enumerate(row):
            if index is TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
                index = BLACK
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        colour += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + colour + mask


def write_icon(path, images):
    entries = [icon_entry(pixels) for pixels in images]
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for pixels, data in zip(images, entries):
        size = len(pixels)
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(directory + b"".join(entries))


THEME_SIZES = (16, 32, 48, 64, 128, 256)


def png(path, size, pixels):
    """Writes rows of (red, green, blue, alpha) as an 8-bit RGBA PNG."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in pixels)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def theme_shine(u, v):
    return ((u - 0.3) / 0.09) ** 2 + ((v - 0.3) / 0.06) ** 2 < 1


def theme_icon(size):
    """The heart at one size: coverage of the shape gives the smooth edge, and
    the shape shrunk by one pixel all round gives a one-pixel outline, so the
    outline stays sharp at every size rather than growing with it."""
    shrink = size / (size - 2.0)

    def inner(u, v):
        return heart(0.5 + (u - 0.5) * shrink, 0.5 + (v - 0.5) * shrink)

    fill_top, fill_bottom, edge = (236, 36, 48), (168, 8, 24), (96, 0, 12)
    steps = 8 if size <= 64 else 4
    rows = []
    for y in range(size):
        row = []
        t = y / (size - 1)
        fill = tuple(round(a + (b - a) * t) for a, b in zip(fill_top, fill_bottom))
        for x in range(size):
            outer_share = coverage(heart, size, x, y, steps)
            inner_share = min(coverage(inner, size, x, y, steps), outer_share)
            if outer_share == 0:
                row.append((0, 0, 0, 0))
                continue
            shine = coverage(theme_shine, size, x, y, steps) if size >= 32 else 0
            body = tuple(round(f + (w - f) * shine) for f, w in zip(fill, (255, 236, 236)))
            mix = inner_share / outer_share
            colour = tuple(round(e + (b - e) * mix) for b, e in zip(body, edge))
            row.append(colour + (round(255 * outer_share),))
        rows.append(row)
    return rows


def make_theme_icons():
    folder = os.path.join(HERE, "icons")
    os.makedirs(folder, exist_ok=True)
    for size in THEME_SIZES:
        png(os.path.join(folder, f"divet-{size}.png"), size, theme_icon(size))


def main():
    if sys.argv[1:] == ["icons"]:
        make_theme_icons()
        return
    make_theme_icons()
    make_background(os.path.join(HERE, "background.jpg"))
    make_photo(os.path.join(HERE, "photo.jpg"))
    write_icon(os.path.join(HERE, "app.ico"),
               [shape_pixels(heart, s, RED, MAROON, heart_shine) for s in (32, 16)])
    write_icon(os.path.join(HERE, "about.ico"),
               [shape_pixels(bolt, s, YELLOW, OLIVE) for s in (32, 16)])


if __name__ == "__main__":
    main()
