#!/usr/bin/python3
"""Checks the translation files in resources/strings before they become string tables.

Every language file <LCID>.txt must hold exactly the 71 user-interface strings, one
NUMBER<TAB>TEXT a line, in valid UTF-8. The texts go through the formatting engine or
straight into controls, so: string 13 (the status line) keeps exactly three !UL
directives and no other '!' appears in any string (a stray '!' would start a directive
and make the whole status line fail); the tooltips 12 and 17 keep exactly one '/', which
splits them into two lines; no '&' (it would become a mnemonic), no control characters,
no blanks at either end. The language-neutral table 0.txt is checked for its encoding
and line format only, since it holds other strings.

usage: check_strings.py [DIRECTORY]   (default: resources/strings of this tree)
Prints one line per problem and exits 1 when there is any.
"""
import os
import sys

LANGUAGES = {
    1025, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1040,
    1041, 1042, 1043, 1044, 1045, 1046, 1048, 1049, 1050, 1051, 1053, 1054, 1055, 1060,
    1061, 1062, 1063, 1066, 1069, 2052, 2070,
}
NUMBERS = set(range(2, 19)) | set(range(20001, 20014)) | (set(range(20033, 20075)) - {20039})
STATUS_LINE = 13
TWO_LINE_TIPS = (12, 17)
MAKER_SITE = 20012
MAKER = "Quillfern"


def read_lines(path, problems):
    """Returns [(line number, text)] of the file, or None when it cannot be read."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        problems.append(f"{path}: cannot be read: {error.strerror}")
        return None
    lines = []
    for number, raw in enumerate(data.split(b"\n"), 1):
        try:
            lines.append((number, raw.decode("utf-8")))
        except UnicodeDecodeError as error:
            problems.append(f"{path}:{number}: not valid UTF-8 at byte {error.start}")
            # Kept, so that the string is not also reported as missing.
            lines.append((number, raw.decode("utf-8", errors="replace")))
    if data.endswith(b"\n"):
        lines.pop()
    return lines


def parse_entries(path, lines, problems):
    """Returns {string number: (line number, text)} of the file's entries."""
    entries = {}
    returns = [number for number, line in lines if "\r" in line]
    if returns:
        problems.append(f"{path}:{returns[0]}: carriage return (the file must use LF line ends)")
    for number, line in lines:
        where = f"{path}:{number}"
        line = line.replace("\r", "")
        if not line.strip() or line.startswith("#"):
            continue
        key, sep, text = line.partition("\t")
        if not sep or not key.isdigit():
            problems.append(f"{where}: expected NUMBER<TAB>TEXT")
            continue
        if int(key) in entries:
            problems.append(f"{where}: string {int(key)} given twice")
            continue
        entries[int(key)] = (number, text)
    return entries


def check_text(where, key, text, problems):
    """Appends the problems of one string's text."""
    if not text:
        problems.append(f"{where}: string {key} is empty")
        return
    if text != text.strip():
        problems.append(f"{where}: string {key} has blanks at its start or end")
    if any(ord(ch) < 0x20 or 0x7F <= ord(ch) < 0xA0 for ch in text):
        problems.append(f"{where}: string {key} holds a control character or tab")
    if "&" in text:
        problems.append(f"{where}: string {key} holds '&'")
    directives = 3 if key == STATUS_LINE else 0
    if key == STATUS_LINE and text.count("!UL") != 3:
        problems.append(f"{where}: string {key} needs exactly three !UL, has {text.count('!UL')}")
    elif text.count("!") != directives:
        problems.append(f"{where}: string {key} holds a '!' that is no !UL of the status line")
    if key in TWO_LINE_TIPS:
        parts = text.split("/")
        if len(parts) != 2 or not parts[0].strip() or not parts[1].strip():
            problems.append(f"{where}: string {key} needs exactly one '/' between two lines")
    if key == MAKER_SITE and MAKER not in text:
        problems.append(f"{where}: string {key} must keep the name {MAKER}")


def check_language(path, lines, problems):
    """Appends the problems of one language file."""
    first = next(((n, line) for n, line in lines if line.strip()), None)
    if first is None or not first[1].startswith("#"):
        problems.append(f"{path}:1: the first line must be a '#' comment naming the language")
    entries = parse_entries(path, lines, problems)
    for key in sorted(NUMBERS - entries.keys()):
        problems.append(f"{path}: string {key} is missing")
    for key in sorted(entries.keys() - NUMBERS):
        problems.append(f"{path}:{entries[key][0]}: string {key} does not belong here")
    for key in sorted(entries.keys() & NUMBERS):
        number, text = entries[key]
        check_text(f"{path}:{number}", key, text, problems)


def check_directory(directory):
    """Returns the list of problems of all files in the directory."""
    problems = []
    names = sorted(n for n in os.listdir(directory) if n.endswith(".txt"))
    found = set()
    for name in names:
        stem = name[:-4]
        path = os.path.join(directory, name)
        if not stem.isdigit():
            problems.append(f"{path}: file name is not a decimal language identifier")
            continue
        lines = read_lines(path, problems)
        if lines is None:
            continue
        lcid = int(stem)
        if lcid == 0:
            parse_entries(path, lines, problems)
            continue
        if lcid not in LANGUAGES:
            problems.append(f"{path}: language {lcid} is not one of the program's languages")
            continue
        found.add(lcid)
        check_language(path, lines, problems)
    for lcid in sorted(LANGUAGES - found):
        problems.append(f"{os.path.join(directory, str(lcid))}.txt: language file is missing")
    return problems


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "strings")
    problems = check_directory(directory)
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
