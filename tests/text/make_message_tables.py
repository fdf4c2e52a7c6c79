#!/usr/bin/python3
"""Writes the message-table resources of the string-table tests under Wine.

The platform's layout: a 32-bit block count; blocks of {lowest identifier, highest
identifier, offset of the first entry from the resource start}; entries of {16-bit length
in bytes including the 4-byte head, 16-bit flags (1: UTF-16 text, 0: ANSI text), text},
each entry padded with zeros to a multiple of 4 as the message compiler does.

usage: make_message_tables.py   (writes string_tables_messages1.bin, ...2.bin and ...4.bin beside it)
"""
import os
import struct


def entry(text, wide):
    data = text.encode("utf-16-le" if wide else "cp1252")
    data += b"\0" * (2 if wide else 1)
    data += b"\0" * (-(4 + len(data)) % 4)
    return struct.pack("<HH", 4 + len(data), 1 if wide else 0) + data


def raw_entry(length, flags, data=b""):
    return struct.pack("<HH", length, flags) + data


def table(blocks):
    """blocks: [(lowest, highest, [entry bytes...])]"""
    out_blocks = b""
    out_entries = b""
    offset = 4 + 12 * len(blocks)
    for lowest, highest, entries in blocks:
        out_blocks += struct.pack("<III", lowest, highest, offset + len(out_entries))
        for e in entries:
            out_entries += e
    return struct.pack("<I", len(blocks)) + out_blocks + out_entries


FIRST = table([
    (1, 3, [
        entry("Disk full.\r\n", False),
        entry("Fichier d\u00e9j\u00e0 ouvert.\r\n", True),
        entry("Caf\u00e9 ferm\u00e9.\r\n", False),
    ]),
    # An entry whose length is 0: a walk must not loop on it, nor step over it to 61.
    (60, 61, [raw_entry(0, 0)]),
    (0x20000100, 0x20000101, [
        entry("Earlier in the block\r\n", True),
        entry("Later block", True),
    ]),
    (0xC0DE0000, 0xC0DE0000, [entry("0123456789" * 30 + "\r\n", True)]),
    (0xC0DE0001, 0xC0DE0001, [entry("abcdefghij" * 30, False)]),
])

SECOND = table([
    (61, 61, [entry("Found in the second table\n", False)]),
    (1, 1, [entry("Never reached: the first table answers", False)]),
])

# Table 4 stands behind a gap: the search stops at the missing table 3.
FOURTH = table([(77, 77, [entry("Behind a gap", False)])])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, data in (("string_tables_messages1.bin", FIRST),
                       ("string_tables_messages2.bin", SECOND),
                       ("string_tables_messages4.bin", FOURTH)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
