#!/usr/bin/python3
"""Tests of check_strings.py: the committed tables pass, and each kind of broken table is
reported with the file and line at fault.

usage: check_strings_test.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.abspath(__file__))
STRINGS = os.path.join(os.path.dirname(TOOLS), "resources", "strings")
CHECKER = os.path.join(TOOLS, "check_strings.py")


def run_checker(directory):
    result = subprocess.run([sys.executable, CHECKER, directory], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


def replace_line(data, number, new):
    """The file's bytes with the line of string `number` replaced by `new` (None deletes it)."""
    out = []
    for line in data.split(b"\n"):
        if line.startswith(b"%d\t" % number):
            if new is not None:
                out.append(new)
        else:
            out.append(line)
    return b"\n".join(out)


# {what, file, change of its bytes, expected text in the one problem line}
CASES = [
    ("two directives", "1031.txt",
     lambda d: replace_line(d, 13, "13\tZeichen: !UL Glyphen: !UL".encode()),
     "1031.txt:13: string 13 needs exactly three !UL, has 2"),
    ("four directives", "1033.txt",
     lambda d: replace_line(d, 13, b"13\tChar count: !UL Glyph count: !UL cmap: !UL !UL"),
     "string 13 needs exactly three !UL, has 4"),
    ("lower-case directive", "1033.txt",
     lambda d: replace_line(d, 13, b"13\tChar count: !ul Glyph count: !UL cmap: !UL"),
     "string 13 needs exactly three !UL, has 2"),
    ("extra '!' beside three directives", "1036.txt",
     lambda d: replace_line(d, 13, "13\tCaractères! !UL Glyphes : !UL cmap : !UL".encode()),
     "string 13 holds a '!' that is no !UL"),
    ("'!' in another string", "1041.txt",
     lambda d: replace_line(d, 20049, "20049\t切り取り!".encode()),
     "1041.txt:47: string 20049 holds a '!'"),
    ("directive outside the status line", "1033.txt",
     lambda d: replace_line(d, 7, b"7\tUNICODE range count !UL"),
     "string 7 holds a '!'"),
    ("tooltip without '/'", "1033.txt",
     lambda d: replace_line(d, 12, b"12\tUNICODE text, right-click for options"),
     "string 12 needs exactly one '/'"),
    ("tooltip with two '/'", "2052.txt",
     lambda d: replace_line(d, 17, "17\t单击/选择/双击".encode()),
     "string 17 needs exactly one '/'"),
    ("tooltip with an empty line", "1033.txt",
     lambda d: replace_line(d, 17, b"17\tLeft-click to select character/"),
     "string 17 needs exactly one '/'"),
    ("missing string", "1049.txt", lambda d: replace_line(d, 20074, None),
     "1049.txt: string 20074 is missing"),
    ("string 20039", "1033.txt", lambda d: d + b"20039\tSomething\n",
     "string 20039 does not belong here"),
    ("string given twice", "1033.txt", lambda d: d + b"20054\tUndo\n",
     "string 20054 given twice"),
    ("invalid UTF-8", "1045.txt", lambda d: replace_line(d, 20042, b"20042\tUsu\xc4"),
     "1045.txt:40: not valid UTF-8"),
    ("carriage returns", "1033.txt", lambda d: d.replace(b"\n", b"\r\n"),
     "carriage return"),
    ("tab inside a text", "1033.txt", lambda d: replace_line(d, 20050, b"20050\tCopy\tCtl+C"),
     "string 20050 holds a control character or tab"),
    ("blank at the end", "1033.txt", lambda d: replace_line(d, 20051, b"20051\tPaste "),
     "string 20051 has blanks at its start or end"),
    ("mnemonic", "1033.txt", lambda d: replace_line(d, 20049, b"20049\tCu&t"),
     "string 20049 holds '&'"),
    ("empty text", "1033.txt", lambda d: replace_line(d, 20066, b"20066\t"),
     "string 20066 is empty"),
    ("maker's name translated", "1031.txt",
     lambda d: replace_line(d, 20012, "20012\tWebsite des Herstellers".encode()),
     "string 20012 must keep the name Quillfern"),
    ("no number", "1033.txt", lambda d: d + b"Loose text\n", "expected NUMBER<TAB>TEXT"),
    ("no language comment", "1033.txt", lambda d: d.split(b"\n", 1)[1],
     "1033.txt:1: the first line must be a '#' comment"),
]


class CheckStrings(unittest.TestCase):
    def setUp(self):
        self.copies = []
        self.directory = self.fresh_copy()

    def tearDown(self):
        for directory in self.copies:
            shutil.rmtree(directory)

    def fresh_copy(self):
        directory = tempfile.mkdtemp(prefix="check_strings_")
        self.copies.append(directory)
        for name in os.listdir(STRINGS):
            shutil.copy(os.path.join(STRINGS, name), directory)
        return directory

    def change(self, name, edit, directory=None):
        path = os.path.join(directory or self.directory, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(edit(data))

    def test_committed_tables_pass(self):
        self.assertEqual(run_checker(STRINGS), (0, []))

    def test_each_fault_is_reported_once(self):
        for what, name, edit, expected in CASES:
            with self.subTest(what):
                directory = self.fresh_copy()
                self.change(name, edit, directory)
                code, lines = run_checker(directory)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(expected, lines[0])
                self.assertIn(name, lines[0])

    def test_missing_and_foreign_languages(self):
        os.remove(os.path.join(self.directory, "1066.txt"))
        shutil.copy(os.path.join(self.directory, "1034.txt"),
                    os.path.join(self.directory, "3082.txt"))
        code, lines = run_checker(self.directory)
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(any("3082.txt: language 3082 is not one" in l for l in lines), lines)
        self.assertTrue(any("1066.txt: language file is missing" in l for l in lines), lines)

    def test_every_problem_has_its_own_line(self):
        self.change("1033.txt", lambda d: replace_line(
            replace_line(d, 13, b"13\tChar count: !UL"), 20074, None))
        self.change("1054.txt", lambda d: replace_line(d, 12, "12\tข้อความ Unicode".encode()))
        code, lines = run_checker(self.directory)
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 3, lines)


if __name__ == "__main__":
    unittest.main()
