#!/usr/bin/env python3
"""Packs the asset folder for the browser: start.pack holds the files listed in
the start list, game.pack all the others. A pack is a 4-byte little-endian
length, a JSON index of that length ([[name, size], ...]), then the files'
bytes one after the other in the index's order.

    tools/pack_web_assets.py ASSET_DIR START_LIST OUT_DIR
"""
import json
import os
import struct
import sys


def read_list(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.append(line)
    return names


def write_pack(path, asset_dir, names):
    index = [[n, os.path.getsize(os.path.join(asset_dir, n))] for n in names]
    head = json.dumps(index, separators=(",", ":")).encode("utf-8")
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(struct.pack("<I", len(head)))
        out.write(head)
        for n in names:
            with open(os.path.join(asset_dir, n), "rb") as f:
                out.write(f.read())
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    asset_dir, start_list, out_dir = argv[1:]
    files = sorted(n for n in os.listdir(asset_dir) if os.path.isfile(os.path.join(asset_dir, n)))
    start = read_list(start_list)
    missing = [n for n in start if n not in files]
    if missing:
        print("pack_web_assets: not in %s: %s" % (asset_dir, ", ".join(missing)), file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    write_pack(os.path.join(out_dir, "start.pack"), asset_dir, start)
    write_pack(os.path.join(out_dir, "game.pack"), asset_dir, [n for n in files if n not in start])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
