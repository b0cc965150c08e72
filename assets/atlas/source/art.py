"""Shared drawing helpers for the atlas art: flat shapes, one soft shade, a thin dark outline.

Every drawing works in a 64 x 64 design space for icons; skins and pictures give their own size.
"""

OUTLINE = "#2B2119"

WOOD = ["#5B3A1E", "#7A4E2A", "#A1671D", "#C98B3C"]
PARCH = ["#EFE6D2", "#E2D5B8", "#CFC3A8"]
DARK = ["#29241E", "#3A332B", "#404040"]
GRASS = ["#4F7A2E", "#6E9B3E"]
TURF = "#B08A5A"
DIRT = "#8C6A43"
ORANGE = "#FBB040"
PALE = "#F9F49B"
BRICK = "#8B3417"
GOLD = "#EDD56A"
SKY = ["#7FB7E0", "#CFE6F5"]
# a few extra accents the icons need (hearts, ice, pills), kept warm and soft
RED = "#C8443A"
PINK = "#E58FA6"
BLUE = "#4F86C6"
ICE = "#BFE3F2"
SILVER = "#C9CDD2"
STEEL = "#8E959C"
BRONZE = "#C07A3A"
WHITE = "#FFFFFF"
PURPLE = "#7B4F9E"


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(c, other, t):
    a, b = _hex(c), _hex(other)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def dark(c, t=0.3):
    return mix(c, "#000000", t)


class Svg:
    """Collects the shapes of one picture; shaded fills become gradients lit from the top left."""

    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []
        self.grads = {}
        self.sw = 2.0  # outline width in design units
        # one-colour forms ("-blk", "-wht"): every fill, outline and detail takes these colours
        self.mono = None
        self.mono_outline = None
        self.mono_detail = None

    def grad(self, c, vertical=False, top=None, bottom=None):
        key = (c, vertical, top, bottom)
        if key not in self.grads:
            gid = "g%d" % len(self.grads)
            self.grads[key] = gid
            a = top or light(c, 0.38)
            b = bottom or c
            if vertical:
                coords = 'x1="0" y1="0" x2="0" y2="1"'
            else:
                coords = 'x1="0.15" y1="0" x2="0.85" y2="1"'
            self.defs.append(
                '<linearGradient id="%s" %s><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, coords, a, b))
        return "url(#%s)" % self.grads[key]

    def fill(self, c, shade=True):
        if self.mono and c != "none":
            return self.mono
        if c == "none" or not shade or c.startswith("url"):
            return c
        return self.grad(c)

    def stroke(self, outline):
        if outline is None:
            return 'stroke="none"'
        if outline is True:
            outline = OUTLINE
        if self.mono:
            outline = self.mono_outline if outline == OUTLINE else self.mono_detail
        return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (
            outline, self.sw)

    def add(self, s):
        self.body.append(s)

    def path(self, d, c, outline=True, shade=True, opacity=None, extra=""):
        op = ' opacity="%g"' % opacity if opacity is not None else ""
        self.add('<path d="%s" fill="%s" %s%s%s/>' % (d, self.fill(c, shade), self.stroke(outline), op, extra))

    def rect(self, x, y, w, h, c, rx=0, outline=True, shade=True, opacity=None):
        op = ' opacity="%g"' % opacity if opacity is not None else ""
        self.add('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s%s/>' % (
            x, y, w, h, rx, self.fill(c, shade), self.stroke(outline), op))

    def circle(self, cx, cy, r, c, outline=True, shade=True, opacity=None):
        op = ' opacity="%g"' % opacity if opacity is not None else ""
        self.add('<circle cx="%g" cy="%g" r="%g" fill="%s" %s%s/>' % (
            cx, cy, r, self.fill(c, shade), self.stroke(outline), op))

    def ellipse(self, cx, cy, rx, ry, c, outline=True, shade=True, opacity=None):
        op = ' opacity="%g"' % opacity if opacity is not None else ""
        self.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s%s/>' % (
            cx, cy, rx, ry, self.fill(c, shade), self.stroke(outline), op))

    def poly(self, pts, c, outline=True, shade=True, opacity=None):
        d = "M" + " L".join("%g %g" % p for p in pts) + " Z"
        self.path(d, c, outline, shade, opacity)

    def line(self, d, c, width=None, opacity=None, cap="round", detail=None):
        """A stroked path with no fill (details, symbols drawn as strokes)."""
        op = ' opacity="%g"' % opacity if opacity is not None else ""
        if self.mono:
            # thick strokes are part of the body (handles, rims); thin ones stay as light details
            body = c == "fill" or (width or self.sw) >= 4 if detail is None else not detail
            c = self.mono_outline if c == OUTLINE else (self.mono if body else self.mono_detail)
        elif c == "fill":
            c = OUTLINE
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="%s" '
                 'stroke-linejoin="round"%s/>' % (d, c, width or self.sw, cap, op))

    def glyph(self, d, c, width=5):
        """A symbol drawn as a thick stroke with a dark rim (digits, question mark, dollar)."""
        self.line(d, OUTLINE, width + 2 * self.sw)
        self.line(d, c, width, detail=True)

    def open_group(self, transform):
        self.add('<g transform="%s">' % transform)

    def close_group(self):
        self.add("</g>")

    def text(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n'
                '%s\n%s\n</svg>\n' % (self.w, self.h, self.vw, self.vh, defs, "\n".join(self.body)))


def icon_canvas(size=64, fit=1.0, centre=(32, 32)):
    """An icon canvas: 64 design units shown at `size` pixels. A 32 px icon keeps 2 px of outline and
    4 px of air by drawing its design a little smaller with a thicker stroke; `fit` shrinks a design
    that reaches too far out about `centre`, so that every icon keeps its air."""
    s = Svg(size, size, 64, 64)
    k = fit
    if size == 32:
        s.sw = 4.6
        k *= 0.86
    s._grouped = k != 1.0
    if s._grouped:
        s.open_group("translate(32 32) scale(%g) translate(%g %g)" % (k, -centre[0], -centre[1]))
    return s


def finish(s):
    if getattr(s, "_grouped", False):
        s.close_group()
    return s.text()
