"""The compressed picture format of the program's raw-data picture resources.

A picture is the bytes 'B' 'M', the width and the height (unsigned 16-bit, little-endian),
then four run-length coded planes (blue, green, red, alpha), each producing exactly
width x height bytes in the memory order of a bottom-up 32-bit bitmap. A run is a control
byte c: below 128, the next byte repeated c times; 128 or more, the next c - 128 bytes
copied. No run spans two planes.
"""
import struct

MAX_RUN = 127


def encode_plane(plane):
    """Run-length codes one plane (bytes). Returns the stream (bytes)."""
    out = bytearray()
    literal = bytearray()

    def flush_literal():
        while literal:
            chunk = literal[:MAX_RUN]
            out.append(0x80 + len(chunk))
            out.extend(chunk)
            del literal[:MAX_RUN]

    i, n = 0, len(plane)
    while i < n:
        j = i
        while j < n and j - i < MAX_RUN and plane[j] == plane[i]:
            j += 1
        # A repeat of three or more is shorter than carrying the bytes as literals.
        if j - i >= 3:
            flush_literal()
            out.extend((j - i, plane[i]))
            i = j
        else:
            literal.append(plane[i])
            i += 1
    flush_literal()
    return bytes(out)


def encode_picture(width, height, bgra_bottom_up):
    """The resource bytes of a picture from its pixel memory (B, G, R, A per pixel)."""
    assert len(bgra_bottom_up) == 4 * width * height
    data = bytearray(struct.pack("<2sHH", b"BM", width, height))
    for k in range(4):
        data.extend(encode_plane(bytes(bgra_bottom_up[k::4])))
    return bytes(data)


def decode_picture(data):
    """(width, height, pixel memory bytes) of a compressed picture; raises ValueError."""
    if len(data) < 6 or data[:2] != b"BM":
        raise ValueError("not a compressed picture")
    width, height = struct.unpack_from("<HH", data, 2)
    n = width * height
    pixels = bytearray(4 * n)
    pos = 6
    for k in range(4):
        plane = bytearray()
        while len(plane) < n:
            c = data[pos]
            count = c & 0x7F
            if len(plane) + count > n:
                raise ValueError("run passes the end of its plane")
            if c < 128:
                plane.extend(bytes([data[pos + 1]]) * count)
                pos += 2
            else:
                plane.extend(data[pos + 1:pos + 1 + count])
                pos += 1 + count
        pixels[k::4] = plane
    return width, height, bytes(pixels)
