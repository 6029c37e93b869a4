"""Tools, spa pieces, haldi table, wedding items, level and category icons."""
import math

from PIL import Image

from . import figures as F
from . import limbs as L
from .draw import Pic, alpha, ellipse_pts, heart_pts, hsv, mix, rgba, rrect_pts, shade, smooth, star_pts, teardrop_pts
from .figures import GOLD, GOLD_D, OUT, SKIN, SKIN_D, SKIN_L, chain, flower, gem, rnd
from .ui import BG_ORIGIN, BG_SIZE, cat_button, fit, put, thumb

WHITE = (255, 255, 255, 255)
MASK_COLOURS = [(140, 200, 110, 235), (250, 250, 245, 235), (250, 170, 190, 235)]


def centred(w, h):
    return Pic(w, h, (-w / 2.0, -h / 2.0))


# ---------------------------------------------------------------- spa face parts

def spa_eye_white():
    return F.spa_part((325, 649), (270, 90), lambda p: F.eye_white_layer(p, F.SP))


def spa_eye_ball():
    return F.spa_part((324, 653), (270, 90), lambda p: F.eye_ball_layer(p, F.SP, (110, 70, 40)))


def spa_lips():
    return F.spa_part((330, 517), (140, 80), lambda p: F.lips_layer(p, 7, 330, 517, 1.1))


def spa_brow(i):
    pos = (238, 707) if i == 0 else (411, 707)
    return F.spa_part(pos, (150, 50), lambda p: F.draw_brows(p, F.SP, width=9, only=i))


def spa_front_hair():
    g = F.SP
    def fn(p):
        cx = g["cx"]
        pts = [(cx - 200, 860), (cx - 190, 760), (cx - 150, 790), (cx - 120, 745), (cx - 80, 780), (cx - 40, 740), (cx, 770),
               (cx + 40, 738), (cx + 80, 772), (cx + 120, 742), (cx + 160, 785), (cx + 196, 760), (cx + 205, 860), (cx + 120, 935), (cx - 120, 935)]
        col = (58, 34, 30, 255)
        p.spoly(pts, ("lin", (cx, 940), (cx, 740), [(0, shade(col, 1.4)), (1, col)]), F.OUT, 3, n=6)
        for k in range(9):
            x = cx - 160 + k * 40
            p.line(smooth([(x + 10, 920), (x, 850), (x - 6, 790)], False, 5), 3, (100, 70, 60, 160))
        p.gloss(cx - 40, 890, 120, 20, 70)
    return F.spa_part((327, 837), (440, 240), fn)


def spa_mask(n):
    g = F.SP
    col = MASK_COLOURS[n - 1]
    def fn(p):
        m = p.m_poly(F.face_outline(g))
        m = Pic.sub(m, F.eye_masks(p, g, 8))
        m = Pic.sub(m, p.m_ellipse(330, 517, 54, 26))
        p.paint(m, col)
        tex = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
        rr = rnd("mask", n)
        for _ in range(90):
            x, y = rr.uniform(150, 510), rr.uniform(420, 900)
            if n == 1:
                tex.circle(x, y, rr.uniform(3, 7), (90, 150, 70, 120))
            elif n == 2:
                tex.circle(x, y, rr.uniform(3, 8), (255, 255, 255, 160))
            else:
                tex.poly(heart_pts(x, y, rr.uniform(5, 9)), (255, 120, 160, 120))
        tex.clip(m)
        p.img.alpha_composite(tex.img)
    return F.spa_part((323, 620), (420, 560), fn)


def spa_dirt(n):
    def fn(p):
        rr = rnd("dirt", n)
        g = F.SP
        spots = 26
        for _ in range(spots):
            x, y = rr.uniform(190, 460), rr.uniform(470, 870)
            ok = all(math.hypot(x - ex, (y - ey) * 1.5) > 60 for ex, ey in F.eye_centres(g)) and math.hypot(x - 330, (y - 517) * 1.6) > 70
            if ok:
                r = rr.uniform(3, 7) if n == 1 else rr.uniform(6, 14)
                p.circle(x, y, r, (120, 90, 60, 150) if n == 1 else (170, 130, 80, 110))
    pos = (323, 620) if n == 1 else (325, 595)
    return F.spa_part(pos, (400, 560), fn)


def water_drops():
    def fn(p):
        rr = rnd("drops")
        for _ in range(30):
            x, y = rr.uniform(180, 470), rr.uniform(440, 840)
            p.poly(teardrop_pts(x, y, 6, 13, 90), (170, 220, 255, 200), (90, 150, 220, 255), 1.2)
            p.circle(x - 2, y + 2, 1.6, (255, 255, 255, 230))
    return F.spa_part((323, 631), (380, 440), fn)


def plucked_hair():
    p = centred(26, 44)
    p.line(smooth([(-4, -18), (2, -4), (-2, 10), (4, 18)], False, 5), 3, (80, 50, 40, 255))
    return p.result()


# ---------------------------------------------------------------- tools

def bowl(p, x, y, r, cream, brush_tip=None):
    """Mask bowl with cream; an optional brush whose tip is at brush_tip."""
    if brush_tip:
        tx, ty = brush_tip
        hx, hy = tx - 40, ty + 40
        p.line([(tx + 8, ty - 8), (hx, hy)], 9, (190, 120, 70, 255), OUT, 2)
        p.poly(teardrop_pts(tx, ty, 9, 16, -45), cream, OUT, 2)
    p.ellipse(x, y + r * 0.3, r, r * 0.35, shade(cream, 0.9), OUT, 2.5)
    p.poly(ellipse_pts(x, y + r * 0.3, r, r * 0.35, 24, 180, 360) + ellipse_pts(x, y - r * 0.25, r * 0.75, r * 0.55, 24, 0, -180)[::-1],
           ("lin", (x - r, y), (x + r, y), [(0, (120, 170, 230, 255)), (0.5, (200, 230, 255, 255)), (1, (120, 170, 230, 255))]), OUT, 2.5)
    p.ellipse(x, y + r * 0.3, r * 0.85, r * 0.26, cream)
    p.gloss(x - r * 0.3, y + r * 0.35, r * 0.3, r * 0.1, 140)


def shower(p, x, y, s=1.0, col=(90, 180, 240, 255)):
    """Hand shower: handle down to the right, head at the top left."""
    p.line([(x + 40 * s, y - 70 * s), (x + 2 * s, y + 22 * s)], 22 * s, (230, 235, 245, 255), OUT, 3)
    p.ellipse(x - 12 * s, y + 40 * s, 44 * s, 30 * s, ("rad", (x - 20 * s, y + 50 * s), 50 * s, [(0, shade(col, 1.5)), (1, col)]), OUT, 3, rot=-30)
    p.ellipse(x - 24 * s, y + 48 * s, 30 * s, 16 * s, shade(col, 0.75), rot=-30)
    for k in range(6):
        a = math.radians(-30 + k * 60)
        p.circle(x - 24 * s + math.cos(a) * 14 * s, y + 48 * s + math.sin(a) * 7 * s, 2.4 * s, (230, 245, 255, 255))


def tweezers(p, x, y, s=1.0, closed=False):
    """Horizontal tweezers; the tips point left, 70 units from the centre."""
    gap = 2 if closed else 16
    for sgn in (-1, 1):
        pts = [(x + 72 * s, y + sgn * 4 * s), (x - 10 * s, y + sgn * (gap + 6) * s), (x - 70 * s, y + sgn * 2 * s)]
        p.line(smooth(pts, False, 6), 9 * s, ("lin", (x - 70, y), (x + 70, y), [(0, (200, 200, 215, 255)), (1, (150, 150, 175, 255))]), OUT, 2)
    p.circle(x + 72 * s, y, 8 * s, (160, 160, 180, 255), OUT, 2)
    p.rrect(x + 10 * s, y - 5 * s, x + 40 * s, y + 5 * s, 4, (255, 120, 170, 255))


def dryer(p, x, y, s=1.0, col=(255, 110, 160, 255), nozzle_up=True):
    """Hair dryer; with nozzle_up the air leaves at the top."""
    if nozzle_up:
        p.rrect(x - 16 * s, y - 110 * s, x + 16 * s, y - 10 * s, 12 * s, shade(col, 0.85), OUT, 3)
        p.ellipse(x, y + 20 * s, 50 * s, 46 * s, ("rad", (x - 14 * s, y + 36 * s), 60 * s, [(0, shade(col, 1.4)), (1, col)]), OUT, 3)
        p.rrect(x - 26 * s, y + 50 * s, x + 26 * s, y + 112 * s, 8 * s, ("lin", (x - 26 * s, 0), (x + 26 * s, 0), [(0, shade(col, 0.8)), (0.5, shade(col, 1.2)), (1, shade(col, 0.8))]), OUT, 3)
        p.ellipse(x, y + 112 * s, 26 * s, 8 * s, (80, 60, 80, 255), OUT, 2)
        p.circle(x, y + 20 * s, 22 * s, (255, 255, 255, 120))
        p.circle(x - 10 * s, y - 60 * s, 5 * s, (255, 255, 255, 230))
    else:
        p.rrect(x - 16 * s, y - 100 * s, x + 16 * s, y, 12 * s, shade(col, 0.85), OUT, 3)
        p.ellipse(x, y + 20 * s, 50 * s, 46 * s, ("rad", (x - 14 * s, y + 36 * s), 60 * s, [(0, shade(col, 1.4)), (1, col)]), OUT, 3)
        p.rrect(x - 110 * s, y + 2 * s, x - 30 * s, y + 40 * s, 8 * s, shade(col, 0.9), OUT, 3)
        p.ellipse(x - 110 * s, y + 21 * s, 8 * s, 20 * s, (80, 60, 80, 255), OUT, 2)


def towel(p, x, y, s=1.0, col=(130, 200, 255, 255)):
    p.spoly([(x - 50 * s, y + 40 * s), (x + 52 * s, y + 46 * s), (x + 46 * s, y - 40 * s), (x - 48 * s, y - 46 * s)], col, OUT, 3, n=4)
    for k in range(4):
        p.line([(x - 44 * s, y - 30 * s + k * 20 * s), (x + 44 * s, y - 26 * s + k * 20 * s)], 3, shade(col, 1.3))
    p.line([(x - 48 * s, y - 34 * s), (x + 46 * s, y - 28 * s)], 6, (255, 255, 255, 255))


def cucumber(p, x, y, r):
    p.circle(x, y, r, (70, 160, 60, 255), OUT, 2.5)
    p.circle(x, y, r * 0.84, ("rad", (x, y), r, [(0, (235, 255, 200, 255)), (1, (170, 225, 120, 255))]))
    for k in range(8):
        a = math.radians(k * 45)
        p.ellipse(x + math.cos(a) * r * 0.45, y + math.sin(a) * r * 0.45, r * 0.08, r * 0.13, (250, 255, 230, 255), rot=k * 45)


def eye_pad(p, x, y, w, h, col=(180, 160, 255, 255)):
    p.spoly([(x - w, y), (x - w * 0.5, y + h), (x + w * 0.5, y + h), (x + w, y), (x + w * 0.5, y - h * 0.8), (x - w * 0.5, y - h * 0.8)], ("lin", (x, y + h), (x, y - h), [(0, shade(col, 1.3)), (1, col)]), OUT, 3, n=6)
    for k in range(3):
        p.sparkle(x - w * 0.4 + k * w * 0.4, y + h * 0.1, 6)


def hair_band(p, x, y, w=190.0, h=150.0, col=(255, 90, 150, 255)):
    """Band around the forehead; (x, y) is its lowest middle point."""
    outer = ellipse_pts(x, y, w, h * 1.05, 40, 0, 180)
    inner = ellipse_pts(x, y, w - 22, h * 1.05 - 22, 40, 180, 0)
    p.poly(outer + inner, ("lin", (x, y + h), (x, y), [(0, shade(col, 1.3)), (1, col)]), OUT, 3)
    bx, by = x, y + h * 1.05 - 11
    for s in (-1, 1):
        p.poly(teardrop_pts(bx + s * 10, by, 10, 34, 90 - s * 70), shade(col, 1.15), OUT, 2)
    p.circle(bx, by, 10, shade(col, 0.9), OUT, 2)


def cone(p, x, y, length, width, col=(60, 130, 40, 255)):
    """Henna cone with its tip at (x, y) pointing up."""
    p.poly([(x, y), (x + width / 2, y - length * 0.85), (x - width / 2, y - length * 0.85)], ("lin", (x - width / 2, 0), (x + width / 2, 0), [(0, (210, 170, 120, 255)), (0.5, (250, 220, 170, 255)), (1, (200, 150, 100, 255))]), OUT, 3)
    p.rrect(x - width / 2 - 4, y - length, x + width / 2 + 4, y - length * 0.85, 6, (200, 60, 80, 255), OUT, 2)
    p.circle(x, y + 4, 4, col)
    for k in range(4):
        p.line([(x - width * 0.3 + k * 6, y - length * 0.3 - k * 40), (x + width * 0.3, y - length * 0.35 - k * 40)], 2, (180, 120, 80, 200))


def tube(p, x, y, s, col, label_col):
    p.spoly([(x - 30 * s, y - 50 * s), (x + 30 * s, y - 50 * s), (x + 34 * s, y + 44 * s), (x - 34 * s, y + 44 * s)], ("lin", (x - 30 * s, 0), (x + 30 * s, 0), [(0, shade(col, 0.8)), (0.5, shade(col, 1.3)), (1, shade(col, 0.8))]), OUT, 3, n=3)
    p.rrect(x - 14 * s, y + 40 * s, x + 14 * s, y + 66 * s, 4, label_col, OUT, 2)
    p.circle(x, y, 14 * s, label_col)
    p.poly(heart_pts(x, y, 10 * s), (255, 255, 255, 230))


def bottle(p, x, y, s, col, label_col):
    p.spoly([(x - 32 * s, y - 56 * s), (x + 32 * s, y - 56 * s), (x + 34 * s, y + 20 * s), (x + 14 * s, y + 40 * s), (x - 14 * s, y + 40 * s), (x - 34 * s, y + 20 * s)], ("lin", (x - 34 * s, 0), (x + 34 * s, 0), [(0, shade(col, 0.8)), (0.5, shade(col, 1.3)), (1, shade(col, 0.8))]), OUT, 3, n=4)
    p.rrect(x - 12 * s, y + 38 * s, x + 12 * s, y + 62 * s, 4, label_col, OUT, 2)
    p.rrect(x - 22 * s, y - 30 * s, x + 22 * s, y, 6, (255, 255, 255, 220))
    p.poly(star_pts(x, y - 15 * s, 10 * s, 4 * s, 5), label_col)


def icon_card(size, hue, draw_fn):
    p = Pic(size, size)
    c = size / 2.0
    col = hsv(hue, 0.35, 1.0)
    p.rrect(6, 6, size - 6, size - 6, 24, ("lin", (0, size), (0, 0), [(0, hsv(hue, 0.1, 1.0)), (1, col)]), shade(col, 0.5), 4)
    draw_fn(p, c, c)
    return p.result()


def spa_icon(n):
    s = 0.7
    fns = {
        1: lambda p, x, y: bowl(p, x, y - 6, 40, MASK_COLOURS[0], (x + 10, y + 30)),
        2: lambda p, x, y: shower(p, x + 6, y - 4, s),
        3: lambda p, x, y: tweezers(p, x, y, 0.7),
        4: lambda p, x, y: dryer(p, x + 14, y - 10, 0.5, nozzle_up=False),
        5: lambda p, x, y: bowl(p, x, y - 6, 40, MASK_COLOURS[1], (x + 10, y + 30)),
        6: lambda p, x, y: shower(p, x + 6, y - 4, s, (120, 220, 160, 255)),
        7: lambda p, x, y: bowl(p, x, y - 6, 40, MASK_COLOURS[2], (x + 10, y + 30)),
        8: lambda p, x, y: shower(p, x + 6, y - 4, s, (250, 160, 90, 255)),
        9: lambda p, x, y: towel(p, x, y, 0.75),
        10: lambda p, x, y: (bowl(p, x, y - 10, 42, (120, 200, 90, 255)), cucumber(p, x - 14, y + 16, 18), cucumber(p, x + 16, y + 20, 16)),
        11: lambda p, x, y: hair_band(p, x, y - 30, 38, 44),
        12: lambda p, x, y: (eye_pad(p, x - 20, y + 4, 20, 14), eye_pad(p, x + 22, y - 4, 20, 14, (255, 170, 210, 255))),
    }
    return icon_card(116, [0.3, 0.55, 0.85, 0.95, 0.12, 0.45, 0.9, 0.08, 0.6, 0.25, 0.8, 0.7][n - 1], fns[n])


def held_tool(n):
    """use_tool_<n>.png: what follows the finger on the facial spa."""
    if n in (1, 5, 7):
        p = centred(130, 130)
        tip = (0, 15) if n == 1 else (-10, 40)
        bowl(p, 0, -20, 46, MASK_COLOURS[{1: 0, 5: 1, 7: 2}[n]], tip)
        return p.result()
    if n in (2, 6, 8):
        # anchor (0.7, 0.9): the head sits at the top left
        w, h = 220, 200
        p = Pic(w, h)
        col = {2: (90, 180, 240, 255), 6: (120, 220, 160, 255), 8: (250, 160, 90, 255)}[n]
        shower(p, 120, 110, 1.3, col)
        return p.result()
    if n == 3:
        p = centred(170, 60)
        tweezers(p, 0, 5)
        return p.result()
    if n == 4:
        p = centred(130, 250)
        dryer(p, 0, -10, 1.0)
        return p.result()
    if n == 9:
        p = centred(130, 110)
        towel(p, 0, 0)
        return p.result()
    if n == 10:
        p = centred(96, 96)
        cucumber(p, 0, 0, 44)
        return p.result()
    if n == 11:
        # anchor (0.5, 0): the band's lowest middle point is at the bottom
        p = Pic(400, 180, (-200, 0))
        hair_band(p, 0, 8, 180, 150)
        return p.result()
    if n == 12:
        p = centred(110, 76)
        eye_pad(p, 0, 0, 48, 30)
        return p.result()
    raise ValueError(n)


def tweezers_closed():
    p = centred(170, 60)
    tweezers(p, 0, 5, closed=True)
    return p.result()


def cucumber_icon():
    p = centred(72, 72)
    cucumber(p, 0, 0, 32)
    return p.result()


def eye_pad_icon():
    p = centred(84, 60)
    eye_pad(p, 0, 0, 36, 22)
    return p.result()


def dot():
    p = Pic(26, 26)
    p.circle(13, 13, 12, ("rad", (13, 13), 12, [(0, (255, 255, 255, 255)), (0.75, (255, 255, 255, 255)), (1, (255, 255, 255, 0))]))
    return p.result()


# ---------------------------------------------------------------- clock

CLOCK_SIZE = (224, 234)
CLOCK_PIVOT = (112, 117)


def clock_face():
    p = Pic(*CLOCK_SIZE)
    x, y = CLOCK_PIVOT
    p.circle(x - 70, y + 96, 22, (255, 90, 120, 255), OUT, 3)
    p.circle(x + 70, y + 96, 22, (255, 90, 120, 255), OUT, 3)
    p.circle(x, y, 100, ("rad", (x - 30, y + 30), 130, [(0, (255, 150, 190, 255)), (1, (220, 60, 120, 255))]), OUT, 4)
    p.circle(x, y, 84, (255, 252, 240, 255), OUT, 2)
    for k in range(12):
        a = math.radians(90 - k * 30)
        p.text(str(12 if k == 0 else k), x + math.cos(a) * 66, y + math.sin(a) * 66, 18, (120, 40, 80, 255), None, shadow=False)
    for k in range(60):
        a = math.radians(k * 6)
        r0 = 78 if k % 5 else 74
        p.line([(x + math.cos(a) * r0, y + math.sin(a) * r0), (x + math.cos(a) * 82, y + math.sin(a) * 82)], 1.5, (160, 100, 130, 255))
    return p.result()


def clock_hand(kind):
    if kind == "small":
        p = Pic(18, 56)
        p.poly([(9, 0), (16, 8), (11, 54), (7, 54), (2, 8)], (100, 40, 80, 255))
    elif kind == "big":
        p = Pic(14, 78)
        p.poly([(7, 0), (13, 8), (9, 76), (5, 76), (1, 8)], (60, 40, 100, 255))
    else:
        p = Pic(8, 100)
        p.rect(3, 0, 5, 100, (230, 40, 60, 255))
        p.circle(4, 14, 4, (230, 40, 60, 255))
    return p.result()


def clock_cap():
    p = centred(22, 22)
    p.circle(0, 0, 9, GOLD, GOLD_D, 2)
    return p.result()


# ---------------------------------------------------------------- hair spa

HS_HAIR_POS = (302.999329, 596.99707)
HS_HAIR_SIZE = (540, 880)


def hs_hair_mask(p):
    g = F.HS
    cx = g["cx"]
    cap = p.m_ellipse(cx, 840, 220, 160)
    left = p.m_poly(smooth([(cx - 200, 900), (cx - 262, 700), (cx - 262, 420), (cx - 250, 300), (cx - 150, 296), (cx - 60, 310), (cx - 55, 420),
                            (cx - 88, 470), (cx - 128, 560), (cx - 160, 700), (cx - 150, 780)], True, 8))
    right = p.m_poly(smooth([(cx + 150, 780), (cx + 160, 700), (cx + 136, 560), (cx + 100, 470), (cx + 80, 420), (cx + 80, 310), (cx + 160, 296),
                             (cx + 240, 300), (cx + 250, 420), (cx + 250, 700), (cx + 200, 900)], True, 8))
    face_open = p.m_poly(smooth([(cx - 150, 600), (cx - 148, 740), (cx - 60, 790), (cx, 782), (cx + 60, 790), (cx + 148, 740), (cx + 150, 600), (cx + 70, 470), (cx - 70, 470)], True, 8))
    return Pic.sub(Pic.union(cap, left, right), face_open)


def hs_hair(kind):
    p = Pic(HS_HAIR_SIZE[0], HS_HAIR_SIZE[1], (HS_HAIR_POS[0] - HS_HAIR_SIZE[0] / 2, HS_HAIR_POS[1] - HS_HAIR_SIZE[1] / 2))
    m = hs_hair_mask(p)
    cx = F.HS["cx"]
    if kind == "cond":
        p.paint(m, (250, 250, 255, 200))
        rr = rnd("cond")
        for _ in range(60):
            x, y = rr.uniform(60, 560), rr.uniform(300, 1000)
            p.circle(x, y, rr.uniform(8, 18), (255, 255, 255, 230))
        p.clip(m)
        return p.result()
    col = (70, 45, 38, 255) if kind == "wet" else (105, 60, 40, 255)
    p.paint(m, ("lin", (cx, 1000), (cx, 300), [(0, shade(col, 1.3)), (1, shade(col, 0.8))]), OUT, 3.5)
    st = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    rr = rnd("hs", kind)
    for k in range(34):
        x = rr.uniform(cx - 260, cx + 250)
        pts = [(x + (cx - x) * 0.4, 990), (x, 800), (x + rr.uniform(-15, 15), 550), (x + rr.uniform(-25, 25), 300)]
        if kind == "wet":
            pts = [(q[0] + 8 * math.sin(q[1] / 30.0), q[1]) for q in smooth(pts, False, 10)]
            st.line(pts, 3, (40, 30, 30, 160))
        else:
            st.line(smooth(pts, False, 8), 3, (170, 110, 70, 150))
    if kind == "wet":
        for _ in range(30):
            x, y = rr.uniform(60, 560), rr.uniform(320, 1000)
            st.poly(teardrop_pts(x, y, 5, 11, 90), (180, 220, 255, 200))
    else:
        st.ellipse(cx - 60, 900, 140, 26, (255, 255, 255, 70), rot=10)
    st.clip(m)
    p.img.alpha_composite(st.img)
    return p.result()


def hs_cream():
    p = centred(48, 44)
    p.spoly([(-20, -12), (-8, 18), (4, 8), (16, 16), (20, -10), (0, -18)], (255, 250, 240, 255), (200, 190, 180, 255), 2, n=6)
    p.gloss(-6, 4, 8, 5, 180)
    return p.result()


def hs_bubble():
    p = centred(54, 54)
    for x, y, r in ((-8, -6, 16), (10, 2, 13), (0, 14, 11)):
        p.circle(x, y, r, (220, 240, 255, 170), (150, 190, 230, 255), 1.5)
        p.circle(x - r * 0.35, y + r * 0.35, r * 0.25, (255, 255, 255, 230))
    return p.result()


def hs_cream_icon():
    p = centred(110, 130)
    tube(p, 0, -4, 1.0, (255, 170, 210, 255), (220, 60, 130, 255))
    return p.result()


def hs_cond_icon():
    p = centred(110, 130)
    bottle(p, 0, -4, 1.0, (140, 210, 255, 255), (60, 120, 220, 255))
    return p.result()


def hs_dryer(held):
    # anchor (0.75, 0.9); the nozzle (air) is near the top left corner
    p = Pic(180, 200)
    col = (150, 110, 240, 255)
    p.rrect(104, 8, 140, 110, 14, shade(col, 0.85), OUT, 3)
    p.ellipse(118, 140, 52, 48, ("rad", (104, 156), 60, [(0, shade(col, 1.4)), (1, col)]), OUT, 3)
    p.poly([(86, 176), (20, 196), (12, 166), (84, 112)], ("lin", (0, 196), (0, 112), [(0, shade(col, 1.2)), (1, shade(col, 0.8))]), OUT, 3)
    p.ellipse(16, 181, 8, 16, (70, 50, 80, 255), OUT, 2, rot=-16)
    p.circle(118, 140, 24, (255, 255, 255, 110))
    return p.result()


def hand_tool():
    """HG_Hand.png: an open hand (for rubbing paste or foam)."""
    p = Pic(140, 170)
    m = Pic.union(p.m_ellipse(70, 70, 44, 50),
                  *[p.m_poly(L.finger_shape(x, 92, x + dx, 150, 11)) for x, dx in ((42, -6), (60, -2), (80, 2), (98, 6))],
                  p.m_poly(L.finger_shape(30, 70, 8, 100, 12)), p.m_rect(46, 0, 94, 40))
    p.paint(m, ("lin", (20, 0), (120, 0), [(0, SKIN_D), (0.5, SKIN_L), (1, SKIN)]), OUT, 3)
    for x, y in ((60, 74), (82, 62), (50, 52), (76, 92)):
        p.circle(x, y, 9, (255, 200, 40, 230))
    p.rect(44, 0, 96, 20, (255, 120, 170, 255), OUT, 2)
    return p.result()


def hms_shower(held):
    if held:
        # anchor (0.75, 0.9); the spray leaves at (0.54 w, 0.96 h)
        w, h = 200, 220
        p = Pic(w, h)
        col = (80, 170, 240, 255)
        p.line([(170, 20), (124, 180)], 24, (230, 235, 245, 255), OUT, 3)
        p.ellipse(108, 196, 52, 22, ("rad", (100, 204), 60, [(0, shade(col, 1.5)), (1, col)]), OUT, 3)
        for k in range(7):
            p.circle(80 + k * 9, 206, 2.5, (230, 245, 255, 255))
        return p.result()
    p = Pic(120, 140)
    col = (80, 170, 240, 255)
    p.line([(96, 10), (66, 100)], 18, (230, 235, 245, 255), OUT, 3)
    p.ellipse(56, 112, 40, 18, ("rad", (50, 118), 44, [(0, shade(col, 1.5)), (1, col)]), OUT, 3)
    for k in range(5):
        p.poly(teardrop_pts(34 + k * 11, 80 - (k % 2) * 10, 3, 7, -90), (150, 210, 255, 255))
    return p.result()


def back_board():
    p = Pic(BG_SIZE[0], BG_SIZE[1], BG_ORIGIN)
    col = (250, 190, 220, 255)
    p.rrect(40, 120, 600, 1040, 120, ("lin", (0, 1040), (0, 120), [(0, shade(col, 1.1)), (1, shade(col, 0.8))]), OUT, 5)
    p.rrect(80, 160, 560, 1000, 100, (255, 255, 255, 70))
    for k in range(10):
        p.circle(100 + k * 49, 1040, 12, (255, 230, 120, 255), OUT, 2)
    return p.result()


# ---------------------------------------------------------------- henna tools

def hms_cone(held):
    if held:
        # anchor (0.5, 0.7): the tip at the top is about 130 above the finger
        p = Pic(100, 430)
        cone(p, 50, 428, 420, 80)
        return p.result()
    q = Pic(110, 130)
    cone(q, 55, 125, 120, 44)
    return q.result()


FAN_SIZE = (215, 330)
FAN_CENTRE = (108.0, 208.0)


def fan_body():
    p = Pic(*FAN_SIZE)
    x, y = FAN_CENTRE
    col = (90, 200, 230, 255)
    p.rrect(x - 18, 6, x + 18, y - 50, 14, ("lin", (x - 18, 0), (x + 18, 0), [(0, shade(col, 0.8)), (0.5, shade(col, 1.3)), (1, shade(col, 0.8))]), OUT, 3)
    p.paint(Pic.sub(p.m_ellipse(x, y, 80, 80), p.m_ellipse(x, y, 68, 68)), ("rad", (x, y), 80, [(0, shade(col, 1.3)), (1, col)]), OUT, 3)
    p.circle(x, y, 68, (255, 255, 255, 60))
    for k in range(8):
        a = math.radians(k * 45)
        p.line([(x + math.cos(a) * 16, y + math.sin(a) * 16), (x + math.cos(a) * 70, y + math.sin(a) * 70)], 2, (255, 255, 255, 120))
    return p.result()


def fan_blades():
    p = centred(130, 130)
    cols = [(255, 120, 170, 255), (255, 200, 60, 255), (120, 210, 120, 255), (150, 120, 255, 255)]
    for k in range(4):
        a = k * 90
        p.poly(teardrop_pts(0, 0, 10, 60, a + 20), cols[k], OUT, 2)
    return p.result()


def fan_cap():
    p = centred(44, 44)
    p.circle(0, 0, 16, ("rad", (-5, 5), 22, [(0, (255, 250, 200, 255)), (1, (250, 180, 40, 255))]), OUT, 2.5)
    return p.result()


# ---------------------------------------------------------------- haldi

HALDI_B_POS = (320.0, 600.0)
HALDI_G_POS = (320.0, 568.0)
HALDI_SIZE = (520, 840)
YELLOW = (255, 205, 40, 255)


def haldi_pic(groom):
    pos = HALDI_G_POS if groom else HALDI_B_POS
    return Pic(HALDI_SIZE[0], HALDI_SIZE[1], (pos[0] - HALDI_SIZE[0] / 2, pos[1] - HALDI_SIZE[1] / 2))


def limb(p, pts, r, col, outline=OUT):
    p.line(pts, r * 2, col, outline, 3)


def haldi_bride_body(p, mask_only=False):
    """Bride in a yellow haldi outfit, arms and lower legs bare."""
    parts = []
    cx = 316.0
    legs = [[(284, 470), (284, 330), (284, 215)], [(357, 470), (356, 330), (357, 212)]]
    arms = [[(218, 690), (196, 560), (188, 450), (160, 370), (132, 352)], [(412, 688), (434, 580), (448, 460), (470, 380), (490, 352)]]
    m_legs = Pic.union(*[p.m_line(l, 46) for l in legs])
    m_arms = Pic.union(*[p.m_line(a, 42) for a in arms])
    m_torso = p.m_poly(smooth([(250, 720), (200, 700), (226, 600), (236, 470), (230, 380), (402, 380), (396, 470), (404, 600), (430, 700), (380, 720)], True, 8))
    m_head = Pic.union(p.m_ellipse(cx, 832, 76, 90), p.m_rect(cx - 24, 720, cx + 24, 780))
    if mask_only:
        return Pic.union(m_legs, m_arms, m_torso, m_head)
    p.paint(m_legs, ("lin", (250, 0), (390, 0), [(0, SKIN_D), (0.5, SKIN_L), (1, SKIN)]), OUT, 3)
    for x in (284, 357):
        p.ellipse(x + (-6 if x < 300 else 6), 206, 30, 14, (230, 60, 90, 255), OUT, 2.5)
    p.paint(m_arms, ("lin", (120, 0), (500, 0), [(0, SKIN_D), (0.5, SKIN_L), (1, SKIN)]), OUT, 3)
    for x, y in ((132, 352), (490, 352)):
        p.circle(x, y, 24, SKIN, OUT, 3)
    p.rect(cx - 24, 700, cx + 24, 780, SKIN_D)
    # yellow dress: top and a knee-length flared skirt
    top = [(252, 720), (206, 700), (230, 600), (240, 500), (392, 500), (400, 600), (426, 700), (380, 720), (350, 700), (316, 680), (282, 700)]
    p.spoly(top, ("lin", (cx, 720), (cx, 500), [(0, (255, 230, 90, 255)), (1, (250, 180, 20, 255))]), OUT, 3, n=6)
    skirt = [(240, 500), (392, 500), (440, 360), (420, 340), (316, 330), (212, 340), (192, 360)]
    p.spoly(skirt, ("lin", (200, 0), (440, 0), [(0, (240, 160, 20, 255)), (0.5, (255, 220, 70, 255)), (1, (240, 160, 20, 255))]), OUT, 3, n=6)
    for k in range(8):
        p.circle(220 + k * 27, 352, 6, (230, 60, 90, 255))
    p.line([(244, 500), (388, 500)], 8, (230, 60, 90, 255), OUT, 1.5)
    # head
    g = dict(cx=cx, eye_y=842.0, eye_dx=30.0, eye_rx=13.0, eye_ry=8.0, chin=752.0, top=925.0, hw=70.0, neck_hw=20.0,
             brow_y=862.0, nose_y=812.0, ear_y=830.0, cheek_y=808.0)
    head = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    hair = (52, 30, 28, 255)
    head.ellipse(cx, 878, 86, 78, hair, OUT, 3)
    head.rect(cx - 86, 700, cx + 86, 880, hair)
    for s in (-1, 1):
        head.ellipse(cx + s * 68, 826, 10, 16, SKIN, OUT, 2)
    face = F.face_outline(g)
    head.poly(face, ("rad", (cx, 840), 90, [(0, SKIN_L), (1, SKIN)]), OUT, 3)
    for ex, ey in F.eye_centres(g):
        head.ellipse(ex, ey, 11, 9, (255, 255, 255, 255), OUT, 1.5)
        head.circle(ex, ey - 1, 6, (90, 55, 35, 255))
        head.circle(ex - 2, ey + 2, 2, (255, 255, 255, 255))
        head.line([(ex - 12, ey + 16), (ex + 12, ey + 18)], 3, hair)
    head.line(smooth([(cx - 14, 786), (cx, 778), (cx + 14, 786)], False, 5), 4, (220, 60, 80, 255))
    head.ellipse(cx, 930, 60, 30, hair)
    for k in range(5):
        flower(head, cx - 56 + k * 28, 918 + abs(k - 2) * -4, 10, (255, 200, 40, 255), (255, 120, 0, 255))
    p.img.alpha_composite(head.img)


def haldi_groom_body(p, mask_only=False):
    cx = 322.0
    legs = [[(282, 520), (277, 360), (268, 205)], [(370, 520), (371, 360), (380, 205)]]
    arms = [[(226, 716), (190, 634), (232, 584)], [(440, 702), (468, 626), (424, 578)]]
    m_legs = Pic.union(*[p.m_line(l, 58) for l in legs])
    m_arms = Pic.union(*[p.m_line(a, 46) for a in arms])
    m_torso = p.m_poly(smooth([(250, 740), (206, 720), (220, 600), (232, 470), (412, 470), (426, 600), (440, 720), (396, 740)], True, 8))
    m_head = Pic.union(p.m_ellipse(cx, 876, 74, 86), p.m_rect(cx - 24, 740, cx + 24, 800))
    if mask_only:
        return Pic.union(m_legs, m_arms, m_torso, m_head)
    white = (252, 250, 240, 255)
    p.paint(m_legs, ("lin", (240, 0), (410, 0), [(0, (225, 225, 215, 255)), (0.5, white), (1, (225, 225, 215, 255))]), OUT, 3)
    for x in (268, 380):
        p.ellipse(x + (-6 if x < 300 else 6), 196, 34, 14, (160, 80, 40, 255), OUT, 2.5)
    p.rect(cx - 24, 720, cx + 24, 800, SKIN_D)
    kurta = (255, 240, 150, 255)
    p.paint(m_torso, ("lin", (200, 0), (440, 0), [(0, shade(kurta, 0.85)), (0.5, kurta), (1, shade(kurta, 0.85))]), OUT, 3)
    p.line([(cx, 730), (cx, 480)], 5, (230, 150, 40, 255))
    for k in range(4):
        p.circle(cx, 700 - k * 50, 4, (230, 150, 40, 255))
    p.paint(m_arms, ("lin", (180, 0), (470, 0), [(0, shade(kurta, 0.85)), (0.5, kurta), (1, shade(kurta, 0.85))]), OUT, 3)
    for x, y in ((236, 580), (420, 574)):
        p.circle(x, y, 20, SKIN, OUT, 3)
    head = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    F.groom_face(head, cx, 862, 66)
    hair = (45, 30, 28, 255)
    head.ellipse(cx, 948, 70, 34, hair, OUT, 2)
    p.img.alpha_composite(head.img)


def haldi_character(groom):
    p = haldi_pic(groom)
    (haldi_groom_body if groom else haldi_bride_body)(p)
    return p.result()


def haldi_overlay(groom, points):
    """Paste smeared along the path, kept on the figure."""
    p = haldi_pic(groom)
    sil = (haldi_groom_body if groom else haldi_bride_body)(p, mask_only=True)
    rr = rnd("haldi", groom)
    paste = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    for x, y in points:
        for _ in range(3):
            paste.ellipse(x + rr.uniform(-16, 16), y + rr.uniform(-16, 16), rr.uniform(26, 40), rr.uniform(22, 34), (255, 196, 30, 215))
    for a, b in zip(points, points[1:]):
        if math.hypot(a[0] - b[0], a[1] - b[1]) < 90:
            paste.line([a, b], 44, (255, 190, 20, 200))
    for _ in range(120):
        x, y = rr.uniform(p.ox, p.ox + p.w), rr.uniform(p.oy, p.oy + p.h)
        paste.circle(x, y, rr.uniform(2, 5), (230, 150, 0, 200))
    paste.clip(sil)
    paste.clip(paste.img.getchannel("A").point(lambda v: 255 if v > 0 else 0))
    return paste.result()


BOWL_SIZE = (320, 300)


def haldi_bowl(part):
    p = Pic(*BOWL_SIZE)
    cx = 160.0
    rim_y, rx, ry = 190.0, 150.0, 42.0
    clay = (200, 110, 60, 255)
    if part == "back":
        body = ellipse_pts(cx, rim_y, rx, ry, 40, 180, 360) + ellipse_pts(cx, 60, 100, 40, 40, 0, -180)[::-1]
        p.poly(ellipse_pts(cx, rim_y, rx, ry, 40, 0, 180) + body, ("lin", (cx - rx, 0), (cx + rx, 0), [(0, shade(clay, 0.75)), (0.5, shade(clay, 1.25)), (1, shade(clay, 0.75))]), OUT, 4)
        p.ellipse(cx, rim_y, rx - 10, ry - 8, shade(clay, 0.55))
        for k in range(7):
            p.circle(cx - 110 + k * 36, 120 - abs(k - 3) * 6, 8, (255, 220, 120, 255), OUT, 1.5)
    elif part == "up":
        outer = ellipse_pts(cx, rim_y, rx, ry, 40, 180, 360)
        inner = ellipse_pts(cx, rim_y, rx - 12, ry - 9, 40, 360, 180)
        p.poly(outer + inner, ("lin", (cx - rx, 0), (cx + rx, 0), [(0, shade(clay, 0.8)), (0.5, shade(clay, 1.35)), (1, shade(clay, 0.8))]), OUT, 3)
    else:
        col = (255, 220, 120, 255) if part == "pack1" else (255, 185, 20, 255)
        p.ellipse(cx, rim_y - 6, rx - 16, ry - 14, ("rad", (cx - 30, rim_y), rx, [(0, shade(col, 1.2)), (1, shade(col, 0.85))]))
        if part == "pack2":
            for k in range(3):
                p.line(ellipse_pts(cx, rim_y - 6, 40 + k * 30, 8 + k * 6, 20, 200, 340), 3, (230, 140, 0, 200))
    return p.result()


def haldi_table():
    p = Pic(640, 440)
    wood = (180, 100, 50, 255)
    for x in (90, 550):
        p.rrect(x - 20, 0, x + 20, 250, 8, shade(wood, 0.75), OUT, 3)
    p.spoly([(20, 250), (620, 250), (560, 410), (80, 410)], ("lin", (0, 410), (0, 250), [(0, shade(wood, 1.3)), (1, wood)]), OUT, 4, n=3)
    p.rrect(14, 210, 626, 262, 12, shade(wood, 0.8), OUT, 3)
    for k in range(10):
        flower(p, 50 + k * 60, 236, 12, (255, 200, 40, 255), (255, 110, 0, 255))
    return p.result()


def haldi_panel_bowl():
    p = centred(160, 120)
    q = haldi_bowl("back")
    p2 = Image.new("RGBA", q.size)
    p2.alpha_composite(q)
    p2.alpha_composite(haldi_bowl("pack2"))
    p2.alpha_composite(haldi_bowl("up"))
    return fit(p2, 160, 150)


def ingredient(k, held):
    """Pour vessels drawn upright; the spout is at the top right (top left for 3)."""
    if k == 5:
        p = Pic(56, 200)
        p.line([(28, 40), (28, 196)], 12, (200, 140, 80, 255), OUT, 3)
        p.ellipse(28, 30, 20, 28, ("rad", (22, 40), 30, [(0, (240, 200, 150, 255)), (1, (190, 120, 60, 255))]), OUT, 3)
        return p.result() if held else fit(p.result(), 100, 120)
    w, h = 130, 170
    p = Pic(w, h)
    kinds = {
        1: ((120, 200, 255, 255), "jug"), 2: ((230, 215, 150, 255), "sack"), 3: ((245, 245, 250, 255), "jug"),
        4: ((255, 170, 10, 255), "jar"),
    }[k]
    col, kind = kinds
    if kind == "jug":
        body = [(20, 10), (110, 10), (116, 110), (96, 140), (34, 140), (14, 110)]
        p.spoly(body, ("lin", (10, 0), (120, 0), [(0, shade(col, 0.8)), (0.5, shade(col, 1.2)), (1, shade(col, 0.8))]), OUT, 3, n=3)
        spout = [(90, 136), (126, 164), (100, 140)] if k == 1 else [(40, 136), (4, 164), (30, 140)]
        p.poly(spout, shade(col, 0.9), OUT, 2.5)
        p.rrect(40, 140, 90, 156, 5, shade(col, 0.85), OUT, 2)
        p.rrect(34, 50, 96, 100, 8, (255, 255, 255, 200))
        if k == 1:
            flower(p, 65, 75, 18, (255, 110, 150, 255))
        else:
            p.circle(65, 75, 16, (255, 255, 255, 255), (180, 180, 200, 255), 2)
    elif kind == "sack":
        p.spoly([(16, 10), (114, 10), (120, 120), (100, 150), (30, 150), (10, 120)], ("lin", (10, 0), (120, 0), [(0, shade(col, 0.8)), (0.5, shade(col, 1.15)), (1, shade(col, 0.8))]), OUT, 3, n=4)
        p.poly([(100, 150), (126, 166), (108, 140)], shade(col, 0.85), OUT, 2)
        p.line([(30, 130), (100, 130)], 4, (180, 120, 60, 255))
        p.text("B", 65, 70, 40, (180, 120, 60, 255), None, shadow=False)
    else:
        p.rrect(16, 10, 114, 130, 16, ("lin", (16, 0), (114, 0), [(0, (230, 140, 20, 255)), (0.5, (255, 210, 80, 255)), (1, (230, 140, 20, 255))]), OUT, 3)
        p.rrect(24, 126, 106, 150, 8, (200, 60, 40, 255), OUT, 2)
        p.poly([(96, 148), (128, 166), (104, 140)], (255, 200, 40, 255), OUT, 2)
        p.circle(65, 70, 26, (255, 255, 255, 220))
        p.poly(star_pts(65, 70, 18, 8, 8), (255, 170, 10, 255))
    return p.result() if held else fit(p.result(), 110, 130)


def ingredient_icon(k):
    im = ingredient(k, False)
    p = Pic(130, 130)
    p.rrect(6, 6, 124, 124, 24, ("lin", (0, 130), (0, 0), [(0, (255, 250, 220, 255)), (1, (255, 220, 120, 255))]), (200, 140, 40, 255), 4)
    put(p, im, 65, 65, 100, 100)
    return p.result()


# ---------------------------------------------------------------- wedding

def garland(p, x, y, s=1.0, col=(255, 150, 30, 255)):
    """Flower garland whose top (around the neck) is at y."""
    pts = ellipse_pts(x, y - 40 * s, 34 * s, 46 * s, 24, 0, -180)
    for k, (qx, qy) in enumerate(pts):
        p.circle(qx, qy, 8 * s, col if k % 3 else (230, 40, 60, 255), shade(col, 0.6), 1)
    for k in range(5):
        p.circle(x, y - 90 * s - k * 8 * s, 6 * s, (255, 255, 255, 255) if k % 2 else col, shade(col, 0.6), 1)


def ws_item(n):
    if n == 1:
        p = Pic(90, 120, (-45, -60))
        garland(p, 0, 54, 1.05)
        return p.result()
    if n == 2:
        p = Pic(280, 110, (-140, -55))
        p.line(smooth([(-130, 30), (-60, 8), (0, -4), (60, 8), (130, 30)], False, 8), 22, (230, 40, 70, 255), OUT, 2)
        p.circle(0, -4, 18, (250, 200, 60, 255), OUT, 2)
        for s in (-1, 1):
            p.line([(s * 6, -10), (s * 26, -44)], 14, (230, 40, 70, 255), OUT, 2)
        return p.result()
    if n == 5:
        p = Pic(36, 110, (-18, -55))
        p.poly(teardrop_pts(0, -40, 6, 96, 90), (230, 20, 40, 255))
        return p.result()
    if n == 6:
        p = Pic(150, 170, (-75, -85))
        mangalsutra(p, 0, 70, 1.0)
        return p.result()
    raise ValueError(n)


def mangalsutra(p, x, y, s):
    """Black-bead chain whose top ends are at y, with a gold pendant below."""
    pts = ellipse_pts(x, y, 56 * s, 120 * s, 30, 0, -180)
    for k, (qx, qy) in enumerate(pts):
        p.circle(qx, qy, 4.5 * s, (30, 30, 40, 255) if k % 4 else GOLD, (10, 10, 10, 255), 0.8)
    bx, by = x, y - 120 * s - 14 * s
    p.circle(bx - 12 * s, by, 12 * s, GOLD, GOLD_D, 1.5)
    p.circle(bx + 12 * s, by, 12 * s, GOLD, GOLD_D, 1.5)
    gem(p, bx, by - 14 * s, 6 * s, (230, 30, 60))


def ws_small_mangalsutra():
    p = Pic(40, 46, (-20, -23))
    mangalsutra(p, 0, 20, 0.16)
    return p.result()


def ws_closeup_head():
    """Close-up for the sindoor: the hair parting is 56 above the centre."""
    w, h = 520, 560
    p = Pic(w, h, (320 - w / 2.0, 618 - h / 2.0))
    g = dict(cx=321.0, eye_y=560.0, eye_dx=70.0, eye_rx=26.0, eye_ry=14.0, chin=388.0, top=760.0, hw=150.0, neck_hw=44.0,
             brow_y=600.0, nose_y=500.0, ear_y=540.0, cheek_y=490.0)
    hair = (52, 30, 28, 255)
    p.ellipse(321, 690, 190, 190, hair, OUT, 3)
    p.rect(140, 338, 500, 690, hair)
    p.rect(321 - 44, 338, 321 + 44, 420, SKIN_D)
    for s in (-1, 1):
        p.ellipse(321 + s * 146, 540, 18, 30, SKIN, OUT, 2)
    p.poly(F.face_outline(g), ("rad", (321, 560), 180, [(0, SKIN_L), (1, SKIN)]), OUT, 3)
    for ex, ey in F.eye_centres(g):
        p.ellipse(ex, ey, 24, 13, (255, 255, 255, 255), OUT, 2)
        p.circle(ex, ey - 1, 11, (90, 55, 35, 255))
        p.circle(ex - 4, ey + 3, 3, (255, 255, 255, 255))
        p.line(smooth([(ex - 26, ey + 4), (ex, ey + 14), (ex + 26, ey + 6)], False, 5), 4, (40, 25, 25, 255))
    F.draw_brows(p, g, width=6)
    F.lips_layer(p, 1, 321, 430, 0.8)
    F.bindi_layer(p, 1, 321, 590, 0.8)
    # hairline with the parting line from the forehead up to the crown
    p.poly(smooth([(170, 560), (200, 700), (300, 668), (321, 662), (342, 668), (440, 700), (472, 560), (480, 780), (160, 780)], True, 8), hair, OUT, 2)
    p.line([(321, 664), (321, 790)], 3, (90, 60, 50, 255))
    p.rect(p.ox, p.oy, p.ox + p.w, 350, (220, 30, 80, 255), OUT, 3)
    for k in range(10):
        p.circle(p.ox + 30 + k * 52, 330, 7, GOLD)
    return p.result()


def ws_closeup_neck():
    """Close-up of the neck; the mangalsutra goes at the centre."""
    w, h = 520, 560
    p = Pic(w, h, (320 - w / 2.0, 618 - h / 2.0))
    p.rect(p.ox, p.oy, p.ox + p.w, p.oy + p.h, (255, 220, 235, 255))
    p.poly(smooth([(260, 900), (250, 720), (150, 660), (60, 600), (60, 338), (580, 338), (580, 600), (490, 660), (390, 720), (380, 900)], True, 8),
           ("lin", (320, 900), (320, 338), [(0, SKIN), (1, SKIN_D)]), OUT, 3)
    p.poly(smooth([(60, 560), (200, 600), (320, 470), (440, 600), (580, 560), (580, 338), (60, 338)], True, 8), (220, 30, 80, 255), OUT, 3)
    p.line(smooth([(60, 560), (200, 600), (320, 470), (440, 600), (580, 560)], False, 8), 10, GOLD, GOLD_D, 1.5)
    p.ellipse(320, 880, 160, 40, (220, 170, 140, 120))
    return p.result()


def ws_hasta_melap():
    p = Pic(560, 640)
    p.rrect(10, 10, 550, 630, 40, ("lin", (0, 640), (0, 0), [(0, (255, 220, 160, 255)), (1, (250, 150, 90, 255))]), OUT, 5)
    for s in (-1, 1):
        p.line([(280 + s * 280, 200 + s * 10), (280 + s * 40, 330)], 110, (255, 214, 182, 255) if s < 0 else (240, 190, 160, 255), OUT, 3)
        p.line([(280 + s * 260, 200 + s * 10), (280 + s * 120, 290)], 120, (220, 30, 80, 255) if s < 0 else (250, 230, 180, 255), OUT, 3)
    for k in range(12):
        a = math.radians(k * 30)
        flower(p, 280 + math.cos(a) * 120, 340 + math.sin(a) * 120, 20, (255, 150, 30, 255) if k % 2 else (255, 80, 120, 255))
    p.text("Hasta Milap", 280, 560, 44, (255, 255, 255, 255), OUT, 4)
    return p.result()


def ws_pheras():
    p = Pic(560, 640)
    p.rrect(10, 10, 550, 630, 40, ("lin", (0, 640), (0, 0), [(0, (255, 200, 160, 255)), (1, (200, 60, 60, 255))]), OUT, 5)
    p.paint(Pic.sub(p.m_ellipse(280, 300, 200, 120), p.m_ellipse(280, 300, 180, 104)), (255, 240, 200, 200))
    p.rrect(230, 250, 330, 330, 10, (180, 100, 60, 255), OUT, 3)
    for k in range(5):
        p.poly(teardrop_pts(250 + k * 20, 340, 10, 50 + (k % 2) * 20, 90), (255, 160 + k * 10, 30, 255))
    for ang, col in ((150, (220, 30, 80, 255)), (110, (250, 230, 180, 255))):
        x = 280 + math.cos(math.radians(ang)) * 190
        y = 300 + math.sin(math.radians(ang)) * 110
        p.circle(x, y + 70, 26, SKIN, OUT, 3)
        p.poly([(x - 34, y - 40), (x + 34, y - 40), (x + 22, y + 46), (x - 22, y + 46)], col, OUT, 3)
    for a in (0, 90, 180, 270):
        x = 280 + math.cos(math.radians(a + 30)) * 190
        y = 300 + math.sin(math.radians(a + 30)) * 110
        p.poly(star_pts(x, y, 14, 6, 4), (255, 240, 150, 255))
    p.text("Mangal Phera", 280, 560, 44, (255, 255, 255, 255), OUT, 4)
    return p.result()


def ws_foreground():
    """Fire altar and flower pots in front of the couple; the altar's top is at y 395."""
    w, h = 640, 460
    p = Pic(w, h, (327 - w / 2.0, 354 - h / 2.0))
    ax = 341.0
    p.poly([(ax - 110, 395), (ax + 110, 395), (ax + 130, 300), (ax - 130, 300)], ("lin", (ax - 130, 0), (ax + 130, 0), [(0, (170, 90, 50, 255)), (0.5, (230, 140, 80, 255)), (1, (170, 90, 50, 255))]), OUT, 4)
    p.rect(ax - 150, 250, ax + 150, 302, (200, 60, 60, 255), OUT, 3)
    for k in range(8):
        p.circle(ax - 130 + k * 37, 276, 9, GOLD, GOLD_D, 1.5)
    p.ellipse(ax, 395, 110, 18, (90, 50, 40, 255), OUT, 2)
    for x in (p.ox + 60, p.ox + w - 60):
        p.rrect(x - 46, p.oy + 10, x + 46, p.oy + 130, 18, (200, 80, 50, 255), OUT, 3)
        for k in range(9):
            a = math.radians(20 + k * 18)
            flower(p, x + math.cos(a) * 60, p.oy + 130 + math.sin(a) * 70, 16, (255, 150, 30, 255) if k % 2 else (255, 80, 120, 255))
    return p.result()


def ws_panel_icon(n):
    def draw(p, x, y):
        if n == 1:
            garland(p, x, y + 42, 0.8)
        elif n == 2:
            p.line(smooth([(x - 44, y + 10), (x, y - 6), (x + 44, y + 10)], False, 8), 14, (230, 40, 70, 255), OUT, 2)
            p.circle(x, y - 6, 12, GOLD, OUT, 2)
        elif n == 3:
            p.line([(x - 46, y - 20), (x - 6, y + 6)], 26, SKIN, OUT, 2)
            p.line([(x + 46, y - 20), (x + 6, y + 6)], 26, SKIN_D, OUT, 2)
            p.poly(heart_pts(x, y + 30, 14), (255, 80, 120, 255), OUT, 2)
        elif n == 4:
            p.paint(Pic.sub(p.m_ellipse(x, y, 42, 30), p.m_ellipse(x, y, 34, 22)), (255, 160, 40, 255), OUT, 2)
            for k in range(3):
                p.poly(teardrop_pts(x - 10 + k * 10, y, 6, 24, 90), (255, 120 + k * 40, 20, 255))
        elif n == 5:
            p.ellipse(x, y - 10, 30, 20, (200, 30, 60, 255), OUT, 2.5)
            p.ellipse(x, y + 6, 30, 12, (230, 20, 40, 255), OUT, 2.5)
            p.circle(x, y + 6, 8, (160, 0, 20, 255))
        else:
            mangalsutra(p, x, y + 34, 0.45)
    return icon_card(116, [0.08, 0.95, 0.05, 0.1, 0.98, 0.13][n - 1], draw)


# ---------------------------------------------------------------- icons for menus

def eye_template(cat, n):
    """A single eye showing one eye item (ball, lash or shadow)."""
    g = F.CU
    ex, ey = F.eye_centres(g)[1]
    p = Pic(130, 100, (ex - 65, ey - 45))
    F.eye_white_layer(p, g)
    F.eye_ball_layer(p, g, F.EYE_COLOURS[(n if cat == 2 else 2) - 1], style=1 if (cat == 2 and n == 7) else (2 if cat == 2 and n == 9 else 0))
    face = Pic(p.w, p.h, (p.ox, p.oy), p.ss)
    F.draw_face(face, g, brows=True, blush=False)
    p.img.alpha_composite(face.img)
    if cat == 4:
        F.eye_blush_layer(p, g, n)
    F.eye_lash_layer(p, g, n if cat == 3 else 1)
    return p.result()


CAT_HUES = [0.02, 0.58, 0.75, 0.85, 0.95, 0.0, 0.12, 0.15, 0.92, 0.1, 0.88]


def makeup_thumb(cat, n):
    if cat in (2, 3, 4):
        im = eye_template(cat, n)
    elif cat == 7:
        # one earring, big enough to read
        q = Pic(120, 200, (-60, -170))
        F.earring_one(q, n, 0, 0, 1.8)
        im = q.result()
    else:
        im = F.make_item(cat, n)
    return thumb(im, CAT_HUES[cat - 1])


def makeup_cat_icon(cat):
    if cat in (2, 3, 4):
        im = eye_template(cat, 2)
    elif cat == 7:
        q = Pic(120, 200, (-60, -170))
        F.earring_one(q, 1, 0, 0, 1.8)
        im = q.result()
    else:
        im = F.make_item(cat, 1)
    return im


def level_icon(n):
    titles = ["Hair Spa", "Facial Spa", "Bride Haldi", "Groom Haldi", "Hand Henna", "Hand Jewels", "Foot Henna",
              "Foot Jewels", "Make-up", "Waist Belt", "Bride Dress", "Groom Dress", "Photo Shoot", "Wedding"]
    w, h = 518, 720
    p = Pic(w, h)
    hue = (n * 0.071) % 1.0
    col = hsv(hue, 0.55, 1.0)
    p.rrect(14, 14, w - 14, h - 14, 50, ("lin", (0, h), (0, 0), [(0, hsv(hue, 0.2, 1.0)), (1, col)]), shade(col, 0.45), 6)
    p.rrect(40, 150, w - 40, h - 150, 36, (255, 255, 255, 150))
    p.circle(w / 2.0, h - 80, 52, ("rad", (w / 2.0 - 15, h - 65), 60, [(0, (255, 240, 140, 255)), (1, (250, 160, 20, 255))]), OUT, 4)
    p.text(str(n), w / 2.0, h - 80, 56, WHITE, OUT, 4)
    p.text(titles[n - 1], w / 2.0, 90, 50, WHITE, OUT, 5)
    art = level_art(n)
    put(p, art, w / 2.0, h / 2.0, w - 120, h - 340)
    for k in range(6):
        p.sparkle(50 + k * 84, 130 + (k % 2) * 470, 12)
    return p.result()


def level_art(n):
    if n == 1:
        q = Pic(400, 400)
        dryer(q, 260, 180, 1.2, nozzle_up=False)
        tube(q, 110, 160, 1.4, (255, 170, 210, 255), (220, 60, 130, 255))
        return q.result()
    if n == 2:
        q = Pic(400, 400)
        bowl(q, 140, 180, 90, MASK_COLOURS[0], (170, 270))
        cucumber(q, 290, 280, 60)
        eye_pad(q, 290, 130, 70, 42)
        return q.result()
    if n in (3, 4):
        return haldi_character(n == 4)
    if n in (5, 7):
        return L.henna_thumb(3 if n == 5 else 6, n == 7)
    if n == 6:
        q = Pic(400, 400, (-200, -200))
        q.paste(L.hand_deco(1, 2))
        q.paste(L.hand_deco(2, 3), 40, -40)
        return q.result()
    if n == 8:
        return L.foot_deco(1, 4)
    if n == 9:
        from .figures import CU
        q = Pic(420, 420, (280 - 210, 700 - 210))
        F.draw_face_set(q, {}, 303.0)
        return q.result()
    if n == 10:
        from .belts import belt_piece
        q = Pic(520, 420, (60, 400))
        for c in (1, 2, 3):
            im = belt_piece(c, 2)
            pos = BELT_POS[c - 1]
            bp = Pic(im.width, im.height, (pos[0] - im.width / 2, pos[1] - im.height / 2))
            bp.img = im.resize((bp.W, bp.H))
            q.paste(bp)
        return q.result()
    if n == 11:
        return F.render_bride({11: 2, 1: 5})
    if n == 12:
        return F.render_groom({1: 2, 2: 1})
    if n == 13:
        from .ui import camera
        return camera()
    im = Image.new("RGBA", (400, 400))
    b = fit(F.render_bride({}), 180, 380)
    g = fit(F.render_groom({}), 180, 390)
    im.alpha_composite(b, (20, 400 - b.height))
    im.alpha_composite(g, (200, 400 - g.height))
    return im


BELT_POS = [(326.999298, 446.997437), (321.999298, 567.997192), (320.999268, 664.996948)]
