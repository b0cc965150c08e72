"""Achievement pictures ("achieve" and the icon number): a gold medal with the deed's symbol.
Numbers 1, 8, 9, 10, 14 and 18 show the leaderboard icon instead, so they have no picture."""
from art import (icon_canvas, finish, OUTLINE, WOOD, PARCH, DARK, GRASS, ORANGE, PALE, BRICK, GOLD, SKY,
                 RED, BLUE, SILVER, WHITE, PURPLE, light, dark)
from shapes import glyph, star, heart, horseshoe, coin, person, horse_head, trophy, at, end
from icons import airport, stables, brush
from items import apple


def medal(c, ring, symbol):
    def draw(s):
        s.poly([(18, 44), (10, 62), (20, 58), (24, 63), (28, 48)], ring)
        s.poly([(46, 44), (54, 62), (44, 58), (40, 63), (36, 48)], ring)
        s.circle(32, 29, 26, c)
        s.circle(32, 29, 20, PARCH[0], outline=dark(c, 0.35))
        at(s, 32 - 32 * 0.56, 29 - 32 * 0.56, 0.56)
        symbol(s)
        end(s)
    return draw


ACHIEVEMENTS = {
    2: medal(GOLD, BRICK, lambda s: horseshoe(s, 32, 32, 1.0, WOOD[2])),
    3: medal(GOLD, BLUE, lambda s: star(s, 32, 32, 26, ORANGE)),
    4: medal(GOLD, RED, lambda s: heart(s, 32, 32, 1.0, RED)),
    5: medal(GOLD, GRASS[0], lambda s: coin(s, 32, 32, 24, GOLD, "$")),
    6: medal(GOLD, BRICK, lambda s: horse_head(s, 32, 32, 1.0, WOOD[2], WOOD[0])),
    7: medal(GOLD, BLUE, lambda s: trophy(s, 32, 32, 1.0, GOLD)),
    11: medal(SILVER, PURPLE, stables),
    12: medal(SILVER, BLUE, lambda s: person(s, 32, 32, 1.0, ORANGE)),
    13: medal(SILVER, GRASS[0], apple),
    15: medal(ORANGE, BRICK, lambda s: brush(s, PALE, BLUE, "star")),
    16: medal(ORANGE, BLUE, airport),
    17: medal(ORANGE, RED, lambda s: glyph(s, "1", BRICK, 8)),
    19: medal(PURPLE, GOLD, lambda s: horse_head(s, 32, 32, 1.0, WHITE, GOLD)),
    20: medal(PURPLE, GOLD, lambda s: star(s, 32, 32, 26, GOLD)),
}


def all_pictures():
    out = {}
    for n, fn in ACHIEVEMENTS.items():
        s = icon_canvas(64, 0.9, (32, 33))
        fn(s)
        out["achieve%d" % n] = finish(s)
    return out
