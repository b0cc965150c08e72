"""Writes the atlas sources: one SVG per sub-texture, the nine-slice centre cells and the list of
names the game asks for. Run from anywhere: python3 assets/atlas/source/build.py"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import skins  # noqa: E402


def main():
    out_dir = os.path.dirname(HERE)
    pictures = {}
    scale9 = {}
    for name, (svg, rect) in skins.all_skins().items():
        pictures[name] = svg
        if rect:
            scale9[name] = rect
    for mod in ("icons", "items", "achievements", "pictures"):
        try:
            m = __import__(mod)
        except ImportError:
            continue
        for name, svg in m.all_pictures().items():
            assert name not in pictures, name
            pictures[name] = svg
    for old in os.listdir(out_dir):
        if old.endswith(".svg") and old[:-4] not in pictures:
            os.remove(os.path.join(out_dir, old))
    for name, svg in pictures.items():
        with open(os.path.join(out_dir, name + ".svg"), "w") as f:
            f.write(svg)
    with open(os.path.join(out_dir, "scale9.txt"), "w") as f:
        for name in sorted(scale9):
            f.write("%s %d %d %d %d\n" % ((name,) + tuple(scale9[name])))
    with open(os.path.join(out_dir, "required.txt"), "w") as f:
        for name in sorted(pictures):
            f.write(name + "\n")
    print(len(pictures), "pictures")


if __name__ == "__main__":
    main()
