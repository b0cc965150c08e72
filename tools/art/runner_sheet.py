#!/usr/bin/env python3
"""Draws assets/art/HorseSpriteSheetVector.svg: the runner of the race track in thirteen poses (two standing,
eleven of the gallop) on one 798 x 513 sheet. Each pose is a small skeleton (body, neck, head, four legs of two
bones, tail and mane) posed per frame and drawn as flat shapes. The tinted parts (hair, body, saddle cloth, the
nine saddle patterns and the six number holders) are each one group spanning all poses, so one recolouring
changes every pose; outlines, eyes, hooves and shading lie outside them.

Run it from the repository root after changing the drawing: python3 tools/art/runner_sheet.py
"""
import math

W, H = 798, 513
OUTLINE = "#2A1F16"

# name: region x, y, w, h and the untrimmed frame's corner relative to the region (none for the standing poses)
REGIONS = [
    ("stand_0", 1, 0, 178, 134, None),
    ("stand_1", 181, 0, 178, 134, None),
    ("run_00", 359, 0, 229, 130, (0, -5)),
    ("run_01", 588, 0, 210, 135, (-9, 0)),
    ("run_02", 1, 133, 209, 123, (-10, -5)),
    ("run_03", 213, 133, 206, 126, (-12, -6)),
    ("run_04", 419, 133, 208, 126, (-11, -6)),
    ("run_05", 1, 258, 205, 130, (-12, -5)),
    ("run_06", 208, 259, 211, 128, (-8, -7)),
    ("run_07", 419, 259, 210, 124, (-9, -11)),
    ("run_08", 1, 387, 210, 126, (-9, -9)),
    ("run_09", 213, 387, 216, 126, (-7, -9)),
    ("run_10", 433, 386, 225, 126, (-2, -9)),
]


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pt(x, y):
    return f(x) + " " + f(y)


def rot(dx, dy, a):
    c, s = math.cos(a), math.sin(a)
    return dx * c - dy * s, dx * s + dy * c


def limb(x0, y0, a1, l1, a2, l2, w0, w1, w2):
    """A leg from its top joint: upper bone at angle a1 from straight down (positive swings forward, to the
    right), lower bone at a2. Returns the leg's outline path, the hoof path and the foot point."""
    kx, ky = x0 + math.sin(a1) * l1, y0 + math.cos(a1) * l1
    fx, fy = kx + math.sin(a2) * l2, ky + math.cos(a2) * l2
    def side(ax, ay, bx, by, w):
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy) or 1
        return -dy / n * w, dx / n * w
    n0 = side(x0, y0, kx, ky, w0)
    n1a = side(x0, y0, kx, ky, w1)
    n1b = side(kx, ky, fx, fy, w1)
    n2 = side(kx, ky, fx, fy, w2)
    nk = ((n1a[0] + n1b[0]) / 2, (n1a[1] + n1b[1]) / 2)
    d = ("M" + pt(x0 + n0[0], y0 + n0[1]) + " Q" + pt(kx + nk[0] * 1.3, ky + nk[1] * 1.3) + " " +
         pt(fx + n2[0], fy + n2[1]) + " L" + pt(fx - n2[0], fy - n2[1]) + " Q" +
         pt(kx - nk[0] * 1.3, ky - nk[1] * 1.3) + " " + pt(x0 - n0[0], y0 - n0[1]) + " Z")
    # the hoof: a short wedge below the foot along the lower bone
    hx, hy = fx + math.sin(a2) * 5, fy + math.cos(a2) * 5
    hoof = ("M" + pt(fx + n2[0] * 1.15, fy + n2[1] * 1.15) + " L" + pt(hx + n2[0] * 1.3, hy + n2[1] * 1.3) +
            " L" + pt(hx - n2[0] * 1.3, hy - n2[1] * 1.3) + " L" + pt(fx - n2[0] * 1.15, fy - n2[1] * 1.15) + " Z")
    return d, hoof, (hx, hy)


class Pose:
    def __init__(self, name, ox, oy, standing, phase=0.0, eyes_shut=False):
        self.name, self.ox, self.oy = name, ox, oy
        self.standing, self.phase, self.eyes_shut = standing, phase, eyes_shut
        self.build()

    def P(self, x, y):
        return self.ox + x, self.oy + y

    def build(self):
        ph = self.phase
        if self.standing:
            bob, self.cx, self.cy = 0.0, 72.0, 62.0
            neck_lift, tail_lift = 0.12, -0.9
            legs = {"hind_far": (0.05, 0.0), "hind_near": (-0.06, 0.02),
                    "front_far": (0.04, 0.0), "front_near": (-0.03, 0.0)}
        else:
            bob = -3.0 * math.cos(2 * math.pi * ph * 1.0 + 0.6)
            self.cx, self.cy = 107.0, 65.0 + bob
            neck_lift = -0.22 + 0.07 * math.sin(2 * math.pi * ph + 1.0)
            tail_lift = -0.15 + 0.12 * math.sin(2 * math.pi * ph)
            legs = {}
            # rotary gallop: hind far, hind near, front far, front near, then the leap
            offsets = {"hind_far": 0.0, "hind_near": 0.12, "front_far": 0.42, "front_near": 0.54}
            for leg, off in offsets.items():
                a = 2 * math.pi * (ph + off)
                swing = math.sin(a)
                front = leg.startswith("front")
                upper = (0.75 if front else 0.6) * swing
                # the lower leg folds while the leg swings forward through the air
                fold = max(0.0, math.cos(a))
                if front:
                    lower = upper - 1.6 * fold + 0.25 * max(0.0, swing)
                else:
                    lower = upper + 0.9 * fold - 0.3
                legs[leg] = (upper, lower)
        self.legs = legs
        self.neck_lift, self.tail_lift = neck_lift, tail_lift

    # --- shapes, all in frame units then moved to the sheet ---
    def torso(self):
        cx, cy = self.cx, self.cy
        p = self.P
        # barrel: flat back, round belly, chest and rump
        pts = [(cx - 50, cy - 4), (cx - 46, cy - 18), (cx - 20, cy - 22), (cx + 18, cy - 19), (cx + 46, cy - 20),
               (cx + 56, cy - 6), (cx + 52, cy + 14), (cx + 30, cy + 22), (cx - 10, cy + 22), (cx - 40, cy + 18)]
        return smooth_closed([p(x, y) for x, y in pts])

    def neck_head(self):
        cx, cy = self.cx, self.cy
        a = self.neck_lift
        p = self.P
        base = (cx + 38, cy - 14)
        # neck runs up and forward; the head hangs at its end
        def nrot(dx, dy):
            rx, ry = rot(dx, dy * 0.86, -a)
            return base[0] + rx, base[1] + ry
        pts = [nrot(-8, 2), nrot(10, -22), nrot(22, -36), nrot(30, -40), nrot(40, -37), nrot(56, -26),
               nrot(62, -20), nrot(60, -14), nrot(52, -13), nrot(40, -15), nrot(30, -12), nrot(24, 4), nrot(18, 24)]
        self.eye = nrot(38, -31)
        self.ear = [nrot(28, -39), nrot(27, -46), nrot(34, -41)]
        self.nostril = nrot(58, -18)
        self.mane_pts = [nrot(-4, -2), nrot(12, -26), nrot(26, -40), nrot(30, -42), nrot(22, -30), nrot(8, -12),
                         nrot(-2, 4)]
        self.forelock = [nrot(30, -40), nrot(36, -36), nrot(33, -33)]
        return smooth_closed([p(x, y) for x, y in pts])

    def tail(self):
        cx, cy = self.cx, self.cy
        p = self.P
        root = (cx - 48, cy - 14)
        a = self.tail_lift
        if self.standing:
            pts = [(0, 0), (-10, 8), (-14, 26), (-12, 48), (-8, 60), (-4, 44), (-2, 24), (4, 6)]
        else:
            pts = [(0, 0), (-18, -2), (-34, 4), (-44, 14), (-38, 20), (-26, 14), (-12, 12), (2, 8)]
        out = []
        for dx, dy in pts:
            rx, ry = rot(dx, dy, a * 0.3)
            out.append(p(root[0] + rx, root[1] + ry))
        return smooth_closed(out)

    def leg(self, which):
        cx, cy = self.cx, self.cy
        up, low = self.legs[which]
        front = which.startswith("front")
        far = which.endswith("far")
        x0 = cx + (38 if front else -34) + (-3 if far else 0)
        y0 = cy + (6 if front else 4)
        l1, l2 = (24, 28) if front else (26, 26)
        d, hoof, foot = limb(0, 0, up, l1, low, l2, 10 if front else 13, 5.0, 3.8)
        return move_path(d, *self.P(x0, y0)), move_path(hoof, *self.P(x0, y0))

    def cloth(self):
        cx, cy = self.cx, self.cy
        p = self.P
        pts = [(cx - 14, cy - 21), (cx + 22, cy - 20), (cx + 24, cy + 4), (cx - 16, cy + 5)]
        return "M" + " L".join(pt(*p(x, y)) for x, y in pts) + " Z", p(cx + 5, cy - 7)

    def leather(self):
        cx, cy = self.cx, self.cy
        p = self.P
        return ("M" + pt(*p(cx - 8, cy - 21)) + " Q" + pt(*p(cx + 4, cy - 16)) + " " + pt(*p(cx + 16, cy - 22)) +
                " L" + pt(*p(cx + 15, cy - 26)) + " Q" + pt(*p(cx + 4, cy - 21)) + " " + pt(*p(cx - 7, cy - 25)) +
                " Z")


def smooth_closed(points):
    """A closed path through the points with rounded joins (quadratic curves through the midpoints)."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M" + pt(*mids[-1])
    for i in range(n):
        d += " Q" + pt(*points[i]) + " " + pt(*mids[i])
    return d + " Z"


def move_path(d, dx, dy):
    out, nums, token = [], [], ""
    res = []
    i = 0
    parts = d.replace("M", " M ").replace("L", " L ").replace("Q", " Q ").replace("Z", " Z ").split()
    is_x = True
    for part in parts:
        if part in ("M", "L", "Q", "Z"):
            res.append(part)
            is_x = True
        else:
            v = float(part) + (dx if is_x else dy)
            res.append(f(v))
            is_x = not is_x
    return " ".join(res).replace("M ", "M").replace("L ", "L").replace("Q ", "Q")


# Digit shapes on a 6 x 10 box: rounded bars in the places of a seven-segment digit.
SEGMENTS = {"a": (1, 0, 4, 1.6), "b": (4.4, 0.6, 1.6, 4.2), "c": (4.4, 5.2, 1.6, 4.2), "d": (1, 8.4, 4, 1.6),
            "e": (0, 5.2, 1.6, 4.2), "f": (0, 0.6, 1.6, 4.2), "g": (1, 4.2, 4, 1.6)}
DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc"}


def digit(n, x, y, scale):
    out = []
    for s in DIGITS[n]:
        sx, sy, sw, sh = SEGMENTS[s]
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' %
                   (f(x + sx * scale), f(y + sy * scale), f(sw * scale), f(sh * scale), f(0.7 * scale)))
    return "".join(out)


def pattern(k, clip, box):
    """Saddle pattern k (1 stripes, 2 hoops, 3 sash, 4 chevron, 5 spots, 6 checks, 7 diamond, 8 stars,
    9 quarters) over the cloth's bounding box, clipped to the cloth."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    s = []
    if k == 1:
        for i in range(5):
            s.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (f(x0 + 2 + i * 9), f(y0), "4", f(h)))
    elif k == 2:
        for i in range(3):
            s.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (f(x0), f(y0 + 3 + i * 9), f(w), "4"))
    elif k == 3:
        s.append('<path d="M%s L%s L%s L%s Z"/>' % (pt(x0, y0 + 4), pt(x0 + 8, y0), pt(x1, y1 - 4),
                                                    pt(x1 - 8, y1)))
    elif k == 4:
        s.append('<path d="M%s L%s L%s L%s L%s L%s Z"/>' % (pt(x0, y0 + 6), pt(x0 + w / 2, y0 + 16), pt(x1, y0 + 6),
                                                            pt(x1, y0 + 12), pt(x0 + w / 2, y0 + 22),
                                                            pt(x0, y0 + 12)))
    elif k == 5:
        for i in range(4):
            for j in range(3):
                s.append('<circle cx="%s" cy="%s" r="2.3"/>' % (f(x0 + 5 + i * 10 + (j % 2) * 5),
                                                                f(y0 + 5 + j * 8)))
    elif k == 6:
        cw, ch = w / 6, h / 4
        for i in range(6):
            for j in range(4):
                if (i + j) % 2 == 0:
                    s.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (f(x0 + i * cw), f(y0 + j * ch),
                                                                               f(cw), f(ch)))
    elif k == 7:
        mx, my = x0 + w / 2, y0 + h / 2
        s.append('<path d="M%s L%s L%s L%s Z"/>' % (pt(mx, y0 + 1), pt(x1 - 4, my), pt(mx, y1 - 1), pt(x0 + 4, my)))
    elif k == 8:
        for cxs, cys in ((x0 + 8, y0 + 7), (x1 - 8, y0 + 7), (x0 + 8, y1 - 7), (x1 - 8, y1 - 7)):
            pts = []
            for i in range(10):
                r = 4 if i % 2 == 0 else 1.7
                a = -math.pi / 2 + i * math.pi / 5
                pts.append(pt(cxs + r * math.cos(a), cys + r * math.sin(a)))
            s.append('<path d="M' + " L".join(pts) + ' Z"/>')
    elif k == 9:
        s.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (f(x0), f(y0), f(w / 2), f(h / 2)))
        s.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (f(x0 + w / 2), f(y0 + h / 2), f(w / 2), f(h / 2)))
    return '<g clip-path="url(#%s)">%s</g>' % (clip, "".join(s))


def main():
    poses = []
    run_index = 0
    for name, x, y, w, h, frame in REGIONS:
        if frame is None:
            # standing poses: drawn inside their region, a little in from its edges
            poses.append(Pose(name, x + 4, y + 4, True, eyes_shut=(name == "stand_1")))
        else:
            ox, oy = x + frame[0], y + frame[1]
            poses.append(Pose(name, ox, oy, False, phase=run_index / 11.0))
            run_index += 1

    defs, body, hair, shade, outline, cloth, extras, hooves, near_lines = [], [], [], [], [], [], [], [], []
    patterns = {k: [] for k in range(1, 10)}
    numbers = {n: [] for n in range(1, 7)}
    for i, pose in enumerate(poses):
        torso = pose.torso()
        neck = pose.neck_head()
        tail = pose.tail()
        legs = {k: pose.leg(k) for k in ("hind_far", "front_far", "hind_near", "front_near")}
        cloth_d, number_at = pose.cloth()
        belly = pose.P(0, pose.cy + 10)[1]
        clip_below = "below%d" % i
        defs.append('<clipPath id="%s"><rect x="%s" y="%s" width="240" height="140"/></clipPath>' %
                    (clip_below, f(pose.ox - 10), f(belly)))
        defs.append('<clipPath id="cloth%d"><path d="%s"/></clipPath>' % (i, cloth_d))
        defs.append('<clipPath id="torso%d"><path d="%s"/></clipPath>' % (i, torso))

        # far legs first, then the horse, then the near legs, all in one tinted group
        body.append('<path d="%s"/><path d="%s"/>' % (legs["hind_far"][0], legs["front_far"][0]))
        body.append('<path d="%s"/><path d="%s"/>' % (torso, neck))
        ex, ey = pose.ear[0], pose.ear[2]
        body.append('<path d="M%s L%s L%s Z"/>' % (pt(*pose.P(*pose.ear[0])), pt(*pose.P(*pose.ear[1])),
                                                   pt(*pose.P(*pose.ear[2]))))
        body.append('<path d="%s"/><path d="%s"/>' % (legs["hind_near"][0], legs["front_near"][0]))

        mane = smooth_closed([pose.P(x, y) for x, y in pose.mane_pts])
        forelock = smooth_closed([pose.P(x, y) for x, y in pose.forelock])
        hair.append('<path d="%s"/><path d="%s"/><path d="%s"/>' % (tail, mane, forelock))

        # shading: the far legs in shadow, the belly and the underside of the neck darker
        shade.append('<g clip-path="url(#%s)" fill-opacity="0.32"><path d="%s"/><path d="%s"/></g>' %
                     (clip_below, legs["hind_far"][0], legs["front_far"][0]))
        cx, cy = pose.cx, pose.cy
        shade.append('<g clip-path="url(#torso%d)" fill-opacity="0.22"><ellipse cx="%s" cy="%s" rx="60" ry="12"/>'
                     '</g>' % (i, f(pose.P(cx, 0)[0]), f(pose.P(0, cy + 22)[1])))
        highlights = ('<g clip-path="url(#torso%d)" fill="#FFFFFF" fill-opacity="0.2"><ellipse cx="%s" cy="%s" '
                      'rx="40" ry="6"/></g>' % (i, f(pose.P(cx - 6, 0)[0]), f(pose.P(0, cy - 20)[1])))
        shade.append(highlights)

        for k in ("hind_far", "front_far", "hind_near", "front_near"):
            hooves.append('<path d="%s"/>' % legs[k][1])

        # outlines: the far legs only below the belly, the near legs from the belly down
        outline.append('<path d="%s"/><path d="%s"/><path d="%s"/><path d="%s"/><path d="%s"/><path d="%s"/>' %
                       (legs["hind_far"][0], legs["front_far"][0], legs["hind_near"][0], legs["front_near"][0],
                        torso, neck))
        outline.append('<path d="%s"/><path d="%s"/><path d="%s"/>' % (tail, mane, forelock))
        outline.append('<path d="M%s L%s L%s Z"/>' % (pt(*pose.P(*pose.ear[0])), pt(*pose.P(*pose.ear[1])),
                                                       pt(*pose.P(*pose.ear[2]))))
        near_lines.append('<g clip-path="url(#%s)"><path d="%s"/><path d="%s"/></g>' %
                          (clip_below, legs["hind_near"][0], legs["front_near"][0]))

        cloth.append('<path d="%s"/>' % cloth_d)
        xs = [float(v) for v in cloth_d.replace("M", " ").replace("L", " ").replace("Z", " ").split()]
        box = (min(xs[0::2]), min(xs[1::2]), max(xs[0::2]), max(xs[1::2]))
        for k in range(1, 10):
            patterns[k].append(pattern(k, "cloth%d" % i, box))
        # the number on a round plate in the middle of the cloth
        nx, ny = number_at
        for n in range(1, 7):
            numbers[n].append(digit(n, nx - 4.2, ny - 7, 1.4))

        # eyes, nostril and the leather saddle lie on top, untinted
        eyx, eyy = pose.P(*pose.eye)
        if pose.eyes_shut:
            extras.append('<path d="M%s Q%s %s" fill="none" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' %
                          (pt(eyx - 3, eyy), pt(eyx, eyy + 2.5), pt(eyx + 3, eyy), OUTLINE))
        else:
            extras.append('<circle cx="%s" cy="%s" r="2.8" fill="#1B1410"/><circle cx="%s" cy="%s" r="1" '
                          'fill="#FFFFFF"/>' % (f(eyx), f(eyy), f(eyx - 0.9), f(eyy - 0.9)))
        nsx, nsy = pose.P(*pose.nostril)
        extras.append('<ellipse cx="%s" cy="%s" rx="1.6" ry="1.1" fill="#1B1410" fill-opacity="0.8"/>' %
                      (f(nsx), f(nsy)))
        extras.append('<path d="%s" fill="#5B3A1E" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' %
                      (pose.leather(), OUTLINE))
        extras.append('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' %
                      (cloth_d, OUTLINE))

    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H)]
    svg.append('<defs>' + "".join(defs) + '</defs>')
    svg.append('<g id="HorseSpriteSheetVector">')
    # outlines first and twice as wide: the fills cover their inner half and every seam between shapes
    svg.append('<g id="outline" fill="none" stroke="%s" stroke-width="4.4" stroke-linejoin="round" '
               'stroke-linecap="round">' % OUTLINE + "".join(outline) + '</g>')
    svg.append('<g id="body" fill="#808080">' + "".join(body) + '</g>')
    svg.append('<g id="hair" fill="#808080">' + "".join(hair) + '</g>')
    svg.append('<g id="shade" fill="#000000">' + "".join(shade) + '</g>')
    svg.append('<g id="hooves" fill="#3A332B">' + "".join(hooves) + '</g>')
    svg.append('<g id="legLines" fill="none" stroke="%s" stroke-width="1.6" stroke-linejoin="round" '
               'stroke-opacity="0.8">' % OUTLINE + "".join(near_lines) + '</g>')
    svg.append('<g id="saddle" fill="#808080">' + "".join(cloth) + '</g>')
    for k in range(1, 10):
        svg.append('<g id="saddle%d" fill="#808080" display="none">' % k + "".join(patterns[k]) + '</g>')
    svg.append("".join(extras))
    for n in range(1, 7):
        svg.append('<g id="num%d" display="none"><g id="num%d_num%d" class="num%d" fill="#FFFFFF">' % (n, n, n, n) +
                   "".join(numbers[n]) + '</g></g>')
    svg.append('</g></svg>')
    with open("assets/art/HorseSpriteSheetVector.svg", "w") as out:
        out.write("\n".join(svg) + "\n")


if __name__ == "__main__":
    main()
