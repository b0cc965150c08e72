"""Renders the atlas sources for a look: a contact sheet of every picture and each nine-slice skin
stretched to a control's size with the text colour it carries. Needs rsvg-convert and ImageMagick."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.dirname(HERE)

# skin -> (text colour, background behind the control, sample width, height)
SAMPLES = {
    "button": ("#333333", "#8E5615", 360, 110),
    "button-down": ("#333333", "#8E5615", 360, 110),
    "button-alt": ("#333333", "#8E5615", 360, 110),
    "button-grey": ("#333333", "#8E5615", 360, 110),
    "button-yellow": ("#333333", "#8E5615", 360, 110),
    "button-selected": ("#333333", "#8E5615", 360, 110),
    "button-panel": ("#333333", "#3A3833", 160, 90),
    "button-panel-down": ("#333333", "#3A3833", 160, 90),
    "message-box": ("#333333", "#29241E", 420, 200),
    "text-input-bg": ("#FFFFFF", "#E2D5B8", 420, 80),
    "profile-popup-bg": ("#FFFFFF", "#8E5615", 300, 70),
    "button-brown-background": ("#D5D5D5", "#E2D5B8", 360, 90),
    "name-tag-bg": ("#000000", "#6E9B3E", 220, 50),
    "alpha-panel": ("#FFFFFF", "#7FB7E0", 300, 120),
    "item-slot-background": ("#000000", "#E2D5B8", 120, 120),
    "horizontal-bar-container": ("#FFFFFF", "#E2D5B8", 300, 24),
    "horizontal-rule": ("#FFFFFF", "#393630", 360, 80),
    "line": ("#FFFFFF", "#29241E", 300, 5),
}


def run(*args):
    subprocess.run(args, check=True)


def nine_slice(png, rect, w, h, out, tmp):
    x, y, cw, ch = rect
    iw, ih = [int(v) for v in subprocess.check_output(
        ["identify", "-format", "%w %h", png]).split()]
    xs = [(0, x), (x, cw), (x + cw, iw - x - cw)]
    ys = [(0, y), (y, ch), (y + ch, ih - y - ch)]
    tw = [x, w - x - (iw - x - cw), iw - x - cw]
    th = [y, h - y - (ih - y - ch), ih - y - ch]
    rows = []
    for j, (py, ph) in enumerate(ys):
        cells = []
        for i, (px, pw) in enumerate(xs):
            cell = os.path.join(tmp, "c%d%d.png" % (i, j))
            run("convert", png, "-crop", "%dx%d+%d+%d" % (pw, ph, px, py), "+repage",
                "-resize", "%dx%d!" % (max(tw[i], 1), max(th[j], 1)), cell)
            cells.append(cell)
        row = os.path.join(tmp, "r%d.png" % j)
        run("convert", *cells, "+append", row)
        rows.append(row)
    run("convert", *rows, "-append", out)


def validate():
    """Every required name has its picture and back; pictures are self-contained with explicit sizes;
    nine-slice centres lie inside their pictures with room for the fixed corners."""
    import xml.etree.ElementTree as ET
    with open(os.path.join(ATLAS, "required.txt")) as f:
        required = [line.strip() for line in f if line.strip()]
    files = sorted(n[:-4] for n in os.listdir(ATLAS) if n.endswith(".svg"))
    problems = ["missing picture: " + n for n in sorted(set(required) - set(files))]
    problems += ["picture not required: " + n for n in sorted(set(files) - set(required))]
    sizes = {}
    for n in files:
        with open(os.path.join(ATLAS, n + ".svg")) as f:
            text = f.read()
        root = ET.fromstring(text)
        if not (root.get("width") and root.get("height") and root.get("viewBox")):
            problems.append(n + ": no explicit width, height and viewBox")
        for bad in ("href", "<image", "<filter", "@font-face", "<text"):
            if bad in text:
                problems.append(n + ": contains " + bad)
        sizes[n] = (float(root.get("width", 0)), float(root.get("height", 0)))
    with open(os.path.join(ATLAS, "scale9.txt")) as f:
        for line in f:
            n, x, y, w, h = line.split()
            x, y, w, h = int(x), int(y), int(w), int(h)
            W, H = sizes.get(n, (0, 0))
            if not (x > 0 and y > 0 and x + w < W and y + h < H):
                problems.append("%s: centre %d %d %d %d does not fit %gx%g" % (n, x, y, w, h, W, H))
    for p in problems:
        print(p)
    return not problems


def main():
    if not validate():
        sys.exit(1)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), "atlas-check")
    os.makedirs(os.path.join(out, "png"), exist_ok=True)
    scale9 = {}
    with open(os.path.join(ATLAS, "scale9.txt")) as f:
        for line in f:
            n, *r = line.split()
            scale9[n] = [int(v) for v in r]
    names = sorted(n[:-4] for n in os.listdir(ATLAS) if n.endswith(".svg"))
    for n in names:
        run("rsvg-convert", os.path.join(ATLAS, n + ".svg"), "-o", os.path.join(out, "png", n + ".png"))
    tiles = [os.path.join(out, "png", n + ".png") for n in names]
    for group, pick in (("icons", lambda n: n.startswith("icon-") or n.startswith("horse-")),
                        ("items", lambda n: n.startswith("item-") and n != "item-slot-background"),
                        ("achieve", lambda n: n.startswith("achieve")),
                        ("other", lambda n: True)):
        chosen = [t for t, n in zip(tiles, names) if pick(n) and
                  (group != "other" or not (n.startswith(("icon-", "horse-", "achieve")) or
                                           (n.startswith("item-") and n != "item-slot-background")))]
        if chosen:
            run("montage", "-label", "%t", *chosen, "-geometry", "+6+6", "-tile", "10x",
                "-background", "#8E5615", "-pointsize", "11", "-fill", "white",
                os.path.join(out, "sheet-%s.png" % group))
    with tempfile.TemporaryDirectory() as tmp:
        samples = []
        for n, (colour, back, w, h) in SAMPLES.items():
            if n not in scale9:
                continue
            stretched = os.path.join(tmp, n + "-s.png")
            nine_slice(os.path.join(out, "png", n + ".png"), scale9[n], w, h, stretched, tmp)
            sample = os.path.join(out, "skin-" + n + ".png")
            run("convert", "-size", "%dx%d" % (w + 40, h + 40), "xc:" + back, stretched,
                "-geometry", "+20+20", "-composite", "-font", "DejaVu-Sans-Bold",
                "-pointsize", str(min(28, max(h // 3, 9))), "-fill", colour, "-gravity", "center",
                "-annotate", "+0+0", "Sample 123", sample)
            samples.append(sample)
        run("montage", *samples, "-geometry", "+4+4", "-tile", "3x", "-background", "#777777",
            os.path.join(out, "sheet-skins.png"))
    print(out)


if __name__ == "__main__":
    main()
