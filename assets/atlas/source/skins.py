"""Skins: nine-slice pictures and backgrounds. Each entry gives its picture and, for nine-slice skins,
the centre cell (x, y, w, h) that the game stretches; corners outside that cell keep their size."""
import random

from art import Svg, OUTLINE, WOOD, PARCH, DARK, GOLD, ORANGE, PALE, BRICK, light, dark, mix


def _raised(name, w, h, rx, face_top, face_bottom, lip, rim, pressed=False):
    """A raised board: a face over a darker lip along the bottom; pressed boards sit lower."""
    s = Svg(w, h)
    lip_h = 3 if pressed else 7
    s.rect(1, 1, w - 2, h - 2, lip, rx=rx, outline=rim, shade=False)
    g = s.grad(face_bottom, vertical=True, top=face_top, bottom=face_bottom)
    top = 4 if pressed else 1
    s.rect(1, top, w - 2, h - 1 - lip_h - top, g, rx=rx, outline=rim)
    if pressed:
        # a soft shadow under the top edge: the face is pushed in
        s.add('<rect x="3" y="%g" width="%g" height="3" rx="1.5" fill="#000000" opacity="0.12"/>' % (
            top + 1.5, w - 6))
    else:
        s.add('<rect x="%g" y="3.5" width="%g" height="2" rx="1" fill="#FFFFFF" opacity="0.55"/>' % (
            rx * 0.8, w - rx * 1.6))
    return s.text()


def buttons():
    out = {}
    r = (20, 26, 44, 23)
    w, h, rx = 84, 72, 9
    out["button"] = (_raised("button", w, h, rx, "#F8F2E4", PARCH[1], WOOD[3], WOOD[1]), r)
    out["button-down"] = (_raised("button-down", w, h, rx, "#D6C6A2", "#EADFC6", WOOD[2], WOOD[0], True), r)
    out["button-alt"] = (_raised("button-alt", w, h, rx, "#E4F1FA", "#A9CFEA", "#6C9FC6", "#3F6A8C"), r)
    out["button-grey"] = (_raised("button-grey", w, h, rx, "#EEEBE6", "#C8C3BA", "#9A948A", "#5E5952"), r)
    out["button-yellow"] = (_raised("button-yellow", w, h, rx, "#FDFAD0", "#F3E27C", "#C9A93C", WOOD[1]), r)
    # a chosen toggle: pressed in, lit orange and rimmed in brick, so it never reads as the plain board
    out["button-selected"] = (_raised("button-selected", w, h, rx, "#FFE2A6", ORANGE, "#C97F1D", BRICK, True), r)
    # the tab skins of the profile's page toggles; also the thin scroll bar thumb
    tab = (10, 124, 18, 3)
    out["button-panel"] = (_raised("button-panel", 40, 136, 5, "#F8F2E4", PARCH[1], WOOD[3], WOOD[1]), tab)
    out["button-panel-down"] = (_raised("button-panel-down", 40, 136, 5, "#F6E6A4", GOLD, WOOD[2], WOOD[0],
                                        True), tab)
    return out


def _framed(w, h, rx, top, bottom, rim, inner=None, inner_op=0.6, inset=4):
    s = Svg(w, h)
    s.rect(1, 1, w - 2, h - 2, s.grad(bottom, vertical=True, top=top, bottom=bottom), rx=rx, outline=rim)
    if inner:
        s.add('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="%s" '
              'stroke-width="1" opacity="%g"/>' % (inset, inset, w - 2 * inset, h - 2 * inset,
                                                    max(rx - inset + 1, 1), inner, inner_op))
    return s


def panels():
    out = {}
    # light parchment: dialog messages and headers are dark grey
    s = _framed(50, 50, 6, "#F6F0E2", PARCH[0], WOOD[1], WOOD[3], 0.7)
    out["message-box"] = (s.text(), (10, 10, 30, 30))
    # dark well: the text editor writes white; also the on/off switch's track under white labels
    s = _framed(50, 50, 6, DARK[0], DARK[1], WOOD[0])
    s.add('<rect x="3" y="3" width="44" height="3" rx="1.5" fill="#000000" opacity="0.35"/>')
    s.add('<rect x="6" y="45" width="38" height="1.5" rx="0.75" fill="#FFFFFF" opacity="0.12"/>')
    out["text-input-bg"] = (s.text(), (10, 10, 30, 30))
    # dark bubble: the corner profile button and the caption callout carry white text
    s = _framed(30, 30, 4, DARK[1], DARK[0], WOOD[0], WOOD[3], 0.8, 3)
    out["profile-popup-bg"] = (s.text(), (10, 10, 10, 10))
    # dark leather: "brown-background" buttons carry light grey text
    s = _framed(30, 30, 4, WOOD[1], WOOD[0], OUTLINE, WOOD[3], 0.5, 3)
    out["button-brown-background"] = (s.text(), (10, 10, 10, 10))
    # light tag: horse names in black on the stable screen
    s = _framed(30, 30, 4, "#FBF6EA", PARCH[1], WOOD[1], WOOD[3], 0.8, 3)
    out["name-tag-bg"] = (s.text(), (10, 10, 10, 10))
    # see-through dark panel of the race-day screen and the leaderboard (white text)
    s = Svg(10, 10)
    s.add('<rect x="0" y="0" width="10" height="10" fill="%s" opacity="0.72"/>' % DARK[0])
    s.add('<rect x="0.5" y="0.5" width="9" height="9" fill="none" stroke="#FFFFFF" stroke-width="1" '
          'opacity="0.18"/>')
    out["alpha-panel"] = (s.text(), (1, 1, 8, 8))
    # recessed slot: item slots and the slider's track
    s = Svg(75, 75)
    s.rect(1, 1, 73, 73, s.grad(PARCH[1], vertical=True, top=PARCH[2], bottom=PARCH[0]), rx=9,
           outline=WOOD[1])
    s.add('<rect x="5" y="5" width="65" height="65" rx="6" fill="none" stroke="%s" stroke-width="1.5" '
          'opacity="0.55"/>' % WOOD[2])
    s.add('<path d="M6 12 Q6 6 12 6 L63 6" fill="none" stroke="#000000" stroke-width="2" opacity="0.12"/>')
    out["item-slot-background"] = (s.text(), (10, 10, 55, 55))
    # frame of the value bars: a dark trough
    s = _framed(20, 20, 4, DARK[0], DARK[1], WOOD[0])
    s.add('<rect x="3" y="3" width="14" height="2" rx="1" fill="#000000" opacity="0.4"/>')
    out["horizontal-bar-container"] = (s.text(), (5, 5, 10, 10))
    # the bar's fill: the game cuts it from the left (and the top-left 50 x 10 for condition bars)
    s = Svg(200, 12)
    g = s.grad(ORANGE, vertical=True, top=PALE, bottom="#E0902A")
    s.rect(0, 0, 200, 12, g, rx=0, outline=None)
    s.add('<rect x="0" y="1.5" width="200" height="2" fill="#FFFFFF" opacity="0.45"/>')
    s.add('<rect x="0" y="10" width="200" height="2" fill="%s" opacity="0.5"/>' % WOOD[2])
    out["horizontal-bar"] = (s.text(), None)
    # a rule under each row of the profile's log list (white text over a dark column)
    s = Svg(5, 8)
    s.add('<rect x="0" y="6" width="5" height="1" fill="#FFFFFF" opacity="0.35"/>')
    s.add('<rect x="0" y="7" width="5" height="1" fill="#000000" opacity="0.35"/>')
    out["horizontal-rule"] = (s.text(), (1, 3, 3, 3))
    # a separator line, stretched by the screen both ways
    s = Svg(5, 5)
    s.add('<rect x="0" y="0" width="5" height="5" fill="%s" opacity="0.85"/>' % PARCH[2])
    out["line"] = (s.text(), (1, 1, 3, 3))
    return out


def stone():
    """Light stone wall: plain behind dark text; the game tints it brown or dark for white text."""
    w, h = 680, 480
    s = Svg(w, h)
    s.rect(0, 0, w, h, PARCH[1], outline=None, shade=False)
    rnd = random.Random(7)
    tones = ["#E7DDC6", "#E2D6BB", "#DDD0B3", "#E9E0CB", "#DFD3B8"]
    row_h = 48
    for row in range(h // row_h):
        y = row * row_h
        x = -rnd.randint(20, 90) if row % 2 else -rnd.randint(0, 40)
        while x < w:
            bw = rnd.choice([96, 112, 128, 144])
            c = rnd.choice(tones)
            s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="4" fill="%s" stroke="%s" '
                  'stroke-width="2"/>' % (x + 1, y + 1, bw - 2, row_h - 2, c, "#D3C6A8"))
            # a faint lit edge on the top left of each block
            s.add('<path d="M%d %d L%d %d L%d %d" fill="none" stroke="#FFFFFF" stroke-width="2" '
                  'opacity="0.35"/>' % (x + 4, y + row_h - 6, x + 4, y + 4, x + bw - 6, y + 4))
            x += bw
    g = s.grad("#FFFFFF", top="#FFFFFF", bottom="#000000")
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s" opacity="0.08"/>' % (w, h, g))
    return s.text()


def header():
    """The title menu's header band: a wooden board the logo sits on."""
    w, h = 640, 200
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, WOOD[0], rx=14, outline=OUTLINE, shade=False)
    for i, c in enumerate([WOOD[2], WOOD[1], WOOD[2], WOOD[1], WOOD[2]]):
        y = 10 + i * 35
        g = s.grad(c, vertical=True, top=light(c, 0.2), bottom=c)
        s.rect(10, y, w - 20, 33, g, rx=6, outline=dark(WOOD[0], 0.2))
        s.line("M30 %d L%d %d" % (y + 12, w - 200, y + 12), dark(c, 0.25), 1.5, 0.5)
        s.line("M240 %d L%d %d" % (y + 22, w - 30, y + 22), dark(c, 0.25), 1.5, 0.4)
    for x in (26, w - 26):
        for y in (26, h - 26):
            s.circle(x, y, 5, GOLD, outline=dark(WOOD[0], 0.2))
    s.add('<rect x="2" y="%d" width="%d" height="6" rx="3" fill="#000000" opacity="0.25"/>' % (h - 10, w - 4))
    return s.text()


def panel_edge():
    w, h = 20, 480
    s = Svg(w, h)
    s.add('<linearGradient id="edge" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
          '<stop offset="0.45" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (
              WOOD[3], WOOD[2], WOOD[0]))
    s.add('<rect x="1" y="0" width="18" height="480" fill="url(#edge)" stroke="%s" stroke-width="2"/>' % OUTLINE)
    for y in range(30, 480, 90):
        s.circle(10, y, 3, GOLD, outline=dark(WOOD[0], 0.2))
    return s.text()


def all_skins():
    out = {}
    out.update(buttons())
    out.update(panels())
    out["stone-bg"] = (stone(), None)
    out["header-bg"] = (header(), None)
    out["panel-edge"] = (panel_edge(), None)
    return out
