"""Icons of the shell, the town, the stable and the profile, on a 64 grid (32 for the "-sml" ones)."""
import math

from art import (icon_canvas, finish, OUTLINE, WOOD, PARCH, DARK, GRASS, TURF, DIRT, ORANGE, PALE, BRICK,
                 GOLD, SKY, RED, PINK, BLUE, ICE, SILVER, STEEL, BRONZE, WHITE, PURPLE, light, dark)
from shapes import (glyph, star, heart, horseshoe, coin, person, horse_head, gear_path, trophy, flag,
                    ribbon_medal, rosette, at, end, star_points, heart_path)


# ---- places of the town -------------------------------------------------------------------------

def stables(s):
    s.rect(8, 56, 48, 4, GRASS[0], rx=2)
    s.poly([(10, 30), (32, 10), (54, 30), (54, 57), (10, 57)], BRICK)
    s.poly([(5, 32), (32, 6), (59, 32), (54, 35), (32, 15), (10, 35)], WOOD[0])
    s.rect(22, 36, 20, 21, PARCH[0], rx=1)
    s.line("M23 37 L41 56 M41 37 L23 56", WOOD[1], 3)
    s.rect(27, 21, 10, 8, PARCH[0], rx=1)


def races(s):
    flag(s)


def cityhall(s):
    s.poly([(8, 22), (32, 8), (56, 22)], PARCH[1])
    s.rect(8, 22, 48, 5, PARCH[2])
    for x in (12, 22, 36, 46):
        s.rect(x, 27, 6, 23, PARCH[0])
    s.rect(26, 34, 12, 16, WOOD[1])
    s.rect(6, 50, 52, 8, PARCH[2], rx=1)
    s.circle(32, 17, 3, GOLD)


def shop(s):
    s.rect(10, 26, 44, 32, PARCH[0])
    s.rect(16, 34, 14, 24, WOOD[1])
    s.rect(34, 34, 14, 12, SKY[1])
    s.path("M6 14 L58 14 L58 26 Q53 32 48 26 Q43 32 38 26 Q33 32 28 26 Q23 32 18 26 Q13 32 6 26 Z", RED)
    for x in (16, 36):
        s.path("M%g 14 L%g 14 L%g 26 Q%g 31 %g 27 Z" % (x, x + 10, x + 11, x + 6, x + 1), WHITE,
               outline=None, opacity=0.85)
    s.rect(6, 8, 52, 6, WOOD[0], rx=2)


def social(s):
    person(s, 22, 30, 0.72, BLUE)
    person(s, 42, 34, 0.86, ORANGE)


def users(s):
    person(s, 16, 30, 0.6, GRASS[1])
    person(s, 48, 30, 0.6, BLUE)
    person(s, 32, 35, 0.8, ORANGE)


def market(s):
    s.path("M12 10 L38 10 L56 30 L34 52 L12 30 Z", GOLD)
    s.circle(22, 20, 4, DARK[1])
    glyph(s, "$", BRICK, 5, 35 - 32 * 0.55, 31 - 32 * 0.55, 0.55)
    s.line("M22 16 Q16 8 10 12", WOOD[0], 2.5)


def studfarm(s):
    heart(s, 32, 30, 1.0, RED)
    horseshoe(s, 32, 33, 0.52, GOLD, nails=False)


def sciencelab(s):
    s.path("M25 6 L39 6 L39 10 L37 10 L37 24 L53 50 Q57 58 48 58 L16 58 Q7 58 11 50 L27 24 L27 10 L25 10 Z",
           ICE)
    s.path("M19 40 L45 40 L51 50 Q54 55 47 55 L17 55 Q10 55 13 50 Z", GRASS[1], outline=None)
    s.circle(27, 48, 2.5, WHITE, outline=None, shade=False, opacity=0.8)
    s.circle(36, 44, 1.8, WHITE, outline=None, shade=False, opacity=0.8)
    s.path("M25 6 L39 6 L39 10 L37 10 L37 24 L53 50 Q57 58 48 58 L16 58 Q7 58 11 50 L27 24 L27 10 L25 10 Z",
           "none")
    s.line("M31 14 L31 24", WHITE, 2, 0.6)


def airport(s):
    s.path("M30 6 Q34 4 35 10 L35 24 L57 36 L57 42 L35 36 L34 50 L42 56 L42 60 L32 57 L22 60 L22 56 "
           "L30 50 L29 36 L7 42 L7 36 L29 24 L29 10 Q29 6 30 6 Z", SKY[0])
    s.line("M32 10 L32 30", WHITE, 2, 0.7)


def leaderboard(s):
    s.rect(23, 26, 18, 32, GOLD)
    s.rect(6, 36, 17, 22, SILVER)
    s.rect(41, 42, 17, 16, BRONZE)
    glyph(s, "1", dark(GOLD, 0.45), 7, 32 - 32 * 0.45, 43 - 32 * 0.45, 0.45)
    star(s, 32, 14, 9, GOLD)


def tracks(s):
    s.ellipse(32, 34, 27, 19, TURF)
    s.ellipse(32, 34, 17, 10, GRASS[1])
    s.ellipse(32, 34, 22, 14.5, "none", outline=WHITE, shade=False)
    s.rect(44, 8, 3, 20, WOOD[0], outline=None)
    s.path("M47 8 L58 12 L47 16 Z", RED)


# ---- shell ---------------------------------------------------------------------------------------

def profile(s):
    s.circle(32, 32, 27, SKY[1])
    at(s, 32 - 32 * 0.85, 35 - 32 * 0.85, 0.85)
    s.path("M12 58 Q12 38 32 38 Q52 38 52 58 Z", ORANGE)
    s.circle(32, 24, 11, "#F1C9A0")
    end(s)
    s.circle(32, 32, 27, "none")


def profile_wht(s):
    person(s, 32, 32, 1.0, WHITE, WHITE)


def speechbubble(s):
    s.path("M12 8 L52 8 Q60 8 60 16 L60 38 Q60 46 52 46 L28 46 L14 58 L17 46 L12 46 Q4 46 4 38 L4 16 "
           "Q4 8 12 8 Z", PARCH[0])
    for x in (20, 32, 44):
        s.circle(x, 27, 3.5, WOOD[1], outline=None, shade=False)


def _arrow_left(s, c=ORANGE, dy=0):
    s.path("M6 %g L28 %g L28 %g L56 %g L56 %g L28 %g L28 %g Z" % (
        32 + dy, 10 + dy, 22 + dy, 22 + dy, 42 + dy, 42 + dy, 54 + dy), c)


def back(s):
    s.path("M6 36 L28 14 L28 26 L56 26 L56 46 L28 46 L28 58 Z", "#000000", outline=None, shade=False,
           opacity=0.3)
    _arrow_left(s, ORANGE, -2)


def back_nodrop(s):
    _arrow_left(s, ORANGE)


def back_arrow(s):
    s.path("M8 32 L30 12 L30 24 L56 24 L56 40 L30 40 L30 52 Z", WHITE)


def help_(s):
    s.circle(32, 32, 27, BLUE)
    glyph(s, "?", WHITE, 6.5, 0, 0, 1.0)


def settings(s):
    s.path(gear_path(32, 32, 27, 20, 8), SILVER)
    s.circle(32, 32, 9, DARK[1])


def sound_on(s):
    s.path("M8 24 L18 24 L32 10 L32 54 L18 40 L8 40 Z", PARCH[0])
    s.line("M40 22 Q46 32 40 42", "fill", 4.5)
    s.line("M47 15 Q58 32 47 49", "fill", 4.5)


def sound_off(s):
    s.path("M4 24 L14 24 L28 10 L28 54 L14 40 L4 40 Z", PARCH[2])
    glyph(s, "x", RED, 6, 47 - 32 * 0.62, 32 - 32 * 0.62, 0.62)


def more_games(s):
    s.rect(6, 6, 24, 24, ORANGE, rx=5)
    s.rect(34, 6, 24, 24, SKY[0], rx=5)
    s.rect(6, 34, 24, 24, GRASS[1], rx=5)
    s.rect(34, 34, 24, 24, GOLD, rx=5)
    glyph(s, "+", WHITE, 5, 46 - 32 * 0.45, 46 - 32 * 0.45, 0.45)


def keyboard(s):
    s.rect(4, 16, 56, 34, DARK[2], rx=5)
    for j in range(3):
        for i in range(7 - (1 if j == 2 else 0)):
            x = 9 + i * 7 + (3 if j == 1 else 0) + (3.5 if j == 2 else 0)
            if j == 2 and 1 <= i <= 4:
                continue
            s.rect(x, 21 + j * 8, 5, 5, PARCH[0], rx=1, outline=None)
    s.rect(19, 37, 26, 5, PARCH[0], rx=1, outline=None)


def padlock(s):
    s.line("M21 30 L21 20 Q21 9 32 9 Q43 9 43 20 L43 30", OUTLINE, 10)
    s.line("M21 30 L21 20 Q21 9 32 9 Q43 9 43 20 L43 30", SILVER, 6)
    s.rect(12, 28, 40, 30, GOLD, rx=5)
    s.circle(32, 40, 4.5, DARK[0], outline=None)
    s.rect(30, 41, 4, 9, DARK[0], outline=None, shade=False)


def rotation(s):
    s.line("M14 28 Q18 12 34 12 Q46 12 51 22", OUTLINE, 10)
    s.line("M14 28 Q18 12 34 12 Q46 12 51 22", GRASS[1], 6)
    s.poly([(56, 12), (56, 30), (40, 26)], GRASS[1])
    s.line("M50 36 Q46 52 30 52 Q18 52 13 42", OUTLINE, 10)
    s.line("M50 36 Q46 52 30 52 Q18 52 13 42", GRASS[1], 6)
    s.poly([(8, 52), (8, 34), (24, 38)], GRASS[1])


def syndicate(s):
    s.path("M32 5 L55 12 Q56 42 32 59 Q8 42 9 12 Z", BLUE)
    s.path("M32 11 L49 16 Q49 40 32 52 Z", "#6E9ED6", outline=None, shade=False)
    horseshoe(s, 32, 32, 0.55, GOLD, nails=False)


def balance(s):
    s.rect(30, 12, 4, 40, WOOD[1], outline=True)
    s.rect(18, 52, 28, 6, WOOD[0], rx=2)
    s.line("M10 18 L54 18", OUTLINE, 6)
    s.line("M10 18 L54 18", GOLD, 3)
    s.line("M12 20 L6 36 M12 20 L18 36 M52 20 L46 36 M52 20 L58 36", OUTLINE, 1.5)
    s.path("M4 36 L20 36 Q20 44 12 44 Q4 44 4 36 Z", GOLD)
    s.path("M44 36 L60 36 Q60 44 52 44 Q44 44 44 36 Z", GOLD)
    s.circle(32, 11, 4, GOLD)


def bed(s):
    s.rect(6, 14, 6, 44, WOOD[1], rx=2)
    s.rect(52, 30, 6, 28, WOOD[1], rx=2)
    s.rect(8, 36, 48, 12, PARCH[0], rx=3)
    s.rect(14, 28, 14, 9, WHITE, rx=4)
    s.path("M30 30 L54 30 Q56 30 56 34 L56 40 L30 40 Z", BLUE)
    s.line("M40 8 L48 8 L40 16 L48 16", "fill", 2.5)


def betting(s):
    s.path("M10 14 L54 14 L54 24 Q49 27 54 30 L54 50 L10 50 L10 30 Q15 27 10 24 Z", PALE)
    s.line("M40 16 L40 48", WOOD[2], 2, 0.7)
    glyph(s, "$", BRICK, 5, 25 - 32 * 0.5, 32 - 32 * 0.5, 0.5)
    s.line("M46 22 L46 26 M46 30 L46 34 M46 38 L46 42", WOOD[2], 2)


def booster(s):
    s.rect(20, 6, 24, 8, DARK[2], rx=2)
    s.path("M22 14 L42 14 L42 20 Q50 24 50 32 L50 52 Q50 58 44 58 L20 58 Q14 58 14 52 L14 32 Q14 24 22 20 Z",
           ORANGE)
    s.poly([(35, 24), (24, 41), (31, 41), (28, 54), (40, 36), (33, 36)], PALE)


def cash(s, c=GRASS[1]):
    s.rect(6, 26, 46, 26, dark(c, 0.15), rx=3)
    s.rect(12, 18, 46, 26, c, rx=3)
    s.circle(35, 31, 8, light(c, 0.35), outline=None)
    glyph(s, "$", dark(c, 0.5), 5, 35 - 32 * 0.38, 31 - 32 * 0.38, 0.38)
    s.circle(18, 24, 2, light(c, 0.5), outline=None, shade=False)
    s.circle(52, 38, 2, light(c, 0.5), outline=None, shade=False)


def cash_colour(s):
    cash(s, GRASS[1])
    coin(s, 16, 48, 11, GOLD)


def effects(s):
    star(s, 26, 34, 20, GOLD, inner=0.4)
    star(s, 49, 14, 10, PALE, inner=0.4)
    star(s, 50, 46, 7, ORANGE, inner=0.4)


def endurance(s):
    s.rect(27, 4, 10, 6, DARK[2], rx=2)
    s.circle(32, 36, 23, PARCH[0])
    s.path("M32 36 L32 17 A19 19 0 0 1 50 33 Z", GRASS[1], outline=None, opacity=0.9)
    s.circle(32, 36, 23, "none")
    s.line("M32 36 L32 20 M32 36 L43 43", "fill", 3)
    s.circle(32, 36, 3, DARK[0], outline=None)


def strength(s):
    s.rect(18, 28, 28, 8, STEEL, rx=2)
    for x in (8, 46):
        s.rect(x, 14, 10, 36, DARK[2], rx=3)
    for x in (3, 56):
        s.rect(x, 22, 5, 20, DARK[2], rx=2)


def freeze(s):
    c = "#7FB7E0"
    for a in range(0, 180, 60):
        r = math.radians(a)
        dx, dy = 26 * math.cos(r), 26 * math.sin(r)
        s.line("M%g %g L%g %g" % (32 - dx, 32 - dy, 32 + dx, 32 + dy), OUTLINE, 9)
    for a in range(0, 360, 60):
        r = math.radians(a)
        x, y = 32 + 18 * math.cos(r), 32 + 18 * math.sin(r)
        for b in (-45, 45):
            rb = r + math.pi + math.radians(b)
            s.line("M%g %g L%g %g" % (x, y, x + 8 * math.cos(rb), y + 8 * math.sin(rb)), OUTLINE, 7)
    for a in range(0, 180, 60):
        r = math.radians(a)
        dx, dy = 26 * math.cos(r), 26 * math.sin(r)
        s.line("M%g %g L%g %g" % (32 - dx, 32 - dy, 32 + dx, 32 + dy), c, 4.5)
    for a in range(0, 360, 60):
        r = math.radians(a)
        x, y = 32 + 18 * math.cos(r), 32 + 18 * math.sin(r)
        for b in (-45, 45):
            rb = r + math.pi + math.radians(b)
            s.line("M%g %g L%g %g" % (x, y, x + 8 * math.cos(rb), y + 8 * math.sin(rb)), c, 3)
    s.circle(32, 32, 5, ICE)


def unfreeze(s):
    for i in range(8):
        a = math.radians(i * 45)
        s.line("M%g %g L%g %g" % (32 + 18 * math.cos(a), 26 + 18 * math.sin(a),
                                  32 + 26 * math.cos(a), 26 + 26 * math.sin(a)), ORANGE, 4)
    s.circle(32, 26, 14, GOLD)
    s.path("M32 36 Q44 50 38 56 Q32 61 26 56 Q20 50 32 36 Z", SKY[0])


def first_colour(s):
    ribbon_medal(s, GOLD, "1")


def second_colour(s):
    ribbon_medal(s, SILVER, "2")


def third_colour(s):
    ribbon_medal(s, BRONZE, "3")


def first_sml(s):
    rosette(s, GOLD, "1")


def second_sml(s):
    rosette(s, SILVER, "2")


def third_sml(s):
    rosette(s, BRONZE, "3")


def hammer(s):
    s.line("M18 52 L40 24", OUTLINE, 10)
    s.line("M18 52 L40 24", WOOD[2], 6)
    s.path("M30 14 L44 4 L60 20 L52 28 L46 22 L40 28 L34 22 Z", STEEL)


def happy(s):
    s.circle(32, 32, 27, GOLD)
    s.circle(23, 26, 3.5, DARK[0], outline=None)
    s.circle(41, 26, 3.5, DARK[0], outline=None)
    s.line("M19 38 Q32 52 45 38", "fill", 4)


def heart_(s):
    heart(s, 32, 32, 1.0, RED)


def hearts_sml(s):
    heart(s, 23, 27, 0.62, PINK)
    heart(s, 39, 37, 0.72, RED)


def horse_sml(s):
    horse_head(s, 32, 32, 0.95, WOOD[2], WOOD[0])


def list_sml(s):
    for i, y in enumerate((14, 32, 50)):
        s.rect(6, y - 5, 10, 10, ORANGE, rx=2)
        s.rect(22, y - 4, 36, 8, PARCH[0], rx=3)


def rating_sml(s):
    star(s, 32, 34, 28, GOLD)


def stable_sml(s):
    stables(s)


def cups_sml(s):
    trophy(s, 32, 32, 1.0, GOLD)


def trophy_(s):
    trophy(s, 32, 32, 1.0, GOLD)


def tokens(s):
    for i, y in enumerate((48, 40, 32)):
        s.ellipse(30, y, 22, 8, GOLD)
    coin(s, 42, 22, 15, ORANGE, None)
    star(s, 42, 22, 7, PALE, outline=dark(ORANGE, 0.3), inner=0.45)


def token_blank(s):
    s.circle(32, 32, 28, ORANGE)
    s.circle(32, 32, 22, GOLD, outline=dark(ORANGE, 0.3))


def stablehand(s):
    s.line("M48 6 L48 58", OUTLINE, 6)
    s.line("M48 6 L48 58", WOOD[2], 3)
    s.line("M42 6 L42 14 Q48 18 54 14 L54 6 M48 6 L48 16", "fill", 3)
    person(s, 28, 34, 0.9, GRASS[1])
    s.path("M14 17 Q16 9 28 9 Q40 9 41 17 L46 19 L12 19 Z", WOOD[1])


def pill(s, c, male):
    s.open_group("rotate(-35 32 32)")
    s.rect(10, 20, 44, 24, WHITE, rx=12)
    s.path("M32 20 L42 20 Q54 20 54 32 Q54 44 42 44 L32 44 Z", c)
    s.close_group()
    if male:
        s.line("M18 44 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 M23 39 L30 32 M25 32 L30 32 L30 37", OUTLINE, 5)
        s.line("M18 44 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 M23 39 L30 32 M25 32 L30 32 L30 37", BLUE, 2.5)
    else:
        s.line("M18 40 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 M18 47 L18 58 M13 53 L23 53", OUTLINE, 5)
        s.line("M18 40 m-7 0 a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0 M18 47 L18 58 M13 53 L23 53", PINK, 2.5)


def mare_pill(s):
    pill(s, PINK, False)


def stallion_pill(s):
    pill(s, BLUE, True)


def steroid(s):
    s.open_group("rotate(45 32 32)")
    s.rect(26, 14, 12, 34, ICE, rx=2)
    s.rect(27, 28, 10, 19, GRASS[1], outline=None)
    s.rect(26, 14, 12, 34, "none", rx=2)
    s.rect(22, 46, 20, 4, STEEL, rx=1)
    s.rect(30, 50, 4, 8, STEEL)
    s.rect(29, 6, 6, 8, STEEL)
    s.rect(24, 3, 16, 4, DARK[2], rx=1)
    s.line("M32 58 L32 63", "fill", 1.5)
    s.close_group()


def seller_license(s, c=PARCH[0]):
    s.rect(8, 8, 48, 40, c, rx=3)
    for y in (18, 26, 34):
        s.line("M15 %d L%d %d" % (y, 49 if y < 30 else 34, y), WOOD[1], 2.5)
    s.circle(44, 44, 10, RED)
    s.poly([(38, 52), (36, 62), (42, 58), (44, 62), (44, 53)], RED)
    star(s, 44, 44, 5, GOLD, outline=None)


def analyser(s):
    s.rect(6, 10, 36, 44, PARCH[0], rx=3)
    s.line("M12 42 L20 30 L27 36 L36 20", GRASS[0], 3)
    s.circle(42, 34, 13, SKY[1])
    s.circle(42, 34, 13, "none")
    s.line("M51 44 L59 53", OUTLINE, 8)
    s.line("M51 44 L59 53", WOOD[1], 4.5)
    s.line("M36 30 Q38 26 42 26", WHITE, 2.5, 0.8)


def labpass(s):
    s.rect(6, 12, 52, 40, SKY[1], rx=5)
    s.rect(6, 12, 52, 10, BLUE, rx=4)
    s.rect(12, 28, 16, 18, PARCH[0], rx=2)
    s.path("M40 26 L46 26 L46 33 L53 45 Q54 48 51 48 L35 48 Q32 48 33 45 L40 33 Z", GRASS[1])
    s.line("M14 17 L30 17", WHITE, 2.5)


def brush(s, bristle, back, mark=None):
    s.rect(8, 30, 48, 10, back, rx=4)
    for x in range(12, 54, 5):
        s.line("M%d 40 L%d 52" % (x, x), dark(bristle, 0.3), 4)
        s.line("M%d 40 L%d 51" % (x, x), bristle, 2.2)
    s.path("M14 30 Q32 12 50 30 Z", back)
    if mark == "star":
        star(s, 32, 24, 6, GOLD, inner=0.45)
    elif mark == "bolt":
        s.poly([(34, 16), (27, 26), (32, 26), (29, 34), (38, 23), (33, 23)], PALE)


def horse_brush(s):
    brush(s, PARCH[1], WOOD[2])


def horse_equip(s):
    s.path("M18 30 L46 30 L48 50 Q32 56 16 50 Z", WOOD[0])
    s.line("M32 36 L32 50", "fill", 2.5)
    s.path("M25 50 L39 50 L41 59 L23 59 Z", STEEL)
    s.rect(27, 52, 10, 4, PARCH[1], rx=1, outline=None, shade=False)
    s.path("M6 14 Q9 8 14 12 Q22 28 38 26 Q48 24 52 10 Q60 8 59 18 Q56 38 32 38 Q12 38 6 24 Z", WOOD[2])
    s.line("M12 18 Q20 32 38 31 Q50 30 55 16", GOLD, 2)


def horse_feed(s):
    s.path("M10 26 L54 26 L48 58 L16 58 Z", STEEL)
    s.ellipse(32, 26, 22, 6, DIRT)
    for x, y in ((24, 22), (32, 20), (40, 22), (28, 25), (37, 25)):
        s.ellipse(x, y, 4, 2.5, GOLD, outline=dark(GOLD, 0.4))
    s.line("M12 28 Q32 6 52 28", "fill", 2.5)
    s.line("M16 40 L48 40", dark(STEEL, 0.2), 2)


def horse_free(s):
    s.rect(6, 20, 6, 38, WOOD[1])
    s.rect(52, 20, 6, 38, WOOD[1])
    s.open_group("translate(12 0) skewY(18)")
    for y in (22, 34):
        s.rect(0, y - 3, 22, 6, WOOD[3], outline=True)
    s.close_group()
    s.path("M30 40 L48 40 L48 32 L58 44 L48 56 L48 48 L30 48 Z", GRASS[1])


def horse_geld(s):
    s.line("M18 10 L44 46 M46 10 L20 46", OUTLINE, 8)
    s.line("M18 10 L44 46 M46 10 L20 46", STEEL, 4.5)
    s.circle(17, 50, 8, "none", outline=True)
    s.circle(47, 50, 8, "none", outline=True)
    s.line("M17 50 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0", RED, 4)
    s.line("M47 50 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0", RED, 4)
    s.circle(32, 28, 2.5, DARK[0], outline=None)


def horse_name(s):
    s.path("M4 22 L14 12 L58 12 L58 42 L14 42 L4 32 Z", PARCH[0])
    s.circle(12, 27, 3, WOOD[1])
    s.line("M22 22 L50 22 M22 32 L42 32", WOOD[1], 3)
    s.open_group("rotate(35 44 44)")
    s.rect(40, 24, 8, 32, GOLD, rx=1)
    s.poly([(40, 56), (48, 56), (44, 63)], PARCH[1])
    s.close_group()


def horse_race(s):
    flag(s, GOLD, BRICK, chequer=True)


def horse_return(s):
    s.line("M48 50 L48 28 Q48 14 34 14 L20 14", OUTLINE, 12)
    s.line("M48 50 L48 28 Q48 14 34 14 L20 14", SKY[0], 8)
    s.poly([(6, 14), (22, 2), (22, 26)], SKY[0])
    s.rect(36, 48, 24, 10, WOOD[1], rx=2)


def horse_scratch(s):
    flag(s, WHITE, OUTLINE)
    glyph(s, "x", RED, 6, 40 - 32 * 0.7, 42 - 32 * 0.7, 0.7)


def horse_train(s):
    s.rect(27, 4, 10, 6, DARK[2], rx=2)
    s.circle(32, 36, 23, PARCH[0])
    s.circle(32, 36, 23, "none")
    for i in range(12):
        a = math.radians(i * 30)
        s.line("M%g %g L%g %g" % (32 + 18 * math.cos(a), 36 + 18 * math.sin(a),
                                  32 + 21 * math.cos(a), 36 + 21 * math.sin(a)), "fill", 2)
    s.line("M32 36 L32 21 M32 36 L42 30", RED, 3)
    s.circle(32, 36, 3, DARK[0], outline=None)
    s.line("M4 24 L14 24 M2 34 L10 34 M4 44 L12 44", "fill", 2.5)


# ---- names the game asks for ---------------------------------------------------------------------

BLK = ("#3A332B", "#29241E", "#CFC3A8")
WHT = (WHITE, OUTLINE, "#8C8273")

ICONS = {
    "icon-stables": stables, "icon-races": races, "icon-cityhall": cityhall, "icon-shop": shop,
    "icon-social": social, "icon-market": market, "icon-studfarm": studfarm,
    "icon-sciencelab": sciencelab, "icon-airport": airport, "icon-leaderboard": leaderboard,
    "icon-profile": profile, "icon-profile-wht": (profile_wht, WHT), "icon-speechbubble": speechbubble,
    "icon-back": back, "icon-back-nodrop": back_nodrop, "back-arrow": back_arrow, "icon-help": help_,
    "icon-sound-on": sound_on, "icon-sound-off": sound_off, "icon-settings": settings,
    "more-games": more_games, "icon-keyboard": keyboard, "icon-padlock": padlock,
    "icon-rotation": rotation, "icon-syndicate": syndicate, "icon-users": users, "icon-tracks": tracks,
    "icon-balance": balance, "icon-bed": bed, "icon-betting": betting, "icon-betting-sml": betting,
    "icon-booster": booster, "icon-cash": cash, "icon-cash-blk": (cash, BLK),
    "icon-cash-colour": cash_colour, "icon-cash-sml": cash, "icon-cups-sml": cups_sml,
    "icon-effects": effects, "icon-endurance": endurance, "icon-strength": strength,
    "icon-freeze": freeze, "icon-unfreeze": unfreeze,
    "icon-first-colour": first_colour, "icon-second-colour": second_colour,
    "icon-third-colour": third_colour, "icon-first-sml": first_sml, "icon-second-sml": second_sml,
    "icon-third-sml": third_sml, "icon-hammer": hammer, "icon-hammer-blk": (hammer, BLK),
    "icon-happy": happy, "icon-heart": heart_, "icon-hearts-sml": hearts_sml,
    "icon-horse-sml": horse_sml, "icon-horse-sml-blk": (horse_sml, BLK), "icon-list-sml": list_sml,
    "icon-list-sml-blk": (list_sml, BLK), "icon-rating-sml": rating_sml, "icon-stable-sml": stable_sml,
    "icon-stablehand": stablehand, "icon-mare-pill": mare_pill, "icon-stallion-pill": stallion_pill,
    "icon-steroid": steroid, "icon-seller-license": seller_license,
    "icon-selllicense": seller_license, "icon-analyser": analyser, "icon-analyser-colour": analyser,
    "icon-labpass": labpass, "icon-labpass-colour": labpass, "icon-token-blank": token_blank,
    "icon-tokens": tokens, "icon-tokens-sml": tokens, "icon-trophy": trophy_,
    "icon-trophy-sml": trophy_, "icon-trophy-sml-blk": (trophy_, BLK),
    "icon-brush1": lambda s: brush(s, PARCH[1], WOOD[2]),
    "icon-brush2": lambda s: brush(s, PALE, BLUE, "star"),
    "icon-brush3": lambda s: brush(s, ORANGE, RED, "bolt"),
    "horse-brush": horse_brush, "horse-equip": horse_equip, "horse-feed": horse_feed,
    "horse-free": horse_free, "horse-geld": horse_geld, "horse-name": horse_name,
    "horse-race": horse_race, "horse-return": horse_return, "horse-scratch": horse_scratch,
    "horse-train": horse_train,
}


# designs that reach into the air around the icon are drawn a little smaller
FIT = {
    "icon-analyser": (0.9, (33, 32)), "icon-analyser-colour": (0.9, (33, 32)),
    "icon-first-sml": (0.9, (32, 33)), "icon-second-sml": (0.9, (32, 33)), "icon-third-sml": (0.9, (32, 33)),
    "icon-freeze": (0.9, (32, 32)), "icon-unfreeze": (0.9, (32, 29)), "icon-strength": (0.9, (32, 32)),
    "icon-seller-license": (0.9, (32, 35)), "icon-selllicense": (0.9, (32, 35)),
    "horse-return": (0.92, (33, 30)), "horse-train": (0.92, (31, 32)),
}


def draw(name, recipe):
    mono = None
    if isinstance(recipe, tuple):
        recipe, mono = recipe
    size = 32 if "-sml" in name else 64
    k, centre = FIT.get(name, (1.0, (32, 32)))
    s = icon_canvas(size, k, centre)
    if mono:
        s.mono, s.mono_outline, s.mono_detail = mono
    recipe(s)
    return finish(s)


def all_pictures():
    return {name: draw(name, recipe) for name, recipe in ICONS.items()}
