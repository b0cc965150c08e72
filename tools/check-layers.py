#!/usr/bin/env python3
"""Fails when a source file includes something its layer may not use.

The layers, lowest first: the platform knows nothing of the game; the theme and the records know the
platform; the rows know the platform, the theme and the records; the game (the shell and every place) knows
all of them. SDL's headers belong to the platform alone, and GoogleTest to the tests.

Usage: check-layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

GAME = {"shell", "horses", "racing", "services", "community"}

# folder under src/ -> the folders under src/ its files may include from
ALLOWED = {
    "platform": {"platform"},
    "soundlite": {"platform", "soundlite"},
    "records": {"platform", "records"},
    "theme": {"platform", "theme"},
    "rows": {"platform", "theme", "records", "rows"},
}
for place in GAME:
    ALLOWED[place] = {"platform", "soundlite", "theme", "records", "rows"} | GAME

# Folders outside src/ whose files may include SDL directly: the platform's own tests and benchmarks.
SDL_ALLOWED_OUTSIDE = ("tests/platform/", "bench/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCES = ("*.h", "*.cpp")


def files(root, folder):
    base = root / folder
    for pattern in SOURCES:
        yield from sorted(base.rglob(pattern))


def check(root):
    problems = []
    src = root / "src"
    top_folders = {p.name for p in src.iterdir() if p.is_dir()}
    for layer, allowed in ALLOWED.items():
        for path in files(root, f"src/{layer}"):
            text = path.read_text(errors="replace")
            for m in INCLUDE.finditer(text):
                bracket, target = m.groups()
                line = text.count("\n", 0, m.start()) + 1
                where = f"{path.relative_to(root)}:{line}"
                head = target.split("/", 1)[0]
                if bracket == "<" and re.match(r"SDL\w*\.h$", target) and layer != "platform":
                    problems.append(f"{where}: {layer} includes <{target}>: SDL belongs to the platform")
                if bracket == "<" and target.startswith(("gtest/", "gmock/")):
                    problems.append(f"{where}: product code includes <{target}>")
                if bracket == '"' and "/" in target and head in top_folders and head not in allowed:
                    problems.append(f'{where}: {layer} may not include "{target}"')
    for folder in ("tests", "bench", "tools"):
        for path in files(root, folder):
            rel = str(path.relative_to(root))
            if rel.startswith(SDL_ALLOWED_OUTSIDE):
                continue
            text = path.read_text(errors="replace")
            for m in INCLUDE.finditer(text):
                if m.group(1) == "<" and re.match(r"SDL\w*\.h$", m.group(2)):
                    line = text.count("\n", 0, m.start()) + 1
                    problems.append(f"{rel}:{line}: includes <{m.group(2)}>: SDL belongs to the platform")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers' direction")
        return 1
    print("layers: every include goes the allowed way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
