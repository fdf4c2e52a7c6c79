#!/usr/bin/python3
"""Writes the character-name table of the installed Unicode database.

    character_names.py UCD_DIR OUTPUT_BIN [OUTPUT_CPP]

Reads UnicodeData.txt and Jamo.txt of UCD_DIR and writes the compact table that
lib/unicodedata/character_names.cpp reads (the layout is described there), as raw bytes
for the resource script and, when asked, as a C++ byte array for builds without resources.

Names derived from the code point are not stored: the ranges the file gives as
"<..., First>"/"<..., Last>" pairs, and runs of names spelled PREFIX-XXXX with XXXX the code
point itself (compatibility ideographs, Khitan, Nushu and any such run a later database
adds), become runs of the prefix; Hangul syllables are composed from the Jamo short names.
Every other name is stored as words of a frequency-ordered dictionary.
"""
import collections
import re
import struct
import sys

MAGIC = b"UNAM"
HEADER_BYTES = 60
CHUNK = 16  # names and words indexed every CHUNK entries

KIND_LISTED, KIND_PREFIXED, KIND_HANGUL, KIND_CONTROL, KIND_PRIVATE_USE, KIND_SURROGATE = range(6)
MAX_NAME = 127  # the decoder's buffers hold 128 units with the terminator
ONE_BYTE_WORDS = 0xC0

# Name derivation of the ranges the file does not list one by one (their labels as the file
# writes them, matched at the start).
RANGE_PREFIXES = [
    ("CJK Ideograph", "CJK UNIFIED IDEOGRAPH-"),
    ("Tangut Ideograph", "TANGUT IDEOGRAPH-"),
    ("Khitan Small Script", "KHITAN SMALL SCRIPT CHARACTER-"),
    ("Nushu Character", "NUSHU CHARACTER-"),
    ("Egyptian Hieroglyph", "EGYPTIAN HIEROGLYPH-"),
]
DERIVED = re.compile(r"^(.*-)([0-9A-F]{4,6})$")


def read_unicode_data(path):
    """[(first, last, kind, text)] in code point order; text: a name, a prefix or None."""
    entries = []
    pending = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 3:
                continue
            cp, name, category = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                pending = (cp, name[1:-len(", First>")])
                continue
            if name.endswith(", Last>"):
                if pending is None:
                    raise SystemExit(f"{path}: a range ends at {cp:04X} that never started")
                entries.append(range_entry(pending[0], cp, pending[1], category))
                pending = None
                continue
            if name == "<control>":
                entries.append((cp, cp, KIND_CONTROL, None))
            elif name.startswith("<"):
                raise SystemExit(f"{path}: unexpected label {name!r} at {cp:04X}")
            else:
                entries.append((cp, cp, KIND_LISTED, name))
    return entries


def range_entry(first, last, label, category):
    if category == "Cs":
        return (first, last, KIND_SURROGATE, None)
    if category == "Co":
        return (first, last, KIND_PRIVATE_USE, None)
    if label.startswith("Hangul Syllable"):
        return (first, last, KIND_HANGUL, None)
    for start, prefix in RANGE_PREFIXES:
        if label.startswith(start):
            return (first, last, KIND_PREFIXED, prefix)
    # A range of a later database: the rule of the ideograph ranges, the label upper-cased.
    print(f"character_names: deriving {label!r} as {label.upper()}-XXXX", file=sys.stderr)
    return (first, last, KIND_PREFIXED, label.upper() + "-")


def derive_prefixes(entries):
    """Listed names spelled PREFIX-XXXX of their own code point become prefixed entries."""
    out = []
    for first, last, kind, text in entries:
        m = DERIVED.match(text) if kind == KIND_LISTED else None
        if m and m.group(2) == f"{first:04X}":
            out.append((first, last, KIND_PREFIXED, m.group(1)))
        else:
            out.append((first, last, kind, text))
    return out


def merge_runs(entries):
    """Adjacent entries of one kind (and one prefix) become one run."""
    runs = []
    for first, last, kind, text in entries:
        if runs:
            pf, pl, pk, pt = runs[-1]
            same = pk == kind and (kind != KIND_PREFIXED or pt == text)
            if pl + 1 == first and same and kind not in (KIND_HANGUL,):
                if kind == KIND_LISTED:
                    runs[-1] = (pf, last, pk, pt + [text])
                else:
                    runs[-1] = (pf, last, pk, pt)
                continue
        runs.append((first, last, kind, [text] if kind == KIND_LISTED else text))
    return runs


def read_jamo(path):
    """The 19 leading, 21 vowel and 28 trailing short names (the first trailing one empty)."""
    short = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0]
            if ";" not in line:
                continue
            cp, name = line.split(";", 1)
            short[int(cp, 16)] = name.strip()
    lead = [short[0x1100 + i] for i in range(19)]
    vowel = [short[0x1161 + i] for i in range(21)]
    trail = [""] + [short[0x11A8 + i] for i in range(27)]
    return lead + vowel + trail


def length_prefixed(data):
    if len(data) > 255:
        raise SystemExit(f"character_names: entry too long: {data!r}")
    return bytes([len(data)]) + data


def chunked_stream(items):
    """The items length-prefixed one after another, and the offset of every CHUNK-th one."""
    stream = bytearray()
    index = []
    for i, item in enumerate(items):
        if i % CHUNK == 0:
            index.append(len(stream))
        stream += length_prefixed(item)
    return bytes(stream), index


def encode_names(names):
    counts = collections.Counter(w for n in names for w in n.split(" "))
    words = [w for w, _ in sorted(counts.items(), key=lambda item: (-item[1], item[0]))]
    if len(words) > ONE_BYTE_WORDS + (0x100 - ONE_BYTE_WORDS) * 256:
        raise SystemExit("character_names: too many distinct words")
    number = {w: i for i, w in enumerate(words)}
    encoded = []
    for n in names:
        if len(n) > MAX_NAME or not n.isascii():
            raise SystemExit(f"character_names: name too long or not ASCII: {n!r}")
        tokens = bytearray()
        for w in n.split(" "):
            i = number[w]
            if i < ONE_BYTE_WORDS:
                tokens.append(i)
            else:
                i -= ONE_BYTE_WORDS
                tokens += bytes([ONE_BYTE_WORDS + (i >> 8), i & 0xFF])
        encoded.append(bytes(tokens))
    return words, encoded


def build(ucd_dir):
    runs = merge_runs(derive_prefixes(read_unicode_data(f"{ucd_dir}/UnicodeData.txt")))
    strings = read_jamo(f"{ucd_dir}/Jamo.txt")
    jamo_base = 0
    names = []
    run_rows = []
    for first, last, kind, text in runs:
        if kind == KIND_LISTED:
            arg = len(names)
            names += text
        elif kind == KIND_PREFIXED:
            if text not in strings:
                strings.append(text)
            arg = strings.index(text, 68)
        elif kind == KIND_HANGUL:
            if last - first + 1 > 19 * 21 * 28:
                raise SystemExit("character_names: a Hangul range larger than the syllables")
            arg = jamo_base
        else:
            arg = 0
        run_rows.append(struct.pack(">III", first, last | kind << 24, arg))
    words, encoded = encode_names(names)
    name_stream, name_index = chunked_stream(encoded)
    word_stream, word_index = chunked_stream([w.encode("ascii") for w in words])
    string_stream = bytearray()
    string_index = []
    for s in strings:
        string_index.append(len(string_stream))
        string_stream += length_prefixed(s.encode("ascii"))

    regions = [b"".join(run_rows),
               struct.pack(f">{len(name_index)}I", *name_index), name_stream,
               struct.pack(f">{len(word_index)}I", *word_index), word_stream,
               struct.pack(f">{len(string_index)}I", *string_index), bytes(string_stream)]
    offsets = []
    at = HEADER_BYTES
    for r in regions:
        offsets.append(at)
        at += len(r)
    header = MAGIC + struct.pack(
        ">14I", len(run_rows), offsets[0], len(names), offsets[1], offsets[2], len(name_stream),
        len(words), offsets[3], offsets[4], len(word_stream), len(strings), offsets[5],
        offsets[6], len(string_stream))
    assert len(header) == HEADER_BYTES
    return header + b"".join(regions)


def write_cpp(data, path):
    lines = ["// Generated by tools/unicode/character_names.py from the installed Unicode database.",
             "#include <cstdint>", "",
             f"extern const uint32_t CharacterNameByteCount = {len(data)};",
             f"extern const uint8_t CharacterNameBytes[{len(data)}] = {{"]
    for i in range(0, len(data), 24):
        lines.append("    " + ",".join(str(b) for b in data[i:i + 24]) + ",")
    lines += ["};", ""]
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit("usage: character_names.py UCD_DIR OUTPUT_BIN [OUTPUT_CPP]")
    data = build(sys.argv[1])
    with open(sys.argv[2], "wb") as f:
        f.write(data)
    if len(sys.argv) == 4:
        write_cpp(data, sys.argv[3])


if __name__ == "__main__":
    main()
