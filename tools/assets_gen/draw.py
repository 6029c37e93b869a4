"""Small vector-style painter on top of PIL.

Coordinates are y-up, like the game's design space. A picture can carry an
origin so that shapes are given in the coordinates of the screen they are
shown on; the picture then covers the box [ox, ox + w] x [oy, oy + h].
Everything is drawn at SS times the size and scaled down at the end, which
gives smooth edges.
"""
import math
import os

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 2
FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def font(size, bold=True, serif=False):
    name = "DejaVu%s%s.ttf" % ("Serif" if serif else "Sans", "-Bold" if bold else "")
    return ImageFont.truetype(os.path.join(FONT_DIR, name), int(size))


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def rgba(c):
    if isinstance(c, str):
        return hexc(c)
    if len(c) == 3:
        return (c[0], c[1], c[2], 255)
    return tuple(c)


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    c = rgba(c)
    if f <= 1:
        return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])
    g = f - 1
    return (int(c[0] + (255 - c[0]) * g), int(c[1] + (255 - c[1]) * g),
            int(c[2] + (255 - c[2]) * g), c[3])


def alpha(c, a):
    c = rgba(c)
    return (c[0], c[1], c[2], int(a))


def mix(c1, c2, t):
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(int(c1[i] + (c2[i] - c1[i]) * t) for i in range(4))


def hsv(h, s, v, a=255):
    import colorsys
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), a)


# ---------------------------------------------------------------- geometry

def ellipse_pts(cx, cy, rx, ry, n=72, a0=0.0, a1=360.0, rot=0.0):
    pts = []
    cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    full = abs(a1 - a0) >= 360
    cnt = n if full else n + 1
    for i in range(cnt):
        a = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def smooth(pts, closed=True, n=10):
    """Catmull-Rom curve through the points."""
    out = []
    m = len(pts)
    rng = range(m) if closed else range(m - 1)
    for i in rng:
        p0 = pts[(i - 1) % m] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if closed or i + 2 < m else pts[-1]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(pts[-1])
    return out


def rotate_pts(pts, ang, cx, cy):
    """Counter-clockwise by ang degrees about (cx, cy) (y up)."""
    c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def star_pts(cx, cy, r1, r2, n=5, rot=90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rrect_pts(x0, y0, x1, y1, r, n=8):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    for (cx, cy, a0) in ((x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180), (x1 - r, y0 + r, 270)):
        for k in range(n + 1):
            a = math.radians(a0 + 90 * k / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_pts(cx, cy, s, n=60):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 16, cy + y * s / 16))
    return pts


def teardrop_pts(cx, cy, r, length, ang=90.0, n=40):
    """A drop whose round end is at (cx, cy) and whose tip points along ang."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = r * math.cos(t)
        y = r * math.sin(t)
        if x > 0:
            x = x * (1 + (length / r - 1) * (x / r) ** 2)
        pts.append((x, y))
    ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


# ---------------------------------------------------------------- picture

class Pic:
    def __init__(self, w, h, origin=(0.0, 0.0), ss=SS, bg=None):
        self.w, self.h = int(w), int(h)
        self.ox, self.oy = origin
        self.ss = ss
        self.W, self.H = self.w * ss, self.h * ss
        self.img = Image.new("RGBA", (self.W, self.H), rgba(bg) if bg else (0, 0, 0, 0))

    # design point -> pixel of the big image
    def px(self, x, y):
        return ((x - self.ox) * self.ss, (self.h - (y - self.oy)) * self.ss)

    def pxs(self, pts):
        return [self.px(x, y) for x, y in pts]

    # ---- masks
    def blank(self):
        return Image.new("L", (self.W, self.H), 0)

    def m_poly(self, pts):
        m = self.blank()
        if len(pts) >= 3:
            ImageDraw.Draw(m).polygon(self.pxs(pts), fill=255)
        return m

    def m_ellipse(self, cx, cy, rx, ry, rot=0.0):
        if rot:
            return self.m_poly(ellipse_pts(cx, cy, rx, ry, 96, rot=rot))
        m = self.blank()
        x0, y0 = self.px(cx - rx, cy + ry)
        x1, y1 = self.px(cx + rx, cy - ry)
        ImageDraw.Draw(m).ellipse((x0, y0, x1, y1), fill=255)
        return m

    def m_rect(self, x0, y0, x1, y1):
        m = self.blank()
        a, b = self.px(x0, y1)
        c, d = self.px(x1, y0)
        ImageDraw.Draw(m).rectangle((a, b, c, d), fill=255)
        return m

    def m_rrect(self, x0, y0, x1, y1, r):
        return self.m_poly(rrect_pts(x0, y0, x1, y1, r))

    def m_line(self, pts, width, round_caps=True):
        m = self.blank()
        d = ImageDraw.Draw(m)
        p = self.pxs(pts)
        w = max(1, int(width * self.ss))
        if len(p) >= 2:
            d.line(p, fill=255, width=w, joint="curve")
        if round_caps:
            r = w / 2.0
            for q in (p[0], p[-1]):
                d.ellipse((q[0] - r, q[1] - r, q[0] + r, q[1] + r), fill=255)
        return m

    def m_text(self, text, x, y, size, bold=True, anchor="mm", serif=False):
        m = self.blank()
        d = ImageDraw.Draw(m)
        d.text(self.px(x, y), text, font=font(size * self.ss, bold, serif), fill=255, anchor=anchor)
        return m

    @staticmethod
    def union(*ms):
        out = ms[0]
        for m in ms[1:]:
            out = ImageChops.lighter(out, m)
        return out

    @staticmethod
    def sub(a, b):
        return ImageChops.subtract(a, b)

    @staticmethod
    def inter(a, b):
        return ImageChops.multiply(a, b)

    def dilate(self, m, r):
        r = max(1, int(r * self.ss))
        b = m.filter(ImageFilter.BoxBlur(r))
        return b.point(lambda v: min(255, v * 3))

    def blur(self, m, r):
        return m.filter(ImageFilter.GaussianBlur(r * self.ss))

    # ---- paints
    def _paint_array(self, paint, box):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        if paint is None:
            return None
        if isinstance(paint, (tuple, list, str)) and not (isinstance(paint, tuple) and len(paint) and isinstance(paint[0], str) and paint[0] in ("lin", "rad")):
            c = rgba(paint)
            arr = np.empty((h, w, 4), np.float32)
            arr[:] = c
            return arr
        kind = paint[0]
        ys, xs = np.mgrid[y0:y1, x0:x1].astype(np.float32)
        # back to design coordinates
        dx = xs / self.ss + self.ox
        dy = (self.H - ys) / self.ss + self.oy
        if kind == "lin":
            _, (ax, ay), (bx, by), stops = paint
            vx, vy = bx - ax, by - ay
            ll = vx * vx + vy * vy or 1.0
            t = ((dx - ax) * vx + (dy - ay) * vy) / ll
        else:
            _, (cx, cy), r, stops = paint
            t = np.sqrt((dx - cx) ** 2 + (dy - cy) ** 2) / max(r, 1e-3)
        t = np.clip(t, 0.0, 1.0)
        stops = [(s, rgba(c)) for s, c in stops]
        arr = np.zeros((h, w, 4), np.float32)
        pos = np.array([s for s, _ in stops], np.float32)
        for ch in range(4):
            vals = np.array([c[ch] for _, c in stops], np.float32)
            arr[..., ch] = np.interp(t, pos, vals)
        return arr

    def paint(self, m, paint, outline=None, ow=3.0, opacity=1.0):
        """Fill mask m with paint; outline (a colour) of width ow goes outside."""
        if outline is not None and ow > 0:
            self.paint(self.dilate(m, ow), outline, opacity=opacity)
        box = m.getbbox()
        if not box:
            return
        arr = self._paint_array(paint, box)
        ma = np.asarray(m.crop(box), np.float32) / 255.0
        arr[..., 3] *= ma * opacity
        layer = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
        self.img.alpha_composite(layer, dest=(box[0], box[1]))

    # ---- convenience shapes
    def poly(self, pts, fill, outline=None, ow=3.0, opacity=1.0):
        self.paint(self.m_poly(pts), fill, outline, ow, opacity)

    def spoly(self, pts, fill, outline=None, ow=3.0, n=10, opacity=1.0):
        self.paint(self.m_poly(smooth(pts, True, n)), fill, outline, ow, opacity)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, ow=3.0, rot=0.0, opacity=1.0):
        self.paint(self.m_ellipse(cx, cy, rx, ry, rot), fill, outline, ow, opacity)

    def circle(self, cx, cy, r, fill, outline=None, ow=3.0, opacity=1.0):
        self.ellipse(cx, cy, r, r, fill, outline, ow, opacity=opacity)

    def rrect(self, x0, y0, x1, y1, r, fill, outline=None, ow=3.0, opacity=1.0):
        self.paint(self.m_rrect(x0, y0, x1, y1, r), fill, outline, ow, opacity)

    def rect(self, x0, y0, x1, y1, fill, outline=None, ow=3.0, opacity=1.0):
        self.paint(self.m_rect(x0, y0, x1, y1), fill, outline, ow, opacity)

    def line(self, pts, width, fill, outline=None, ow=2.0, opacity=1.0, smooth_n=0):
        if smooth_n:
            pts = smooth(pts, False, smooth_n)
        self.paint(self.m_line(pts, width), fill, outline, ow, opacity)

    def text(self, text, x, y, size, fill, outline=None, ow=4.0, bold=True, serif=False, shadow=True):
        m = self.m_text(text, x, y, size, bold, serif=serif)
        if shadow:
            sh = m.transform(m.size, Image.AFFINE, (1, 0, -3 * self.ss, 0, 1, -3 * self.ss))
            self.paint(self.dilate(sh, ow) if outline else sh, (0, 0, 0, 90))
        self.paint(m, fill, outline, ow)

    def gloss(self, cx, cy, rx, ry, a=110, rot=0.0):
        """White highlight that makes a shape look round and shiny."""
        self.ellipse(cx, cy, rx, ry, ("rad", (cx, cy), max(rx, ry), [(0, (255, 255, 255, a)), (1, (255, 255, 255, 0))]), rot=rot)

    def sparkle(self, cx, cy, r, col=(255, 255, 255, 230)):
        self.poly(star_pts(cx, cy, r, r * 0.22, 4, 90), col)

    def paste(self, other, x=None, y=None):
        """Composite another Pic whose origin is given in this picture's space."""
        im = other.img
        if other.ss != self.ss:
            im = im.resize((other.w * self.ss, other.h * self.ss), Image.LANCZOS)
        ox = other.ox if x is None else x
        oy = other.oy if y is None else y
        px, py = self.px(ox, oy + other.h)
        self.img.alpha_composite(im, dest=(int(round(px)), int(round(py))))

    def shadow_of(self, dx=6, dy=-6, blur=6, a=90):
        """Soft shadow image of the current content (returned, not applied)."""
        al = self.img.getchannel("A")
        sh = al.filter(ImageFilter.GaussianBlur(blur * self.ss))
        sh = sh.transform(sh.size, Image.AFFINE, (1, 0, -dx * self.ss, 0, 1, dy * self.ss))
        out = Image.new("RGBA", self.img.size, (40, 20, 30, 0))
        out.putalpha(sh.point(lambda v: v * a // 255))
        return out

    def under(self, im):
        """Put an image beneath the current content."""
        base = im.copy()
        base.alpha_composite(self.img)
        self.img = base

    def clip(self, m):
        """Keep only what lies inside mask m."""
        a = ImageChops.multiply(self.img.getchannel("A"), m)
        self.img.putalpha(a)

    def result(self):
        if self.ss == 1:
            return self.img
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def layer_from(pic, fn):
    """Draw fn(p) into a fresh picture of the same frame and return it."""
    p = Pic(pic.w, pic.h, (pic.ox, pic.oy), pic.ss)
    fn(p)
    return p
