#!/usr/bin/python3
"""Checks velmora-report against an independent fontTools computation.

For every TrueType font file in the given directories, `velmora-report counts` and `ranges`
must print for the file's first face exactly what tests/app/font_reference.py computes from
the same file with the same subtable choice and counting rules. The report runs once per
command over the folders (one block a file, headed by its path), as a user runs it over a
font folder.

Files whose glyphs are bitmaps only (embedded strikes, no outlines) are not TrueType fonts
to the platform: it draws them as raster fonts and answers no font-data query for them, so
velmora-report must refuse them with a message instead (an empty block, a line on standard
error that names the file).

usage: compare_with_fonttools.py REPORT_SCRIPT DIR...
"""
import os
import subprocess
import sys

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font_reference  # noqa: E402

COMMANDS = ("counts", "ranges")


def font_files(directories):
    for directory in directories:
        for base, _, names in os.walk(directory):
            for name in sorted(names):
                if name.lower().endswith((".ttf", ".ttc")):
                    yield os.path.join(base, name)


def bitmap_only(path):
    font = TTFont(path, fontNumber=0, lazy=True)
    if "EBDT" not in font or "glyf" not in font:
        return False
    glyf = font["glyf"]
    outlined = sum(1 for name in font.getGlyphOrder() if glyf[name].numberOfContours != 0)
    return outlined <= 1


def reference(path, command, rows, names):
    """What the reference prints for the file's first face, or None when it refuses it."""
    font = TTFont(path, fontNumber=0, lazy=True)
    if "cmap" not in font.reader:
        return None
    try:
        fmt, ranges = font_reference.choose(font.reader["cmap"])
        total, buckets = font_reference.count(fmt, ranges, rows)
    except font_reference.NoSubtable:
        return None
    if command == "counts":
        return "%d\n%d\n%d\n" % (total, font_reference.num_glyphs(font), fmt)
    return "".join("%s\t%d\n" % (names[b], buckets[b]) for b in sorted(buckets) if buckets[b])


def unix_path(path):
    """The platform's 'Z:\\usr\\x.ttf' as '/usr/x.ttf'."""
    return path[2:].replace("\\", "/") if path[1:3] == ":\\" else path


def blocks(output):
    """{path: the lines of its block} from the report's headed output."""
    result, current = {}, None
    for line in output.splitlines(keepends=True):
        if line.startswith("#\t"):
            _, path, _ = line.rstrip("\n").split("\t")
            current = unix_path(path)
            result[current] = ""
        elif current is not None:
            result[current] += line
    return result


def main():
    report, directories = sys.argv[1], sys.argv[2:]
    files = list(font_files(directories))
    if not files:
        sys.exit("no font files found in " + " ".join(directories))
    rows, names = font_reference.read_blocks()
    refused = {f for f in files if bitmap_only(f)}
    problems = []
    for command in COMMANDS:
        argv = [report]
        for directory in directories:
            argv += ["--file", directory]
        done = subprocess.run(argv + [command], capture_output=True, timeout=900)
        got = blocks(done.stdout.decode("utf-8", "replace"))
        errors = done.stderr.decode("utf-8", "replace")
        for f in files:
            if f not in got:
                problems.append(f"{f} {command}: no block in the output")
            elif f in refused:
                if got[f] or os.path.basename(f) not in errors:
                    problems.append(f"{f} {command}: a bitmap-only font must be refused with a message")
            else:
                expected = reference(f, command, rows, names)
                if expected is None:
                    problems.append(f"{f} {command}: the reference refuses it")
                elif got[f] != expected:
                    problems.append(f"{f} {command}: {first_difference(expected, got[f])}")
        if done.returncode != (1 if refused else 0):
            problems.append(f"{command}: exit {done.returncode} for a run with {len(refused)} refused files")
    for p in problems:
        print(p)
    bad = {p.split(" ")[0] for p in problems}
    print(f"{len(files) - len(bad & set(files))} of {len(files)} font files agree with fontTools "
          f"({len(refused)} of them bitmap-only, refused as the platform requires)")
    sys.exit(1 if problems else 0)


def first_difference(expected, got):
    a, b = expected.splitlines(), got.splitlines()
    for i in range(max(len(a), len(b))):
        left = a[i] if i < len(a) else "<none>"
        right = b[i] if i < len(b) else "<none>"
        if left != right:
            return f"line {i + 1}: expected {left!r}, got {right!r}"
    return "same lines, different endings"


if __name__ == "__main__":
    main()
