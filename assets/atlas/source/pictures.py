"""Larger pictures: logos, the stable's props, the avatar placeholder, arrows, the close button,
the achievement spark and the starting-gate door frames."""
import math

from art import (Svg, icon_canvas, finish, OUTLINE, WOOD, PARCH, DARK, GRASS, TURF, DIRT, ORANGE, PALE,
                 BRICK, GOLD, SKY, RED, BLUE, SILVER, STEEL, WHITE, light, dark)
from shapes import glyph, star, star_points, horseshoe, at, end

# letters drawn as strokes in a 40 x 56 cell (the wordmarks carry no font)
LETTERS = {
    "A": "M4 52 L20 4 L36 52 M10 35 L30 35",
    "D": "M6 4 L6 52 L16 52 Q36 52 36 28 Q36 4 16 4 Z",
    "E": "M32 4 L6 4 L6 52 L32 52 M6 28 L26 28",
    "G": "M34 12 Q30 4 20 4 Q6 4 6 28 Q6 52 20 52 Q34 52 34 36 L34 30 L22 30",
    "I": "M20 4 L20 52 M10 4 L30 4 M10 52 L30 52",
    "L": "M6 4 L6 52 L32 52",
    "N": "M6 52 L6 4 L34 52 L34 4",
    "Q": "M20 4 Q4 4 4 28 Q4 52 20 52 Q36 52 36 28 Q36 4 20 4 Z M24 40 L37 55",
    "R": "M6 52 L6 4 L20 4 Q34 4 34 16 Q34 28 20 28 L6 28 M18 28 L34 52",
    "S": "M34 11 Q30 4 20 4 Q6 4 6 16 Q6 26 20 28 Q34 30 34 41 Q34 52 20 52 Q8 52 4 44",
    "T": "M4 4 L36 4 M20 4 L20 52",
    "U": "M6 4 L6 38 Q6 52 20 52 Q34 52 34 38 L34 4",
    "X": "M6 4 L34 52 M34 4 L6 52",
    "Y": "M4 4 L20 28 L36 4 M20 28 L20 52",
    "Z": "M6 4 L34 4 L6 52 L34 52",
}


def word(s, text, x, y, k, colour, width, gap=8, rim=OUTLINE, shine=None):
    """Writes text from the letter strokes; x, y is the top left, k the scale of a 40 x 56 cell."""
    for i, ch in enumerate(text):
        s.open_group("translate(%g %g) scale(%g)" % (x + i * (40 + gap) * k, y, k))
        d = LETTERS[ch]
        if rim:
            s.line(d, rim, width + 6 / k)
        s.line(d, colour, width)
        if shine:
            s.line(d, shine, width * 0.25, 0.6)
        s.close_group()


def word_width(text, k, gap=8):
    return (len(text) * 40 + (len(text) - 1) * gap) * k


def logo():
    w, h = 520, 160
    s = Svg(w, h)
    s.sw = 3
    # ribbon with the first word, a horseshoe at each end
    s.poly([(112, 26), (86, 12), (96, 28), (86, 44)], dark(BRICK, 0.2))
    s.poly([(408, 26), (434, 12), (424, 28), (434, 44)], dark(BRICK, 0.2))
    s.path("M120 6 L400 6 L414 26 L400 46 L120 46 L106 26 Z", BRICK)
    horseshoe(s, 66, 26, 0.6, GOLD, nails=False)
    horseshoe(s, 454, 26, 0.6, GOLD, nails=False)
    k = 0.5
    word(s, "GALDRUN", (w - word_width("GALDRUN", k, 10)) / 2, 12, k, PARCH[0], 9, 10, rim=None)
    k = 1.5
    word(s, "SENDRIX", (w - word_width("SENDRIX", k)) / 2, 60, k, GOLD, 11, shine=WHITE)
    return s.text()


def zq_logo():
    w, h = 240, 120
    s = Svg(w, h)
    s.sw = 3
    s.rect(4, 4, w - 8, h - 8, DARK[1], rx=22)
    s.rect(12, 12, w - 24, h - 24, "none", rx=16, outline=ORANGE)
    word(s, "ZQ", 60, 22, 1.35, ORANGE, 9, 10)
    return s.text()


def tessaly_logo():
    w, h = 200, 90
    s = Svg(w, h)
    s.sw = 2
    s.circle(40, 45, 36, SKY[1])
    s.path("M8 60 Q20 34 34 44 Q44 24 62 42 Q70 48 75 56 Q72 70 60 76 Q40 86 20 76 Q10 70 8 60 Z", GRASS[1])
    s.circle(52, 26, 8, GOLD)
    s.circle(40, 45, 36, "none")
    word(s, "TESSALY", 84, 34, 0.28, DARK[1], 9, 6, rim=None)
    s.line("M84 58 L196 58", ORANGE, 3)
    return s.text()


def no_avatar():
    w = h = 200
    s = Svg(w, h)
    s.sw = 3
    s.rect(2, 2, 196, 196, s.grad(PARCH[2], vertical=True, top=PARCH[0], bottom=PARCH[2]), rx=24)
    s.add('<clipPath id="frame"><rect x="4" y="4" width="192" height="192" rx="22"/></clipPath>')
    s.add('<g clip-path="url(#frame)">')
    s.path("M30 210 Q30 130 100 130 Q170 130 170 210 Z", "#B7AD98", outline=None)
    s.circle(100, 82, 40, "#B7AD98", outline=None)
    s.add("</g>")
    s.rect(2, 2, 196, 196, "none", rx=24, outline=WOOD[1])
    return s.text()


def sale_sign():
    w, h = 160, 170
    s = Svg(w, h)
    s.sw = 3
    s.rect(74, 60, 12, 108, WOOD[1], rx=3)
    s.line("M40 18 L20 40 M120 18 L140 40", "fill", 3)
    s.rect(8, 38, 144, 90, WOOD[3], rx=14)
    s.rect(18, 48, 124, 70, PARCH[0], rx=8)
    s.circle(80, 20, 8, GOLD)
    s.line("M80 28 L40 18 L80 28 L120 18", "fill", 3)
    glyph(s, "+", GRASS[0], 6, 52 - 32 * 0.9, 83 - 32 * 0.9, 0.9)
    glyph(s, "$", BRICK, 6, 106 - 32 * 0.9, 83 - 32 * 0.9, 0.9)
    return s.text()


def bucket(full):
    s = Svg(80, 80)
    s.sw = 2.5
    s.line("M14 30 Q40 -4 66 30", "fill", 3)
    s.path("M10 30 L70 30 L62 74 L18 74 Z", STEEL)
    s.line("M14 48 L66 48", dark(STEEL, 0.25), 2.5)
    if full:
        s.ellipse(40, 30, 30, 7, DIRT)
        for x, y in ((28, 27), (38, 25), (50, 27), (33, 31), (45, 31), (56, 30), (22, 31)):
            s.ellipse(x, y, 5, 3, GOLD, outline=dark(GOLD, 0.45))
        s.path("M46 22 Q56 10 66 14 Q58 26 46 22 Z", ORANGE)
        s.line("M62 14 L68 6", GRASS[1], 3)
    else:
        s.ellipse(40, 30, 30, 7, dark(STEEL, 0.45))
    return s.text()


def hat(on):
    s = Svg(80, 80)
    s.sw = 2.5
    s.rect(34, 2, 12, 12, WOOD[1], rx=3)
    s.rect(37, 10, 6, 22, WOOD[2], rx=2)
    if on:
        s.path("M14 56 Q14 22 40 22 Q66 22 66 56 Z", BRICK)
        s.path("M40 22 L40 56", "none", outline=dark(BRICK, 0.3))
        s.path("M8 56 L72 56 Q76 64 68 66 L12 66 Q4 64 8 56 Z", DARK[1])
        s.circle(40, 22, 4, GOLD)
    return s.text()


def colour_box():
    # drawn light so the game's tint shows true; the rim stays dark under any tint
    s = Svg(64, 64)
    s.sw = 3
    s.rect(3, 3, 58, 58, s.grad(WHITE, vertical=True, top=WHITE, bottom="#E4E4E4"), rx=8)
    s.add('<rect x="8" y="8" width="48" height="6" rx="3" fill="#FFFFFF" opacity="0.8"/>')
    return s.text()


def fb_logo():
    s = icon_canvas(64)
    s.rect(6, 6, 52, 52, "#3B5E9C", rx=10)
    s.path("M36 58 L36 36 L28 36 L28 28 L36 28 L36 22 Q36 12 46 12 L50 12 L50 20 L46 20 Q44 20 44 23 "
           "L44 28 L50 28 L49 36 L44 36 L44 58 Z", WHITE, outline=None, shade=False)
    return finish(s)


def right_arrow(down):
    w, h = 96, 160
    s = Svg(w, h)
    s.sw = 3
    c = WOOD[2] if down else WOOD[3]
    if not down:
        s.path("M10 50 L52 50 L52 22 L92 84 L52 146 L52 118 L10 118 Z", "#000000", outline=None, shade=False,
               opacity=0.25)
    dy = 4 if down else 0
    s.path("M6 %g L48 %g L48 %g L88 %g L48 %g L48 %g L6 %g Z" % (
        44 + dy, 44 + dy, 16 + dy, 78 + dy, 140 + dy, 112 + dy, 112 + dy), c)
    s.line("M12 %g L46 %g M12 %g L46 %g" % (62 + dy, 62 + dy, 94 + dy, 94 + dy), dark(c, 0.25), 2, 0.6)
    s.circle(22, 78 + dy, 4, GOLD)
    return s.text()


def button_close():
    s = Svg(100, 100)
    s.sw = 3
    s.circle(50, 53, 44, "#000000", outline=None, shade=False, opacity=0.25)
    s.circle(50, 49, 44, BRICK)
    s.circle(50, 49, 37, "none", outline=light(BRICK, 0.35))
    glyph(s, "x", WHITE, 6, 50 - 32 * 1.3, 49 - 32 * 1.3, 1.3)
    return s.text()


def achieve_star():
    s = Svg(32, 32)
    s.poly(star_points(16, 16, 15, 0.45), s.grad(PALE, top=WHITE, bottom=GOLD), outline=None)
    s.circle(16, 16, 3.5, WHITE, outline=None, shade=False, opacity=0.9)
    return s.text()


def gate(open_):
    """One half door of a starting stall, seen from the side at the stalls' slant."""
    w, h = 20, 72
    s = Svg(w, h)
    s.sw = 1.5
    if open_:
        # swung open: the door shows its narrow edge
        s.poly([(7, 10), (12, 5), (12, 62), (7, 67)], BRICK)
        s.line("M9.5 14 L9.5 60", light(BRICK, 0.4), 1)
    else:
        s.poly([(2, 14), (17, 2), (17, 58), (2, 70)], BRICK)
        s.poly([(4, 18), (15, 9), (15, 30), (4, 39)], PARCH[0], outline=dark(BRICK, 0.3))
        s.line("M3 48 L16 38 M3 58 L16 48", WHITE, 2, 0.8)
    return s.text()


def all_pictures():
    return {
        "logo": logo(), "zq-logo": zq_logo(), "tessaly-logo": tessaly_logo(),
        "no-avatar": no_avatar(), "sale-sign": sale_sign(),
        "stable-bucket-full": bucket(True), "stable-bucket-empty": bucket(False),
        "stable-hat-on": hat(True), "stable-hat-off": hat(False),
        "colour-box": colour_box(), "fb-logo": fb_logo(),
        "right-arrow": right_arrow(False), "right-arrow-down": right_arrow(True),
        "button-close": button_close(), "achieve-star": achieve_star(),
        "gate1": gate(False), "gate2": gate(True),
    }
