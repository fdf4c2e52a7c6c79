"""Procedural drawing with soft edges: shapes are tested at 4 x 4 samples per pixel and
painted with premultiplied alpha onto a floating-point canvas (row 0 at the top)."""
import numpy as np
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

SAMPLES = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


class Canvas:
    """A width x height canvas drawn in design units (units x scale = pixels)."""

    def __init__(self, width, height, scale=1.0):
        self.width, self.height, self.scale = width, height, scale
        self.rgba = np.zeros((height, width, 4))  # premultiplied, 0..1
        s = SAMPLES
        xs = (np.arange(width * s) + 0.5) / s / scale
        ys = (np.arange(height * s) + 0.5) / s / scale
        self.x, self.y = np.meshgrid(xs, ys)
        self.px, self.py = np.meshgrid((np.arange(width) + 0.5) / scale,
                                       (np.arange(height) + 0.5) / scale)

    def coverage(self, inside):
        s = SAMPLES
        return inside.reshape(self.height, s, self.width, s).mean(axis=(1, 3))

    def paint(self, inside, color, opacity=1.0):
        """Paints the sample mask with a colour (r, g, b[, a] in 0..255) or a function of the
        pixel centres (x, y arrays in units) giving an (h, w, 4) array of straight colours."""
        cover = self.coverage(inside) * opacity
        if callable(color):
            straight = color(self.px, self.py)
        else:
            c = list(color) + [255] * (4 - len(color))
            straight = np.broadcast_to(np.array(c, float), (self.height, self.width, 4))
        alpha = straight[..., 3] / 255.0 * cover
        src = np.empty_like(self.rgba)
        src[..., :3] = straight[..., :3] / 255.0 * alpha[..., None]
        src[..., 3] = alpha
        self.rgba = src + self.rgba * (1.0 - alpha[..., None])

    def bgra_bottom_up(self):
        return bgra_bottom_up(self.rgba)

    def alpha_bottom_up(self):
        return np.clip(np.floor(self.rgba[..., 3] * 255.0 + 0.5), 0, 255)[::-1]


def quantise(rgba):
    """Premultiplied 0..1 floats as bytes (h, w, 4: R, G, B, A), no colour above its alpha."""
    q = np.clip(np.floor(rgba * 255.0 + 0.5), 0, 255).astype(np.uint8)
    q[..., :3] = np.minimum(q[..., :3], q[..., 3:4])
    return q


def bgra_bottom_up(rgba):
    """Pixel memory of a bottom-up 32-bit bitmap: B, G, R, A bytes, bottom row first."""
    return quantise(rgba)[..., [2, 1, 0, 3]][::-1].tobytes()


# Shapes: functions of the canvas's sample grid giving boolean arrays.

def rounded_rect(c, x0, y0, x1, y1, r=0.0):
    cx, cy = np.clip(c.x, x0 + r, x1 - r), np.clip(c.y, y0 + r, y1 - r)
    inside = (c.x >= x0) & (c.x <= x1) & (c.y >= y0) & (c.y <= y1)
    return inside & ((c.x - cx) ** 2 + (c.y - cy) ** 2 <= r * r + 1e-9)


def ellipse(c, cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return ((c.x - cx) / rx) ** 2 + ((c.y - cy) / ry) ** 2 <= 1.0


def ring(c, cx, cy, outer, inner):
    d2 = (c.x - cx) ** 2 + (c.y - cy) ** 2
    return (d2 <= outer * outer) & (d2 >= inner * inner)


def segment(c, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = np.clip(((c.x - x0) * dx + (c.y - y0) * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
    return (c.x - x0 - t * dx) ** 2 + (c.y - y0 - t * dy) ** 2 <= (width / 2.0) ** 2


def polyline(c, points, width):
    inside = np.zeros(c.x.shape, bool)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        inside |= segment(c, x0, y0, x1, y1, width)
    return inside


def arc_points(cx, cy, r, start_deg, end_deg, steps=48):
    a = np.radians(np.linspace(start_deg, end_deg, steps))
    return list(zip(cx + r * np.cos(a), cy - r * np.sin(a)))


def polygons(c, contours):
    """Non-zero winding fill of closed contours (lists of (x, y))."""
    inside = np.zeros(c.x.shape, bool)
    points = [p for pts in contours for p in pts]
    if not points:
        return inside
    # Only the samples inside the contours' bounding box can be inside.
    step = 1.0 / (SAMPLES * c.scale)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    cols = slice(max(0, int(min(xs) / step) - 1), max(0, int(max(xs) / step) + 2))
    rows = slice(max(0, int(min(ys) / step) - 1), max(0, int(max(ys) / step) + 2))
    x, y = c.x[rows, cols], c.y[rows, cols]
    winding = np.zeros(x.shape, int)
    for pts in contours:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if y0 == y1:
                continue
            up = (y0 <= y) & (y1 > y)
            down = (y1 <= y) & (y0 > y)
            side = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0)
            winding += (up & (side > 0)).astype(int) - (down & (side < 0)).astype(int)
    inside[rows, cols] = winding != 0
    return inside


def polygon(c, points):
    return polygons(c, [list(points)])


class _FlatPen(BasePen):
    """Collects glyph outlines as flattened contours."""

    def __init__(self, glyph_set):
        super().__init__(glyph_set)
        self.contours, self.current = [], []

    def _moveTo(self, p):
        self.current = [p]

    def _lineTo(self, p):
        self.current.append(p)

    def _curveToOne(self, p1, p2, p3):
        p0 = self.current[-1]
        for t in np.linspace(0, 1, 12)[1:]:
            u = 1 - t
            self.current.append(tuple(u ** 3 * np.array(p0) + 3 * u * u * t * np.array(p1) +
                                      3 * u * t * t * np.array(p2) + t ** 3 * np.array(p3)))

    def _qCurveToOne(self, p1, p2):
        p0 = self.current[-1]
        for t in np.linspace(0, 1, 8)[1:]:
            u = 1 - t
            self.current.append(tuple(u * u * np.array(p0) + 2 * u * t * np.array(p1) +
                                      t * t * np.array(p2)))

    def _closePath(self):
        if len(self.current) > 2:
            self.contours.append(self.current)
        self.current = []

    _endPath = _closePath


_fonts = {}


def text_contours(text, font_file, x, baseline, size):
    """Contours of text set from x on the baseline at size units per em."""
    if font_file not in _fonts:
        _fonts[font_file] = TTFont(FONT_DIR + font_file)
    font = _fonts[font_file]
    glyphs, cmap = font.getGlyphSet(), font.getBestCmap()
    upem = font["head"].unitsPerEm
    k = size / upem
    contours = []
    for ch in text:
        name = cmap[ord(ch)]
        pen = _FlatPen(glyphs)
        glyphs[name].draw(pen)
        for pts in pen.contours:
            contours.append([(x + px * k, baseline - py * k) for px, py in pts])
        x += glyphs[name].width * k
    return contours, x


def text_width(text, font_file, size):
    return text_contours(text, font_file, 0, 0, size)[1]


def text(c, s, font_file, x, baseline, size, centred=False):
    if centred:
        x -= text_width(s, font_file, size) / 2.0
    return polygons(c, text_contours(s, font_file, x, baseline, size)[0])


def vertical_gradient(top, bottom, y0, y1):
    """A colour function blending from top (at y0) to bottom (at y1)."""
    top, bottom = np.array(list(top) + [255] * (4 - len(top)), float), \
        np.array(list(bottom) + [255] * (4 - len(bottom)), float)

    def color(x, y):
        t = np.clip((y - y0) / max(y1 - y0, 1e-9), 0, 1)[..., None]
        return top * (1 - t) + bottom * t
    return color
