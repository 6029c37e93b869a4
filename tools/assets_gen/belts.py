"""The three pieces of the waist belt; they overlap so that any choice joins into one belt."""
import math

from .draw import Pic, ellipse_pts, heart_pts, shade, smooth, star_pts, teardrop_pts
from .figures import GEMS, GOLD, GOLD_D, OUT, chain, flower, gem

POS = [(326.999298, 446.997437), (321.999298, 567.997192), (320.999268, 664.996948)]
SIZE = [(290, 170), (350, 150), (490, 120)]
METALS = [(250, 200, 60, 255), (235, 235, 245, 255), (255, 170, 80, 255), (250, 200, 60, 255), (250, 215, 120, 255),
          (235, 235, 245, 255), (250, 200, 60, 255), (255, 190, 110, 255), (250, 200, 60, 255), (235, 235, 245, 255)]


def belt_piece(c, n):
    w, h = SIZE[c - 1]
    x0, y0 = POS[c - 1][0] - w / 2.0, POS[c - 1][1] - h / 2.0
    p = Pic(w, h, (x0, y0))
    cx = POS[c - 1][0]
    metal = METALS[n - 1]
    g = GEMS[n - 1]
    if c == 3:
        # the band round the waist: two curved strands; its ends reach down to piece 2
        for k in range(2):
            pts = smooth([(cx - 230, 640 + k * 22), (cx - 120, 680 + k * 20), (cx, 694 + k * 18), (cx + 120, 680 + k * 20), (cx + 230, 640 + k * 22)], False, 8)
            chain(p, pts, 10 - k * 3, metal, 16 + n % 3 * 4, g if (n + k) % 2 else (255, 255, 255), 5)
        for s in (-1, 1):
            chain(p, [(cx + s * 150, 668), (cx + s * 120, 618)], 4, metal)
    elif c == 2:
        # the medallion in the middle with side links
        for s in (-1, 1):
            chain(p, smooth([(cx + s * 40, 560), (cx + s * 100, 580), (cx + s * 160, 615)], False, 6), 8, metal, 5, g, 5)
        shape = n % 4
        if shape == 0:
            p.poly(heart_pts(cx, 565, 52), ("rad", (cx - 12, 580), 60, [(0, shade(metal, 1.4)), (1, metal)]), GOLD_D, 3)
        elif shape == 1:
            p.poly(star_pts(cx, 567, 60, 34, 8), ("rad", (cx - 12, 580), 60, [(0, shade(metal, 1.4)), (1, metal)]), GOLD_D, 3)
        elif shape == 2:
            p.circle(cx, 567, 52, ("rad", (cx - 12, 580), 60, [(0, shade(metal, 1.4)), (1, metal)]), GOLD_D, 3)
        else:
            p.poly([(cx, 630), (cx + 60, 567), (cx, 504), (cx - 60, 567)], ("rad", (cx - 12, 580), 60, [(0, shade(metal, 1.4)), (1, metal)]), GOLD_D, 3)
        gem(p, cx, 567, 20, g)
        for k in range(8):
            a = math.radians(k * 45)
            p.circle(cx + math.cos(a) * 34, 567 + math.sin(a) * 34, 5, (255, 255, 255), GOLD_D, 1)
    else:
        # danglers hanging from the medallion
        k_n = 5 + n % 3 * 2
        for k in range(k_n):
            t = k / (k_n - 1)
            x = cx - 120 + 240 * t
            top = 520 - 20 * abs(t - 0.5)
            length = 60 + 60 * (1 - abs(t - 0.5) * 2) + (n % 2) * 20
            chain(p, [(cx + (x - cx) * 0.3, 522), (x, top - length)], 2.5, metal, 4, g, 3)
            y = top - length
            if n % 3 == 0:
                p.poly(teardrop_pts(x, y - 4, 7, 16, -90), g, GOLD_D, 1.5)
            elif n % 3 == 1:
                p.circle(x, y - 6, 7, metal, GOLD_D, 1.5)
            else:
                flower(p, x, y - 8, 10, g)
    return p.result()


def belt_thumb(c, n):
    from .ui import thumb
    return thumb(belt_piece(c, n), [0.12, 0.9, 0.6][c - 1])
