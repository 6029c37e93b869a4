#!/usr/bin/python3
"""Writes every asset of the game into assets/, the manifest and the contact sheet.

Usage: /usr/bin/python3 tools/make_assets.py [--only SUBSTRING] [--jobs N] [--no-sheet]
The output depends only on this code: running it twice gives the same files.
"""
import argparse
import io
import multiprocessing
import os
import sys
import time

sys.dont_write_bytecode = True  # keep tools/ free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from assets_gen import registry  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
MANIFEST = os.path.join(HERE, "asset_manifest.txt")
SHEETS = os.path.join(ROOT, "docs", "contact_sheet")


def encode(name, obj):
    from PIL import Image
    if isinstance(obj, bytes):
        return obj
    b = io.BytesIO()
    if name.endswith(".jpg"):
        obj.convert("RGB").save(b, "JPEG", quality=84, optimize=True)
    else:
        if obj.mode != "RGBA":
            obj = obj.convert("RGBA")
        obj.save(b, "PNG", optimize=True)
    return b.getvalue()


def run_job(name):
    fn, args = registry.JOBS[name]
    try:
        data = encode(name, fn(*args))
    except Exception:
        import traceback
        return name, traceback.format_exc()
    with open(os.path.join(ASSETS, name), "wb") as f:
        f.write(data)
    return name, len(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--no-sheet", action="store_true")
    a = ap.parse_args()
    names = sorted(registry.JOBS)
    todo = [n for n in names if a.only in n]
    os.makedirs(ASSETS, exist_ok=True)
    t0 = time.time()
    # the slow pictures first, so the pool stays busy to the end
    todo.sort(key=lambda n: (0 if n.endswith(".jpg") or "Level_icon" in n or "MS_Char" in n else 1, n))
    with multiprocessing.Pool(a.jobs) as pool:
        failed = []
        for i, (name, size) in enumerate(pool.imap_unordered(run_job, todo)):
            if isinstance(size, str):
                failed.append(name)
                print("FAILED %s\n%s" % (name, size), file=sys.stderr)
            if (i + 1) % 50 == 0 or i + 1 == len(todo):
                print("%4d/%d  %.0f s" % (i + 1, len(todo), time.time() - t0), flush=True)
    if failed:
        sys.exit("%d assets failed: %s" % (len(failed), " ".join(sorted(failed))))
    if a.only:
        return
    # nothing stray: assets/ holds exactly the generated names
    for n in os.listdir(ASSETS):
        if n not in registry.JOBS:
            os.remove(os.path.join(ASSETS, n))
    with open(MANIFEST, "w") as f:
        f.write("\n".join(names) + "\n")
    total = sum(os.path.getsize(os.path.join(ASSETS, n)) for n in names)
    print("%d files, %.1f MB" % (len(names), total / 1e6))
    from assets_gen import checks
    problems = checks.run(ASSETS)
    for p in problems:
        print("CHECK:", p)
    if not a.no_sheet:
        from assets_gen import sheet
        sheet.write(ASSETS, [n for n in names if n.endswith((".png", ".jpg"))], SHEETS)
    if problems:
        sys.exit(1)


if __name__ == "__main__":
    main()
