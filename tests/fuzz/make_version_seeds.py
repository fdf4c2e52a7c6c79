#!/usr/bin/python3
"""Writes the version-block fuzzer's seeds: the version resources of resources/version.rc
as the resource compiler lays them out, one file per block.

usage: make_version_seeds.py   (needs i686-w64-mingw32-windres)
"""
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..", "resources", "version.rc")
OUT = os.path.join(HERE, "corpus", "version_info")


def main():
    with tempfile.TemporaryDirectory() as work:
        res = os.path.join(work, "version.res")
        subprocess.run(["i686-w64-mingw32-windres", SOURCE, "-O", "res", "-o", res], check=True)
        data = open(res, "rb").read()
    pos = 0
    while pos < len(data):
        data_size, header_size = struct.unpack_from("<II", data, pos)
        kind = struct.unpack_from("<HH", data, pos + 8)
        name = struct.unpack_from("<HH", data, pos + 12)[1]
        if kind == (0xFFFF, 16):
            block = data[pos + header_size:pos + header_size + data_size]
            with open(os.path.join(OUT, f"block-{name}.bin"), "wb") as f:
                f.write(block)
        pos = (pos + header_size + data_size + 3) & ~3


if __name__ == "__main__":
    main()
