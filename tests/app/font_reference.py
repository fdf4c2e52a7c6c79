#!/usr/bin/python3
"""An independent computation of velmora-report's font commands with fontTools.

counts: three lines, the mapped characters of the chosen cmap subtable, maxp's numGlyphs
        and the subtable's format;
ranges: one line per block bucket with a non-zero count, in bucket order: name TAB count.

The subtable is chosen as the reader chooses it: encoding records in file order, only
Windows (3,1), (3,10) and (3,0); format 12 first, then 4, then 0; the first accepted record
of a format decides, and a subtable that cannot be read whole or fails validation counts as
missing. Counting takes every code point of every segment or group, glyph 0 included, and
the final 0xFFFF segment; format 0 counts 256 characters and no blocks. The subtable is
parsed from the raw table bytes (fontTools' decoded cmap drops entries mapped to glyph 0),
and the block table is read from tests/fontdata/block_listing.tsv.

usage: font_reference.py [--face-index N] FILE counts|ranges
"""
import argparse
import os
import struct
import sys

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
ACCEPTED = {(3, 1), (3, 10), (3, 0)}
LIMIT = 0xFFFFFFFF


class NoSubtable(Exception):
    pass


def read_blocks():
    """Rows (first, last, bucket) and bucket names from the independent listing."""
    rows, names = [], {}
    with open(os.path.join(HERE, "..", "fontdata", "block_listing.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip("\n"):
                continue
            _, first, last, _, bucket, name = line.rstrip("\n").split("\t", 5)
            rows.append((int(first, 16), int(last, 16), int(bucket)))
            names[int(bucket)] = name
    return rows, names


def exact(data, offset, size):
    """size bytes at offset, or None when the table ends first (a short read)."""
    if offset + size > len(data):
        return None
    return data[offset:offset + size]


def u16(data, offset):
    return struct.unpack_from(">H", data, offset)[0]


def u32(data, offset):
    return struct.unpack_from(">I", data, offset)[0]


def subtable_offset(cmap, wanted):
    head = exact(cmap, 2, 2)
    if head is None:
        return None
    for i in range(u16(head, 0)):
        record = exact(cmap, 4 + 8 * i, 8)
        if record is None:
            return None
        platform, encoding, offset = struct.unpack(">HHI", record)
        if (platform, encoding) not in ACCEPTED:
            continue
        fmt = exact(cmap, offset, 2)
        if fmt is None or u16(fmt, 0) != wanted:
            continue
        return offset
    return None


def format4_ranges(sub):
    if len(sub) < 16:
        return None
    seg_x2 = u16(sub, 6)
    if seg_x2 % 2 or 16 + 4 * seg_x2 > len(sub):
        return None
    n = seg_x2 // 2
    ends = struct.unpack_from(">%dH" % n, sub, 14)
    starts = struct.unpack_from(">%dH" % n, sub, 16 + seg_x2)
    if any(s > e for s, e in zip(starts, ends)):
        return None
    return list(zip(starts, ends))


def format12_ranges(sub):
    n = u32(sub, 12)
    if 16 + 12 * n > len(sub):
        return None
    groups = [struct.unpack_from(">II", sub, 16 + 12 * i) for i in range(n)]
    if any(s > e for s, e in groups):
        return None
    return groups


def read_subtable(cmap, wanted):
    """The (start, end) ranges of the wanted format's subtable, [] for format 0, or None."""
    offset = subtable_offset(cmap, wanted)
    if offset is None:
        return None
    header = exact(cmap, offset, 16 if wanted == 12 else 4)
    if header is None:
        return None
    length = u32(header, 4) if wanted == 12 else u16(header, 2)
    sub = exact(cmap, offset, length)
    if sub is None:
        return None
    if wanted == 4:
        return format4_ranges(sub)
    if wanted == 12:
        return format12_ranges(sub) if length >= 16 else None
    return [] if length >= 262 else None


def choose(cmap):
    for wanted in (12, 4, 0):
        ranges = read_subtable(cmap, wanted)
        if ranges is not None:
            return wanted, ranges
    raise NoSubtable("no usable Windows cmap subtable")


def count(fmt, ranges, rows):
    buckets = {}
    if fmt == 0:
        return 256, buckets
    if fmt == 12 and not ranges:
        raise NoSubtable("format 12 without groups")
    total = 0
    for first, last in ranges:
        total += last - first + 1
        for row_first, row_last, bucket in rows:
            if last < row_first:
                break
            if first > row_last:
                continue
            buckets[bucket] = buckets.get(bucket, 0) + min(last, row_last) - max(first, row_first) + 1
    return min(total, LIMIT), {b: min(c, LIMIT) for b, c in buckets.items()}


def num_glyphs(font):
    if "maxp" not in font.reader:
        return 0
    data = font.reader["maxp"]
    return u16(data, 4) if len(data) >= 6 else 0


def main():
    parser = argparse.ArgumentParser(description="fontTools reference of the font commands")
    parser.add_argument("--face-index", type=int, default=0)
    parser.add_argument("file")
    parser.add_argument("command", choices=("counts", "ranges"))
    args = parser.parse_args()
    font = TTFont(args.file, fontNumber=args.face_index, lazy=True)
    if "cmap" not in font.reader:
        sys.exit("the font has no cmap table")
    rows, names = read_blocks()
    try:
        fmt, ranges = choose(font.reader["cmap"])
        total, buckets = count(fmt, ranges, rows)
    except NoSubtable as e:
        sys.exit(str(e))
    out = sys.stdout.buffer
    if args.command == "counts":
        out.write(("%d\n%d\n%d\n" % (total, num_glyphs(font), fmt)).encode())
    else:
        for bucket in sorted(buckets):
            if buckets[bucket]:
                out.write(("%s\t%d\n" % (names[bucket], buckets[bucket])).encode("utf-8"))


if __name__ == "__main__":
    main()
