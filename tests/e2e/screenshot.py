# SPDX-License-Identifier: GPL-3.0-or-later
"""The pixels of a binary PPM (P6, 8 bits), as ImageMagick's import writes
a window's screenshot, for the end-to-end scripts' checks of what is drawn."""


def read_ppm(path):
    """Returns (width, height, rgb) where rgb(x, y) is a pixel's triple."""
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at:]

    def rgb(x, y):
        i = 3 * (y * width + x)
        return pixels[i], pixels[i + 1], pixels[i + 2]
    return width, height, rgb


def is_mark_red(r, g, b):
    """The red of the wavy lines under wrong words."""
    return r > 200 and r - g > 90 and r - b > 90
