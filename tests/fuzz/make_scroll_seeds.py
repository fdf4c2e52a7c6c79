#!/usr/bin/python3
"""Writes the scroll-position fuzzer's seeds: a vertical and a horizontal start state
(three big-endian words each), then requests, one byte each (low four bits the code,
bit 4 horizontal, bit 5 also check the key and wheel mapping, bit 7 a four-byte thumb
follows instead of a one-byte one).

usage: make_scroll_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "scroll_positions")

# name: (count, first, visible), (position, widest, area width), [(op, thumb)]
SEEDS = {
    # 100 lines, 10 a page; 300 pixels wide in a 200-pixel area: lines, pages, both ends.
    "lines-pages-ends": ((100, 5, 10), (0, 300, 200),
                         [(0x01, 0), (0x03, 0), (0x07, 0), (0x11, 0), (0x13, 0), (0x06, 0),
                          (0x84, 0x50), (0x22, 0)]),
    # Content that fits both ways, a thumb far past the end and a negative one.
    "content-fits": ((3, 0, 10), (0, 50, 100),
                     [(0x07, 0), (0x03, 0), (0x17, 0), (0x13, 0), (0x10, 0), (0x12, 0),
                      (0x85, -1), (0x95, 0x7FFFFFFF)]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (vertical, horizontal, requests) in SEEDS.items():
        data = struct.pack(">3I3i", *vertical, *horizontal)
        for op, thumb in requests:
            data += bytes([op]) + (struct.pack(">i", thumb) if op & 0x80 else bytes([thumb & 0xFF]))
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
