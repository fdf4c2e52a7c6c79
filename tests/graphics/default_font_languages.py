#!/usr/bin/python3
"""The default font of every language against fontTools.

For each language of resources/strings, asks velmora-report for the face the program's default
font gets (`--lang LCID default-font`) and checks it against the installed fonts as fontTools
reads them: the face maps every code point of the language's strings whenever some installed
TrueType face does, otherwise as many as the best one; it is never a symbol font; and under
Wine's own fonts English gets Tahoma.

The installed faces are those the Wine prefix of the font set sees: Wine's own fonts, and for
the system set every font fontconfig knows. A face counts as TrueType when it has outlines
(Wine's own converted raster faces carry an empty glyf table), and a family is represented
by its regular face, the one a request by family name gets.

usage: default_font_languages.py REPORT_SCRIPT STRINGS_DIR
       (VELMORA_FONTSET, VELMORA_WINE_DIR and VELMORA_REPORT_EXE as for the report)
"""
import concurrent.futures
import glob
import os
import subprocess
import sys

from fontTools.ttLib import TTCollection, TTFont

WINE_FONTS = "/usr/share/wine/fonts"


def language_points(path):
    points = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            points |= {ord(c) for c in line.partition("\t")[2]}
    return points


def font_files(fontset):
    files = glob.glob(os.path.join(WINE_FONTS, "*.ttf"))
    if fontset == "system":
        listed = subprocess.run(["fc-list", "--format", "%{file}\n"], capture_output=True,
                                text=True, check=True).stdout.split("\n")
        files += [f for f in listed if f]
    return sorted(set(files))


def has_outlines(font):
    if "CFF " in font:
        return True
    if "glyf" not in font:
        return False
    # Glyphs with data in the glyf table, read from loca without decoding any glyph.
    offsets = list(font["loca"])
    return sum(1 for a, b in zip(offsets, offsets[1:]) if b > a) > 1


def is_symbol(font):
    """A symbol-encoded cmap, or a face that supports the symbol character set alone (the
    platform then lists it with that set only, whatever its cmap maps)."""
    if any(t.platformID == 3 and t.platEncID == 0 for t in font["cmap"].tables):
        return True
    os2 = font["OS/2"] if "OS/2" in font else None
    pages = getattr(os2, "ulCodePageRange1", 0) if os2 and os2.version >= 1 else 0
    return bool(pages & 0x80000000) and not pages & 0x001FFFFF


class Family:
    def __init__(self, name):
        self.name = name
        self.faces = []  # (distance from a regular face, mapped code points, symbol)

    def regular(self):
        return min(self.faces, key=lambda f: f[0])


def families(files):
    found = {}
    for path in files:
        try:
            fonts = (TTCollection(path, lazy=True).fonts if path.lower().endswith((".ttc", ".otc"))
                     else [TTFont(path, lazy=True)])
        except Exception:
            continue
        for font in fonts:
            if "cmap" not in font or "name" not in font or not has_outlines(font):
                continue
            name = font["name"].getDebugName(1)
            os2 = font["OS/2"] if "OS/2" in font else None
            weight = os2.usWeightClass if os2 else 400
            italic = bool(os2.fsSelection & 1) if os2 else False
            cmap = font.getBestCmap() or {}
            mapped = {cp for cp, glyph in cmap.items() if glyph != ".notdef"}
            family = found.setdefault(name, Family(name))
            family.faces.append((abs(weight - 400) + (1000 if italic else 0), mapped, is_symbol(font)))
    return found


def default_face(report, lcid):
    run = subprocess.run([report, "--lang", lcid, "default-font"], capture_output=True, text=True)
    return run.returncode, run.stdout.strip(), run.stderr.strip()


def main():
    report, strings = sys.argv[1], sys.argv[2]
    fontset = os.environ.get("VELMORA_FONTSET", "system")
    installed = families(font_files(fontset))
    usable = [f for f in installed.values() if not f.regular()[2]]
    languages = sorted((os.path.basename(p)[:-4] for p in glob.glob(os.path.join(strings, "*.txt"))
                        if os.path.basename(p) != "0.txt"), key=int)
    # The report's runs share one Wine server; a few at a time keep the check short.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        answers = dict(zip(languages, pool.map(lambda l: default_face(report, l), languages)))
    failures = 0
    for lcid in languages:
        points = language_points(os.path.join(strings, lcid + ".txt"))
        best = max(len(points & f.regular()[1]) for f in usable)
        code, face, err = answers[lcid]
        family = installed.get(face)
        mapped = len(points & family.regular()[1]) if family else -1
        problems = []
        if code != 0:
            problems.append("exit %d: %s" % (code, err))
        elif family is None:
            problems.append("'%s' is not an installed TrueType family" % face)
        else:
            if family.regular()[2]:
                problems.append("a symbol font")
            if mapped != best:
                problems.append("maps %d of %d code points, the best face %d" % (mapped, len(points), best))
        if fontset == "isolated" and lcid == "1033" and face != "Tahoma":
            problems.append("English under Wine's own fonts is not Tahoma")
        if problems:
            failures += 1
            print("FAIL %s %s: %s" % (lcid, face, "; ".join(problems)))
        else:
            print("ok   %s\t%s\t%d/%d" % (lcid, face, mapped, len(points)))
    if failures:
        print("%d of %d languages failed" % (failures, len(languages)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
