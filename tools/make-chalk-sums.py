#!/usr/bin/env python3
"""Writes the chalk sums of level 1028 as SVGs of hand-drawn strokes (no fonts needed): one picture a sum."""
import pathlib

# Strokes of each character in a 40 x 60 cell, drawn with round chalk lines.
GLYPHS = {
    "0": '<ellipse cx="20" cy="30" rx="15" ry="25"/>',
    "1": '<path d="M11 15 L22 5 L22 56"/>',
    "2": '<path d="M6 17 C6 2 34 2 34 17 C34 30 6 42 6 56 L35 56"/>',
    "3": '<path d="M6 9 C14 0 34 2 32 16 C30 26 21 28 16 28 C27 28 36 34 34 46 C32 60 10 60 4 52"/>',
    "4": '<path d="M28 56 L28 5 L4 40 L37 40"/>',
    "5": '<path d="M33 5 L10 5 L8 27 C20 20 36 26 34 42 C32 58 10 60 4 50"/>',
    "7": '<path d="M4 5 L36 5 L16 56"/>',
    "8": '<circle cx="20" cy="16" r="11"/><circle cx="20" cy="42" r="14"/>',
    "9": '<circle cx="20" cy="18" r="13"/><path d="M33 18 C34 40 28 56 10 56"/>',
    "+": '<path d="M20 19 L20 45 M7 32 L33 32"/>',
    "=": '<path d="M7 25 L33 25 M7 40 L33 40"/>',
}
ADVANCE, SPACE = 46, 22
SUMS = {"sum-a": "9 + 5 = 2", "sum-b": "7 + 8 = 3", "sum-c": "10 + 4 = 12", "sum-d": "11 + 2 = 1"}


def write(path: pathlib.Path, text: str) -> None:
    x, parts = 10, []
    for char in text:
        if char == " ":
            x += SPACE
            continue
        parts.append(f'<g transform="translate({x} 14)">{GLYPHS[char]}</g>')
        x += ADVANCE
    width = x + 10
    path.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} 88" width="{width}" height="88">\n'
        f'  <!-- "{text}" in chalk -->\n'
        f'  <g fill="none" stroke="#F4F1E6" stroke-width="7" stroke-linecap="round" stroke-linejoin="round">\n'
        f'    {"".join(parts)}\n  </g>\n</svg>\n')


if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent.parent / "content" / "levels" / "1028"
    for name, text in SUMS.items():
        write(folder / f"{name}.svg", text)
