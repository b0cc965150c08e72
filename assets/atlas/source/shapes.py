"""Reusable motifs drawn into a 64 x 64 design space (horseshoes, hearts, coins, people, horses)."""
import math

from art import OUTLINE, WOOD, PARCH, GOLD, ORANGE, PALE, BRICK, RED, WHITE, STEEL, light, dark

DIGITS = {
    "1": "M27 21 L34 16 L34 47",
    "2": "M24 23 Q26 15 32 15 Q40 15 40 23 Q40 30 24 47 L41 47",
    "3": "M24 16 L40 16 L31 28 Q41 28 41 38 Q41 47 32 47 Q26 47 23 43",
    "?": "M23 24 Q23 13 32 13 Q42 13 42 22 Q42 28 36 31 Q32 33 32 38",
    "$": "M40 21 Q38 16 32 16 Q24 16 24 23 Q24 29 32 31 Q40 33 40 40 Q40 47 32 47 Q25 47 23 42 M32 11 L32 52",
    "+": "M32 18 L32 46 M18 32 L46 32",
    "x": "M21 21 L43 43 M43 21 L21 43",
}


def at(s, x, y, k=1.0):
    s.open_group("translate(%g %g) scale(%g)" % (x, y, k))


def end(s):
    s.close_group()


def glyph(s, ch, c=WHITE, width=6, x=0, y=0, k=1.0):
    at(s, x, y, k)
    s.glyph(DIGITS[ch], c, width)
    if ch == "?":
        s.circle(32, 47, 3.6, c, shade=False)
    end(s)


def star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180.0 / n)
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return pts


def star(s, cx, cy, r, c=GOLD, outline=True, inner=0.45):
    s.poly(star_points(cx, cy, r, inner), c, outline=outline)


def heart_path(cx, cy, k):
    def p(x, y):
        return "%g %g" % (cx + (x - 32) * k, cy + (y - 32) * k)
    return "M%s C%s %s %s C%s %s %s Z" % (
        p(32, 54), p(6, 38), p(12, 8), p(32, 20), p(52, 8), p(58, 38), p(32, 54))


def heart(s, cx=32, cy=32, k=1.0, c=RED):
    s.path(heart_path(cx, cy, k), c)
    s.path("M%g %g Q%g %g %g %g" % (cx - 14 * k, cy - 8 * k, cx - 12 * k, cy - 14 * k, cx - 6 * k, cy - 14 * k),
           "none", outline=WHITE, shade=False, opacity=0.6)


def horseshoe(s, cx=32, cy=32, k=1.0, c=STEEL, nails=True):
    at(s, cx - 32 * k, cy - 32 * k, k)
    d = "M18 52 L16 34 Q15 12 32 12 Q49 12 48 34 L46 52"
    s.line(d, OUTLINE, 13 + 2 * s.sw / k)
    s.line(d, c, 13)
    s.line("M20 48 L19 34 Q19 17 32 17", light(c, 0.55), 2.5, 0.8)
    if nails:
        for x, y in ((17.5, 40), (19, 26), (45, 26), (46.5, 40)):
            s.circle(x, y, 1.7, OUTLINE, outline=None, shade=False)
    end(s)


def coin(s, cx, cy, r, c=GOLD, mark=None):
    s.circle(cx, cy, r, c)
    s.circle(cx, cy, r * 0.72, "none", outline=dark(c, 0.3), shade=False)
    if mark:
        glyph(s, mark, light(c, 0.6), 5, cx - 32 * r / 22, cy - 32 * r / 22, r / 22)


def person(s, cx, cy, k=1.0, c=ORANGE, skin="#F1C9A0"):
    at(s, cx - 32 * k, cy - 32 * k, k)
    s.path("M12 58 Q12 38 32 38 Q52 38 52 58 Z", c)
    s.circle(32, 24, 11, skin)
    end(s)


HORSE_HEAD = ("M38 6 L42 15 Q52 22 54 40 L56 58 L28 58 Q30 48 26 42 L15 46 Q7 47 7 40 "
              "Q8 34 12 30 L24 16 Q30 9 38 6 Z")


def horse_head(s, cx=32, cy=32, k=1.0, c=WOOD[2], mane=WOOD[0]):
    at(s, cx - 32 * k, cy - 32 * k, k)
    s.path(HORSE_HEAD, c)
    s.line("M41 14 Q51 22 53 40 L55 56", mane, 6)
    s.line("M36 8 L38 15", mane, 4)
    s.circle(29, 24, 2.4, OUTLINE, outline=None, shade=False)
    s.circle(11.5, 39, 1.6, OUTLINE, outline=None, shade=False)
    end(s)


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append("%g %g" % (round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return "M" + " L".join(pts) + " Z"


def trophy(s, cx=32, cy=32, k=1.0, c=GOLD):
    at(s, cx - 32 * k, cy - 32 * k, k)
    s.line("M16 16 Q6 16 9 27 Q12 34 21 34 M48 16 Q58 16 55 27 Q52 34 43 34", OUTLINE, 7)
    s.line("M16 16 Q6 16 9 27 Q12 34 21 34 M48 16 Q58 16 55 27 Q52 34 43 34", c, 3.5)
    s.path("M16 10 L48 10 L47 24 Q45 38 32 40 Q19 38 17 24 Z", c)
    s.rect(28, 40, 8, 8, dark(c, 0.15))
    s.rect(19, 48, 26, 9, WOOD[1], rx=2)
    s.path("M22 14 L22 24 Q23 31 28 35", "none", outline=WHITE, shade=False, opacity=0.55)
    end(s)


def flag(s, c1=WHITE, c2=OUTLINE, chequer=True):
    s.rect(13, 6, 5, 54, WOOD[1], rx=2)
    s.path("M18 9 Q30 4 40 9 Q50 14 56 9 L56 35 Q50 40 40 35 Q30 30 18 35 Z", c1)
    if chequer:
        for j in range(3):
            for i in range(4):
                if (i + j) % 2 == 0:
                    x = 18 + i * 9.5
                    y = 9 + j * 8.7
                    s.rect(x, y + (2 if i in (1, 2) else 0), 9.5, 8.7, c2, outline=None, shade=False,
                           opacity=0.9)
        s.path("M18 9 Q30 4 40 9 Q50 14 56 9 L56 35 Q50 40 40 35 Q30 30 18 35 Z", "none")


def ribbon_medal(s, c, mark, ribbon=(BRICK, "#2F5E9E")):
    s.poly([(20, 4), (30, 4), (36, 30), (26, 30)], ribbon[0])
    s.poly([(44, 4), (34, 4), (28, 30), (38, 30)], ribbon[1])
    coin(s, 32, 40, 18, c)
    glyph(s, mark, dark(c, 0.45), 5.5, 32 - 32 * 0.62, 40 - 32 * 0.62, 0.62)


def rosette(s, c, mark):
    s.poly([(20, 38), (12, 60), (22, 55), (27, 62), (31, 42)], BRICK)
    s.poly([(44, 38), (52, 60), (42, 55), (37, 62), (33, 42)], BRICK)
    s.poly(star_points(32, 27, 25, 0.84, 10), light(c, 0.2))
    s.circle(32, 27, 17, c)
    glyph(s, mark, dark(c, 0.55), 7, 32 - 32 * 0.62, 27 - 32 * 0.62, 0.62)
