"""The menu picture strips: twenty small pictures drawn in a 16-unit square, at 16 x 16
and at 24 x 24. The text box's context menu takes Cut, Copy, Paste and Undo from places
0 to 3 and Delete from place 19."""
import numpy as np

from raster import (Canvas, arc_points, ellipse, polygon, polyline, ring, rounded_rect,
                    segment, text, vertical_gradient)

SANS = "DejaVuSans-Bold.ttf"
SERIF = "DejaVuSerif-Bold.ttf"
INK = (40, 60, 90)
BLUE = (40, 110, 215)


def page(c, x0, y0, x1, y1, fold=3.5):
    c.paint(polygon(c, [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]),
            (110, 120, 140))
    c.paint(polygon(c, [(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
                        (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)]), (255, 255, 255))


def lines(c, x0, x1, y0, count, colour=BLUE, gap=2.2):
    for i in range(count):
        c.paint(segment(c, x0, y0 + i * gap, x1 - (i % 2) * 1.5, y0 + i * gap, 1.0), colour)


def cut(c):
    for cx in (4.6, 11.4):
        c.paint(ring(c, cx, 12, 2.9, 1.6), (200, 40, 40))
    c.paint(segment(c, 5.8, 9.6, 11.2, 1.2, 1.6), (120, 130, 145))
    c.paint(segment(c, 10.2, 9.6, 4.8, 1.2, 1.6), (150, 160, 175))
    c.paint(ellipse(c, 8, 7.2, 0.8), INK)


def copy(c):
    page(c, 1.5, 1, 10.5, 11.5)
    lines(c, 3.5, 8.5, 4.5, 3, (150, 160, 175))
    page(c, 5.5, 4.5, 14.5, 15)
    lines(c, 7.5, 12.5, 8, 3)


def paste(c):
    c.paint(rounded_rect(c, 2, 2.5, 14, 15.5, 1.5), (150, 95, 45))
    c.paint(rounded_rect(c, 3, 3.5, 13, 14.5, 1), (200, 140, 75))
    page(c, 4.5, 5.5, 13.5, 15.5, 2.5)
    lines(c, 6.5, 11.5, 9, 3)
    c.paint(rounded_rect(c, 5, 1, 11, 4.5, 1.2), (120, 125, 135))
    c.paint(rounded_rect(c, 6, 1.8, 10, 3.8, 0.8), (210, 215, 225))


def arrow(c, mirror):
    """A curved arrow turning back to the left (mirrored: to the right)."""
    def mx(x):
        return 16 - x if mirror else x
    pts = [(mx(x), y) for x, y in arc_points(8, 9.5, 4.8, 170, -80)]
    c.paint(polyline(c, pts, 2.2), BLUE)
    c.paint(polygon(c, [(mx(0.6), 7.2), (mx(6.4), 7.2), (mx(3.5), 11.8)]), BLUE)


def undo(c):
    arrow(c, False)


def redo(c):
    arrow(c, True)


def select_all(c):
    for i in range(6):
        t = 2 + i * 2.2
        c.paint(segment(c, t, 2, t + 1.2, 2, 1.0), INK)
        c.paint(segment(c, t, 14, t + 1.2, 14, 1.0), INK)
        c.paint(segment(c, 2, t, 2, t + 1.2, 1.0), INK)
        c.paint(segment(c, 14, t, 14, t + 1.2, 1.0), INK)
    c.paint(rounded_rect(c, 4.5, 4.5, 11.5, 11.5, 0.8), (120, 170, 240))


def magnifier(c, sign=None):
    c.paint(segment(c, 10, 10, 14.3, 14.3, 2.6), (120, 80, 40))
    c.paint(ellipse(c, 6.5, 6.5, 5), INK)
    c.paint(ellipse(c, 6.5, 6.5, 3.8), vertical_gradient((220, 240, 255), (150, 200, 245), 2.7, 10.3))
    if sign == "+":
        c.paint(segment(c, 4.5, 6.5, 8.5, 6.5, 1.3), INK)
        c.paint(segment(c, 6.5, 4.5, 6.5, 8.5, 1.3), INK)


def find(c):
    magnifier(c)


def zoom(c):
    magnifier(c, "+")


def new_page(c):
    page(c, 3, 1, 13, 15, 4)
    c.paint(polygon(c, [(9, 1), (9, 5), (13, 5)]), (190, 200, 215))


def folder(c):
    c.paint(polygon(c, [(1, 3), (6, 3), (7.5, 4.5), (14, 4.5), (14, 13.5), (1, 13.5)]), (190, 140, 30))
    c.paint(polygon(c, [(2.5, 6.5), (15.5, 6.5), (14, 13.5), (1, 13.5)]),
            vertical_gradient((255, 220, 110), (240, 180, 50), 6.5, 13.5))


def disk(c):
    c.paint(rounded_rect(c, 1.5, 1.5, 14.5, 14.5, 1.5), (40, 70, 140))
    c.paint(rounded_rect(c, 4, 1.5, 12, 6.5, 0.5), (220, 225, 235))
    c.paint(rounded_rect(c, 9.5, 2.3, 11, 5.7, 0.3), (40, 70, 140))
    c.paint(rounded_rect(c, 3.5, 8.5, 12.5, 14.5, 0.8), (250, 250, 250))
    lines(c, 5, 11, 10.5, 2, (150, 160, 175))


def printer(c):
    page(c, 4, 1, 12, 7, 2)
    c.paint(rounded_rect(c, 1, 6, 15, 12.5, 1.5), (110, 120, 135))
    c.paint(rounded_rect(c, 1.8, 6.8, 14.2, 11.7, 1), (180, 188, 200))
    c.paint(ellipse(c, 12.3, 8.5, 0.8), (60, 190, 80))
    page(c, 4, 10, 12, 15, 0.01)


def letter(c, ch, face, colour):
    c.paint(text(c, ch, face, 8, 13.5, 15, centred=True), colour)


def font(c):
    letter(c, "A", SERIF, INK)


def bold(c):
    letter(c, "B", SANS, (20, 20, 20))


def disc(c, top, bottom, rim):
    c.paint(ellipse(c, 8, 8, 7.2), rim)
    c.paint(ellipse(c, 8, 8, 6.3), vertical_gradient(top, bottom, 1.7, 14.3))


def info(c):
    disc(c, (110, 170, 245), (35, 95, 200), (25, 70, 165))
    c.paint(ellipse(c, 8, 4.8, 1.2), (255, 255, 255))
    c.paint(rounded_rect(c, 7, 6.8, 9, 12, 0.5), (255, 255, 255))


def warning(c):
    c.paint(polygon(c, [(8, 0.8), (15.5, 14.5), (0.5, 14.5)]), (170, 110, 0))
    c.paint(polygon(c, [(8, 2.6), (14, 13.6), (2, 13.6)]), vertical_gradient(
        (255, 230, 90), (250, 185, 20), 2.6, 13.6))
    c.paint(rounded_rect(c, 7.1, 5.5, 8.9, 10.3, 0.8), (40, 30, 0))
    c.paint(ellipse(c, 8, 12, 1.0), (40, 30, 0))


def help_sign(c):
    disc(c, (110, 170, 245), (35, 95, 200), (25, 70, 165))
    c.paint(text(c, "?", SANS, 8, 12.5, 11.5, centred=True), (255, 255, 255))


def check(c):
    c.paint(polyline(c, [(2, 8.5), (6.2, 12.7), (14, 3.8)], 3.2), (30, 150, 60))


def bullets(c):
    for i in range(3):
        y = 3.5 + i * 4.5
        c.paint(ellipse(c, 3, y, 1.5), BLUE)
        c.paint(segment(c, 6.5, y, 14, y, 1.6), INK)


def delete(c):
    c.paint(segment(c, 3, 3, 13, 13, 3.4), (190, 30, 30))
    c.paint(segment(c, 13, 3, 3, 13, 3.4), (190, 30, 30))
    c.paint(segment(c, 3, 3, 13, 13, 2.0), (240, 80, 70))
    c.paint(segment(c, 13, 3, 3, 13, 2.0), (240, 80, 70))


ICONS = [cut, copy, paste, undo, redo, select_all, find, new_page, folder, disk, printer,
         font, bold, info, warning, help_sign, check, zoom, bullets, delete]
assert len(ICONS) == 20


def strip(size):
    """The twenty pictures side by side as one canvas's premultiplied pixels (h, 20 w, 4)."""
    tiles = []
    for draw in ICONS:
        c = Canvas(size, size, size / 16.0)
        draw(c)
        tiles.append(c.rgba)
    return np.concatenate(tiles, axis=1)
