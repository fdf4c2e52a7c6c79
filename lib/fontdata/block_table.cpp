#include "lib/fontdata/block_table.h"

// Rows 14 and 16 share bucket 14 ("Basic Hebrew"), which row 15 splits.
const BlockRow BlockTable[BlockRowCount] = {
    {0x0000, 0x001F, 0, 0}, // 0 C0 Controls
    {0x0020, 0x007F, 0, 1}, // 1 Basic Latin
    {0x0080, 0x009F, 1, 2}, // 2 C1 Controls
    {0x00A0, 0x00FF, 1, 3}, // 3 Latin1 Supplement
    {0x0100, 0x017F, 2, 4}, // 4 Latin Extended-A
    {0x0180, 0x024F, 3, 5}, // 5 Latin Extended-B
    {0x0250, 0x02AF, 4, 6}, // 6 IPA Extensions
    {0x02B0, 0x02FF, 5, 7}, // 7 Spacing Modifier Letters
    {0x0300, 0x036F, 6, 8}, // 8 Combining Diacritical Marks
    {0x0370, 0x03CF, 7, 9}, // 9 Basic Greek
    {0x03D0, 0x03FF, 7, 10}, // 10 Greek Symbols and Coptic
    {0x0400, 0x04FF, 9, 11}, // 11 Cyrillic
    {0x0500, 0x052F, 9, 12}, // 12 Cyrillic Supplement
    {0x0530, 0x058F, 10, 13}, // 13 Armenian
    {0x0590, 0x05CF, 11, 14}, // 14 Basic Hebrew
    {0x05D0, 0x05EA, 11, 15}, // 15 Hebrew Extended
    {0x05EB, 0x05FF, 11, 14}, // 16 Basic Hebrew
    {0x0600, 0x0652, 13, 16}, // 17 Arabic
    {0x0653, 0x06FF, 13, 17}, // 18 Arabic Extended
    {0x0700, 0x074F, 71, 18}, // 19 Syriac
    {0x0750, 0x077F, 13, 19}, // 20 Arabic Supplement
    {0x0780, 0x07BF, 72, 20}, // 21 Thaana
    {0x07C0, 0x07FF, 14, 21}, // 22 N’Ko
    {0x0900, 0x097F, 15, 22}, // 23 Devanagari
    {0x0980, 0x09FF, 16, 23}, // 24 Bengali
    {0x0A00, 0x0A7F, 17, 24}, // 25 Gurmukhi
    {0x0A80, 0x0AFF, 18, 25}, // 26 Gujarati
    {0x0B00, 0x0B7F, 19, 26}, // 27 Oriya
    {0x0B80, 0x0BFF, 20, 27}, // 28 Tamil
    {0x0C00, 0x0C7F, 21, 28}, // 29 Telugu
    {0x0C80, 0x0CFF, 22, 29}, // 30 Kannada
    {0x0D00, 0x0D7F, 23, 30}, // 31 Malayalam
    {0x0D80, 0x0DFF, 73, 31}, // 32 Sinhala
    {0x0E00, 0x0E7F, 24, 32}, // 33 Thai
    {0x0E80, 0x0EFF, 25, 33}, // 34 Lao
    {0x0F00, 0x0FFF, 70, 34}, // 35 Tibetan
    {0x1000, 0x109F, 74, 35}, // 36 Myanmar
    {0x10A0, 0x10CF, 26, 36}, // 37 Basic Georgian
    {0x10D0, 0x10FF, 26, 37}, // 38 Georgian Extended
    {0x1100, 0x11FF, 28, 38}, // 39 Hangul Jamo
    {0x1200, 0x137F, 75, 39}, // 40 Ethiopic
    {0x1380, 0x139F, 75, 40}, // 41 Ethopic Supplement
    {0x13A0, 0x13FF, 76, 41}, // 42 Cherokee
    {0x1400, 0x167F, 77, 42}, // 43 Unified Canadian Aboriginal Syllabics
    {0x1680, 0x169F, 78, 43}, // 44 Ogham
    {0x16A0, 0x16FF, 79, 44}, // 45 Runic
    {0x1700, 0x171F, 84, 45}, // 46 Tagalog
    {0x1720, 0x173F, 84, 46}, // 47 Hanunóo
    {0x1740, 0x175F, 84, 47}, // 48 Buhid
    {0x1760, 0x177F, 84, 48}, // 49 Tagbanwa
    {0x1780, 0x17FF, 80, 49}, // 50 Khmer
    {0x1800, 0x18AF, 81, 50}, // 51 Mongolian
    {0x1900, 0x194F, 93, 51}, // 52 Limbu
    {0x1950, 0x197F, 94, 52}, // 53 Tai Le
    {0x1980, 0x19DF, 95, 53}, // 54 New Tai Lue
    {0x19E0, 0x19FF, 80, 54}, // 55 Khmer Symbols
    {0x1A00, 0x1A1F, 96, 55}, // 56 Buginese
    {0x1B00, 0x1B7F, 27, 56}, // 57 Balinese
    {0x1B80, 0x1BBF, 112, 57}, // 58 Sundanese
    {0x1C00, 0x1C4F, 113, 58}, // 59 Lepcha
    {0x1C50, 0x1C7F, 114, 59}, // 60 Ol Chik
    {0x1D00, 0x1D7F, 4, 60}, // 61 Phonetic Extensions
    {0x1D80, 0x1DBF, 4, 61}, // 62 Phonetic Extensions Supplement
    {0x1DC0, 0x1DFF, 6, 62}, // 63 Combining Diacritical Marks Supplement
    {0x1E00, 0x1EFF, 29, 63}, // 64 Latin Extended Additional
    {0x1F00, 0x1FFF, 30, 64}, // 65 Greek Extended
    {0x2000, 0x206F, 31, 65}, // 66 General Punctuation
    {0x2070, 0x209F, 32, 66}, // 67 Superscripts and Subscripts
    {0x20A0, 0x20CF, 33, 67}, // 68 Currency Symbols
    {0x20D0, 0x20FF, 34, 68}, // 69 Combining Diacritical Marks for Symbols
    {0x2100, 0x214F, 35, 69}, // 70 Letterlike Symbols
    {0x2150, 0x218F, 36, 70}, // 71 Number Forms
    {0x2190, 0x21FF, 37, 71}, // 72 Arrows
    {0x2200, 0x22FF, 38, 72}, // 73 Mathematical Operators
    {0x2300, 0x23FF, 39, 73}, // 74 Miscellaneous Technical
    {0x2400, 0x243F, 40, 74}, // 75 Control Pictures
    {0x2440, 0x245F, 41, 75}, // 76 Optical Character Recognition
    {0x2460, 0x24FF, 42, 76}, // 77 Enclosed Alphanumerics
    {0x2500, 0x257F, 43, 77}, // 78 Box Drawing
    {0x2580, 0x259F, 44, 78}, // 79 Block Elements
    {0x25A0, 0x25FF, 45, 79}, // 80 Geometric Shapes
    {0x2600, 0x26FF, 46, 80}, // 81 Miscellaneous Symbols
    {0x2700, 0x27BF, 47, 81}, // 82 Dingbats
    {0x27C0, 0x27EF, 38, 82}, // 83 Miscellaneous Mathematical Symbols-A
    {0x27F0, 0x27FF, 37, 83}, // 84 Supplemental Arrows-A
    {0x2800, 0x28FF, 82, 84}, // 85 Braille Patterns
    {0x2900, 0x297F, 37, 85}, // 86 Supplemental Arrows-B
    {0x2980, 0x29FF, 38, 86}, // 87 Miscellaneous Mathematical Symbols-B
    {0x2A00, 0x2AFF, 38, 87}, // 88 Supplemental Mathematical Operators
    {0x2B00, 0x2BFF, 37, 88}, // 89 Miscellaneous Symbols and Arrows
    {0x2C00, 0x2C5F, 97, 89}, // 90 Glagolitic
    {0x2C60, 0x2C7F, 29, 90}, // 91 Latin Extended-C
    {0x2C80, 0x2CFF, 8, 91}, // 92 Coptic
    {0x2D00, 0x2D2F, 26, 92}, // 93 Georgian Supplement
    {0x2D30, 0x2D7F, 98, 93}, // 94 Tifinagh
    {0x2D80, 0x2DDF, 75, 94}, // 95 Ethiopic Extended
    {0x2DE0, 0x2DFF, 9, 95}, // 96 Cyrillic Extended-A
    {0x2E00, 0x2E7F, 31, 96}, // 97 Supplemental Punctuation
    {0x2E80, 0x2EFF, 59, 97}, // 98 CJK Radicals Supplement
    {0x2F00, 0x2FDF, 59, 98}, // 99 KangXi Radicals
    {0x2FF0, 0x2FFF, 59, 99}, // 100 Ideographic Description characters
    {0x3000, 0x303F, 48, 100}, // 101 CJK Symbols and Punctuation
    {0x3040, 0x309F, 49, 101}, // 102 Hiragana
    {0x30A0, 0x30FF, 50, 102}, // 103 Katakana
    {0x3100, 0x312F, 51, 103}, // 104 Bopomofo
    {0x3130, 0x318F, 52, 104}, // 105 Hangul Compatibility Jamo
    {0x3190, 0x319F, 59, 105}, // 106 Kanbun
    {0x31A0, 0x31BF, 51, 106}, // 107 Bopomofo Extended
    {0x31C0, 0x31EF, 61, 107}, // 108 CJK Strokes
    {0x31F0, 0x31FF, 50, 108}, // 109 Katakana Phonetic Extensions
    {0x3200, 0x32FF, 54, 109}, // 110 Enclosed CJK Letters and Months
    {0x3300, 0x33FF, 55, 110}, // 111 CJK Compatibility
    {0x3400, 0x3D2D, 59, 111}, // 112 Hangul
    {0x3D2E, 0x44B7, 59, 112}, // 113 Hangul Supplementary-A
    {0x44B8, 0x4DBF, 59, 113}, // 114 Hangul Supplementary-B
    {0x4DC0, 0x4DFF, 99, 114}, // 115 Yijing Hexagram Symbols
    {0x4E00, 0x9FFF, 59, 115}, // 116 CJK Unified Ideographs
    {0xA000, 0xA48F, 83, 116}, // 117 Yi Syllables
    {0xA490, 0xA4CF, 83, 117}, // 118 Yi Radicals
    {0xA500, 0xA63F, 12, 118}, // 119 Vai
    {0xA640, 0xA69F, 9, 119}, // 120 Cyrillic Extended-B
    {0xA700, 0xA71F, 5, 120}, // 121 Modifier Tone Letters
    {0xA720, 0xA7FF, 29, 121}, // 122 Latin Extended-D
    {0xA800, 0xA82F, 100, 122}, // 123 Syloti Nagri
    {0xA840, 0xA87F, 53, 123}, // 124 Phags-pa
    {0xA880, 0xA8DF, 115, 124}, // 125 Saurashtra
    {0xA900, 0xA92F, 116, 125}, // 126 Kayah Li
    {0xA930, 0xA95F, 117, 126}, // 127 Rejang
    {0xAA00, 0xAA5F, 118, 127}, // 128 Cham
    {0xAC00, 0xD7AF, 56, 128}, // 129 Hangul Syllables
    {0xE000, 0xF8FF, 60, 129}, // 130 Private Use Area
    {0xF900, 0xFAFF, 61, 130}, // 131 CJK Compatibility Ideographs
    {0xFB00, 0xFB4F, 62, 131}, // 132 Alphabetic Presentation Forms
    {0xFB50, 0xFDFF, 63, 132}, // 133 Arabic Presentation Forms-A
    {0xFE00, 0xFE0F, 91, 133}, // 134 Variation Selectors
    {0xFE10, 0xFE1F, 65, 134}, // 135 Vertical Forms
    {0xFE20, 0xFE2F, 64, 135}, // 136 Combining Half Marks
    {0xFE30, 0xFE4F, 65, 136}, // 137 CJK Compatibility Forms
    {0xFE50, 0xFE6F, 66, 137}, // 138 Small Form Variants
    {0xFE70, 0xFEFF, 67, 138}, // 139 Arabic Presentation Forms-B
    {0xFF00, 0xFFEF, 68, 139}, // 140 Halfwidth and Fullwidth Forms
    {0xFFF0, 0xFFFF, 69, 140}, // 141 Specials
    {0x10000, 0x1007F, 101, 141}, // 142 Linear B Syllabary
    {0x10080, 0x100FF, 101, 142}, // 143 Linear B Ideograms
    {0x10100, 0x1013F, 101, 143}, // 144 Aegean Numbers
    {0x10140, 0x1018F, 102, 144}, // 145 Ancient Greek Numbers
    {0x10190, 0x101CF, 119, 145}, // 146 Ancient Symbols
    {0x101D0, 0x101FF, 120, 146}, // 147 Phaistos Disc
    {0x10280, 0x1029F, 121, 147}, // 148 Lycian
    {0x102A0, 0x102DF, 121, 148}, // 149 Carian
    {0x10300, 0x1032F, 85, 149}, // 150 Old Italic
    {0x10330, 0x1034F, 86, 150}, // 151 Gothic
    {0x10380, 0x1039F, 103, 151}, // 152 Ugaritic
    {0x103A0, 0x103DF, 104, 152}, // 153 Old Persian
    {0x10400, 0x1044F, 87, 153}, // 154 Deseret
    {0x10450, 0x1047F, 105, 154}, // 155 Shavian
    {0x10480, 0x104AF, 106, 155}, // 156 Osmanya
    {0x10800, 0x1083F, 107, 156}, // 157 Cypriot Syllabary
    {0x10840, 0x1085F, NoOs2Bit, 157}, // 158 Imperial Aramaic
    {0x10900, 0x1091F, 58, 158}, // 159 Phoenician
    {0x10920, 0x1093F, 121, 159}, // 160 Lydian
    {0x10A00, 0x10A5F, 108, 160}, // 161 Kharoshthi
    {0x10A60, 0x10A7F, NoOs2Bit, 161}, // 162 Old South Arabian
    {0x10B00, 0x10B3F, NoOs2Bit, 162}, // 163 Avestan
    {0x10B40, 0x10B5F, NoOs2Bit, 163}, // 164 Inscriptional Parthian
    {0x10B60, 0x10B7F, NoOs2Bit, 164}, // 165 Inscriptional Pahlavi
    {0x10C00, 0x10C4F, NoOs2Bit, 165}, // 166 Old Turkish
    {0x10E60, 0x10E7F, NoOs2Bit, 166}, // 167 Rumi Numeral Symbols
    {0x11080, 0x110CF, NoOs2Bit, 167}, // 168 Kaithi
    {0x12000, 0x123FF, 110, 168}, // 169 Cuneiform
    {0x12400, 0x1247F, 110, 169}, // 170 Cuneiform Numbers and Punctuation
    {0x13000, 0x1342F, NoOs2Bit, 170}, // 171 Egyptian Hieroglyphs
    {0x1D000, 0x1D0FF, 88, 171}, // 172 Byzantine Musical Symbols
    {0x1D100, 0x1D1FF, 88, 172}, // 173 Musical Symbols
    {0x1D200, 0x1D24F, 88, 173}, // 174 Ancient Greek Musical Notation
    {0x1D300, 0x1D35F, 109, 174}, // 175 Tai Xuan Jing Symbols
    {0x1D360, 0x1D37F, 111, 175}, // 176 Counting Rod Numerals
    {0x1D400, 0x1D7FF, 89, 176}, // 177 Mathematical Alphanumeric Symbols
    {0x1F000, 0x1F02F, 122, 177}, // 178 Mahjong Tiles
    {0x1F030, 0x1F09F, 122, 178}, // 179 Domino Tiles
    {0x1F100, 0x1F1FF, NoOs2Bit, 179}, // 180 Enclosed Alphanumeric Supplement
    {0x1F200, 0x1F2FF, NoOs2Bit, 180}, // 181 Enclosed Ideographic Supplement
    {0x20000, 0x2A6DF, 59, 181}, // 182 CJK Unified Ideographs Extension B
    {0x2A700, 0x2B73F, 59, 182}, // 183 CJK Unified Ideographs Extension C
    {0x2F800, 0x2FA1F, 61, 183}, // 184 CJK Compatibility Ideographs Supplement
    {0xE0000, 0xE007F, 92, 184}, // 185 Tags
    {0xE0100, 0xE01EF, 91, 185}, // 186 Variation Selectors Supplement
    {0xF0000, 0xFFFFF, 90, 186}, // 187 Private Use (plane 15)
    {0x100000, 0x10FFFD, 90, 187}, // 188 Private Use (plane 16)
};

void addRangeToBlocks(uint32_t first, uint32_t last, uint32_t* counts) {
  for (const BlockRow& row : BlockTable) {
    if (last < row.first) return; // the rows ascend: nothing further can overlap
    if (first > row.last) continue;
    uint32_t from = first > row.first ? first : row.first;
    uint32_t to = last < row.last ? last : row.last;
    counts[row.bucket] += to - from + 1;
  }
}

const BlockRow* findBlock(uint32_t codePoint) {
  int32_t low = 0;
  int32_t high = BlockRowCount - 1;
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    const BlockRow& row = BlockTable[middle];
    if (codePoint < row.first) high = middle - 1;
    else if (codePoint > row.last) low = middle + 1;
    else return &row;
  }
  return nullptr;
}
