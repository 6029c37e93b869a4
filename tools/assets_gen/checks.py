"""Checks that the fixed point lists of the play screens land on the art."""
import os

from PIL import Image

from . import points as PT


def _alpha(assets, name, cx, cy, x, y, mirror=False):
    im = Image.open(os.path.join(assets, name))
    w, h = im.size
    lx = (cx - x) + w / 2.0 if mirror else (x - cx) + w / 2.0
    ly = (y - cy) + h / 2.0
    px, py = int(lx), int(h - ly)
    if not (0 <= px < w and 0 <= py < h):
        return 0
    return im.getchannel("A").getpixel((px, py))


def _check(assets, label, name, pts, centre, right_centre=None, minimum=128):
    bad = []
    for i, (x, y) in enumerate(pts, 1):
        if right_centre and x > 320:
            a = _alpha(assets, name, right_centre[0], right_centre[1], x, y, mirror=True)
        else:
            a = _alpha(assets, name, centre[0], centre[1], x, y)
        if a < minimum:
            bad.append("%s point %d (%g, %g) is off %s" % (label, i, x, y, name))
    return bad


def run(assets):
    out = []
    out += _check(assets, "henna hand", "HMS_Hand.png", PT.HENNA_HANDS, (135, 760), (505, 760))
    out += _check(assets, "henna foot", "LMS_Leg.png", PT.HENNA_FEET, (177, 827), (466, 827))
    out += _check(assets, "haldi bride", "HG_B_Character.png", PT.HALDI_BRIDE, (320, 600))
    out += _check(assets, "haldi groom", "HG_G_Character.png", PT.HALDI_GROOM, (320, 568))
    out += _check(assets, "haldi paste", "HG_B_Haldi.png", PT.HALDI_BRIDE, (320, 600), minimum=100)
    out += _check(assets, "haldi paste", "HG_G_Haldi.png", PT.HALDI_GROOM, (320, 568), minimum=100)
    out += _check(assets, "spa sensor", "Spa_Face.png", PT.SPA_SENSORS, (324, 663))
    out += _check(assets, "spa mask", "mask_1.png", PT.SPA_SENSORS, (323, 620))
    out += _check(assets, "hair cream", "HSS_Hair_1.png", PT.HS_CREAM, (302.999329, 596.99707))
    out += _check(assets, "hair bubble", "HSS_Hair_1.png", PT.HS_BUBBLE, (302.999329, 596.99707))
    targets = [(236, 638), (420, 642), (233, 648), (417, 649)]
    out += _check(assets, "eye target", "Spa_White_part.png", targets, (325, 649))
    return out
