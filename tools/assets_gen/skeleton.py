"""The fire: a skeleton description, its text atlas and the atlas page."""
import json

from PIL import Image

from .draw import Pic, ellipse_pts, smooth, teardrop_pts

PAGE = "Fire.png"
PAGE_SIZE = (256, 256)
# region name -> (x, y of the top-left corner in the page, width, height)
REGIONS = {
    "flame_a": (2, 2, 90, 150),
    "flame_b": (94, 2, 90, 150),
    "flame_small": (186, 2, 56, 96),
    "glow": (2, 154, 100, 100),
    "logs": (104, 154, 130, 40),
    "ember": (104, 196, 16, 16),
}


def flame(w, h, lean, hot):
    p = Pic(w, h)
    tip = (w / 2.0 + lean, h - 3)
    body = smooth([(w / 2.0, 3), (w - 6, h * 0.22), (w * 0.86, h * 0.5), tip, (w * 0.16, h * 0.52), (6, h * 0.22)], True, 10)
    p.poly(body, ("lin", (0, 0), (0, h), [(0, (255, 90, 20, 255)), (0.6, (255, 150, 20, 240)), (1, (255, 220, 60, 200))]))
    inner = smooth([(w / 2.0, 8), (w * 0.74, h * 0.2), (w * 0.66, h * 0.45), (w / 2.0 + lean * 0.6, h * 0.72), (w * 0.32, h * 0.45), (w * 0.26, h * 0.2)], True, 8)
    p.poly(inner, ("lin", (0, 0), (0, h * 0.7), [(0, (255, 240, 150, 255)), (1, (255, 200, 60, 220))]) if hot else (255, 210, 80, 230))
    return p.result()


def page_image():
    page = Image.new("RGBA", PAGE_SIZE, (0, 0, 0, 0))
    glow = Pic(100, 100)
    glow.circle(50, 50, 48, ("rad", (50, 50), 48, [(0, (255, 200, 80, 200)), (1, (255, 120, 20, 0))]))
    logs = Pic(130, 40)
    logs.line([(10, 8), (120, 30)], 16, (130, 70, 40, 255), (70, 35, 20, 255), 2)
    logs.line([(10, 30), (120, 8)], 16, (150, 85, 45, 255), (70, 35, 20, 255), 2)
    ember = Pic(16, 16)
    ember.circle(8, 8, 6, ("rad", (8, 8), 7, [(0, (255, 255, 200, 255)), (1, (255, 140, 20, 0))]))
    pieces = {
        "flame_a": flame(90, 150, -8, True), "flame_b": flame(90, 150, 10, False), "flame_small": flame(56, 96, 4, True),
        "glow": glow.result(), "logs": logs.result(), "ember": ember.result(),
    }
    for name, (x, y, w, h) in REGIONS.items():
        page.alpha_composite(pieces[name], (x, y))
    return page


def atlas_text():
    lines = [PAGE, "size: %d,%d" % PAGE_SIZE, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, (x, y, w, h) in REGIONS.items():
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h), "  orig: %d, %d" % (w, h),
                  "  offset: 0, 0", "  index: -1"]
    return ("\n".join(lines) + "\n").encode("utf-8")


def region(name, x, y, rotation=0.0):
    _, _, w, h = REGIONS[name]
    return {"x": x, "y": y, "rotation": rotation, "width": w, "height": h, "name": name}


def bone(name, parent, x, y, length=0.0, rotation=0.0):
    b = {"name": name, "x": x, "y": y, "rotation": rotation, "scaleX": 1.0, "scaleY": 1.0, "length": length}
    if parent:
        b["parent"] = parent
    return b


def skeleton_json():
    dur = 1.2
    bones = [
        bone("root", None, 0.0, 0.0),
        bone("logs", "root", 0.0, 10.0, 60.0),
        bone("glow", "root", 0.0, 50.0),
        bone("flame_left", "root", -26.0, 12.0, 120.0, 8.0),
        bone("flame_right", "root", 26.0, 12.0, 120.0, -8.0),
        bone("flame_mid", "root", 0.0, 14.0, 150.0),
        bone("flame_core", "root", 0.0, 16.0, 90.0),
        bone("ember_1", "root", -18.0, 40.0),
        bone("ember_2", "root", 12.0, 40.0),
        bone("ember_3", "root", 30.0, 40.0),
    ]
    slots = [
        {"name": "glow", "bone": "glow", "attachment": "glow", "color": "ffffffb0"},
        {"name": "flame_left", "bone": "flame_left", "attachment": "flame_b", "color": "ffffffff"},
        {"name": "flame_right", "bone": "flame_right", "attachment": "flame_a", "color": "ffffffff"},
        {"name": "flame_mid", "bone": "flame_mid", "attachment": "flame_a", "color": "ffffffff"},
        {"name": "flame_core", "bone": "flame_core", "attachment": "flame_small", "color": "ffffffff"},
        {"name": "logs", "bone": "logs", "attachment": "logs", "color": "ffffffff"},
        {"name": "ember_1", "bone": "ember_1", "attachment": "ember", "color": "ffffffff"},
        {"name": "ember_2", "bone": "ember_2", "attachment": "ember", "color": "ffffffff"},
        {"name": "ember_3", "bone": "ember_3", "attachment": "ember", "color": "ffffffff"},
    ]
    # each flame stands on its bone: the picture's centre is half its height above the bone
    skin = {
        "glow": {"glow": region("glow", 0.0, 0.0)},
        "flame_left": {"flame_a": region("flame_a", 0.0, 60.0), "flame_b": region("flame_b", 0.0, 60.0)},
        "flame_right": {"flame_a": region("flame_a", 0.0, 60.0), "flame_b": region("flame_b", 0.0, 60.0)},
        "flame_mid": {"flame_a": region("flame_a", 0.0, 75.0), "flame_b": region("flame_b", 0.0, 75.0)},
        "flame_core": {"flame_small": region("flame_small", 0.0, 48.0)},
        "logs": {"logs": region("logs", 0.0, 0.0)},
        "ember_1": {"ember": region("ember", 0.0, 0.0)},
        "ember_2": {"ember": region("ember", 0.0, 0.0)},
        "ember_3": {"ember": region("ember", 0.0, 0.0)},
    }

    def rot(vals):
        n = len(vals)
        return [{"time": round(dur * i / (n - 1), 4), "angle": v} for i, v in enumerate(vals)]

    def scl(vals):
        n = len(vals)
        return [{"time": round(dur * i / (n - 1), 4), "x": x, "y": y} for i, (x, y) in enumerate(vals)]

    def tr(vals):
        n = len(vals)
        return [{"time": round(dur * i / (n - 1), 4), "x": x, "y": y} for i, (x, y) in enumerate(vals)]

    anim_bones = {
        "flame_left": {"rotate": rot([0, 5, -3, 4, 0]), "scale": scl([(1, 0.78), (0.92, 0.86), (1.05, 0.74), (0.95, 0.84), (1, 0.78)])},
        "flame_right": {"rotate": rot([0, -4, 3, -5, 0]), "scale": scl([(1, 0.8), (1.06, 0.72), (0.94, 0.86), (1.02, 0.76), (1, 0.8)])},
        "flame_mid": {"rotate": rot([0, 3, -4, 2, 0]), "scale": scl([(1, 1), (0.95, 1.1), (1.04, 0.92), (0.97, 1.06), (1, 1)]),
                      "translate": tr([(0, 0), (1, 2), (-1, 0), (1, 1), (0, 0)])},
        "flame_core": {"scale": scl([(1, 1), (1.1, 0.9), (0.9, 1.12), (1.05, 0.95), (1, 1)])},
        "glow": {"scale": scl([(1.6, 1.4), (1.75, 1.55), (1.55, 1.35), (1.7, 1.5), (1.6, 1.4)])},
        "ember_1": {"translate": tr([(0, 0), (-6, 60), (-10, 120), (-12, 150), (0, 0)])},
        "ember_2": {"translate": tr([(0, 100), (4, 140), (0, 0), (6, 50), (0, 100)])},
        "ember_3": {"translate": tr([(0, 60), (-4, 110), (-6, 150), (0, 0), (0, 60)])},
    }
    anim_slots = {
        "glow": {"color": [{"time": 0.0, "color": "ffffffb0"}, {"time": 0.3, "color": "ffffffe0"},
                           {"time": 0.6, "color": "ffffff90"}, {"time": 0.9, "color": "ffffffd0"}, {"time": dur, "color": "ffffffb0"}]},
        "flame_mid": {"attachment": [{"time": 0.0, "name": "flame_a"}, {"time": 0.3, "name": "flame_b"},
                                     {"time": 0.6, "name": "flame_a"}, {"time": 0.9, "name": "flame_b"}]},
        "flame_left": {"attachment": [{"time": 0.0, "name": "flame_b"}, {"time": 0.4, "name": "flame_a"}, {"time": 0.8, "name": "flame_b"}]},
        "flame_right": {"attachment": [{"time": 0.0, "name": "flame_a"}, {"time": 0.2, "name": "flame_b"}, {"time": 0.7, "name": "flame_a"}]},
        "ember_1": {"color": [{"time": 0.0, "color": "ffffffff"}, {"time": 0.9, "color": "ffffff00"}, {"time": dur, "color": "ffffffff"}]},
        "ember_2": {"color": [{"time": 0.0, "color": "ffffff80"}, {"time": 0.3, "color": "ffffff00"}, {"time": 0.6, "color": "ffffffff"}, {"time": dur, "color": "ffffff80"}]},
        "ember_3": {"color": [{"time": 0.0, "color": "ffffffa0"}, {"time": 0.6, "color": "ffffff00"}, {"time": 0.9, "color": "ffffffff"}, {"time": dur, "color": "ffffffa0"}]},
    }
    doc = {
        "skeleton": {"width": 160, "height": 200},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": {"Idle": {"bones": anim_bones, "slots": anim_slots}},
    }
    return (json.dumps(doc, indent=1, sort_keys=False) + "\n").encode("utf-8")
