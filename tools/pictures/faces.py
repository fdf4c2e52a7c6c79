"""The button faces: 96 x 96 for the large image buttons, 48 x 48 for the small ones,
each saying at a glance what its button does."""
from raster import (Canvas, arc_points, ellipse, polygon, polyline, ring, rounded_rect,
                    segment, text, vertical_gradient)

SANS = "DejaVuSans-Bold.ttf"
SERIF = "DejaVuSerif-Bold.ttf"
MONO = "DejaVuSansMono-Bold.ttf"
WHITE = (255, 255, 255)


def tile(c, top, bottom, x0=8, y0=8, x1=88, y1=88, r=16):
    """A rounded tile with a soft top light and a darker rim."""
    c.paint(rounded_rect(c, x0, y0, x1, y1, r), vertical_gradient(
        [v * 0.7 for v in bottom], [v * 0.6 for v in bottom], y0, y1))
    c.paint(rounded_rect(c, x0 + 2, y0 + 2, x1 - 2, y1 - 2, r - 2),
            vertical_gradient(top, bottom, y0, y1))
    c.paint(rounded_rect(c, x0 + 4, y0 + 3, x1 - 4, (y0 + y1) / 2, r - 4),
            vertical_gradient((255, 255, 255, 90), (255, 255, 255, 0), y0, (y0 + y1) / 2))


def font_coverage():
    """Block coverage of a font: a letter and the bars of its blocks' counts."""
    c = Canvas(96, 96)
    tile(c, (96, 160, 245), (30, 80, 190))
    c.paint(text(c, "Aa", SANS, 48, 50, 40, centred=True), WHITE)
    for i, (length, colour) in enumerate([(58, (255, 214, 90)), (40, (140, 230, 160)),
                                          (24, (255, 160, 120))]):
        y = 60 + i * 8.5
        c.paint(rounded_rect(c, 19, y, 19 + length, y + 5.5, 2.75), colour)
    return c


def text_blocks():
    """Blocks of a text: a page whose text runs are coloured by their blocks."""
    c = Canvas(96, 96)
    page = [(18, 8), (64, 8), (80, 24), (80, 88), (18, 88)]
    c.paint(polygon(c, [(p[0] + 1.5, p[1] + 1.5) for p in page]), (0, 0, 0, 70))
    c.paint(polygon(c, page), (150, 158, 170))
    c.paint(polygon(c, [(20, 10), (63, 10), (78, 25), (78, 86), (20, 86)]),
            vertical_gradient((255, 255, 255), (230, 236, 244), 10, 86))
    c.paint(polygon(c, [(63, 10), (63, 25), (78, 25)]), (200, 208, 220))
    blue, green, orange = (50, 120, 230), (50, 170, 90), (240, 140, 40)
    lines = [[(27, 52, blue)], [(27, 44, blue), (48, 70, green)],
             [(27, 58, green), (62, 70, orange)], [(27, 40, orange), (44, 70, blue)],
             [(27, 54, green)]]
    for row, runs in enumerate(lines):
        y = 24 + row * 12
        for x0, x1, colour in runs:
            c.paint(rounded_rect(c, x0, y, x1, y + 7, 3.5), colour)
    return c


def best_fonts():
    """Best fonts for a text: one letter in three faces, the chosen one marked."""
    c = Canvas(96, 96)
    cards = [(10, 18, SERIF, (170, 180, 195), (120, 130, 150)),
             (26, 12, MONO, (190, 200, 215), (110, 125, 150)),
             (42, 6, SANS, (255, 255, 255), (40, 110, 220))]
    for x, y, face, paper, ink in cards:
        c.paint(rounded_rect(c, x + 1.5, y + 2, x + 45.5, y + 60, 7), (0, 0, 0, 80))
        c.paint(rounded_rect(c, x, y, x + 44, y + 58, 7), (110, 120, 140))
        c.paint(rounded_rect(c, x + 1.5, y + 1.5, x + 42.5, y + 56.5, 5.5),
                vertical_gradient(paper, [v * 0.9 for v in paper], y, y + 58))
        c.paint(text(c, "A", face, x + 22, y + 44, 40, centred=True), ink)
    c.paint(ellipse(c, 66, 70, 18), (40, 140, 60))
    c.paint(ellipse(c, 66, 70, 16.5), vertical_gradient((110, 215, 120), (40, 160, 70), 54, 86))
    c.paint(polyline(c, [(57, 70), (64, 77), (76, 63)], 5.5), WHITE)
    return c


def code_points():
    """Code points of a text: a character and its number as a price tag."""
    c = Canvas(96, 96)
    tile(c, (175, 125, 235), (105, 55, 175))
    c.paint(text(c, "A", SERIF, 48, 48, 40, centred=True), WHITE)
    c.paint(rounded_rect(c, 14, 56, 82, 80, 7), (60, 25, 110, 200))
    c.paint(text(c, "U+41", MONO, 48, 74, 18, centred=True), (255, 226, 120))
    return c


def character_map():
    """The character map: a grid of characters, one of them chosen."""
    c = Canvas(96, 96)
    tile(c, (60, 190, 190), (20, 120, 130))
    chars = "AßЖπ€Ω→ə@&ñ½ÆЯ∑♪"
    size, left, top = 17.0, 14.0, 14.0
    for i, ch in enumerate(chars):
        x, y = left + (i % 4) * size, top + (i // 4) * size
        chosen = i == 5
        c.paint(rounded_rect(c, x + 0.8, y + 0.8, x + size - 0.8, y + size - 0.8, 3),
                (255, 190, 70) if chosen else (255, 255, 255, 235))
        c.paint(text(c, ch, "DejaVuSans.ttf", x + size / 2, y + 13, 12, centred=True),
                (90, 40, 0) if chosen else (20, 70, 80))
    return c


def about():
    """Version information: the sign for information on a blue disc (48 x 48)."""
    c = Canvas(48, 48)
    c.paint(ellipse(c, 24, 24, 19.5), (25, 75, 170))
    c.paint(ellipse(c, 24, 24, 18), vertical_gradient((100, 165, 245), (35, 95, 200), 6, 42))
    c.paint(ellipse(c, 24, 16, 14, 8), vertical_gradient((255, 255, 255, 90), (255, 255, 255, 0), 8, 24))
    c.paint(ellipse(c, 24, 14.5, 3.2), WHITE)
    c.paint(rounded_rect(c, 21, 20, 27, 35, 1.5), WHITE)
    c.paint(rounded_rect(c, 18.5, 33, 29.5, 36, 1.2), WHITE)
    return c


def exit_face():
    """Exit: the power sign on a red disc (48 x 48)."""
    c = Canvas(48, 48)
    c.paint(ellipse(c, 24, 24, 19.5), (150, 25, 25))
    c.paint(ellipse(c, 24, 24, 18), vertical_gradient((245, 110, 95), (195, 40, 35), 6, 42))
    c.paint(ellipse(c, 24, 16, 14, 8), vertical_gradient((255, 255, 255, 90), (255, 255, 255, 0), 8, 24))
    c.paint(polyline(c, arc_points(24, 25.5, 9, 125, 415), 3.8), WHITE)
    c.paint(segment(c, 24, 12.5, 24, 24, 3.8), WHITE)
    return c


# Resource number of each face with its halo mask's, in the order of the buttons.
FACES = [(1, 2, font_coverage), (3, 4, text_blocks), (5, 6, best_fonts),
         (7, 8, code_points), (9, 10, character_map), (13, 14, about), (11, 12, exit_face)]
