"""Item pictures ("item-" and the catalogue id): shoes, treats, brushes, licences, saddles, invitations."""
import math

from art import (icon_canvas, finish, OUTLINE, WOOD, PARCH, DARK, GRASS, TURF, DIRT, ORANGE, PALE, BRICK,
                 GOLD, SKY, RED, PINK, BLUE, ICE, SILVER, STEEL, BRONZE, WHITE, PURPLE, light, dark)
from shapes import glyph, star, heart, horseshoe, coin, trophy, at, end, star_points, heart_path
from icons import brush, seller_license


# ---- horseshoes ----------------------------------------------------------------------------------

def badge(s, c, symbol):
    s.circle(47, 47, 11, c)
    if symbol == "sun":
        s.circle(47, 47, 5, PALE, outline=dark(c, 0.3))
    elif symbol == "grass":
        s.line("M42 52 L43 44 M47 52 L47 41 M52 52 L51 44", GRASS[0], 2.5)
    elif symbol == "drop":
        s.path("M47 40 Q53 48 50 52 Q47 55 44 52 Q41 48 47 40 Z", SKY[1], outline=dark(c, 0.4))
    elif symbol == "drops":
        s.path("M43 41 Q48 47 45.5 50.5 Q43 53 40.5 50.5 Q38 47 43 41 Z", SKY[1], outline=dark(c, 0.4))
        s.path("M51 44 Q56 50 53.5 53.5 Q51 56 48.5 53.5 Q46 50 51 44 Z", SKY[1], outline=dark(c, 0.4))
    elif symbol == "clod":
        s.ellipse(47, 48, 6, 4, DIRT, outline=dark(c, 0.4))
    elif symbol == "plus":
        glyph(s, "+", WHITE, 6, 47 - 32 * 0.34, 47 - 32 * 0.34, 0.34)


def shoe(c, mark=None, mark_colour=None, weave=False, sparkle=False):
    def draw(s):
        horseshoe(s, 30, 30, 0.95, c)
        if weave:
            s.line("M16 46 L20 42 M15 36 L20 32 M18 25 L22 20 M43 20 L47 25 M44 32 L49 36 M44 42 L48 46",
                   light(c, 0.4), 1.5)
        if sparkle:
            star(s, 50, 12, 7, PALE, inner=0.35)
        if mark:
            badge(s, mark_colour, mark)
    return draw


# ---- treats --------------------------------------------------------------------------------------

def carrot(s):
    s.path("M14 56 Q10 52 14 46 L40 18 Q48 14 50 20 Q52 26 46 30 Z", ORANGE)
    s.line("M24 40 L28 42 M32 31 L36 33 M40 24 L43 26", dark(ORANGE, 0.35), 2)
    for d in ("M44 20 Q44 8 38 4", "M46 20 Q54 10 60 12", "M46 22 Q58 22 58 30"):
        s.line(d, OUTLINE, 7)
        s.line(d, GRASS[1], 4)


def apple(s, c=RED):
    s.path("M32 18 Q44 10 52 20 Q60 34 50 50 Q42 62 32 56 Q22 62 14 50 Q4 34 12 20 Q20 10 32 18 Z", c)
    s.line("M32 18 Q32 10 36 5", WOOD[0], 3.5)
    s.path("M35 12 Q44 4 50 8 Q44 16 35 12 Z", GRASS[1])
    s.path("M17 26 Q20 20 25 21", "none", outline=WHITE, opacity=0.7)


def watermelon(s):
    s.path("M4 22 L60 22 Q60 56 32 56 Q4 56 4 22 Z", GRASS[0])
    s.path("M9 22 L55 22 Q54 50 32 50 Q10 50 9 22 Z", RED, outline=None)
    s.path("M4 22 L60 22", "none")
    for x, y in ((20, 30), (32, 34), (44, 30), (26, 41), (38, 41)):
        s.ellipse(x, y, 1.8, 2.8, DARK[0], outline=None)


def sugar_cube(s):
    s.poly([(32, 8), (56, 20), (32, 32), (8, 20)], WHITE)
    s.poly([(8, 20), (32, 32), (32, 58), (8, 46)], PARCH[0])
    s.poly([(56, 20), (32, 32), (32, 58), (56, 46)], PARCH[2])
    for x, y in ((18, 32), (22, 42), (42, 36), (46, 44), (28, 18), (36, 22)):
        s.circle(x, y, 1.2, PARCH[2], outline=None, opacity=0.9)


def cake(sponge, icing):
    def draw(s):
        s.poly([(6, 36), (50, 22), (58, 30), (58, 52), (6, 58)], sponge)
        s.poly([(6, 36), (50, 22), (58, 30), (14, 44)], icing)
        s.path("M6 36 L58 30 L58 36 Q52 40 46 36 Q40 42 34 38 Q28 44 22 40 Q16 46 6 42 Z", icing)
        s.line("M8 50 L56 44", PINK, 3)
        s.rect(30, 14, 5, 16, SKY[0], rx=1)
        s.path("M32.5 4 Q37 10 32.5 13 Q28 10 32.5 4 Z", ORANGE)
    return draw


def pumpkin(body, face, fangs=False, ghostly=False):
    def draw(s):
        s.rect(29, 6, 6, 10, WOOD[0], rx=2)
        s.ellipse(20, 36, 14, 20, body)
        s.ellipse(44, 36, 14, 20, body)
        s.ellipse(32, 36, 13, 21, light(body, 0.1))
        s.poly([(18, 30), (26, 30), (22, 23)], face)
        s.poly([(38, 30), (46, 30), (42, 23)], face)
        s.path("M16 40 Q32 54 48 40 Q40 44 32 44 Q24 44 16 40 Z", face)
        if fangs:
            s.poly([(24, 42.5), (28, 43.5), (26, 50)], WHITE)
            s.poly([(36, 43.5), (40, 42.5), (38, 50)], WHITE)
        if ghostly:
            s.line("M10 44 Q6 52 12 56", "fill", 2)
    return draw


def candy(s):
    s.poly([(6, 20), (20, 28), (20, 36), (6, 44)], PINK)
    s.poly([(58, 20), (44, 28), (44, 36), (58, 44)], PINK)
    s.circle(32, 32, 14, RED)
    s.line("M24 24 Q32 32 40 40 M22 34 Q28 40 32 46 M32 18 Q36 24 42 28", WHITE, 3, 0.75)


def candy_cane(s):
    d = "M24 58 L24 22 Q24 8 36 8 Q48 8 48 20 L48 24"
    s.line(d, OUTLINE, 14)
    s.line(d, WHITE, 10)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="10" stroke-dasharray="5 6" '
          'stroke-linecap="butt"/>' % (d, RED))


def cookie(s):
    s.circle(32, 32, 26, "#D49A52")
    for x, y, r in ((22, 22, 3.5), (38, 18, 3), (44, 34, 3.5), (28, 40, 4), (18, 34, 2.5), (38, 46, 3)):
        s.circle(x, y, r, WOOD[0], outline=None)


def peppermint(s):
    s.circle(32, 32, 25, WHITE)
    for i in range(6):
        a = i * 60
        s.add('<path d="M32 32 L32 8 Q44 10 50 20 Z" fill="%s" transform="rotate(%d 32 32)"/>' % (RED, a))
    s.circle(32, 32, 25, "none")
    s.circle(32, 32, 5, WHITE, outline=None)


def salt_lick(s):
    s.line("M32 4 L32 18", WOOD[1], 3)
    s.poly([(10, 26), (32, 16), (54, 26), (54, 50), (32, 60), (10, 50)], "#E8C9C4")
    s.poly([(10, 26), (32, 16), (54, 26), (32, 36)], "#F4E2DE")
    s.line("M32 36 L32 60", "fill", 2)
    s.circle(32, 22, 2.5, WOOD[0], outline=None)
    for x, y in ((18, 40), (22, 48), (40, 44), (46, 38)):
        s.circle(x, y, 1.4, WHITE, outline=None, opacity=0.9)


def treat_bag(s):
    s.path("M18 20 Q8 36 12 50 Q16 60 32 60 Q48 60 52 50 Q56 36 46 20 Z", TURF)
    s.path("M18 20 L22 8 L28 14 L32 6 L36 14 L42 8 L46 20 Z", light(TURF, 0.2))
    s.rect(16, 18, 32, 5, BRICK, rx=2)
    glyph(s, "?", PALE, 7, 32 - 32 * 0.62, 41 - 32 * 0.62, 0.62)


# ---- saddles -------------------------------------------------------------------------------------

SADDLE = "M6 20 Q20 14 32 18 Q44 22 58 16 L58 44 Q58 54 46 54 L16 54 Q6 54 6 44 Z"


def saddle(base, pattern):
    def draw(s):
        cid = "clip"
        s.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, SADDLE))
        s.path(SADDLE, base)
        s.add('<g clip-path="url(#%s)">' % cid)
        pattern(s)
        s.add("</g>")
        s.path(SADDLE, "none")
        s.path("M10 20 Q20 30 32 28 Q44 26 54 18 L54 22 Q44 32 32 33 Q18 34 10 24 Z", WOOD[0])
        s.line("M14 48 L50 48", WHITE, 1.5, 0.4)
    return draw


def stripes_v(c):
    return lambda s: [s.rect(x, 0, 6, 64, c, outline=None, shade=False) for x in range(10, 60, 12)]


def stripes_h(c):
    return lambda s: [s.rect(0, y, 64, 5, c, outline=None, shade=False) for y in range(24, 60, 10)]


def checks(c):
    def p(s):
        for j in range(8):
            for i in range(8):
                if (i + j) % 2 == 0:
                    s.rect(i * 8, 14 + j * 8, 8, 8, c, outline=None, shade=False)
    return p


def diamonds(c):
    def p(s):
        for j in range(4):
            for i in range(5):
                cx, cy = 8 + i * 12 + (6 if j % 2 else 0), 26 + j * 9
                s.poly([(cx, cy - 5), (cx + 5, cy), (cx, cy + 5), (cx - 5, cy)], c, outline=None, shade=False)
    return p


def dots(c):
    def p(s):
        for j in range(4):
            for i in range(6):
                s.circle(8 + i * 10 + (5 if j % 2 else 0), 26 + j * 8, 2.8, c, outline=None, shade=False)
    return p


def stars(c):
    def p(s):
        for cx, cy in ((16, 32), (32, 42), (48, 32), (20, 48), (44, 48)):
            s.poly(star_points(cx, cy, 6), c, outline=None, shade=False)
    return p


def hearts(c):
    def p(s):
        for cx, cy in ((17, 34), (32, 44), (47, 34)):
            s.path(heart_path(cx, cy, 0.28), c, outline=None, shade=False)
    return p


def flames(s):
    s.path("M0 54 L0 40 Q6 30 8 38 Q12 26 18 36 Q22 22 28 36 Q34 24 38 36 Q44 26 48 38 Q54 28 58 38 "
           "L64 40 L64 54 Z", ORANGE, outline=None)
    s.path("M0 54 L0 46 Q8 40 12 46 Q18 38 24 46 Q30 38 36 46 Q42 40 48 46 Q54 40 64 46 L64 54 Z", PALE,
           outline=None)


def ice(s):
    for x in (14, 30, 46):
        s.poly([(x - 7, 14), (x + 7, 14), (x, 36)], WHITE, outline=None, shade=False, opacity=0.85)
    s.line("M12 44 L20 40 M28 48 L36 42 M42 46 L52 42", WHITE, 2, 0.9)


def halloween(s):
    stripes_h(DARK[0])(s)
    s.circle(32, 40, 7, ORANGE, outline=DARK[0])


def hardcore(s):
    s.rect(0, 44, 64, 4, GOLD, outline=None, shade=False)
    for x in range(12, 56, 10):
        s.circle(x, 38, 2.5, GOLD, outline=None)


# ---- cup invitations -----------------------------------------------------------------------------

def invite(c):
    def draw(s):
        s.rect(6, 16, 52, 36, PARCH[0], rx=3)
        s.path("M6 18 L32 38 L58 18", "none", outline=WOOD[1])
        s.line("M6 50 L26 34 M58 50 L38 34", WOOD[1], 1.5, 0.7)
        s.circle(32, 38, 11, c)
        trophy(s, 32, 38, 0.3, GOLD)
    return draw


# designs that reach into the air around the picture are drawn a little smaller
FIT = {n: (0.92, (32, 30)) for n in range(101, 109)}
FIT.update({151: (0.9, (35, 31)), 161: (0.9, (36, 33)), 164: (0.92, (32, 32)), 300: (0.9, (32, 35)),
            301: (0.9, (32, 35))})

ITEMS = {
    101: shoe(GOLD, sparkle=True),
    102: shoe(DARK[2], weave=True),
    103: shoe(STEEL, "plus", GRASS[1]),
    104: shoe(STEEL, "sun", ORANGE),
    105: shoe(STEEL, "grass", GRASS[1]),
    106: shoe(STEEL, "clod", TURF),
    107: shoe(STEEL, "drop", SKY[0]),
    108: shoe(STEEL, "drops", DIRT),
    151: carrot, 152: apple, 153: watermelon, 154: sugar_cube,
    155: cake("#F3D9A4", PINK),
    156: pumpkin(GRASS[1], DARK[0]),
    157: pumpkin("#F2F0EA", DARK[1], ghostly=True),
    158: pumpkin(PURPLE, RED, fangs=True),
    159: candy,
    160: cake(WOOD[1], WHITE),
    161: candy_cane, 162: cookie, 163: peppermint, 164: salt_lick,
    200: lambda s: brush(s, PALE, BLUE, "star"),
    201: lambda s: brush(s, ORANGE, RED, "bolt"),
    300: seller_license,
    301: lambda s: seller_license(s, "#F6EFC8"),
    302: treat_bag,
    401: saddle(BLUE, stripes_v(WHITE)),
    402: saddle(RED, stripes_h(WHITE)),
    403: saddle(GRASS[1], checks(WHITE)),
    404: saddle(PURPLE, diamonds(GOLD)),
    405: saddle(ORANGE, dots(WHITE)),
    406: saddle(BLUE, stars(GOLD)),
    407: saddle(PINK, hearts(RED)),
    408: saddle(BRICK, flames),
    409: saddle(SKY[0], ice),
    410: saddle(ORANGE, halloween),
    411: saddle(DARK[2], hardcore),
    500: invite(BRICK),
    501: invite(RED),
    502: invite(GOLD),
    503: invite(GRASS[1]),
    504: invite(PINK),
    505: invite(BLUE),
    506: invite(PURPLE),
    507: invite(ORANGE),
}


def all_pictures():
    out = {}
    for n, fn in ITEMS.items():
        k, centre = FIT.get(n, (1.0, (32, 32)))
        s = icon_canvas(64, k, centre)
        fn(s)
        out["item-%d" % n] = finish(s)
    return out
