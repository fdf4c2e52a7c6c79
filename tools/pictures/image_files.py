"""PNG and icon files written with the standard library only."""
import struct
import zlib

import numpy as np


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bytes(rgba):
    """A PNG of an (h, w, 4) uint8 array of straight RGBA, top row first."""
    h, w = rgba.shape[:2]
    rows = b"".join(b"\0" + rgba[y].tobytes() for y in range(h))
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            _chunk(b"IDAT", zlib.compress(rows, 9)) + _chunk(b"IEND", b""))


def unpremultiply(premultiplied):
    """Straight RGBA (uint8) from premultiplied RGBA (uint8), top row first."""
    p = premultiplied.astype(float)
    a = p[..., 3:4]
    rgb = np.where(a > 0, np.minimum(255, np.floor(p[..., :3] * 255.0 / np.maximum(a, 1) + 0.5)), 0)
    return np.concatenate([rgb, a], axis=2).astype(np.uint8)


def _dib_entry(rgba):
    """An icon image as a 32-bit DIB with straight alpha and an AND mask."""
    h, w = rgba.shape[:2]
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = rgba[::-1][..., [2, 1, 0, 3]].tobytes()
    stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in rgba[::-1]:
        bits = bytearray(stride)
        for x in range(w):
            if row[x, 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.extend(bits)
    return header + pixels + bytes(mask)


def ico_bytes(images):
    """An icon file of straight RGBA images (square); 256 x 256 is stored as PNG."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for rgba in images:
        size = rgba.shape[0]
        blob = png_bytes(rgba) if size >= 256 else _dib_entry(rgba)
        entries.append(struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                                   len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)
