"""The layered bride, the groom and the faces of the spa screens.

Every layer is drawn in the coordinates of the container it is shown in and
then cut out around the point where the game centres it, so the layers line
up into one figure without any hand-placed offsets.
"""
import math
import random

from PIL import Image

from .draw import (Pic, alpha, ellipse_pts, heart_pts, hsv, mix, rgba, rrect_pts,
                   shade, smooth, star_pts, teardrop_pts)

OUT = (96, 52, 62, 255)
SKIN = (255, 214, 182, 255)
SKIN_L = (255, 228, 204, 255)
SKIN_D = (236, 178, 146, 255)
GOLD = (250, 200, 60, 255)
GOLD_D = (190, 130, 20, 255)

# Face geometry of the close-up bride (make-up screen coordinates).
CU = dict(cx=280.0, eye_y=685.0, eye_dx=80.0, eye_rx=34.0, eye_ry=19.0, chin=478.0, top=928.0,
          hw=162.0, neck_hw=48.0, brow_y=733.0, nose_y=606.0, ear_y=648.0, cheek_y=598.0)
# The spa face is bigger and sits elsewhere.
SP = dict(cx=327.0, eye_y=645.0, eye_dx=92.0, eye_rx=38.0, eye_ry=21.0, chin=432.0, top=905.0,
          hw=186.0, neck_hw=54.0, brow_y=707.0, nose_y=572.0, ear_y=610.0, cheek_y=560.0)
# The hair spa shows the close-up face moved 40 to the right.
HS = dict(CU, cx=320.0)

# Centre of each layer of the face set (close-up container).
FACE_SET = {
    "eye_white": (280.0, 684.5), "eye_ball": (280.0, 685.0), "face": (280.0, 697.5),
    "eye_blush": (279.5, 696.5), "blush": (277.0, 590.0), "eye_lash": (280.5, 695.5),
    "lips": (279.5, 540.0), "neck": (281.5, 303.0), "hair": (306.5, 556.5),
    "earring": (280.0, 537.0), "bindi": (279.5, 713.5), "tika": (283.5, 845.0),
    "nosering": (370.0, 614.0), "body": (280.0, 238.0),
}
LAYER_SIZE = {
    "eye_white": (250, 70), "eye_ball": (250, 70), "face": (400, 500), "eye_blush": (260, 80),
    "blush": (340, 120), "eye_lash": (270, 90), "lips": (130, 70), "neck": (300, 300),
    "hair": (500, 850), "earring": (420, 200), "bindi": (44, 54), "tika": (80, 180),
    "nosering": (200, 110), "body": (560, 520),
}

# Full-length bride: the head layer maps face-set points into the figure.
HEAD_SCALE = 0.29
HEAD_POS = (-2.719742, 254.620041)
DRESS_POS = (347.999237, 414.997528)
DRESS_SIZE = (520, 830)
GROOM_DRESS_POS = (325.999268, 499.997314)
GROOM_DRESS_SIZE = (380, 1000)
TURBAN_POS = (322.999298, 941.996399)
TURBAN_SIZE = (190, 150)


def head_to_fig(x, y):
    """Face-set point -> figure layer point (the head layer scales about the
    centre of its 640 x 1136 content)."""
    return (HEAD_POS[0] + 320 + HEAD_SCALE * (x - 320), HEAD_POS[1] + 568 + HEAD_SCALE * (y - 568))


def frame(name, pos=None, size=None):
    cx, cy = pos or FACE_SET[name]
    w, h = size or LAYER_SIZE[name]
    return Pic(w, h, (cx - w / 2.0, cy - h / 2.0))


def rnd(*key):
    return random.Random("|".join(str(k) for k in key))


# ---------------------------------------------------------------- the face

def face_outline(g):
    cx, hw, chin, top, ey = g["cx"], g["hw"], g["chin"], g["top"], g["eye_y"]
    right = [(cx + 0.42 * hw, chin + 28), (cx + 0.80 * hw, chin + 100), (cx + 0.98 * hw, ey - 40),
             (cx + 1.0 * hw, ey + 60), (cx + 0.86 * hw, top - 90), (cx + 0.48 * hw, top - 14)]
    left = [(2 * cx - x, y) for x, y in reversed(right)]
    return smooth([(cx, chin)] + right + [(cx, top)] + left, True, 8)


def eye_centres(g):
    return [(g["cx"] - g["eye_dx"], g["eye_y"]), (g["cx"] + g["eye_dx"], g["eye_y"])]


def eye_shape(cx, cy, rx, ry, outer_left):
    """Almond eye: the outer corner is a little higher."""
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x, y = rx * math.cos(t), ry * math.sin(t)
        if y < 0:
            y *= 0.8
        lift = 0.12 * ry * (x / rx) * (-1 if outer_left else 1)
        pts.append((cx + x, cy + y + lift))
    return pts


def eye_masks(p, g, grow=0.0):
    ms = []
    for i, (ex, ey) in enumerate(eye_centres(g)):
        ms.append(p.m_poly(eye_shape(ex, ey, g["eye_rx"] + grow, g["eye_ry"] + grow, i == 0)))
    return Pic.union(*ms)


def draw_brows(p, g, col=(90, 55, 40, 255), width=7.0, only=None):
    for i, (ex, ey) in enumerate(eye_centres(g)):
        if only is not None and i != only:
            continue
        s = -1 if i == 0 else 1
        pts = [(ex - s * 38, g["brow_y"] - 6), (ex - s * 8, g["brow_y"] + 7), (ex + s * 30, g["brow_y"] + 2),
               (ex + s * 44, g["brow_y"] - 10)]
        p.line(smooth(pts, False, 8), width, col)


def draw_face(p, g, brows=True, back_hair=None, blush=True):
    cx = g["cx"]
    if back_hair:
        hair = Pic.union(p.m_ellipse(cx, g["top"] - 95, g["hw"] * 1.16, 175),
                         p.m_poly(smooth([(cx - g["hw"] * 1.12, g["top"] - 120), (cx - g["hw"] * 1.2, g["eye_y"] - 80),
                                          (cx - g["hw"] * 1.05, g["chin"] - 40), (cx + g["hw"] * 1.05, g["chin"] - 40),
                                          (cx + g["hw"] * 1.2, g["eye_y"] - 80), (cx + g["hw"] * 1.12, g["top"] - 120)], True, 8)))
        p.paint(hair, ("lin", (cx, g["top"] + 60), (cx, g["chin"] - 40), [(0, shade(back_hair, 1.25)), (1, back_hair)]), OUT, 3)
    # neck, flat colour so it joins the body picture without a seam
    p.rect(cx - g["neck_hw"], p.oy - 5, cx + g["neck_hw"], g["chin"] + 60, SKIN_D)
    p.poly([(cx - g["neck_hw"], g["chin"] + 10), (cx + g["neck_hw"], g["chin"] + 10), (cx, g["chin"] - 25)],
           alpha(shade(SKIN_D, 0.9), 120))
    for s in (-1, 1):
        ex = cx + s * (g["hw"] - 4)
        p.ellipse(ex, g["ear_y"], 22, 38, SKIN, OUT, 3)
        p.ellipse(ex + s * 4, g["ear_y"], 10, 22, SKIN_D)
    fm = p.m_poly(face_outline(g))
    p.paint(fm, ("rad", (cx, g["eye_y"] - 10), g["hw"] * 1.25, [(0, SKIN_L), (0.7, SKIN), (1, SKIN_D)]), OUT, 3.5)
    if blush:
        for s in (-1, 1):
            p.ellipse(cx + s * g["eye_dx"] * 1.15, g["cheek_y"], 34, 22,
                      ("rad", (cx + s * g["eye_dx"] * 1.15, g["cheek_y"]), 34, [(0, (255, 150, 150, 70)), (1, (255, 150, 150, 0))]))
    # nose
    ny = g["nose_y"]
    p.line(smooth([(cx - 5, ny + 40), (cx - 9, ny + 5), (cx - 14, ny - 6), (cx - 4, ny - 12), (cx + 10, ny - 8)], False, 6),
           3.2, shade(SKIN_D, 0.8))
    if brows:
        draw_brows(p, g)
    # eye sockets: faint lid shading, then the holes
    em = eye_masks(p, g)
    p.paint(Pic.sub(p.dilate(em, 3), em), shade(SKIN_D, 0.75))
    a = p.img.getchannel("A")
    from PIL import ImageChops
    p.img.putalpha(ImageChops.subtract(a, em))


def eye_white_layer(p, g):
    for i, (ex, ey) in enumerate(eye_centres(g)):
        p.poly(eye_shape(ex, ey, g["eye_rx"] + 6, g["eye_ry"] + 6, i == 0), (255, 255, 255, 255))
        p.ellipse(ex, ey + g["eye_ry"] * 0.5, g["eye_rx"], g["eye_ry"] * 0.6, (225, 225, 240, 150))


def eye_ball_layer(p, g, col, pupil=(30, 20, 20, 255), style=0):
    r = g["eye_ry"] + 3
    for ex, ey in eye_centres(g):
        iy = ey - 1
        p.circle(ex, iy, r, ("rad", (ex, iy - r * 0.4), r * 1.3, [(0, shade(col, 1.35)), (0.6, col), (1, shade(col, 0.6))]),
                 shade(col, 0.45), 2)
        if style == 1:   # starry eyes
            p.poly(star_pts(ex, iy, r * 0.62, r * 0.27, 5), pupil)
        elif style == 2:  # heart eyes
            p.poly(heart_pts(ex, iy - 2, r * 0.62), pupil)
        else:
            p.circle(ex, iy, r * 0.48, pupil)
        p.circle(ex - r * 0.35, iy + r * 0.38, r * 0.26, (255, 255, 255, 240))
        p.circle(ex + r * 0.3, iy - r * 0.3, r * 0.12, (255, 255, 255, 200))


EYE_COLOURS = [(120, 70, 40), (60, 120, 200), (60, 150, 80), (150, 90, 40), (110, 60, 160),
               (40, 160, 170), (90, 90, 100), (200, 120, 40), (200, 70, 120), (70, 50, 30)]


def eye_lash_layer(p, g, n):
    rr = rnd("lash", n)
    liner = [(30, 20, 25), (60, 30, 20), (30, 40, 120), (90, 30, 110), (20, 90, 60), (30, 20, 25),
             (120, 40, 40), (20, 70, 120), (40, 20, 60), (25, 25, 25)][n - 1]
    lash_len = 10 + (n % 4) * 4
    count = 4 + n % 4
    wing = n in (3, 5, 7, 9, 10)
    for i, (ex, ey) in enumerate(eye_centres(g)):
        s = -1 if i == 0 else 1
        rx, ry = g["eye_rx"], g["eye_ry"]
        top = [(ex + rx * math.cos(t), ey + ry * math.sin(t) * 1.02 + 0.12 * ry * math.cos(t) * s)
               for t in [math.pi * k / 20 for k in range(21)]]
        if s > 0:
            top = list(reversed(top))
        # top runs from the inner corner to the outer corner
        top = list(reversed(top)) if (top[0][0] - ex) * s > 0 else top
        p.line(top, 5.0 + (n % 3), rgba(liner))
        if wing:
            ox, oy = top[-1]
            p.line([(ox - s * 6, oy + 1), (ox + s * 16, oy + 11)], 5.0, rgba(liner))
        for k in range(count):
            t = 0.45 + 0.55 * k / max(1, count - 1)
            j = min(len(top) - 1, int(t * (len(top) - 1)))
            x, y = top[j]
            ang = math.radians(90 - s * (15 + 55 * t))
            l = lash_len * (0.7 + 0.5 * t)
            p.line([(x, y), (x + math.cos(ang) * l * 0.6 + s * 2, y + math.sin(ang) * l * 0.7),
                    (x + math.cos(ang) * l, y + math.sin(ang) * l)], 2.6, rgba(liner))
        if n % 2 == 0:  # lower liner
            low = [(ex + rx * 0.9 * math.cos(t), ey - ry * 0.8 * math.sin(t)) for t in [math.pi * (0.15 + 0.7 * k / 12) for k in range(13)]]
            p.line(low, 2.0, alpha(liner, 170))


SHADOW_COLOURS = [(200, 90, 180), (90, 150, 230), (120, 200, 110), (240, 160, 60), (170, 110, 220),
                  (60, 190, 190), (230, 90, 110), (200, 170, 80), (150, 90, 60), (240, 120, 200)]


def eye_blush_layer(p, g, n):
    col = SHADOW_COLOURS[n - 1]
    for i, (ex, ey) in enumerate(eye_centres(g)):
        s = -1 if i == 0 else 1
        rx, ry = g["eye_rx"], g["eye_ry"]
        base = ey + ry * 0.92
        pts = [(ex - rx * 1.05, base - 2 + (3 if s < 0 else -2)), (ex - rx * 0.6, base + 8), (ex, base + 10),
               (ex + rx * 0.6, base + 8), (ex + rx * 1.08, base + (3 if s > 0 else -2))]
        up = [(ex + rx * 1.15 * s, base + 14), (ex + rx * 0.5, base + 30 + (n % 3) * 4), (ex - rx * 0.5, base + 30 + (n % 3) * 4),
              (ex - rx * 1.15 * s, base + 12)]
        if s < 0:
            up = [(2 * ex - x, y) for x, y in up]
        shape = smooth(pts + list(reversed(sorted(up, key=lambda q: q[0]))), True, 6)
        p.poly(shape, ("lin", (ex, base), (ex, base + 34), [(0, alpha(col, 230)), (1, alpha(col, 60))]))
        if n >= 6:  # shimmer dots
            rr = rnd("shim", n, i)
            for _ in range(6):
                p.circle(ex + rr.uniform(-rx, rx), base + rr.uniform(6, 22), 1.6, (255, 255, 255, 200))


BLUSH_COLOURS = [(255, 120, 140), (255, 150, 120), (240, 100, 160), (255, 130, 100), (230, 110, 130),
                 (255, 160, 170), (250, 90, 120), (255, 140, 190), (240, 120, 90), (255, 110, 170)]


def blush_layer(p, g, n):
    col = BLUSH_COLOURS[n - 1]
    for s in (-1, 1):
        x, y = g["cx"] + s * g["eye_dx"] * 1.18, FACE_SET["blush"][1] + 8
        if n in (7, 8):
            p.poly(heart_pts(x, y, 26), alpha(col, 150))
        elif n == 9:
            p.poly(star_pts(x, y, 28, 13, 5), alpha(col, 150))
        elif n == 10:
            for k in range(3):
                p.line([(x - 22 + k * 14, y - 12), (x - 12 + k * 14, y + 12)], 5, alpha(col, 190))
        else:
            rx = 36 + n * 2
            p.ellipse(x, y, rx, rx * 0.62, ("rad", (x, y), rx, [(0, alpha(col, 170)), (0.65, alpha(col, 110)), (1, alpha(col, 0))]))


LIP_COLOURS = [(220, 40, 60), (240, 90, 130), (250, 110, 90), (150, 40, 90), (245, 120, 40),
               (190, 30, 90), (215, 140, 120), (230, 30, 150), (160, 50, 40), (255, 130, 170)]


def lips_layer(p, n, cx=279.5, cy=540.0, scale=1.0):
    col = LIP_COLOURS[n - 1]
    w = (42 + (n % 3) * 4) * scale
    h = (15 + (n % 2) * 3) * scale
    upper = [(cx - w, cy), (cx - w * 0.5, cy + h * 0.9), (cx - w * 0.15, cy + h * 1.05), (cx, cy + h * 0.7),
             (cx + w * 0.15, cy + h * 1.05), (cx + w * 0.5, cy + h * 0.9), (cx + w, cy)]
    lower = [(cx + w, cy), (cx + w * 0.5, cy - h * 1.1), (cx, cy - h * 1.35), (cx - w * 0.5, cy - h * 1.1)]
    shape = smooth(upper + lower, True, 6)
    p.poly(shape, ("lin", (cx, cy + h), (cx, cy - h * 1.3), [(0, shade(col, 1.1)), (1, shade(col, 0.8))]), shade(col, 0.55), 2.5)
    p.line(smooth([(cx - w * 0.95, cy + 1), (cx - w * 0.4, cy - 3), (cx, cy - 1), (cx + w * 0.4, cy - 3), (cx + w * 0.95, cy + 1)], False, 6),
           2.2 * scale, shade(col, 0.45))
    p.gloss(cx + w * 0.15, cy - h * 0.75, w * 0.3, h * 0.25, 150 if n in (2, 10) else 100)


def bindi_layer(p, n, cx=279.5, cy=713.5, s=1.0):
    cols = [(220, 20, 40), (200, 30, 120), (240, 120, 0), (30, 90, 200), (220, 20, 40), (120, 30, 160),
            (230, 180, 30), (0, 150, 120), (200, 20, 60), (255, 80, 150)]
    c = cols[n - 1]
    o = shade(c, 0.5)
    if n == 1:
        p.circle(cx, cy, 9 * s, c, o, 1.5)
    elif n == 2:
        p.poly(teardrop_pts(cx, cy - 5 * s, 7 * s, 16 * s, 90), c, o, 1.5)
    elif n == 3:
        p.poly(star_pts(cx, cy, 13 * s, 6 * s, 5), c, o, 1.5)
    elif n == 4:
        p.poly(heart_pts(cx, cy, 11 * s), c, o, 1.5)
    elif n == 5:
        p.poly([(cx, cy + 14 * s), (cx + 8 * s, cy), (cx, cy - 14 * s), (cx - 8 * s, cy)], c, o, 1.5)
    elif n == 6:
        p.poly(ellipse_pts(cx, cy + 4 * s, 11 * s, 8 * s, 30, 200, 340) + ellipse_pts(cx, cy + 8 * s, 9 * s, 5 * s, 30, 340, 200),
               c, o, 1.2)
        p.circle(cx, cy - 8 * s, 5 * s, c, o, 1.2)
    elif n == 7:
        for k in range(6):
            a = math.radians(k * 60)
            p.circle(cx + math.cos(a) * 7 * s, cy + math.sin(a) * 7 * s, 5 * s, c, o, 1.2)
        p.circle(cx, cy, 4 * s, (230, 40, 40))
    elif n == 8:
        p.line([(cx - 9 * s, cy + 14 * s), (cx, cy - 8 * s), (cx + 9 * s, cy + 14 * s)], 4.5 * s, c)
        p.circle(cx, cy - 14 * s, 4 * s, c)
    elif n == 9:
        p.circle(cx, cy, 10 * s, (255, 255, 255), GOLD_D, 2)
        p.circle(cx, cy, 6 * s, c)
    else:
        p.line(smooth([(cx, cy - 14 * s), (cx + 7 * s, cy - 4 * s), (cx - 6 * s, cy + 4 * s), (cx + 2 * s, cy + 14 * s)], False, 6),
               4 * s, c)
    p.circle(cx - 3 * s, cy + 3 * s, 2.2 * s, (255, 255, 255, 200))


GEMS = [(230, 30, 60), (30, 160, 90), (40, 90, 220), (230, 30, 60), (150, 40, 180), (250, 250, 255),
        (20, 170, 180), (240, 110, 20), (230, 60, 140), (30, 160, 90)]


def gem(p, x, y, r, c, shape="round"):
    c = rgba(c)
    if shape == "drop":
        p.poly(teardrop_pts(x, y + r * 0.4, r * 0.8, r * 1.8, -90), ("rad", (x - r * 0.3, y + r * 0.3), r * 2, [(0, shade(c, 1.5)), (1, c)]), GOLD_D, 1.6)
    elif shape == "diamond":
        p.poly([(x, y + r * 1.3), (x + r, y), (x, y - r * 1.3), (x - r, y)], ("rad", (x - r * 0.3, y + r * 0.3), r * 2, [(0, shade(c, 1.5)), (1, c)]), GOLD_D, 1.6)
    else:
        p.circle(x, y, r, ("rad", (x - r * 0.3, y + r * 0.3), r * 1.6, [(0, shade(c, 1.6)), (1, c)]), GOLD_D, 1.6)
    p.circle(x - r * 0.3, y + r * 0.3, max(1.0, r * 0.25), (255, 255, 255, 220))


def chain(p, pts, width=3.0, col=GOLD, beads=0, bead_col=None, bead_r=3.0):
    p.line(pts, width, col, GOLD_D, 1.0)
    if beads:
        # beads spaced along the chain
        seg = []
        total = 0.0
        for a, b in zip(pts, pts[1:]):
            l = math.hypot(b[0] - a[0], b[1] - a[1])
            seg.append((a, b, l))
            total += l
        for k in range(beads):
            d = total * (k + 0.5) / beads
            for a, b, l in seg:
                if d <= l:
                    t = d / l if l else 0
                    x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
                    p.circle(x, y, bead_r, bead_col or col, GOLD_D, 1.0)
                    break
                d -= l


def earring_one(p, n, x, y, s):
    """Earring hanging from the lobe at (x, y) (the top)."""
    g = GEMS[n - 1]
    if n == 1:   # jhumka bell
        p.circle(x, y, 7 * s, GOLD, GOLD_D, 1.5)
        p.line([(x, y), (x, y - 22 * s)], 3 * s, GOLD)
        bell = [(x - 8 * s, y - 22 * s), (x + 8 * s, y - 22 * s), (x + 24 * s, y - 62 * s), (x - 24 * s, y - 62 * s)]
        p.spoly(bell, ("lin", (x, y - 20 * s), (x, y - 62 * s), [(0, shade(GOLD, 1.3)), (1, GOLD)]), GOLD_D, 2, n=4)
        for k in range(7):
            p.circle(x - 21 * s + k * 7 * s, y - 67 * s, 3.2 * s, (255, 255, 255), GOLD_D, 1)
        gem(p, x, y - 42 * s, 6 * s, g)
    elif n == 2:  # big hoop
        p.paint(Pic.sub(p.m_ellipse(x, y - 30 * s, 28 * s, 30 * s), p.m_ellipse(x, y - 30 * s, 22 * s, 24 * s)), GOLD, GOLD_D, 1.5)
        gem(p, x, y - 60 * s, 6 * s, g, "drop")
    elif n == 3:  # chandbali crescent
        cres = Pic.sub(p.m_ellipse(x, y - 40 * s, 32 * s, 28 * s), p.m_ellipse(x, y - 28 * s, 30 * s, 22 * s))
        p.paint(cres, ("lin", (x, y - 12 * s), (x, y - 68 * s), [(0, shade(GOLD, 1.3)), (1, GOLD)]), GOLD_D, 1.6)
        p.circle(x, y, 7 * s, g, GOLD_D, 1.5)
        for k in range(5):
            gem(p, x - 20 * s + k * 10 * s, y - 64 * s, 3.5 * s, g)
    elif n == 4:  # drop on a chain
        chain(p, [(x, y), (x, y - 30 * s)], 2.5 * s)
        gem(p, x, y, 6 * s, (255, 255, 255))
        gem(p, x, y - 45 * s, 11 * s, g, "drop")
    elif n == 5:  # three-tier
        for k in range(3):
            gem(p, x, y - k * 24 * s, (6 + k * 2.5) * s, g if k != 1 else (255, 255, 255), "diamond" if k == 2 else "round")
    elif n == 6:  # pearl clusters
        p.circle(x, y, 6 * s, GOLD, GOLD_D, 1)
        for k in range(3):
            chain(p, [(x, y), (x + (k - 1) * 12 * s, y - 50 * s)], 1.6 * s, (255, 255, 255), 0)
            p.circle(x + (k - 1) * 12 * s, y - 54 * s, 5 * s, (250, 250, 255), (150, 150, 170), 1.2)
    elif n == 7:  # flower stud with tassel
        for k in range(6):
            a = math.radians(k * 60)
            p.circle(x + math.cos(a) * 7 * s, y - 6 * s + math.sin(a) * 7 * s, 5.5 * s, g, shade(g, 0.5), 1)
        p.circle(x, y - 6 * s, 4 * s, GOLD)
        for k in range(5):
            p.line([(x - 8 * s + k * 4 * s, y - 14 * s), (x - 10 * s + k * 5 * s, y - 60 * s)], 2.2 * s, shade(g, 0.9))
    elif n == 8:  # jhumka with pearls, pink
        p.circle(x, y, 8 * s, g, GOLD_D, 1.5)
        bell = ellipse_pts(x, y - 40 * s, 22 * s, 24 * s, 30, 180, 360)
        p.poly(bell, ("lin", (x, y - 30 * s), (x, y - 64 * s), [(0, shade(GOLD, 1.3)), (1, GOLD_D)]), GOLD_D, 2)
        for k in range(6):
            p.circle(x - 20 * s + k * 8 * s, y - 68 * s, 3 * s, (255, 255, 255), GOLD_D, 1)
        chain(p, [(x, y), (x, y - 20 * s)], 3 * s)
    elif n == 9:  # heart dangle
        chain(p, [(x, y), (x, y - 28 * s)], 2.5 * s)
        p.poly(heart_pts(x, y - 42 * s, 15 * s), g, shade(g, 0.5), 1.5)
    else:         # long line of gems
        chain(p, [(x, y), (x, y - 70 * s)], 2 * s, GOLD, 5, g, 4 * s)
        gem(p, x, y - 78 * s, 7 * s, g, "drop")


def earring_layer(p, g, n):
    ly = g["ear_y"] - 30
    for s in (-1, 1):
        earring_one(p, n, g["cx"] + s * (g["hw"] - 2), ly, 1.0)


def necklace_layer(p, n, cx=281.5, neck_y=450.0, hw=54.0, s=1.0):
    """Necklace around a neck whose base is at neck_y."""
    g = GEMS[n - 1]
    rr = rnd("neck", n)
    drop = [70, 100, 60, 120, 85, 140, 95, 75, 110, 130][n - 1] * s
    pts = smooth([(cx - hw * 1.05, neck_y + 10 * s), (cx - hw * 0.8, neck_y - drop * 0.55), (cx, neck_y - drop),
                  (cx + hw * 0.8, neck_y - drop * 0.55), (cx + hw * 1.05, neck_y + 10 * s)], False, 10)
    if n in (1, 4, 7):   # gold choker with beads
        chain(p, pts, 6 * s, GOLD, 14, g, 5 * s)
    elif n in (2, 5, 8):  # pearl strands
        for k in range(2 + n % 3):
            off = k * 14 * s
            pk = [(x, y - off * (1 - abs(x - cx) / (hw * 1.2))) for x, y in pts]
            chain(p, pk, 2 * s, (250, 250, 250), 18, (255, 255, 255), 4 * s)
    else:                # broad gold collar
        inner = [(x, y) for x, y in pts]
        outer = [(cx + (x - cx) * 1.25, neck_y - (neck_y - y) * 1.35 - 6 * s) for x, y in reversed(pts)]
        p.poly(inner + outer, ("lin", (cx, neck_y), (cx, neck_y - drop * 1.4), [(0, shade(GOLD, 1.3)), (1, GOLD)]), GOLD_D, 2 * s)
        for k in range(9):
            t = (k + 0.5) / 9
            j = int(t * (len(pts) - 1))
            x, y = pts[j]
            gem(p, x, y - 10 * s, 4.5 * s, g)
    # pendant
    py = neck_y - drop - 22 * s
    if n in (3, 6, 9, 10):
        p.poly(teardrop_pts(cx, py + 4 * s, 18 * s, 40 * s, -90), ("rad", (cx, py), 40 * s, [(0, shade(GOLD, 1.4)), (1, GOLD)]), GOLD_D, 2 * s)
        gem(p, cx, py - 6 * s, 10 * s, g)
    elif n in (2, 5):
        gem(p, cx, py + 6 * s, 12 * s, g, "drop")
    elif n == 8:
        p.poly(heart_pts(cx, py + 6 * s, 20 * s), g, GOLD_D, 2 * s)
    else:
        p.poly(star_pts(cx, py + 8 * s, 22 * s, 11 * s, 6), GOLD, GOLD_D, 2 * s)
        gem(p, cx, py + 8 * s, 8 * s, g)


def tika_layer(p, n, cx=283.5, top=935.0, bottom=782.0, s=1.0):
    g = GEMS[(n + 3) % 10]
    chain(p, [(cx, top), (cx, bottom + 24 * s)], 3 * s, GOLD, 6 if n % 2 else 0, (255, 255, 255), 3 * s)
    y = bottom + 10 * s
    if n in (1, 6):
        p.circle(cx, y, 16 * s, ("rad", (cx, y), 16 * s, [(0, shade(GOLD, 1.4)), (1, GOLD)]), GOLD_D, 2)
        gem(p, cx, y, 8 * s, g)
    elif n in (2, 7):
        p.poly(teardrop_pts(cx, y + 8 * s, 12 * s, 26 * s, -90), GOLD, GOLD_D, 2)
        gem(p, cx, y, 7 * s, g, "drop")
    elif n in (3, 8):
        p.paint(Pic.sub(p.m_ellipse(cx, y, 18 * s, 16 * s), p.m_ellipse(cx, y + 7 * s, 16 * s, 12 * s)), GOLD, GOLD_D, 1.5)
        gem(p, cx, y + 2 * s, 6 * s, g)
    elif n in (4, 9):
        p.poly(star_pts(cx, y, 18 * s, 8 * s, 8), GOLD, GOLD_D, 1.5)
        gem(p, cx, y, 6 * s, g)
    else:
        p.poly([(cx, y + 18 * s), (cx + 14 * s, y), (cx, y - 20 * s), (cx - 14 * s, y)], GOLD, GOLD_D, 2)
        gem(p, cx, y, 7 * s, g, "diamond")
    for k in range(3):
        p.circle(cx + (k - 1) * 8 * s, y - 20 * s - abs(k - 1) * 3 * s, 3 * s, (255, 255, 255), GOLD_D, 1)


def nosering_layer(p):
    rx, ry = 300.0, 586.0
    p.paint(Pic.sub(p.m_ellipse(rx, ry, 19, 19), p.m_ellipse(rx, ry, 15, 15)), GOLD, GOLD_D, 1.5)
    gem(p, rx + 4, ry - 18, 4, (230, 30, 60))
    chain(p, smooth([(rx + 17, ry + 5), (370, 612), (420, 640), (462, 658)], False, 8), 2, GOLD, 9, (255, 255, 255), 2.6)
    p.circle(462, 658, 5, (230, 30, 60), GOLD_D, 1.2)


# ---------------------------------------------------------------- hair

HAIR_COLOURS = [(52, 30, 28), (92, 54, 36), (30, 26, 40), (140, 70, 40), (70, 40, 30), (40, 30, 30),
                (110, 60, 50), (60, 36, 50), (25, 22, 30), (120, 80, 40)]


def hair_mask(p, g, style, n):
    cx, hw, top, ey = g["cx"], g["hw"], g["top"], g["eye_y"]
    cap = p.m_ellipse(cx, top - 105, hw * 1.14, 160)
    # the face stays open below the hairline
    hl = 850.0 if style != 3 else 830.0
    part = cx + (-30 if n % 2 else 25)
    face_open = p.m_poly(smooth([(cx - hw * 0.96, ey - 30), (cx - hw * 0.9, ey + 90), (part - 60, hl + 4), (part, hl - 12),
                                 (part + 60, hl + 4), (cx + hw * 0.9, ey + 90), (cx + hw * 0.96, ey - 30),
                                 (cx + hw * 0.6, g["chin"] - 200), (cx - hw * 0.6, g["chin"] - 200)], True, 8))
    length = {0: 200.0, 1: 160.0, 2: 330.0, 3: 430.0, 4: 250.0}[style]
    left = p.m_poly(smooth([(cx - hw * 1.1, top - 140), (cx - hw * 1.22, ey - 40), (cx - hw * 1.16, length + 60),
                            (cx - hw * 0.95, length), (cx - hw * 0.78, length + 50), (cx - hw * 0.93, ey - 80), (cx - hw * 0.9, ey + 60)], True, 8))
    right = p.m_poly(smooth([(cx + hw * 0.9, ey + 60), (cx + hw * 0.97, ey - 80), (cx + hw * 0.86, length + 20),
                             (cx + hw * 1.05, length - 50), (cx + hw * 1.28, length + 40), (cx + hw * 1.3, ey - 40), (cx + hw * 1.12, top - 140)], True, 8))
    m = Pic.union(cap, left, right)
    if style == 3:   # braid over the right shoulder
        bx = cx + hw * 1.0
        for k in range(9):
            y = ey - 120 - k * 55
            m = Pic.union(m, p.m_ellipse(bx - k * 3, y, 36 - k * 1.5, 34))
    if style == 1:   # bun on top
        m = Pic.union(m, p.m_ellipse(cx + 10, top + 10, 95, 60))
    return Pic.sub(m, face_open), face_open


def hair_layer(p, g, n, col=None, style=None, shine=True, flowers=True):
    col = rgba(col or HAIR_COLOURS[n - 1])
    style = (n - 1) % 5 if style is None else style
    m, _ = hair_mask(p, g, style, n)
    cx, top = g["cx"], g["top"]
    p.paint(m, ("lin", (cx, top + 60), (cx, 150), [(0, shade(col, 1.35)), (0.5, col), (1, shade(col, 0.75))]), shade(col, 0.5), 3.5)
    # strands
    rr = rnd("hair", n, style)
    box = m.getbbox()
    strands = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    for k in range(26):
        x = rr.uniform(cx - g["hw"] * 1.25, cx + g["hw"] * 1.3)
        y0 = top + 30
        pts = [(x + (cx - x) * 0.35, y0), (x * 1.0, top - 160), (x + rr.uniform(-12, 12), top - 400), (x + rr.uniform(-20, 20), 150)]
        strands.line(smooth(pts, False, 8), 3.0, alpha(shade(col, 0.6), 120))
    strands.clip(m)
    p.img.alpha_composite(strands.img)
    if style == 2 or n in (4, 7):  # waves
        waves = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
        for k in range(14):
            x0 = cx + (-1 if k < 7 else 1) * g["hw"] * (0.95 + 0.05 * (k % 7))
            pts = [(x0 + 10 * math.sin(j * 1.3), 650 - j * 45) for j in range(10)]
            waves.line(smooth(pts, False, 6), 4, alpha(shade(col, 1.5), 110))
        waves.clip(m)
        p.img.alpha_composite(waves.img)
    if shine:
        sh = Pic.inter(p.m_ellipse(cx - 40, top - 60, g["hw"] * 0.8, 40, rot=12), m)
        p.paint(sh, (255, 255, 255, 60))
    if flowers and n in (2, 5, 6, 8, 10):
        fc = [(255, 255, 255), (255, 120, 170), (255, 200, 60), (255, 90, 90), (200, 140, 255)][n % 5]
        for k in range(7):
            a = math.radians(200 - k * 22)
            x, y = cx + math.cos(a) * g["hw"] * 1.05, top - 110 + math.sin(a) * 150
            flower(p, x, y, 13, fc)
    if n in (3, 9):  # jewelled hair band
        band = smooth([(cx - g["hw"] * 1.0, top - 130), (cx, top - 20), (cx + g["hw"] * 1.0, top - 130)], False, 10)
        chain(p, band, 7, GOLD, 9, GEMS[n - 1], 5)


def flower(p, x, y, r, col, centre=(250, 200, 40)):
    for k in range(5):
        a = math.radians(90 + k * 72)
        p.circle(x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6, r * 0.55, col, shade(col, 0.6), 1.2)
    p.circle(x, y, r * 0.35, centre)


# ---------------------------------------------------------------- body

def body_layer(p):
    cx = 280.0
    top = p.oy + p.h
    neck_hw = CU["neck_hw"]
    # shoulders and arms in skin
    torso = smooth([(cx - 60, 450), (cx - 180, 410), (cx - 235, 360), (cx - 262, 200), (cx - 270, p.oy - 20),
                    (cx + 270, p.oy - 20), (cx + 262, 200), (cx + 235, 360), (cx + 180, 410), (cx + 60, 450)], True, 8)
    p.poly(torso, ("lin", (cx, 450), (cx, p.oy), [(0, SKIN), (1, SKIN_D)]), OUT, 3)
    # blouse with a sweetheart neckline and short sleeves
    bl = smooth([(cx - 120, 420), (cx - 200, 395), (cx - 240, 330), (cx - 250, 200), (cx - 256, p.oy - 30),
                 (cx + 256, p.oy - 30), (cx + 250, 200), (cx + 240, 330), (cx + 200, 395), (cx + 120, 420),
                 (cx + 70, 360), (cx, 330), (cx - 70, 360)], True, 8)
    p.poly(smooth([(cx - neck_hw, top + 5), (cx - neck_hw, 452), (cx - 20, 436), (cx + 20, 436), (cx + neck_hw, 452),
                   (cx + neck_hw, top + 5)], True, 4), SKIN_D)
    red = (215, 40, 90)
    p.poly(bl, ("lin", (cx, 420), (cx, p.oy), [(0, shade(red, 1.2)), (1, shade(red, 0.8))]), OUT, 3)
    p.line(smooth([(cx - 120, 420), (cx - 70, 360), (cx, 330), (cx + 70, 360), (cx + 120, 420)], False, 8), 9, GOLD, GOLD_D, 1.5)
    for k in range(9):
        x = cx - 200 + k * 50
        p.circle(x, 60 + (k % 2) * 30, 7, GOLD, GOLD_D, 1.2)
    p.line([(cx - 240, 130), (cx + 240, 130)], 6, GOLD, GOLD_D, 1.2)


# ---------------------------------------------------------------- full-length bride

DRESS_COLOURS = [(220, 30, 70), (240, 100, 160), (250, 140, 30), (160, 40, 160), (40, 130, 200),
                 (30, 160, 120), (200, 40, 40), (250, 90, 110), (120, 60, 200), (230, 180, 40)]


def dress_layer(p, n):
    """Lehenga, blouse, arms and dupatta in figure-layer coordinates."""
    col = rgba(DRESS_COLOURS[n - 1])
    acc = rgba([(250, 200, 60), (255, 230, 120), (200, 40, 90), (250, 200, 60), (255, 255, 255), (250, 200, 60),
                (250, 210, 90), (255, 240, 160), (250, 200, 60), (200, 40, 60)][n - 1])
    ax, _ = head_to_fig(280, 0)
    ny = head_to_fig(0, 440)[1]          # base of the neck
    sh_y = head_to_fig(0, 400)[1]        # shoulders
    neck_hw = CU["neck_hw"] * HEAD_SCALE
    waist = 600.0
    hem = 14.0
    # neck
    p.rect(ax - neck_hw, sh_y - 10, ax + neck_hw, ny + 30, SKIN_D)
    # arms (behind the skirt)
    for s in (-1, 1):
        arm = smooth([(ax + s * 50, sh_y), (ax + s * 66, sh_y - 40), (ax + s * 80, 640), (ax + s * 92, 540),
                      (ax + s * 78, 530), (ax + s * 62, 636), (ax + s * 48, sh_y - 50)], True, 6)
        p.poly(arm, SKIN, OUT, 2.5)
        p.circle(ax + s * 86, 528, 12, SKIN, OUT, 2.5)
        for k in range(3):
            p.line([(ax + s * 70, 560 + k * 7), (ax + s * 93, 566 + k * 7)], 3, GOLD)
    # skirt
    flare = 200 + (n % 3) * 12
    skirt = smooth([(ax - 62, waist), (ax - flare * 0.7, 300), (ax - flare, hem + 30), (ax - flare * 0.5, hem),
                    (ax, hem - 6), (ax + flare * 0.5, hem), (ax + flare, hem + 30), (ax + flare * 0.7, 300), (ax + 62, waist)], True, 10)
    sm = p.m_poly(skirt)
    p.paint(sm, ("lin", (ax - flare, 300), (ax + flare, 300), [(0, shade(col, 0.75)), (0.45, shade(col, 1.15)), (1, shade(col, 0.7))]), OUT, 3)
    # pleats and motifs
    rr = rnd("dress", n)
    deco = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    for k in range(-5, 6):
        deco.line([(ax + k * 6, waist - 10), (ax + k * flare * 0.17, hem + 10)], 2.5, alpha(shade(col, 0.6), 150))
    motif = n % 4
    for row in range(5):
        y = 520 - row * 95
        wdt = 62 + (waist - y) / (waist - hem) * (flare - 62)
        for k in range(7 + row):
            x = ax - wdt * 0.85 + (k + 0.5) * (wdt * 1.7) / (7 + row)
            if motif == 0:
                deco.circle(x, y, 6, acc, shade(acc, 0.6), 1)
            elif motif == 1:
                deco.poly(star_pts(x, y, 9, 4, 5), acc)
            elif motif == 2:
                deco.poly(teardrop_pts(x, y, 5, 13, 60), acc)
            else:
                flower(deco, x, y, 9, acc, shade(col, 0.6))
    # border at the hem
    deco.paint(Pic.inter(deco.m_poly(skirt), deco.m_rect(p.ox, hem - 20, p.ox + p.w, hem + 62)), acc)
    for k in range(18):
        x = ax - flare + 12 + k * (2 * flare - 24) / 17
        deco.circle(x, hem + 40, 6, shade(col, 0.8), None)
    deco.clip(sm)
    p.img.alpha_composite(deco.img)
    # blouse
    blouse = smooth([(ax - 52, sh_y + 2), (ax - 62, 700), (ax - 60, waist - 4), (ax + 60, waist - 4), (ax + 62, 700),
                     (ax + 52, sh_y + 2), (ax + 26, sh_y + 6), (ax, ny - 22), (ax - 26, sh_y + 6)], True, 6)
    p.poly(blouse, ("lin", (ax, sh_y), (ax, waist), [(0, shade(col, 1.2)), (1, shade(col, 0.85))]), OUT, 2.5)
    p.line([(ax - 60, waist + 2), (ax + 60, waist + 2)], 9, acc, shade(acc, 0.6), 1.5)
    p.line(smooth([(ax - 26, sh_y + 6), (ax, ny - 22), (ax + 26, sh_y + 6)], False, 6), 4, acc)
    # dupatta over the right shoulder, falling to the right
    dup_col = shade(col, 1.35) if n % 2 else mix(col, acc, 0.4)
    dup = smooth([(ax + 40, sh_y + 6), (ax + 110, 740), (ax + 210, 520), (ax + 255, 250), (ax + 240, 90),
                  (ax + 190, 100), (ax + 190, 300), (ax + 130, 520), (ax + 60, 660), (ax + 30, 700)], True, 8)
    p.poly(dup, alpha(dup_col, 215), OUT, 2.5)
    p.line(smooth([(ax + 240, 90), (ax + 255, 250), (ax + 210, 520), (ax + 110, 740)], False, 8), 6, acc)
    for k in range(8):
        p.circle(ax + 200 + k * 6, 95 - k * 1.5, 4, acc)
    # feet peeking out
    for s in (-1, 1):
        p.ellipse(ax + s * 30, hem + 2, 20, 9, (200, 60, 80), OUT, 2)


def draw_face_set(p, sel, neck_y=308.0, body=False, extra=None):
    """Compose the whole face set into p (its coordinates are the head's)."""
    g = CU
    layers = [("eye_white", None), ("eye_ball", 2)]
    if body:
        layers.append(("body", None))
    layers += [("face", None), ("eye_blush", 4), ("blush", 5), ("eye_lash", 3), ("lips", 6), ("neck", 8),
               ("hair", 1), ("earring", 7), ("bindi", 9), ("tika", 10), ("nosering", None)]
    for name, cat in layers:
        if extra and name == "hair":
            extra(p)
        cx, cy = FACE_SET[name]
        if name == "neck":
            cy = neck_y
        q = frame(name, (cx, cy))
        q.ss = p.ss
        q.W, q.H = q.w * q.ss, q.h * q.ss
        q.img = q.img.resize((q.W, q.H))
        draw_layer(q, name, sel.get(cat, 1) if cat else 0, neck_y)
        p.paste(q)


def draw_layer(p, name, n, neck_y=303.0):
    g = CU
    if name == "eye_white":
        eye_white_layer(p, g)
    elif name == "eye_ball":
        eye_ball_layer(p, g, EYE_COLOURS[n - 1], style=1 if n == 7 else (2 if n == 9 else 0))
    elif name == "body":
        body_layer(p)
    elif name == "face":
        draw_face(p, g)
    elif name == "eye_blush":
        eye_blush_layer(p, g, n)
    elif name == "blush":
        blush_layer(p, g, n)
    elif name == "eye_lash":
        eye_lash_layer(p, g, n)
    elif name == "lips":
        lips_layer(p, n)
    elif name == "neck":
        necklace_layer(p, n, 281.5, neck_y + 147.0)
    elif name == "hair":
        hair_layer(p, g, n)
    elif name == "earring":
        earring_layer(p, g, n)
    elif name == "bindi":
        bindi_layer(p, n)
    elif name == "tika":
        tika_layer(p, n)
    elif name == "nosering":
        nosering_layer(p)


CAT_LAYER = {1: "hair", 2: "eye_ball", 3: "eye_lash", 4: "eye_blush", 5: "blush", 6: "lips", 7: "earring",
             8: "neck", 9: "bindi", 10: "tika"}


def make_item(cat, n):
    """MUS_Item_<cat>_<n>.png"""
    if cat == 11:
        p = frame(None, DRESS_POS, DRESS_SIZE)
        dress_layer(p, n)
        return p.result()
    name = CAT_LAYER[cat]
    p = frame(name)
    draw_layer(p, name, n)
    return p.result()


def make_fixed(name):
    p = frame(name)
    draw_layer(p, name, 1)
    return p.result()


def render_bride(sel, box=(40, 0, 660, 1010), ss=1, scale=1.0, extra=None):
    """The full-length bride as one picture in figure-layer coordinates."""
    x0, y0, x1, y1 = box
    fig = Pic(x1 - x0, y1 - y0, (x0, y0), ss)
    d = Pic(DRESS_SIZE[0], DRESS_SIZE[1], (DRESS_POS[0] - DRESS_SIZE[0] / 2, DRESS_POS[1] - DRESS_SIZE[1] / 2), ss)
    dress_layer(d, sel.get(11, 1))
    fig.paste(d)
    head = Pic(700, 1100, (-30, 0), ss)
    draw_face_set(head, sel, 308.0, extra=extra)
    him = head.img
    hw, hh = int(him.width * HEAD_SCALE), int(him.height * HEAD_SCALE)
    small = him.resize((hw, hh), Image.LANCZOS)
    hx, hy = head_to_fig(-30, 1100)
    px, py = fig.px(hx, hy)
    fig.img.alpha_composite(small, dest=(int(round(px)), int(round(py))))
    im = fig.result()
    if scale != 1.0:
        im = im.resize((int(im.width * scale), int(im.height * scale)), Image.LANCZOS)
    return im


# ---------------------------------------------------------------- groom

GROOM_COLOURS = [(250, 235, 200), (200, 40, 60), (40, 80, 160), (240, 170, 60), (120, 30, 70),
                 (30, 120, 100), (250, 250, 250), (90, 60, 140), (200, 120, 60), (40, 40, 60)]


def groom_face(p, cx, cy, hw=62.0):
    """Head with face; the turban covers the top."""
    for s in (-1, 1):
        p.ellipse(cx + s * (hw - 2), cy - 4, 12, 20, SKIN, OUT, 2.5)
    face = smooth([(cx, cy - 78), (cx + hw * 0.6, cy - 62), (cx + hw, cy - 10), (cx + hw * 0.98, cy + 50), (cx + hw * 0.6, cy + 86),
                   (cx, cy + 96), (cx - hw * 0.6, cy + 86), (cx - hw * 0.98, cy + 50), (cx - hw, cy - 10), (cx - hw * 0.6, cy - 62)], True, 8)
    p.poly(face, ("rad", (cx, cy), hw * 1.4, [(0, SKIN_L), (0.7, SKIN), (1, SKIN_D)]), OUT, 3)
    # hair at the sides and a moustache
    hair = (45, 30, 28)
    for s in (-1, 1):
        p.poly(smooth([(cx + s * hw * 0.98, cy + 50), (cx + s * hw * 1.02, cy + 10), (cx + s * hw * 0.86, cy + 6), (cx + s * hw * 0.8, cy + 50)], True, 5), hair)
    for s in (-1, 1):
        ex = cx + s * 24
        p.ellipse(ex, cy + 14, 9, 10, (255, 255, 255), OUT, 2)
        p.circle(ex, cy + 13, 6, (70, 45, 30))
        p.circle(ex - 2, cy + 16, 2, (255, 255, 255))
        p.line([(ex - 12, cy + 34 - s * 0), (ex + 10 * s * 0 + 12, cy + 36)], 4, hair)
    p.line(smooth([(cx - 4, cy + 2), (cx - 6, cy - 12), (cx + 4, cy - 14)], False, 5), 2.5, shade(SKIN_D, 0.8))
    p.poly(smooth([(cx - 26, cy - 26), (cx - 8, cy - 20), (cx, cy - 23), (cx + 8, cy - 20), (cx + 26, cy - 26), (cx + 10, cy - 30), (cx - 10, cy - 30)], True, 4), hair)
    p.line(smooth([(cx - 14, cy - 42), (cx, cy - 48), (cx + 14, cy - 42)], False, 5), 3, (190, 70, 70))
    p.circle(cx - 38, cy - 22, 10, (255, 150, 150, 60))
    p.circle(cx + 38, cy - 22, 10, (255, 150, 150, 60))


def groom_layer(p, n, cx=325.999268):
    col = rgba(GROOM_COLOURS[n - 1])
    trim = GOLD if n not in (4, 10) else (250, 250, 250, 255)
    head_cy = 836.0
    neck_y = 770.0
    # legs in churidar and shoes
    leg = (250, 245, 235, 255) if n != 7 else (235, 215, 170, 255)
    for s in (-1, 1):
        p.poly(smooth([(cx + s * 12, 330), (cx + s * 58, 330), (cx + s * 50, 40), (cx + s * 20, 40)], True, 4), leg, OUT, 2.5)
        p.poly(smooth([(cx + s * 14, 44), (cx + s * 56, 44), (cx + s * 70, 14), (cx + s * 12, 12)], True, 4), (150, 60, 40), OUT, 2.5)
    # arms
    for s in (-1, 1):
        p.poly(smooth([(cx + s * 70, 730), (cx + s * 100, 690), (cx + s * 112, 470), (cx + s * 86, 466), (cx + s * 78, 680)], True, 6), shade(col, 0.9), OUT, 2.5)
        p.circle(cx + s * 100, 452, 16, SKIN, OUT, 2.5)
    # neck
    p.rect(cx - 22, neck_y - 20, cx + 22, neck_y + 40, SKIN_D)
    # sherwani to the knees
    sher = smooth([(cx - 40, neck_y), (cx - 84, 736), (cx - 92, 560), (cx - 104, 300), (cx, 290), (cx + 104, 300),
                   (cx + 92, 560), (cx + 84, 736), (cx + 40, neck_y), (cx, neck_y - 14)], True, 8)
    sm = p.m_poly(sher)
    p.paint(sm, ("lin", (cx - 100, 500), (cx + 100, 500), [(0, shade(col, 0.78)), (0.5, shade(col, 1.12)), (1, shade(col, 0.78))]), OUT, 3)
    deco = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    deco.line([(cx, neck_y - 14), (cx, 292)], 8, trim)
    for k in range(9):
        deco.circle(cx, 740 - k * 48, 5, shade(trim, 0.8), shade(trim, 0.5), 1)
    deco.line([(cx - 104, 310), (cx + 104, 310)], 10, trim)
    rr = rnd("groom", n)
    for k in range(12):
        x = cx - 80 + (k % 4) * 53 + (k // 4 % 2) * 20
        y = 380 + (k // 4) * 110
        if n % 3 == 0:
            deco.poly(star_pts(x, y, 8, 3.5, 4), alpha(trim, 200))
        elif n % 3 == 1:
            deco.circle(x, y, 5, alpha(trim, 200))
        else:
            deco.poly(teardrop_pts(x, y, 4, 11, 90), alpha(trim, 200))
    deco.clip(sm)
    p.img.alpha_composite(deco.img)
    p.line(smooth([(cx - 40, neck_y), (cx, neck_y - 14), (cx + 40, neck_y)], False, 6), 6, trim)
    # stole over one shoulder
    stole = (200, 40, 60, 230) if n not in (2, 7) else (250, 200, 60, 230)
    p.poly(smooth([(cx - 60, 752), (cx - 20, 760), (cx + 60, 560), (cx + 90, 330), (cx + 62, 330), (cx + 40, 540), (cx - 50, 700)], True, 6), stole, OUT, 2)
    groom_face(p, cx, head_cy)


TURBAN_COLOURS = [(240, 60, 60), (250, 170, 40), (250, 230, 200), (230, 90, 160), (60, 140, 220),
                  (250, 120, 40), (140, 60, 170), (40, 160, 110), (250, 210, 60), (200, 30, 50)]


def turban_layer(p, n, cx=322.999298, cy=941.996399, s=1.0):
    col = rgba(TURBAN_COLOURS[n - 1])
    base_y = cy - 62 * s
    # no wider than the head and its ears, so it clears the dress-up screen's side panels
    w = 0.86 * s
    shape = smooth([(cx - 74 * w, base_y), (cx - 80 * w, cy), (cx - 50 * w, cy + 52 * s), (cx, cy + 64 * s),
                    (cx + 50 * w, cy + 52 * s), (cx + 80 * w, cy), (cx + 74 * w, base_y), (cx, base_y - 10 * s)], True, 8)
    m = p.m_poly(shape)
    p.paint(m, ("lin", (cx - 80 * w, cy), (cx + 80 * w, cy), [(0, shade(col, 0.75)), (0.5, shade(col, 1.2)), (1, shade(col, 0.75))]), OUT, 3)
    folds = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    for k in range(5):
        y = base_y + 14 * s + k * 22 * s
        folds.line(smooth([(cx - 82 * w, y + 10 * s), (cx, y - 6 * s), (cx + 82 * w, y + 22 * s)], False, 8), 4 * s, alpha(shade(col, 0.55), 170))
    if n % 2 == 0:
        for k in range(6):
            folds.circle(cx - 60 * s + k * 24 * s, base_y + 8 * s, 4 * s, GOLD)
    folds.clip(m)
    p.img.alpha_composite(folds.img)
    # brooch and plume (kalgi)
    gem(p, cx + 10 * s, cy + 4 * s, 12 * s, GEMS[n - 1])
    plume = [(cx + 14 * s, cy + 12 * s), (cx + 30 * s, cy + 50 * s), (cx + 44 * s, cy + 70 * s)]
    p.line(smooth(plume, False, 6), 7 * s, (255, 255, 255), GOLD_D, 1)
    if n in (1, 4, 7, 10):
        chain(p, [(cx - 40 * s, base_y + 4 * s), (cx - 30 * s, base_y - 30 * s)], 2 * s, (255, 255, 255), 4, (255, 255, 255), 3 * s)


def make_groom_dress(n):
    p = Pic(GROOM_DRESS_SIZE[0], GROOM_DRESS_SIZE[1], (GROOM_DRESS_POS[0] - GROOM_DRESS_SIZE[0] / 2, GROOM_DRESS_POS[1] - GROOM_DRESS_SIZE[1] / 2))
    groom_layer(p, n)
    return p.result()


def make_turban(n):
    p = Pic(TURBAN_SIZE[0], TURBAN_SIZE[1], (TURBAN_POS[0] - TURBAN_SIZE[0] / 2, TURBAN_POS[1] - TURBAN_SIZE[1] / 2))
    turban_layer(p, n)
    return p.result()


def render_groom(sel, box=(100, 0, 560, 1030), ss=1):
    x0, y0, x1, y1 = box
    fig = Pic(x1 - x0, y1 - y0, (x0, y0), ss)
    groom_layer(fig, sel.get(1, 1))
    turban_layer(fig, sel.get(2, 1))
    return fig.result()


# ---------------------------------------------------------------- spa faces

SPA_FACE_POS = (324.0, 663.0)
SPA_FACE_SIZE = (470, 560)


def spa_face():
    p = Pic(SPA_FACE_SIZE[0], SPA_FACE_SIZE[1], (SPA_FACE_POS[0] - SPA_FACE_SIZE[0] / 2, SPA_FACE_POS[1] - SPA_FACE_SIZE[1] / 2))
    draw_face(p, SP, brows=False, back_hair=(58, 34, 30))
    return p


def spa_part(pos, size, fn):
    p = Pic(size[0], size[1], (pos[0] - size[0] / 2.0, pos[1] - size[1] / 2.0))
    fn(p)
    return p.result()
