#!/usr/bin/python3
"""Checks velmora-report against an independent fontTools computation.

For every TrueType font file in the given directories, `velmora-report --file F counts`
and `ranges` must print exactly what tests/app/font_reference.py computes from the same
file with the same subtable choice and counting rules.

Files whose glyphs are bitmaps only (embedded strikes, no outlines) are not TrueType fonts
to the platform: it draws them as raster fonts and answers no font-data query for them, so
velmora-report must refuse them with a message instead.

usage: compare_with_fonttools.py REPORT_SCRIPT DIR...
"""
import concurrent.futures
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "font_reference.py")
COMMANDS = ("counts", "ranges")


def font_files(directories):
    for directory in directories:
        for base, _, names in os.walk(directory):
            for name in sorted(names):
                if name.lower().endswith((".ttf", ".ttc")):
                    yield os.path.join(base, name)


def bitmap_only(path):
    from fontTools.ttLib import TTFont
    font = TTFont(path, fontNumber=0, lazy=True)
    if "EBDT" not in font or "glyf" not in font:
        return False
    glyf = font["glyf"]
    outlined = sum(1 for name in font.getGlyphOrder() if glyf[name].numberOfContours != 0)
    return outlined <= 1


def run(argv):
    done = subprocess.run(argv, capture_output=True, timeout=300)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def check(report, path):
    problems = []
    if bitmap_only(path):
        for command in COMMANDS:
            rc, got, err = run([report, "--file", path, command])
            if rc == 0 or got or not err.strip():
                problems.append(f"{path} {command}: a bitmap-only font must be refused, got exit {rc}")
        return problems
    for command in COMMANDS:
        ref_rc, expected, ref_err = run(["/usr/bin/python3", REFERENCE, path, command])
        rc, got, err = run([report, "--file", path, command])
        if ref_rc != 0:
            problems.append(f"{path} {command}: the reference failed: {ref_err.strip()}")
        elif rc != 0 or got != expected:
            detail = err.strip() or first_difference(expected, got)
            problems.append(f"{path} {command}: exit {rc}: {detail}")
    return problems


def first_difference(expected, got):
    a, b = expected.splitlines(), got.splitlines()
    for i in range(max(len(a), len(b))):
        left = a[i] if i < len(a) else "<none>"
        right = b[i] if i < len(b) else "<none>"
        if left != right:
            return f"line {i + 1}: expected {left!r}, got {right!r}"
    return "same lines, different endings"


def main():
    report, directories = sys.argv[1], sys.argv[2:]
    files = list(font_files(directories))
    if not files:
        sys.exit("no font files found in " + " ".join(directories))
    workers = max(2, os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(lambda f: check(report, f), files))
    problems = [p for r in results for p in r]
    for p in problems:
        print(p)
    refused = sum(1 for f in files if bitmap_only(f))
    good = len(files) - sum(1 for r in results if r)
    print(f"{good} of {len(files)} font files agree with fontTools "
          f"({refused} of them bitmap-only, refused as the platform requires)")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
