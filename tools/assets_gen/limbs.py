"""Hands and feet, their henna designs, nails and decorations.

The hand picture is drawn in the coordinates of the henna screen's left hand
(centred at (135, 760)); the foot picture in those of the left foot (177, 827).
The henna path points of both screens therefore fall on the limbs.
"""
import math

from .draw import Pic, alpha, ellipse_pts, heart_pts, rgba, shade, smooth, star_pts, teardrop_pts
from .figures import GOLD, GOLD_D, OUT, SKIN, SKIN_D, SKIN_L, chain, flower, gem, rnd, GEMS

HAND_POS = (135.0, 760.0)
HAND_SIZE = (340, 1330)
FOOT_POS = (177.0, 827.0)
FOOT_SIZE = (284, 1222)
HAND_NAIL_LOCAL = (219.499, 154.998)
FOOT_NAIL_LOCAL = (204.499, 64.497)

HENNA_RED = (150, 30, 18, 255)
HENNA_GREEN = (92, 128, 40, 235)


def hand_pic(size=None):
    w, h = size or HAND_SIZE
    return Pic(w, h, (HAND_POS[0] - w / 2.0, HAND_POS[1] - h / 2.0))


def foot_pic():
    w, h = FOOT_SIZE
    return Pic(w, h, (FOOT_POS[0] - w / 2.0, FOOT_POS[1] - h / 2.0))


def local_to_hand(lx, ly):
    return (HAND_POS[0] - HAND_SIZE[0] / 2.0 + lx, HAND_POS[1] - HAND_SIZE[1] / 2.0 + ly)


def local_to_foot(lx, ly):
    return (FOOT_POS[0] - FOOT_SIZE[0] / 2.0 + lx, FOOT_POS[1] - FOOT_SIZE[1] / 2.0 + ly)


# fingers: (base x, base y, tip x, tip y, half width)
FINGERS = [(34, 470, 30, 362, 22), (96, 480, 92, 290, 26), (148, 486, 146, 246, 27), (208, 490, 222, 286, 26)]
# The thumb's tip stays inside the picture (its right edge is at x 305) with room for the outline.
THUMB = (238, 640, 272, 468, 27)


def finger_shape(bx, by, tx, ty, r):
    ang = math.atan2(ty - by, tx - bx)
    nx, ny = -math.sin(ang), math.cos(ang)
    pts = [(bx + nx * r, by + ny * r), (tx + nx * r * 0.92, ty + ny * r * 0.92)]
    pts += ellipse_pts(tx, ty, r * 0.92, r * 0.92, 16, math.degrees(ang) + 90, math.degrees(ang) - 90)
    pts += [(tx - nx * r * 0.92, ty - ny * r * 0.92), (bx - nx * r, by - ny * r)]
    return pts


def hand_mask(p):
    palm = p.m_poly(smooth([(14, 470), (20, 560), (36, 660), (46, 760), (38, 1000), (30, 1300), (30, 1500),
                            (215, 1500), (212, 1300), (210, 1000), (214, 760), (236, 680), (262, 600), (256, 500),
                            (230, 450), (150, 440), (60, 445)], True, 8))
    m = palm
    for f in FINGERS:
        m = Pic.union(m, p.m_poly(finger_shape(*f)))
    m = Pic.union(m, p.m_poly(finger_shape(*THUMB)))
    # the thumb's root grows out of the palm without a step
    return Pic.union(m, p.m_poly(smooth([(222, 712), (248, 676), (264, 645), (262, 600)], True, 6)))


def draw_hand(p):
    m = hand_mask(p)
    p.paint(m, ("lin", (10, 0), (300, 0), [(0, SKIN_D), (0.45, SKIN_L), (1, SKIN)]), OUT, 3)
    # knuckle creases and finger joints
    for bx, by, tx, ty, r in FINGERS:
        for t in (0.38, 0.68):
            x, y = bx + (tx - bx) * t, by + (ty - by) * t
            p.line([(x - r * 0.5, y), (x + r * 0.5, y - 1)], 2.0, alpha(shade(SKIN_D, 0.8), 150))
    p.line(smooth([(40, 560), (120, 600), (210, 640)], False, 6), 2.2, alpha(shade(SKIN_D, 0.8), 120))
    return m


def hand_shadow():
    p = hand_pic()
    m = hand_mask(p)
    sh = p.blur(m, 8)
    sh = sh.transform(sh.size, 0, (1, 0, -10 * p.ss, 0, 1, 8 * p.ss))
    p.paint(sh, (60, 30, 30, 110))
    return p.result()


def hand_image():
    p = hand_pic()
    draw_hand(p)
    return p.result()


def nail_points_hand():
    pts = [(tx, ty + 14) for bx, by, tx, ty, r in FINGERS]
    bx, by, tx, ty, r = THUMB
    pts.append((tx - 4, ty + 14))
    return [(x, y, r) for (x, y), (_, _, _, _, r) in zip(pts, FINGERS + [THUMB])]


def nail_mask_hand(p):
    """Where the nails are, with a margin: the henna keeps off them so the nail colour shows."""
    return Pic.union(*[p.m_ellipse(x, y, r * 0.62 + 3, r * 0.8 + 3) for x, y, r in nail_points_hand()])


def nails_hand(kind):
    """kind 'white': the part tinted with the nail colour; 'up': highlights."""
    lx, ly = HAND_NAIL_LOCAL
    cx, cy = local_to_hand(lx, ly)
    w, h = 400, 540  # tall enough for the thumb's nail
    p = Pic(w, h, (cx - w / 2.0, cy - h / 2.0))
    for x, y, r in nail_points_hand():
        if kind == "white":
            p.ellipse(x, y, r * 0.62, r * 0.8, (255, 255, 255, 255), (200, 200, 200, 255), 1.5)
        else:
            p.gloss(x - r * 0.2, y - r * 0.15, r * 0.2, r * 0.4, 170)
    return p.result()


# ---------------------------------------------------------------- feet

TOES = [(266, 380, 268, 305, 22), (228, 385, 230, 312, 15), (202, 390, 203, 322, 14), (178, 400, 178, 334, 13),
        (156, 412, 156, 350, 12)]


def foot_mask(p):
    body = p.m_poly(smooth([(150, 400), (144, 480), (152, 600), (150, 700), (138, 850), (132, 1100), (136, 1450),
                            (292, 1450), (290, 1100), (288, 850), (284, 700), (290, 600), (300, 480), (294, 380),
                            (250, 372), (200, 376)], True, 8))
    m = body
    for t in TOES:
        m = Pic.union(m, p.m_poly(finger_shape(*t)))
    return m


def draw_foot(p):
    m = foot_mask(p)
    p.paint(m, ("lin", (130, 0), (300, 0), [(0, SKIN_D), (0.5, SKIN_L), (1, SKIN)]), OUT, 3)
    p.line(smooth([(158, 690), (215, 672), (282, 690)], False, 6), 2.0, alpha(shade(SKIN_D, 0.8), 120))
    return m


def foot_image():
    p = foot_pic()
    draw_foot(p)
    return p.result()


def foot_shadow():
    p = foot_pic()
    m = foot_mask(p)
    sh = p.blur(m, 8)
    sh = sh.transform(sh.size, 0, (1, 0, -10 * p.ss, 0, 1, 8 * p.ss))
    p.paint(sh, (60, 30, 30, 110))
    return p.result()


def nail_points_foot():
    return [(tx, ty + r * 0.7, r) for bx, by, tx, ty, r in TOES]


def nail_mask_foot(p):
    return Pic.union(*[p.m_ellipse(x, y, r * 0.62 + 3, r * 0.7 + 3) for x, y, r in nail_points_foot()])


def nails_foot(kind):
    lx, ly = FOOT_NAIL_LOCAL
    cx, cy = local_to_foot(lx, ly)
    w, h = 240, 180
    p = Pic(w, h, (cx - w / 2.0, cy - h / 2.0))
    for x, y, r in nail_points_foot():
        if kind == "white":
            p.ellipse(x, y, r * 0.62, r * 0.7, (255, 255, 255, 255), (200, 200, 200, 255), 1.2)
        else:
            p.gloss(x - r * 0.2, y - r * 0.1, r * 0.2, r * 0.35, 170)
    return p.result()


# ---------------------------------------------------------------- henna

def motif(p, kind, x, y, s, col, rot=0.0):
    """One henna motif centred at (x, y)."""
    w = max(1.6, 2.6 * s)
    if kind == "mandala":
        for r in (26, 18, 10):
            p.paint(Pic.sub(p.m_ellipse(x, y, r * s, r * s), p.m_ellipse(x, y, (r - 2.4) * s, (r - 2.4) * s)), col)
        for k in range(12):
            a = math.radians(k * 30 + rot)
            p.poly(teardrop_pts(x + math.cos(a) * 32 * s, y + math.sin(a) * 32 * s, 4 * s, 10 * s, math.degrees(a)), col)
        p.circle(x, y, 4 * s, col)
    elif kind == "paisley":
        pts = teardrop_pts(x, y, 16 * s, 34 * s, 110 + rot)
        p.paint(Pic.sub(p.m_poly(pts), p.m_poly(teardrop_pts(x, y, 12 * s, 28 * s, 110 + rot))), col)
        p.circle(x, y, 5 * s, col)
        for k in range(6):
            a = math.radians(k * 60)
            p.circle(x + math.cos(a) * 9 * s, y + math.sin(a) * 9 * s, 1.8 * s, col)
    elif kind == "flower":
        for k in range(6):
            a = math.radians(k * 60 + rot)
            q = teardrop_pts(x + math.cos(a) * 5 * s, y + math.sin(a) * 5 * s, 6 * s, 18 * s, math.degrees(a))
            p.paint(Pic.sub(p.m_poly(q), p.m_poly(teardrop_pts(x + math.cos(a) * 6 * s, y + math.sin(a) * 6 * s, 3.5 * s, 13 * s, math.degrees(a)))), col)
        p.circle(x, y, 5 * s, col)
    elif kind == "leaf":
        for k in (-1, 1):
            p.poly(teardrop_pts(x, y, 7 * s, 22 * s, 90 + k * 35 + rot), col)
        p.line([(x, y - 14 * s), (x, y + 14 * s)], w, col)
    elif kind == "sun":
        p.circle(x, y, 10 * s, col)
        for k in range(16):
            a = math.radians(k * 22.5 + rot)
            p.line([(x + math.cos(a) * 14 * s, y + math.sin(a) * 14 * s), (x + math.cos(a) * 24 * s, y + math.sin(a) * 24 * s)], w * 0.8, col)
    elif kind == "lotus":
        for k in range(-2, 3):
            a = 90 + k * 28 + rot
            q = teardrop_pts(x, y, 6 * s, 26 * s, a)
            p.paint(Pic.sub(p.m_poly(q), p.m_poly(teardrop_pts(x, y + 2 * s, 3.6 * s, 20 * s, a))), col)
        p.line(smooth([(x - 24 * s, y - 4 * s), (x, y - 12 * s), (x + 24 * s, y - 4 * s)], False, 6), w, col)
    elif kind == "peacock":
        p.poly(teardrop_pts(x, y, 12 * s, 26 * s, 60 + rot), col)
        p.circle(x + 18 * s, y + 28 * s, 6 * s, col)
        for k in range(5):
            a = math.radians(160 + k * 22 + rot)
            p.line([(x, y), (x + math.cos(a) * 36 * s, y + math.sin(a) * 36 * s)], w * 0.7, col)
            p.circle(x + math.cos(a) * 38 * s, y + math.sin(a) * 38 * s, 4 * s, col)
    elif kind == "heart":
        p.paint(Pic.sub(p.m_poly(heart_pts(x, y, 20 * s)), p.m_poly(heart_pts(x, y + 1 * s, 15 * s))), col)
        p.circle(x, y, 4 * s, col)
    elif kind == "star":
        p.paint(Pic.sub(p.m_poly(star_pts(x, y, 22 * s, 10 * s, 6, rot)), p.m_poly(star_pts(x, y, 16 * s, 6 * s, 6, rot))), col)
        p.circle(x, y, 3.5 * s, col)
    else:  # dots ring
        for k in range(10):
            a = math.radians(k * 36 + rot)
            p.circle(x + math.cos(a) * 14 * s, y + math.sin(a) * 14 * s, 3 * s, col)
        p.circle(x, y, 5 * s, col)


def lattice(p, box, col, step=26, w=1.8):
    x0, y0, x1, y1 = box
    k = x0 - (y1 - y0)
    while k < x1:
        p.line([(k, y0), (k + (y1 - y0), y1)], w, col)
        p.line([(k + (y1 - y0), y0), (k, y1)], w, col)
        k += step


KINDS = ["mandala", "paisley", "flower", "leaf", "sun", "lotus", "peacock", "heart", "star", "dots"]


def henna_hand(n, col):
    p = hand_pic()
    m = hand_mask(p)
    d = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    big = KINDS[n - 1]
    small = KINDS[(n + 3) % 10]
    # palm centre piece, wrist bands and forearm motifs
    motif(d, big, 132, 560, 1.6, col, n * 7)
    for y in (700 + (n % 3) * 8, 726 + (n % 3) * 8):
        d.line([(40, y), (214, y)], 3.2, col)
    if n % 2:
        lattice(d, (40, 740, 214, 1000), alpha(col, 200), 24 + n, 1.8)
    for j in range(3):
        motif(d, small if j % 2 else big, 126 + (j % 2) * 8, 800 + j * 90, 1.05, col, n * 20 + j * 30)
    # fingers: caps and bands
    for bx, by, tx, ty, r in FINGERS + [THUMB]:
        d.ellipse(tx, ty, r * 0.95, r * 0.95 * (1.3 if n % 3 == 0 else 1.0), col)
        for t in (0.35, 0.62):
            x, y = bx + (tx - bx) * t, by + (ty - by) * t
            if n % 2 == 0:
                d.circle(x, y, 4.5, col)
            else:
                d.line([(x - r * 0.8, y), (x + r * 0.8, y)], 2.6, col)
        x, y = bx + (tx - bx) * 0.12, by + (ty - by) * 0.12
        motif(d, "dots" if n % 4 else "leaf", x, y, 0.55, col)
    # vines between the motifs
    rr = rnd("vine", n)
    for k in range(5):
        pts = [(rr.uniform(40, 220), 620 + k * 8), (rr.uniform(40, 220), 660 + k * 6), (rr.uniform(50, 210), 690)]
        d.line(smooth(pts, False, 6), 2.0, alpha(col, 210))
    d.clip(Pic.sub(m, nail_mask_hand(d)))
    return d.result()


def henna_foot(n, col):
    p = foot_pic()
    m = foot_mask(p)
    d = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    big = KINDS[(n + 1) % 10]
    small = KINDS[(n + 5) % 10]
    motif(d, big, 222, 520, 1.35, col, n * 9)
    for y in (640, 664):
        d.line([(140, y), (296, y)], 3.0, col)
    if n % 2 == 0:
        lattice(d, (140, 700, 292, 980), alpha(col, 200), 22 + n, 1.7)
    for j in range(3):
        motif(d, small, 212, 760 + j * 80, 0.9, col, j * 40)
    for bx, by, tx, ty, r in TOES:
        d.ellipse(tx, ty + 2, r * 0.95, r * 1.05, col)
    d.line(smooth([(160, 420), (222, 430), (290, 420)], False, 6), 2.4, col)
    for k in range(6):
        d.circle(165 + k * 24, 446, 3.2, col)
    d.clip(Pic.sub(m, nail_mask_foot(d)))
    return d.result()


def henna_thumb(n, feet):
    """Thumbnail: the limb with its red design, fitted into a card."""
    from .ui import card
    if feet:
        p = foot_pic()
        draw_foot(p)
        im = p.result()
        im.alpha_composite(henna_foot(n, HENNA_RED))
        crop = im.crop((40, 300, 284, 1160))
    else:
        p = hand_pic()
        draw_hand(p)
        im = p.result()
        im.alpha_composite(henna_hand(n, HENNA_RED))
        crop = im.crop((0, 250, 340, 1100))
    return card(200, 300, crop, n, hue=0.95 if not feet else 0.08)


# ---------------------------------------------------------------- decorations

def hand_deco(cat, n, size=None):
    """Decoration pieces drawn upright, as they look on the decoration screen."""
    g = GEMS[n - 1]
    if cat == 1:      # bangle stack around the forearm (vertical band on screen)
        p = Pic(110, 230, (-55, -115))
        cols = [GOLD, g, GOLD, g, GOLD]
        k = 4 + n % 3
        for i in range(k):
            x = -40 + i * 80 / (k - 1)
            c = cols[i % len(cols)]
            p.paint(Pic.sub(p.m_ellipse(x, 0, 9, 100), p.m_ellipse(x + 3, 0, 4, 92)), ("lin", (x - 9, 0), (x + 9, 0), [(0, shade(c, 0.8)), (0.5, shade(c, 1.3)), (1, shade(c, 0.8))]), GOLD_D, 1.5)
            if (i + n) % 2:
                for j in range(5):
                    p.circle(x, -70 + j * 35, 3, (255, 255, 255))
        return p
    if cat == 2:      # haath phool: medallion with chains to the finger rings and to the wrist
        p = Pic(330, 230, (-165, -115))
        for dy in (-84, -30, 30, 84):
            chain(p, smooth([(0, 0), (60, dy * 0.55), (118, dy)], False, 6), 2.4, GOLD, 5, (255, 255, 255), 2.5)
            p.paint(Pic.sub(p.m_ellipse(124, dy, 10, 16), p.m_ellipse(124, dy, 5, 11)), GOLD, GOLD_D, 1.2)
        chain(p, [(0, 0), (-150, 0)], 2.6, GOLD, 7, g, 3)
        if n % 3 == 0:
            p.poly(heart_pts(0, 0, 30), ("rad", (0, 0), 30, [(0, shade(GOLD, 1.4)), (1, GOLD)]), GOLD_D, 2)
        elif n % 3 == 1:
            p.poly(star_pts(0, 0, 32, 16, 8), ("rad", (0, 0), 30, [(0, shade(GOLD, 1.4)), (1, GOLD)]), GOLD_D, 2)
        else:
            p.circle(0, 0, 26, ("rad", (0, 0), 30, [(0, shade(GOLD, 1.4)), (1, GOLD)]), GOLD_D, 2)
        gem(p, 0, 0, 12, g)
        return p
    # cat 3: kaleera hanging from the wrist; its top is the attachment
    p = Pic(170, 250, (-85, -125))
    chain(p, [(-30, 118), (30, 118)], 5, GOLD)
    k = 3 + n % 3
    for i in range(k):
        x = -50 + i * 100 / (k - 1)
        length = 140 + 40 * ((i + n) % 2)
        chain(p, [(x * 0.4, 118), (x, 118 - length * 0.55)], 2, GOLD, 4, g, 2.6)
        y = 118 - length * 0.55
        cone = [(x - 16, y), (x + 16, y), (x, y - 48)]
        p.spoly(cone, ("lin", (x, y), (x, y - 48), [(0, shade(GOLD, 1.3)), (1, GOLD)]), GOLD_D, 1.6, n=3)
        p.circle(x, y - 52, 5, g, GOLD_D, 1)
        if n % 2:
            flower(p, x, y + 8, 9, (255, 255, 255))
    return p


def place_deco(cat, n):
    return hand_deco(cat, n).result()


def foot_deco(cat, n):
    g = GEMS[(n + 2) % 10]
    if cat == 1:      # anklet across the ankle
        p = Pic(200, 90, (-100, -45))
        pts = smooth([(-88, 12), (-40, -8), (0, -12), (40, -8), (88, 12)], False, 8)
        chain(p, pts, 4, GOLD if n % 3 else (220, 220, 235, 255), 12, (255, 255, 255) if n % 2 else g, 3.4)
        for k in range(7):
            x = -66 + k * 22
            y = -10 - 0.003 * x * x
            p.line([(x, y), (x, y - 16)], 1.6, GOLD)
            p.circle(x, y - 20, 5, GOLD if n % 2 else g, GOLD_D, 1.2)
        return p.result()
    # cat 3: toe rings with a chain to a medallion on the foot
    p = Pic(190, 300, (-95, -150))
    toes = [(t[2] - 241.5, t[3] - 471.5 + 40) for t in TOES[:3]]
    for tx, ty in toes:
        chain(p, smooth([(0, 20), ((tx) * 0.6, (ty + 20) / 2), (tx, ty + 8)], False, 6), 2, GOLD, 3, g, 2.2)
        p.paint(Pic.sub(p.m_ellipse(tx, ty, 12, 7), p.m_ellipse(tx, ty, 8, 4)), GOLD, GOLD_D, 1)
    chain(p, [(0, 20), (0, 100)], 2.2, GOLD, 3, (255, 255, 255), 2.4)
    if n % 2:
        flower(p, 0, 20, 18, g)
    else:
        p.poly(star_pts(0, 20, 20, 10, 6), GOLD, GOLD_D, 1.5)
        gem(p, 0, 20, 7, g)
    return p.result()
