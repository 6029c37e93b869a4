"""Buttons, panels, cards, badges, texts and backgrounds."""
import math

from PIL import Image

from .draw import Pic, alpha, ellipse_pts, heart_pts, hsv, mix, rgba, rrect_pts, shade, smooth, star_pts, teardrop_pts
from .figures import GOLD, GOLD_D, OUT, flower, gem, rnd

BG_SIZE = (880, 1520)
BG_ORIGIN = (-120.0, -192.0)   # the 640 x 1136 design area sits in the middle

PINK = (255, 90, 150, 255)
ORANGE = (255, 150, 30, 255)
PURPLE = (150, 80, 200, 255)
TEAL = (40, 180, 190, 255)
GREEN = (80, 190, 80, 255)
RED = (230, 50, 60, 255)
BLUE = (60, 140, 230, 255)


def fit(im, w, h):
    """Scale an image to fit into w x h, keeping its shape."""
    box = im.getbbox()
    if box:
        im = im.crop(box)
    s = min(w / max(1, im.width), h / max(1, im.height))
    return im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.LANCZOS)


def put(pic, im, cx, cy, w, h):
    """Paste im fitted into a w x h box centred at design point (cx, cy)."""
    f = fit(im, w, h)
    px, py = pic.px(cx - f.width / (2.0), cy + f.height / 2.0)
    if pic.ss != 1:
        f = f.resize((f.width * pic.ss, f.height * pic.ss), Image.LANCZOS)
    pic.img.alpha_composite(f, dest=(int(px), int(py)))


def card(w, h, content, n=0, hue=0.9, pad=14, round_=True):
    p = Pic(w, h)
    top = hsv(hue, 0.25, 1.0)
    bot = hsv(hue, 0.55, 0.95)
    p.rrect(6, 6, w - 6, h - 6, 24, ("lin", (0, h), (0, 0), [(0, top), (1, bot)]), shade(bot, 0.55), 4)
    p.rrect(14, 14, w - 14, h - 14, 18, (255, 255, 255, 110))
    if content is not None:
        put(p, content, w / 2.0, h / 2.0, w - 2 * pad - 10, h - 2 * pad - 10)
    p.gloss(w * 0.3, h * 0.8, w * 0.22, h * 0.1, 90)
    return p.result()


def round_button(size, col, icon, ring=True):
    p = Pic(size, size)
    c = size / 2.0
    r = size / 2.0 - 6
    p.circle(c + 2, c - 4, r, (60, 20, 40, 90))
    p.circle(c, c, r, ("rad", (c - r * 0.3, c + r * 0.4), r * 1.6, [(0, shade(col, 1.45)), (0.6, col), (1, shade(col, 0.7))]), shade(col, 0.5), 4)
    if ring:
        p.paint(Pic.sub(p.m_ellipse(c, c, r - 6, r - 6), p.m_ellipse(c, c, r - 10, r - 10)), (255, 255, 255, 120))
    icon(p, c, c, r * 0.62)
    p.gloss(c - r * 0.25, c + r * 0.45, r * 0.5, r * 0.25, 120)
    return p.result()


WHITE = (255, 255, 255, 255)


def ic_menu(p, x, y, r):
    for k in (-1, 0, 1):
        p.rrect(x - r * 0.75, y + k * r * 0.55 - r * 0.13, x + r * 0.75, y + k * r * 0.55 + r * 0.13, r * 0.12, WHITE, OUT, 2)


def ic_home(p, x, y, r):
    p.poly([(x - r, y), (x, y + r * 0.95), (x + r, y)], WHITE, OUT, 2)
    p.rect(x - r * 0.65, y - r * 0.85, x + r * 0.65, y + 0.05 * r, WHITE, OUT, 2)
    p.rect(x - r * 0.2, y - r * 0.85, x + r * 0.2, y - r * 0.25, (230, 120, 60, 255))


def ic_more(p, x, y, r):
    for dx in (-1, 1):
        for dy in (-1, 1):
            p.rrect(x + dx * r * 0.45 - r * 0.36, y + dy * r * 0.45 - r * 0.36, x + dx * r * 0.45 + r * 0.36, y + dy * r * 0.45 + r * 0.36,
                    r * 0.12, WHITE, OUT, 2)


def ic_next(p, x, y, r):
    p.poly([(x - r * 0.8, y + r * 0.35), (x + r * 0.1, y + r * 0.35), (x + r * 0.1, y + r * 0.85), (x + r * 0.95, y),
            (x + r * 0.1, y - r * 0.85), (x + r * 0.1, y - r * 0.35), (x - r * 0.8, y - r * 0.35)], WHITE, OUT, 2.5)


def ic_close(p, x, y, r):
    for a in (45, -45):
        pts = [(x + math.cos(math.radians(a)) * r * 0.8, y + math.sin(math.radians(a)) * r * 0.8),
               (x - math.cos(math.radians(a)) * r * 0.8, y - math.sin(math.radians(a)) * r * 0.8)]
        p.line(pts, r * 0.32, WHITE, OUT, 2)


def ic_play(p, x, y, r):
    p.poly([(x - r * 0.5, y + r * 0.8), (x + r * 0.85, y), (x - r * 0.5, y - r * 0.8)], WHITE, OUT, 3)


def ic_speaker(p, x, y, r, on=True):
    p.poly([(x - r * 0.9, y + r * 0.3), (x - r * 0.45, y + r * 0.3), (x + r * 0.1, y + r * 0.8), (x + r * 0.1, y - r * 0.8),
            (x - r * 0.45, y - r * 0.3), (x - r * 0.9, y - r * 0.3)], WHITE, OUT, 2)
    if on:
        for k in (1, 2):
            pts = ellipse_pts(x + r * 0.1, y, r * 0.35 * k, r * 0.35 * k, 12, -50, 50)
            p.line(pts, r * 0.14, WHITE, OUT, 1.5)
    else:
        for a in (45, -45):
            cx = x + r * 0.55
            pts = [(cx + math.cos(math.radians(a)) * r * 0.4, y + math.sin(math.radians(a)) * r * 0.4),
                   (cx - math.cos(math.radians(a)) * r * 0.4, y - math.sin(math.radians(a)) * r * 0.4)]
            p.line(pts, r * 0.16, (255, 80, 80, 255), OUT, 1.5)


def ic_star(p, x, y, r):
    p.poly(star_pts(x, y, r, r * 0.45, 5), (255, 220, 60, 255), OUT, 2.5)


def ic_tick(p, x, y, r):
    p.line([(x - r * 0.7, y), (x - r * 0.2, y - r * 0.55), (x + r * 0.8, y + r * 0.65)], r * 0.32, WHITE, OUT, 2)


def buttons():
    return {
        "Menu.png": round_button(104, PURPLE, ic_menu),
        "Home.png": round_button(104, ORANGE, ic_home),
        "mainscreen_More.png": round_button(104, TEAL, ic_more),
        "Next.png": round_button(110, GREEN, ic_next),
        "Close.png": round_button(84, RED, ic_close),
        "mainscreen_Sound_On.png": round_button(104, BLUE, lambda p, x, y, r: ic_speaker(p, x, y, r, True)),
        "mainscreen_Sound_Off.png": round_button(104, (150, 150, 170, 255), lambda p, x, y, r: ic_speaker(p, x, y, r, False)),
        "MS_rate.png": round_button(104, PINK, ic_star),
    }


def play_button():
    return round_button(230, (255, 70, 120, 255), ic_play)


def play_ring():
    p = Pic(270, 270)
    c = 135.0
    for k in range(16):
        a = k * 22.5
        col = (255, 220, 80, 230) if k % 2 else (255, 255, 255, 200)
        p.poly([(c + math.cos(math.radians(a - 6)) * 118, c + math.sin(math.radians(a - 6)) * 118),
                (c + math.cos(math.radians(a)) * 132, c + math.sin(math.radians(a)) * 132),
                (c + math.cos(math.radians(a + 6)) * 118, c + math.sin(math.radians(a + 6)) * 118)], col)
    p.paint(Pic.sub(p.m_ellipse(c, c, 120, 120), p.m_ellipse(c, c, 110, 110)), (255, 220, 80, 220))
    for k in range(8):
        a = math.radians(k * 45 + 22)
        p.sparkle(c + math.cos(a) * 125, c + math.sin(a) * 125, 10)
    return p.result()


def text_pill(w, h, text, col, size=None, fg=WHITE):
    p = Pic(w, h)
    p.rrect(4, 8, w - 4, h - 4, h * 0.45, (60, 20, 40, 90))
    p.rrect(4, 12, w - 4, h - 4, h * 0.42, ("lin", (0, h), (0, 0), [(0, shade(col, 1.35)), (1, shade(col, 0.8))]), shade(col, 0.5), 3)
    p.text(text, w / 2.0, h / 2.0 + 4, size or h * 0.42, fg, OUT, 3)
    p.gloss(w * 0.35, h * 0.72, w * 0.3, h * 0.12, 110)
    return p.result()


def title():
    p = Pic(460, 230)
    p.spoly([(30, 60), (230, 30), (430, 60), (445, 160), (230, 200), (15, 160)], ("lin", (0, 200), (0, 30), [(0, (255, 120, 170, 255)), (1, (220, 40, 110, 255))]), OUT, 4)
    for k in range(9):
        x = 40 + k * 47
        flower(p, x, 196 - abs(k - 4) * 4, 14, (255, 170, 30, 255), (200, 60, 20, 255))
    p.text("Marigold", 230, 140, 62, (255, 230, 120, 255), OUT, 5, serif=True)
    p.text("Vows", 230, 78, 52, WHITE, OUT, 5, serif=True)
    p.sparkle(410, 110, 16)
    p.sparkle(50, 90, 12)
    return p.result()


def policy():
    return text_pill(150, 62, "Privacy", (120, 120, 200, 255), 24)


def rate_btn():
    return text_pill(270, 96, "RATE NOW", (255, 150, 30, 255), 36)


def rate_text():
    p = Pic(500, 520)
    p.rrect(10, 10, 490, 510, 40, ("lin", (0, 520), (0, 0), [(0, (255, 240, 250, 255)), (1, (255, 200, 225, 255))]), OUT, 5)
    p.rrect(30, 400, 470, 490, 30, ("lin", (0, 490), (0, 400), [(0, (255, 120, 170, 255)), (1, (220, 50, 120, 255))]), OUT, 3)
    p.text("Rate Us!", 250, 445, 46, WHITE, OUT, 4)
    p.text("Do you love", 250, 345, 36, (160, 40, 100, 255), None, shadow=False)
    p.text("Marigold Vows?", 250, 300, 36, (160, 40, 100, 255), None, shadow=False)
    for k in range(5):
        ic_star(p, 90 + k * 80, 200, 34)
    p.text("Give us five stars!", 250, 110, 28, (120, 60, 140, 255), None, shadow=False)
    p.poly(heart_pts(250, 60, 22), (255, 80, 130, 255), OUT, 2)
    return p.result()


def loading(k):
    p = Pic(440, 100)
    p.text("Loading" + "." * (k - 1) + " " * (4 - k), 220, 50, 56, (255, 230, 120, 255), OUT, 5)
    return p.result()


def black():
    p = Pic(BG_SIZE[0], BG_SIZE[1], ss=1)
    p.img.paste((0, 0, 0, 165), (0, 0, p.W, p.H))
    return p.result()


def ad_strip():
    p = Pic(880, 100, ss=1)
    p.rect(0, 0, 880, 100, ("lin", (0, 100), (0, 0), [(0, (255, 240, 248, 235)), (1, (255, 210, 230, 235))]))
    p.rect(0, 0, 880, 4, (220, 120, 170, 255))
    p.text("Advertisement", 440, 50, 26, (210, 140, 180, 255), None, shadow=False, bold=False)
    return p.result()


def lock_badge():
    p = Pic(84, 84)
    p.circle(42, 42, 36, ("rad", (30, 54), 50, [(0, (255, 220, 120, 255)), (1, (250, 150, 20, 255))]), OUT, 3)
    p.paint(Pic.sub(p.m_ellipse(42, 52, 15, 16), p.m_ellipse(42, 52, 9, 10)), (120, 120, 140, 255), OUT, 1.5)
    p.rrect(24, 20, 60, 50, 6, (90, 90, 120, 255), OUT, 2)
    p.circle(42, 37, 5, (255, 220, 120, 255))
    p.poly([(54, 68), (76, 56), (54, 44)], WHITE, OUT, 1.5)
    return p.result()


def done_tick():
    return round_button(56, GREEN, ic_tick, ring=False)


def pointer_hand():
    p = Pic(110, 130)
    skin = (255, 214, 182, 255)
    # the finger tip is the top-left corner: where the hint points
    p.spoly([(22, 120), (36, 122), (40, 80), (70, 86), (92, 74), (100, 40), (84, 8), (40, 8), (26, 40), (14, 70), (18, 100)], skin, OUT, 3)
    for k in range(3):
        p.line([(48 + k * 16, 82), (50 + k * 16, 62)], 2, (220, 170, 140, 255))
    p.rrect(34, 0, 92, 16, 5, (255, 120, 160, 255), OUT, 2)
    return p.result()


def hint_glow():
    p = Pic(140, 140)
    p.circle(70, 70, 66, ("rad", (70, 70), 66, [(0, (255, 255, 200, 230)), (0.5, (255, 220, 120, 140)), (1, (255, 200, 80, 0))]))
    return p.result()


# ---------------------------------------------------------------- panels

def bottom_panel():
    p = Pic(640, 320)
    p.rrect(8, 0, 632, 292, 46, ("lin", (0, 292), (0, 0), [(0, (255, 200, 225, 255)), (1, (230, 110, 170, 255))]), OUT, 4)
    p.rrect(24, 16, 616, 276, 36, (255, 255, 255, 70))
    for k in range(13):
        flower(p, 30 + k * 48.3, 290, 13, (255, 170, 40, 255), (220, 60, 40, 255))
    return p.result()


def side_panel():
    p = Pic(210, 720)
    p.rrect(8, 8, 202, 712, 40, ("lin", (0, 0), (210, 0), [(0, (255, 215, 235, 255)), (1, (235, 130, 185, 255))]), OUT, 4)
    p.rrect(30, 34, 194, 676, 26, (255, 255, 255, 90))
    for k in range(5):
        flower(p, 105, 700 - k * 0.01, 12, (255, 170, 40, 255))
    return p.result()


def dress_panel():
    p = Pic(300, 820)
    p.rrect(8, 8, 292, 812, 44, ("lin", (0, 820), (0, 0), [(0, (255, 225, 240, 255)), (1, (230, 140, 200, 255))]), OUT, 4)
    p.rrect(46, 150, 254, 790, 30, (255, 255, 255, 90))
    for k in range(6):
        flower(p, 60 + k * 36, 60, 12, (255, 170, 40, 255))
    return p.result()


def cat_button(icon_img, hue, size=130):
    p = Pic(size, size)
    c = size / 2.0
    col = hsv(hue, 0.6, 0.98)
    p.circle(c + 2, c - 4, c - 6, (60, 20, 40, 80))
    p.circle(c, c, c - 6, ("rad", (c - 15, c + 20), c * 1.5, [(0, hsv(hue, 0.15, 1.0)), (0.7, hsv(hue, 0.4, 1.0)), (1, col)]), shade(col, 0.5), 4)
    put(p, icon_img, c, c, size * 0.66, size * 0.66)
    p.gloss(c - 20, c + 30, c * 0.45, c * 0.2, 100)
    return p.result()


def thumb(icon_img, hue, w=130, h=130, scale=0.78):
    p = Pic(w, h)
    col = hsv(hue, 0.45, 1.0)
    p.rrect(6, 6, w - 6, h - 6, 22, ("lin", (0, h), (0, 0), [(0, hsv(hue, 0.12, 1.0)), (1, col)]), shade(col, 0.55), 4)
    put(p, icon_img, w / 2.0, h / 2.0, (w - 20) * scale / 0.78 * 0.8, (h - 20) * scale / 0.78 * 0.8)
    return p.result()


# ---------------------------------------------------------------- backgrounds

def bg_pic():
    return Pic(BG_SIZE[0], BG_SIZE[1], BG_ORIGIN, ss=1)


def full_rect(p):
    return (p.ox, p.oy, p.ox + p.w, p.oy + p.h)


def sky(p, top, bottom):
    x0, y0, x1, y1 = full_rect(p)
    p.rect(x0, y0, x1, y1, ("lin", (0, y1), (0, y0), [(0, top), (1, bottom)]))


def garland_row(p, y, n=14, col=(255, 160, 30, 255), sag=40):
    x0, _, x1, _ = full_rect(p)
    step = (x1 - x0) / n
    for k in range(n):
        a, b = x0 + k * step, x0 + (k + 1) * step
        pts = [(a + (b - a) * t / 8, y - sag * math.sin(math.pi * t / 8)) for t in range(9)]
        for q in pts:
            p.circle(q[0], q[1], 11, col, shade(col, 0.6), 1.5)
        p.line([(a, y + 4), (a, y - 90)], 3, (90, 160, 60, 255))
        for j in range(5):
            p.circle(a, y - 20 - j * 16, 8, col if j % 2 else (255, 255, 255, 255), shade(col, 0.6), 1)


def drape(p, x0, x1, y_top, y_bot, col):
    pts = [(x0, y_top), (x1, y_top), (x1 - (x1 - x0) * 0.2, y_bot), ((x0 + x1) / 2, y_bot - 40), (x0 + (x1 - x0) * 0.2, y_bot)]
    p.spoly(pts, ("lin", (x0, 0), (x1, 0), [(0, shade(col, 0.75)), (0.5, shade(col, 1.2)), (1, shade(col, 0.75))]), shade(col, 0.5), 3, n=6)


def floor(p, y, c1, c2):
    x0, y0, x1, _ = full_rect(p)
    p.rect(x0, y0, x1, y, ("lin", (0, y), (0, y0), [(0, c1), (1, c2)]))
    for k in range(-8, 9):
        p.line([(320 + k * 40, y), (320 + k * 140, y0)], 2, alpha(shade(c1, 0.8), 120))


def mandala_bg(p, cx, cy, r, col):
    for k in range(24):
        a = math.radians(k * 15)
        p.poly(teardrop_pts(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, r * 0.08, r * 0.42, k * 15), alpha(col, 70))
    for rr in (r * 0.45, r * 0.3, r * 0.15):
        p.paint(Pic.sub(p.m_ellipse(cx, cy, rr, rr), p.m_ellipse(cx, cy, rr - 6, rr - 6)), alpha(col, 90))


def scatter(p, seed, n, fn):
    rr = rnd(seed)
    x0, y0, x1, y1 = full_rect(p)
    for _ in range(n):
        fn(rr.uniform(x0, x1), rr.uniform(y0, y1), rr)


def bg_splash():
    p = bg_pic()
    sky(p, (255, 140, 90, 255), (255, 210, 120, 255))
    mandala_bg(p, 320, 640, 520, (255, 255, 255, 255))
    garland_row(p, 1290, 10)
    p.text("Marigold", 320, 760, 100, (255, 235, 130, 255), OUT, 6, serif=True)
    p.text("Vows", 320, 640, 88, (255, 255, 255, 255), OUT, 6, serif=True)
    scatter(p, "splash", 40, lambda x, y, r: p.sparkle(x, y, r.uniform(6, 14)))
    return p.result()


def bg_home():
    p = bg_pic()
    sky(p, (255, 180, 200, 255), (255, 230, 200, 255))
    mandala_bg(p, 320, 700, 600, (255, 255, 255, 255))
    for s in (-1, 1):
        drape(p, 320 + s * 460 - 170, 320 + s * 460 + 170, 1330, 200, (220, 40, 90, 255))
    floor(p, 230, (250, 200, 140, 255), (220, 150, 100, 255))
    garland_row(p, 1300, 11)
    return p.result()


def bg_map():
    p = bg_pic()
    sky(p, (170, 120, 230, 255), (255, 170, 220, 255))
    scatter(p, "map", 40, lambda x, y, r: flower(p, x, y, r.uniform(10, 22), hsv(r.random(), 0.4, 1.0, 140), (255, 230, 120, 160)))
    scatter(p, "map2", 50, lambda x, y, r: p.sparkle(x, y, r.uniform(5, 12)))
    return p.result()


def bg_velvet(c1, c2, seed):
    p = bg_pic()
    sky(p, c1, c2)
    x0, y0, x1, y1 = full_rect(p)
    for yy in range(int(y0) + 40, int(y1), 120):
        for xx in range(int(x0) + 40, int(x1), 120):
            o = 60 if (yy // 120) % 2 else 0
            motif_dot(p, xx + o, yy)
    return p.result()


def motif_dot(p, x, y):
    for k in range(6):
        a = math.radians(k * 60)
        p.circle(x + math.cos(a) * 12, y + math.sin(a) * 12, 5, (255, 220, 150, 60))
    p.circle(x, y, 5, (255, 220, 150, 80))


def bg_makeup():
    p = bg_pic()
    sky(p, (255, 200, 225, 255), (255, 235, 240, 255))
    p.rrect(-10, 200, 650, 1150, 80, (255, 255, 255, 120), (240, 170, 200, 255), 6)
    for k in range(9):
        x = -10 + k * 82.5
        p.circle(x, 1150, 18, (255, 250, 200, 255), (230, 190, 120, 255), 2)
        p.circle(x, 1150, 26, (255, 255, 200, 70))
    floor(p, 180, (240, 190, 210, 255), (220, 150, 180, 255))
    return p.result()


def bg_dress():
    p = bg_pic()
    sky(p, (200, 230, 255, 255), (255, 230, 245, 255))
    for s in (-1, 1):
        drape(p, 320 + s * 420 - 160, 320 + s * 420 + 160, 1330, 260, (150, 80, 200, 255))
    p.ellipse(320, 140, 360, 70, (255, 255, 255, 140), (200, 170, 220, 255), 3)
    floor(p, 110, (230, 200, 240, 255), (200, 170, 220, 255))
    garland_row(p, 1310, 9, (255, 120, 170, 255))
    return p.result()


def bg_spa():
    p = bg_pic()
    sky(p, (150, 225, 225, 255), (220, 250, 245, 255))
    x0, y0, x1, y1 = full_rect(p)
    for yy in range(int(y0), int(y1), 80):
        p.line([(x0, yy), (x1, yy)], 2, (255, 255, 255, 110))
    for xx in range(int(x0), int(x1), 80):
        p.line([(xx, y0), (xx, y1)], 2, (255, 255, 255, 110))
    for s in (-1, 1):
        x = 320 + s * 330
        p.rrect(x - 40, 120, x + 40, 260, 14, (250, 250, 255, 255), OUT, 3)
        for k in range(6):
            a = math.radians(60 + k * 12)
            p.poly(teardrop_pts(x, 260, 10, 120, 40 + k * 20), (70, 170, 90, 255), OUT, 2)
        p.rrect(x - 20, 980, x + 20, 1040, 6, (255, 250, 230, 255), OUT, 2)
        p.poly(teardrop_pts(x, 1055, 8, 26, 90), (255, 200, 60, 255))
    return p.result()


def bg_haldi():
    p = bg_pic()
    sky(p, (255, 210, 60, 255), (255, 245, 170, 255))
    mandala_bg(p, 320, 600, 560, (255, 140, 0, 255))
    garland_row(p, 1300, 10, (255, 130, 0, 255))
    garland_row(p, 1180, 8, (255, 220, 40, 255), 60)
    floor(p, 240, (250, 180, 60, 255), (220, 130, 40, 255))
    return p.result()


def bg_belt():
    """Close-up of the bride's waist; the belt pieces sit on it."""
    p = bg_pic()
    sky(p, (255, 220, 235, 255), (255, 240, 245, 255))
    skin = (255, 214, 182, 255)
    red = (210, 30, 80, 255)
    p.spoly([(80, 1400), (560, 1400), (540, 760), (100, 760)], red, OUT, 4, n=3)
    p.spoly([(110, 780), (530, 780), (510, 520), (130, 520)], ("lin", (0, 780), (0, 520), [(0, skin), (1, (240, 185, 150, 255))]), OUT, 3, n=3)
    p.ellipse(320, 600, 8, 12, (220, 160, 130, 255))
    skirt = [(120, 560), (520, 560), (700, -300), (-60, -300)]
    p.poly(skirt, ("lin", (0, 0), (640, 0), [(0, shade(red, 0.7)), (0.5, shade(red, 1.15)), (1, shade(red, 0.7))]), OUT, 4)
    for k in range(-6, 7):
        p.line([(320 + k * 30, 550), (320 + k * 70, -300)], 3, alpha(shade(red, 0.55), 160))
    for row in range(6):
        for k in range(8):
            p.poly(star_pts(80 + k * 70 + (row % 2) * 35, 480 - row * 100, 12, 5, 5), (250, 200, 60, 220))
    for x0, x1 in ((-120, 80), (560, 760)):
        p.rect(x0, -200, x1, 1400, (250, 210, 230, 255))
    return p.result()


def bg_hands():
    return bg_velvet((150, 30, 60, 255), (220, 70, 110, 255), "hands")


def bg_feet():
    p = bg_velvet((120, 40, 120, 255), (200, 90, 170, 255), "feet")
    return p


def bg_wedding():
    p = bg_pic()
    sky(p, (120, 20, 50, 255), (240, 120, 60, 255))
    mandala_bg(p, 320, 720, 520, (255, 220, 120, 255))
    for s in (-1, 1):
        x = 320 + s * 290
        p.rect(x - 32, 160, x + 32, 1100, ("lin", (x - 32, 0), (x + 32, 0), [(0, (200, 140, 40, 255)), (0.5, (255, 220, 120, 255)), (1, (200, 140, 40, 255))]), OUT, 3)
        for k in range(8):
            flower(p, x, 220 + k * 110, 18, (255, 150, 30, 255), (220, 40, 40, 255))
    p.poly([(-120, 1100), (320, 1300), (760, 1100), (760, 1040), (320, 1220), (-120, 1040)], (220, 40, 60, 255), OUT, 3)
    garland_row(p, 1080, 9, (255, 160, 30, 255), 50)
    floor(p, 200, (200, 60, 60, 255), (140, 30, 40, 255))
    return p.result()


PHOTO_THEMES = [
    ("garden", (140, 210, 255), (200, 245, 180)), ("palace", (255, 200, 150), (255, 240, 210)),
    ("sunset", (255, 120, 90), (255, 210, 120)), ("night", (30, 30, 90), (90, 60, 150)),
    ("flowers", (255, 190, 220), (255, 235, 245)), ("temple", (255, 170, 80), (255, 225, 150)),
    ("lake", (120, 200, 240), (180, 230, 210)), ("balloons", (170, 220, 255), (250, 230, 255)),
    ("lights", (70, 30, 80), (160, 70, 120)), ("hills", (170, 210, 255), (230, 250, 255)),
]


def bg_photo(n):
    kind, top, bot = PHOTO_THEMES[n - 1]
    p = bg_pic()
    sky(p, rgba(top), rgba(bot))
    rr = rnd("photo", n)
    x0, y0, x1, y1 = full_rect(p)
    if kind == "garden":
        for k in range(6):
            p.circle(-100 + k * 170, 420, 150, (90, 170, 80, 255), (50, 110, 50, 255), 3)
        scatter(p, "g", 60, lambda x, y, r: flower(p, x, r.uniform(-150, 420), 12, hsv(r.random(), 0.5, 1.0)))
        p.circle(520, 1000, 70, (255, 240, 120, 255))
    elif kind == "palace":
        p.rect(-40, 200, 680, 760, (250, 230, 200, 255), OUT, 3)
        for k in range(5):
            x = 0 + k * 160
            p.spoly([(x - 50, 300), (x + 50, 300), (x + 50, 600), (x, 690), (x - 50, 600)], (200, 150, 120, 255), OUT, 2, n=4)
        p.ellipse(320, 830, 150, 120, (250, 220, 180, 255), OUT, 3)
        p.line([(320, 950), (320, 1010)], 6, (200, 150, 60, 255))
    elif kind == "sunset":
        p.circle(320, 520, 170, (255, 230, 120, 255))
        p.rect(x0, y0, x1, 420, ("lin", (0, 420), (0, y0), [(0, (60, 120, 200, 255)), (1, (30, 60, 130, 255))]))
        for k in range(8):
            p.line([(320 - 140 + k * 10, 400 - k * 30), (320 + 140 - k * 10, 400 - k * 30)], 4, (255, 220, 140, 150))
    elif kind == "night":
        scatter(p, "night", 90, lambda x, y, r: p.sparkle(x, y, r.uniform(4, 12)))
        p.circle(480, 980, 70, (255, 250, 220, 255))
        p.circle(505, 1000, 62, rgba(top))
    elif kind == "flowers":
        scatter(p, "fw", 140, lambda x, y, r: flower(p, x, y, r.uniform(18, 34), hsv(0.9 + r.uniform(-0.08, 0.08), r.uniform(0.3, 0.7), 1.0)))
    elif kind == "temple":
        p.poly([(120, 200), (520, 200), (460, 700), (320, 900), (180, 700)], (230, 140, 70, 255), OUT, 3)
        for k in range(5):
            p.line([(160 + k * 10, 300 + k * 100), (480 - k * 10, 300 + k * 100)], 6, (250, 200, 110, 255))
        p.poly([(310, 900), (330, 900), (320, 980)], (255, 80, 40, 255))
    elif kind == "lake":
        p.rect(x0, y0, x1, 520, (80, 160, 210, 255))
        for k in range(10):
            x, y = rr.uniform(-100, 740), rr.uniform(-100, 480)
            p.ellipse(x, y, 50, 18, (70, 160, 80, 255), OUT, 2)
            flower(p, x, y + 12, 14, (255, 140, 190, 255))
        p.poly([(-120, 520), (100, 760), (300, 560), (500, 800), (760, 520)], (110, 170, 120, 255), OUT, 2)
    elif kind == "balloons":
        for k in range(18):
            x, y = rr.uniform(-100, 740), rr.uniform(300, 1300)
            c = hsv(rr.random(), 0.6, 1.0)
            p.line([(x, y - 60), (x + rr.uniform(-20, 20), y - 200)], 2, (120, 120, 120, 200))
            p.ellipse(x, y, 44, 56, c, shade(c, 0.6), 2)
            p.gloss(x - 12, y + 20, 12, 18, 150)
    elif kind == "lights":
        for row in range(6):
            pts = [(x0 + k * 40, 1300 - row * 200 - 40 * math.sin(k / 3.0)) for k in range(24)]
            p.line(pts, 2, (60, 40, 60, 255))
            for q in pts[::2]:
                p.circle(q[0], q[1] - 8, 9, (255, 230, 120, 255))
                p.circle(q[0], q[1] - 8, 18, (255, 230, 120, 70))
    else:
        p.poly([(-120, 300), (150, 900), (400, 400), (560, 1000), (760, 420), (760, -200), (-120, -200)], (120, 150, 190, 255), OUT, 3)
        p.poly([(110, 820), (150, 900), (190, 820)], (255, 255, 255, 255))
        p.poly([(515, 900), (560, 1000), (605, 900)], (255, 255, 255, 255))
        p.rect(x0, y0, x1, 250, (120, 190, 110, 255))
    floor(p, 150, shade(bot, 0.85), shade(bot, 0.65))
    return p.result()


def photo_thumb(n):
    im = bg_photo(n)
    # the central part of the design area
    crop = im.crop((120, 192 + 200, 760, 1328 - 200)).resize((128, 116), Image.LANCZOS)
    p = Pic(148, 140)
    p.rrect(4, 4, 144, 136, 18, (255, 255, 255, 255), OUT, 3)
    pp = Pic(148, 140)
    pp.img.paste(crop.resize((256, 232), Image.LANCZOS), (20, 24))
    pp.clip(pp.m_rrect(10, 12, 138, 128, 14))
    p.img.alpha_composite(pp.img)
    return p.result()


def photo_frame():
    """Frame whose window (the crop size, 440 x 560) sits 4 right of and 36 above its centre."""
    w, h = 540, 720
    p = Pic(w, h)
    cx, cy = w / 2.0 + 4, h / 2.0 + 36
    outer = p.m_rrect(8, 8, w - 8, h - 8, 40)
    win = p.m_rrect(cx - 220, cy - 280, cx + 220, cy + 280, 16)
    p.paint(Pic.sub(outer, win), ("lin", (0, h), (w, 0), [(0, (255, 220, 120, 255)), (0.5, (240, 160, 40, 255)), (1, (255, 220, 120, 255))]), OUT, 4)
    for k in range(12):
        a = k / 12.0
        flower(p, 20 + a * (w - 40), 24, 14, (255, 90, 140, 255))
        flower(p, 20 + a * (w - 40), h - 24, 14, (255, 90, 140, 255))
    p.paint(Pic.sub(p.dilate(win, 6), win), (255, 255, 255, 255))
    p.text("Our Wedding", w / 2.0, 50, 30, (255, 255, 255, 255), OUT, 3)
    return p.result()


def photo_white():
    im = Image.new("RGB", (440, 560), (255, 255, 255))
    return im


def camera():
    p = Pic(140, 120)
    p.rrect(10, 10, 130, 92, 20, ("lin", (0, 92), (0, 10), [(0, (120, 200, 255, 255)), (1, (40, 110, 210, 255))]), OUT, 4)
    p.rrect(40, 86, 80, 108, 6, (40, 110, 210, 255), OUT, 3)
    p.circle(70, 50, 30, (60, 60, 80, 255), OUT, 3)
    p.circle(70, 50, 20, ("rad", (62, 58), 24, [(0, (160, 200, 255, 255)), (1, (30, 40, 80, 255))]))
    p.circle(62, 58, 6, (255, 255, 255, 220))
    p.circle(112, 78, 7, (255, 240, 120, 255), OUT, 2)
    return p.result()
