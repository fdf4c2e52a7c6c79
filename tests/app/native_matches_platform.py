#!/usr/bin/python3
"""Checks that the native velmora-report and the platform's agree exactly.

Both run once per command over every font file of the given folders (every face of a
collection): `counts`, `ranges`, `health`, `ranges --blocks ucd` and `charmap`, whose
advances only the platform has (its third column is left out). The headings name each
face's file, in the platform's path form on its side: they are compared as Unix paths.

usage: native_matches_platform.py NATIVE_REPORT PLATFORM_REPORT_SCRIPT DIR...
"""
import os
import subprocess
import sys

RUNS = (["counts"], ["ranges"], ["health"], ["--blocks", "ucd", "ranges"], ["charmap"])


def run(report, folders, command):
    argv = [report, "--all-faces"]
    for folder in folders:
        argv += ["--file", folder]
    done = subprocess.run(argv + command, capture_output=True, timeout=1200)
    return done.returncode, done.stdout.decode("utf-8", "replace").splitlines()


def unix_heading(line):
    """'#<TAB>Z:\\usr\\x.ttf<TAB>0' as '#<TAB>/usr/x.ttf<TAB>0'."""
    if not line.startswith("#\t"):
        return line
    _, path, face = line.split("\t")
    if path[1:3] == ":\\":
        path = path[2:].replace("\\", "/")
    return "\t".join(("#", path, face))


def comparable(lines, command):
    lines = [unix_heading(line) for line in lines]
    if command[-1] == "charmap":
        lines = [line if line.startswith("#\t") else "\t".join(line.split("\t")[:2]) for line in lines]
    return lines


def main():
    native, platform, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not os.path.exists(native):
        print(f"skipped: {native} is not built (scripts/build.sh native)")
        sys.exit(77)
    problems = 0
    for command in RUNS:
        native_rc, native_lines = run(native, folders, command)
        platform_rc, platform_lines = run(platform, folders, command)
        a, b = comparable(native_lines, command), comparable(platform_lines, command)
        faces = sum(1 for line in a if line.startswith("#\t"))
        name = " ".join(command)
        if native_rc != platform_rc:
            print(f"FAIL {name}: exit {native_rc} natively, {platform_rc} on the platform")
            problems += 1
        if a != b:
            problems += 1
            for i in range(max(len(a), len(b))):
                left = a[i] if i < len(a) else "<none>"
                right = b[i] if i < len(b) else "<none>"
                if left != right:
                    print(f"FAIL {name}: line {i + 1}: native {left!r}, platform {right!r}")
                    break
        else:
            print(f"ok   {name}: {faces} faces, {len(a)} lines alike")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
