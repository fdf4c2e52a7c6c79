#!/usr/bin/python3
"""The peer of velmora-report's batch figure: one fontTools process that counts every face
of the given font files per block, as `velmora-report --all-faces ranges` does (the best
Unicode cmap of each face, its code points sorted into the blocks of
tests/fontdata/block_listing.tsv). Prints the number of faces and of non-empty blocks.

usage: bench_report_fonttools.py FILE...
"""
import bisect
import os
import sys

from fontTools.ttLib import TTFont, TTLibError
from fontTools.ttLib.ttCollection import TTCollection

HERE = os.path.dirname(os.path.abspath(__file__))


def read_rows():
    rows = []
    with open(os.path.join(HERE, "..", "tests", "fontdata", "block_listing.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip("\n"):
                continue
            fields = line.rstrip("\n").split("\t")
            rows.append((int(fields[1], 16), int(fields[2], 16), int(fields[4])))
    rows.sort()
    return rows


def faces(path):
    with open(path, "rb") as f:
        collection = f.read(4) == b"ttcf"
    if collection:
        return [font for font in TTCollection(path, lazy=True)]
    return [TTFont(path, lazy=True)]


def main():
    rows = read_rows()
    firsts = [r[0] for r in rows]
    face_count = blocks = 0
    for path in sys.argv[1:]:
        try:
            fonts = faces(path)
        except (TTLibError, OSError, AssertionError):
            continue
        for font in fonts:
            face_count += 1
            counts = {}
            try:
                cmap = font["cmap"].getBestCmap() or {}
            except (KeyError, TTLibError, AssertionError):
                continue
            for code_point in cmap:
                i = bisect.bisect_right(firsts, code_point) - 1
                if i >= 0 and code_point <= rows[i][1]:
                    counts[rows[i][2]] = counts.get(rows[i][2], 0) + 1
            blocks += len(counts)
    print(f"{face_count} faces, {blocks} non-empty blocks")


if __name__ == "__main__":
    main()
