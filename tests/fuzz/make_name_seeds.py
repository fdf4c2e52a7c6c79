#!/usr/bin/python3
"""Writes the character-name fuzzer's seeds: small name tables made by the table's own
generator from a few lines of the installed database (controls, letters, a Hangul range,
an ideograph range, compatibility ideographs, private use and surrogates).

usage: make_name_seeds.py [UCD_DIR]   (default /usr/share/unicode)
"""
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "unicode"))
import character_names  # noqa: E402

OUT = os.path.join(HERE, "corpus", "character_names")

# Code points whose lines (or ranges, by their first code point) each seed keeps.
SEEDS = {
    "latin": [0x0000, 0x001F, 0x0020, 0x0041, 0x0042, 0x0043, 0x00C0, 0x00C1],
    "ranges": [0x0009, 0x0041, 0x3400, 0xAC00, 0xD800, 0xE000, 0xF900, 0xF901, 0xF902,
               0x1F600],
}


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    lines = open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8").read().splitlines()
    for name, wanted in SEEDS.items():
        kept = []
        for i, line in enumerate(lines):
            cp = int(line.split(";", 1)[0], 16)
            if cp in wanted:
                kept.append(line)
                if line.split(";")[1].endswith(", First>"):
                    kept.append(lines[i + 1])
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "UnicodeData.txt"), "w", encoding="utf-8") as f:
                f.write("\n".join(kept) + "\n")
            shutil.copy(os.path.join(ucd, "Jamo.txt"), work)
            data = character_names.build(work)
        with open(os.path.join(OUT, f"{name}.bin"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
