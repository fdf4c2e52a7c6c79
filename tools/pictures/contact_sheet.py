#!/usr/bin/python3
"""Writes a PNG contact sheet of the committed picture resources for a person to look at.

  contact_sheet.py DIR OUT.png

Rows: the seven button faces on a checkerboard; the same faces as their buttons show them
(halo mask applied, flattened onto the button face colour); the halo masks; the menu
strips 22000 and 22001 (three times enlarged) and 22002 (twice); the icon's sizes.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_pictures  # noqa: E402
import image_files  # noqa: E402
from picture_codec import decode_picture  # noqa: E402

FACE_ORDER = [(1, 2), (3, 4), (5, 6), (7, 8), (9, 10), (13, 14), (11, 12)]
BUTTON_FACE = np.array([240, 240, 240], float)
GAP = 12


def read(directory, name):
    with open(os.path.join(directory, name), "rb") as f:
        return f.read()


def picture(directory, number):
    """Premultiplied RGBA bytes (h, w, 4), top row first."""
    w, h, pixels = decode_picture(read(directory, "picture-%d.bin" % number))
    bgra = np.frombuffer(pixels, np.uint8).reshape(h, w, 4)[::-1]
    return bgra[..., [2, 1, 0, 3]].astype(float)


def checker(h, w):
    yy, xx = np.mgrid[0:h, 0:w]
    v = np.where(((yy // 8) + (xx // 8)) % 2 == 0, 255.0, 205.0)
    return np.repeat(v[..., None], 3, axis=2)


def over(premultiplied, background):
    a = premultiplied[..., 3:4] / 255.0
    return premultiplied[..., :3] + background * (1 - a)


def enlarge(img, k):
    return np.repeat(np.repeat(img, k, axis=0), k, axis=1)


def as_button(p, mask):
    """The button's drawing: halo where the picture is empty, flattened onto the face."""
    h, w = p.shape[:2]
    m = np.frombuffer(mask, np.uint8).reshape(h, w)[::-1].astype(float)
    empty = np.all(p == 0, axis=2)
    p = p.copy()
    p[..., 3] = np.where(empty, m, p[..., 3])
    return over(p, BUTTON_FACE)


def row(images):
    h = max(i.shape[0] for i in images)
    out = []
    for i in images:
        pad = np.full((h, i.shape[1] + GAP, 3), 255.0)
        pad[:i.shape[0], :i.shape[1]] = i
        out.append(pad)
    return np.concatenate(out, axis=1)


def stack(rows):
    w = max(r.shape[1] for r in rows)
    out = []
    for r in rows:
        pad = np.full((r.shape[0] + GAP, w, 3), 255.0)
        pad[:r.shape[0], :r.shape[1]] = r
        out.append(pad)
    return np.concatenate(out, axis=0)


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    directory = argv[1]
    faces, buttons, masks = [], [], []
    for number, mask_number in FACE_ORDER:
        p = picture(directory, number)
        mask = read(directory, "halo-%d.bin" % mask_number)
        h, w = p.shape[:2]
        faces.append(enlarge(over(p, checker(h, w)), 2))
        buttons.append(enlarge(as_button(p, mask), 2))
        m = np.frombuffer(mask, np.uint8).reshape(h, w)[::-1].astype(float) * 255 / 128
        masks.append(enlarge(np.repeat(m[..., None], 3, axis=2), 2))
    strips = []
    for number, k in [(22000, 3), (22001, 3), (22002, 2)]:
        p = picture(directory, number)
        h, w = p.shape[:2]
        shown = over(p, checker(h, w)) if number == 22000 else p[..., :3]
        strips.append(row([enlarge(shown, k)]))
    icons = []
    for size in (16, 32, 48, 256):
        rgba = draw_pictures.app_icon(size).astype(float)
        a = rgba[..., 3:4] / 255.0
        icons.append(rgba[..., :3] * a + checker(size, size) * (1 - a))
    sheet = stack([row(faces), row(buttons), row(masks)] + strips + [row(icons)])
    sheet = np.clip(sheet, 0, 255).astype(np.uint8)
    rgba = np.concatenate([sheet, np.full(sheet.shape[:2] + (1,), 255, np.uint8)], axis=2)
    with open(argv[2], "wb") as f:
        f.write(image_files.png_bytes(rgba))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
