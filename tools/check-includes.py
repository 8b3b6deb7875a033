#!/usr/bin/env python3
"""Lists includes in src/ that point the wrong way.

Layers, lowest first: engine, sdk, core, the game folders, levels. A file may include its own layer and the ones
below it, never one above; nothing outside levels/ includes a level. The window, GL, audio, physics, text and SQL
libraries are reached only from .cpp files in engine/ and sdk/: a header there may wrap one of them only if no file
outside engine/ and sdk/ includes that header, directly or through another.

Usage: check-includes.py [SRC_DIR]. Prints one line per wrong include and exits 1 if there is any.
"""
import re
import sys
from pathlib import Path

RANK = {"engine": 0, "sdk": 1, "core": 2, "profile": 3, "app": 3, "meta": 3, "ads": 3, "commerce": 3,
        "services": 3, "device": 3, "levels": 4}
TOP = 5  # main.cpp, pch.h
LIBRARIES = re.compile(r"(SDL|GL/|GLES|EGL/|epoxy/|AL/|box2d/|btBullet|Bullet|LinearMath/|pango|fribidi|harfbuzz|hb\.h"
                       r"|hb-|cairo|librsvg/|glib|gdk-pixbuf/|ft2build|freetype|fontconfig/|sqlite3|md4c|vorbis/|ogg/"
                       r"|theora/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def layer(rel: Path) -> int:
    return RANK.get(rel.parts[0], TOP) if len(rel.parts) > 1 else TOP


def main() -> int:
    src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src").resolve()
    files = [p for p in src.rglob("*") if p.suffix in (".h", ".hpp", ".cpp", ".inl")]
    quoted, libs = {}, {}
    for path in files:
        rel = path.relative_to(src)
        quoted[rel], libs[rel] = [], []
        for n, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            if kind == '"':
                target = (path.parent / name).resolve()
                target = target if target.exists() else src / name
                if target.exists() and target.is_relative_to(src):
                    quoted[rel].append((n, target.relative_to(src)))
            elif LIBRARIES.match(name):
                libs[rel].append((n, name))

    # Which headers bring in an outside library, directly or through another header.
    carries = {rel: found[0][1] for rel, found in libs.items() if found}
    changed = True
    while changed:
        changed = False
        for rel, targets in quoted.items():
            if rel in carries:
                continue
            for _, target in targets:
                if target in carries:
                    carries[rel] = carries[target]
                    changed = True
                    break

    wrong = []
    for rel in sorted(quoted):
        inside = rel.parts[0] in ("engine", "sdk") and len(rel.parts) > 1
        for n, target in quoted[rel]:
            if layer(target) > layer(rel):
                wrong.append(f"{rel}:{n}: includes {target}, a layer above it")
            elif not inside and target in carries and target.parts[0] in ("engine", "sdk"):
                wrong.append(f"{rel}:{n}: includes {target}, which brings in <{carries[target]}>")
        for n, name in libs[rel]:
            if not inside:
                wrong.append(f"{rel}:{n}: includes <{name}> outside engine/ and sdk/")
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} wrong-way include(s)", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
