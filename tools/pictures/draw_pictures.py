#!/usr/bin/python3
"""Draws the program's pictures and packs them into their resource files.

  draw_pictures.py write DIR          writes the resource files into DIR
  draw_pictures.py check DIR REFDIR   draws again, fails unless DIR holds exactly what is
                                      drawn, and writes REFDIR/<file>.rgba: the pixel
                                      memory each compressed picture must decode to

Files: picture-N.bin (compressed pictures 1, 3, 5, 7, 9, 11, 13, 22000, 22001, 22002),
halo-N.bin (halo masks 2 to 14: one byte 0..128 per pixel, bottom row first) and
velmora.ico (icon group 1: 16, 32, 48 and 256 pixels).
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faces  # noqa: E402
import image_files  # noqa: E402
import menu_icons  # noqa: E402
from picture_codec import encode_picture  # noqa: E402
from raster import (Canvas, bgra_bottom_up, ellipse, quantise, ring, rounded_rect,  # noqa: E402
                    segment, text, vertical_gradient)

HALO_SIGMA = 2.5


def blur(a, sigma):
    r = int(3 * sigma)
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma) ** 2)
    k /= k.sum()
    a = np.apply_along_axis(lambda v: np.convolve(v, k, "same"), 0, a)
    return np.apply_along_axis(lambda v: np.convolve(v, k, "same"), 1, a)


def halo_mask(rgba):
    """A soft glow around the picture's shape: 0..128 per pixel, bottom row first."""
    glow = np.clip(blur(rgba[..., 3], HALO_SIGMA) * 2.2, 0, 1)
    return np.floor(glow * 128 + 0.5).astype(np.uint8)[::-1].tobytes()


def keyed(rgba):
    """Pixel memory without alpha: colours where the picture covers at least half a pixel,
    magenta elsewhere, alpha 0 everywhere."""
    q = quantise(rgba).astype(float)
    a = q[..., 3:4]
    rgb = np.where(a > 0, np.minimum(255, np.floor(q[..., :3] * 255 / np.maximum(a, 1) + 0.5)), 0)
    magenta = np.array([255, 0, 255], float)
    rgb = np.where(a >= 128, rgb, magenta)
    out = np.zeros(q.shape, np.uint8)
    out[..., :3] = rgb
    return out[..., [2, 1, 0, 3]][::-1].tobytes()


def app_icon(size):
    """The program's icon: a letter on a blue tile, looked at through a lens."""
    c = Canvas(size, size, size / 48.0)
    c.paint(rounded_rect(c, 2, 2, 46, 46, 9), (25, 65, 160))
    c.paint(rounded_rect(c, 3.5, 3.5, 44.5, 44.5, 7.5),
            vertical_gradient((100, 165, 245), (35, 90, 200), 3.5, 44.5))
    c.paint(text(c, "A", faces.SERIF, 20, 33, 32, centred=True), (255, 255, 255))
    c.paint(ellipse(c, 30, 30, 7.2), (220, 240, 255, 110))
    c.paint(ring(c, 30, 30, 9.5, 6.8), (255, 170, 40))
    c.paint(segment(c, 37.5, 37.5, 42.5, 42.5, 5.5), (120, 70, 20))
    return image_files.unpremultiply(quantise(c.rgba))


def drawn_files():
    """{file name: (bytes, pixel memory of a compressed picture or None)}."""
    files = {}
    for picture, mask, draw in faces.FACES:
        c = draw()
        pixels = c.bgra_bottom_up()
        files["picture-%d.bin" % picture] = (encode_picture(c.width, c.height, pixels), pixels)
        files["halo-%d.bin" % mask] = (halo_mask(c.rgba), None)
    small, large = menu_icons.strip(16), menu_icons.strip(24)
    for name, rgba, pixels in [(22000, small, bgra_bottom_up(small)),
                               (22001, small, keyed(small)), (22002, large, keyed(large))]:
        h, w = rgba.shape[:2]
        files["picture-%d.bin" % name] = (encode_picture(w, h, pixels), pixels)
    files["velmora.ico"] = (image_files.ico_bytes([app_icon(s) for s in (16, 32, 48, 256)]), None)
    return files


def main(argv):
    if len(argv) == 3 and argv[1] == "write":
        for name, (data, _) in drawn_files().items():
            with open(os.path.join(argv[2], name), "wb") as f:
                f.write(data)
        return 0
    if len(argv) == 4 and argv[1] == "check":
        os.makedirs(argv[3], exist_ok=True)
        stale = []
        for name, (data, pixels) in drawn_files().items():
            with open(os.path.join(argv[2], name), "rb") as f:
                if f.read() != data:
                    stale.append(name)
            if pixels is not None:
                with open(os.path.join(argv[3], name.replace(".bin", ".rgba")), "wb") as f:
                    f.write(pixels)
        if stale:
            print("differs from what is drawn (run draw_pictures.py write):", *stale)
            return 1
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
