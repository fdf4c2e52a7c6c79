#!/usr/bin/python3
"""velmora-report's refusals: each bad command line and each kind of bad font file gets its
own message on standard error, nothing on standard output and the documented exit code; and
over the whole malformed-font corpus in one run, every face the platform's report prints is
printed alike by the native report (the portable reader on the same bytes), faces the file
check refuses are printed by neither, and the run ends.

usage: report_refusals.py WINE_REPORT_SCRIPT NATIVE_REPORT CORPUS_DIR
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures", "fonts")
TIMEOUT = 120

failures = 0


def run(command):
    p = subprocess.run(command, capture_output=True, timeout=TIMEOUT)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def fail(name, why, out="", err=""):
    global failures
    failures += 1
    print("FAIL %s: %s\n  stdout: %s\n  stderr: %s" % (name, why, out[:300], err[:300]))


def corpus_file(corpus, name):
    return os.path.join(corpus, name)


def last_of(corpus, prefix):
    """The generator's last file of the prefix (its last variant of a kind)."""
    numbers = [int(n[len(prefix):-4]) for n in os.listdir(corpus) if n.startswith(prefix)]
    return corpus_file(corpus, "%s%d.ttf" % (prefix, max(numbers)))


def refusals(report, corpus):
    """(name, exit code, text the error must hold, arguments)."""
    zero_word = os.path.join(FIXTURES, "zero_word.ttf")
    empty = os.path.join(corpus, "..", "empty-font-file.ttf")
    open(empty, "wb").close()
    return [
        ("unknown option, last", 2, "unknown option: --colour", ["ranges", "--colour"]),
        ("unknown option with a value", 2, "unknown option: --colour", ["--colour", "red", "ranges"]),
        ("an option without its value", 2, "lacks its value: --face", ["ranges", "--face"]),
        ("an empty file name", 2, "--file takes the name", ["--file", "", "counts"]),
        ("text given twice", 2, "the text is given twice", ["--text", "a", "--units", "41", "codepoints"]),
        ("size given twice", 2, "given twice: --size", ["--size", "9", "--size", "10", "--file", zero_word, "counts"]),
        ("unknown command", 2, "unknown command: frobnicate", ["frobnicate"]),
        ("a folder that does not exist", 1, "", ["--file", "/nonexistent/font.ttf", "counts"]),
        ("an empty file", 1, "the file is empty", ["--file", empty, "counts"]),
        ("junk", 1, "not a TrueType or OpenType font", ["--file", os.path.abspath(__file__), "counts"]),
        ("head far past the end", 1, "lies outside the file",
         ["--file", corpus_file(corpus, "directory-zero_word-0.ttf"), "counts"]),
        ("a broken collection", 1, "collection",
         ["--file", corpus_file(corpus, "collection-pair-1.ttc"), "counts"]),
        ("cut inside the directory", 1, "cut short",
         ["--file", corpus_file(corpus, "cut-zero_word-5.ttf"), "counts"]),
        ("no Windows subtable", 1, "no usable character map",
         ["--file", last_of(corpus, "records-zero_word-"), "counts"]),
        ("no cmap table", 1, "no character map (no cmap table)",
         ["--file", corpus_file(corpus, "missing-zero_word-3.ttf"), "counts"]),
    ]


def check_refusals(report, corpus):
    for name, code, text, args in refusals(report, corpus):
        rc, out, err = run([report] + args)
        if rc != code:
            fail(name, "exit %d, expected %d" % (rc, code), out, err)
        elif out:
            fail(name, "something on standard output", out, err)
        elif not err or text not in err.splitlines()[0]:
            fail(name, "the first line on standard error lacks %r" % text, out, err)
        else:
            print("ok   %s: %s" % (name, err.strip()))


def check_status_language(report, corpus):
    """The status line's error text follows --lang as its counts' format does."""
    font = last_of(corpus, "records-zero_word-")
    lines = {}
    for lang in ("1033", "1031"):
        rc, out, err = run([report, "--lang", lang, "--file", font, "status"])
        lines[lang] = out.strip()
        if rc != 0 or not out.strip():
            fail("status in " + lang, "exit %d" % rc, out, err)
    if lines["1033"] == lines["1031"]:
        fail("status error in German", "the same text as in English: %r" % lines["1033"])
    else:
        print("ok   status error text by language: %r, %r" % (lines["1033"], lines["1031"]))


def faces(text):
    """The faces a run printed: heading (file name, face) -> its rows."""
    found, key = {}, None
    for line in text.splitlines():
        if line.startswith("#\t"):
            _, path, face = line.split("\t")
            key = (path.replace("\\", "/").rsplit("/", 1)[-1], face)
            found[key] = []
        elif key is not None:
            found[key].append(line)
    return found


def check_corpus(report, native, corpus):
    rc, out, err = run([report, "--file", corpus, "counts"])
    nrc, nout, nerr = run([native, "--file", corpus, "counts"])
    # A heading without rows is a face refused after its heading (its error is on stderr).
    platform = {k: v for k, v in faces(out).items() if v}
    portable = {k: v for k, v in faces(nout).items() if v}
    if rc != 1 or nrc != 1:
        fail("corpus", "exit %d on the platform and %d natively, expected 1 (some files fail)" % (rc, nrc))
    differ = [k for k in platform if portable.get(k) != platform[k]]
    for k in differ[:5]:
        fail("corpus " + "/".join(map(str, k)), "platform %r, portable reader %r" % (platform[k], portable.get(k)))
    if len(platform) < 300:
        fail("corpus", "only %d faces analysed on the platform" % len(platform))
    if not differ:
        print("ok   corpus: %d faces printed on the platform, all as the portable reader prints them "
              "(%d natively); %d error lines" % (len(platform), len(portable), err.count("\n")))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    report, native, corpus = sys.argv[1:]
    if not os.path.exists(native):
        print("the native report is not built (scripts/build.sh native)")
        sys.exit(77)
    check_refusals(report, corpus)
    check_status_language(report, corpus)
    check_corpus(report, native, corpus)
    if failures:
        print("%d failed" % failures)
        sys.exit(1)


if __name__ == "__main__":
    main()
