"""Contact sheet: every picture as a small labelled thumbnail, a few JPEG pages."""
import os

from PIL import Image, ImageDraw

from .draw import font

CELL = 112
COLS = 10
ROWS = 13


def write(assets, names, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for f in os.listdir(out_dir):
        if f.startswith("sheet_") and f.endswith(".jpg"):
            os.remove(os.path.join(out_dir, f))
    per = COLS * ROWS
    f = font(9, bold=False)
    for page in range((len(names) + per - 1) // per):
        chunk = names[page * per:(page + 1) * per]
        sheet = Image.new("RGB", (COLS * CELL, ROWS * CELL), (235, 235, 240))
        d = ImageDraw.Draw(sheet)
        for i, name in enumerate(chunk):
            x, y = (i % COLS) * CELL, (i // COLS) * CELL
            # a checker shows transparency
            for cy in range(0, CELL - 16, 8):
                for cx in range(0, CELL, 8):
                    if (cx // 8 + cy // 8) % 2:
                        d.rectangle((x + cx, y + cy, x + cx + 7, y + cy + 7), fill=(215, 215, 222))
            im = Image.open(os.path.join(assets, name)).convert("RGBA")
            im.thumbnail((CELL - 6, CELL - 20))
            sheet.paste(im, (x + (CELL - im.width) // 2, y + 2 + (CELL - 20 - im.height) // 2), im)
            label = name if len(name) <= 22 else name[:21] + "~"
            d.text((x + CELL // 2, y + CELL - 8), label, fill=(40, 40, 60), font=f, anchor="mm")
        sheet.save(os.path.join(out_dir, "sheet_%02d.jpg" % (page + 1)), quality=72, optimize=True)
