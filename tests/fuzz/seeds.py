#!/usr/bin/env python3
"""Writes the text seeds of tests/fuzz/corpus/ from the repository's own content and test fixtures.

The store targets' binary seeds come from `build-fuzz/fuzz-make-seeds tests/fuzz/corpus/store_stream
tests/fuzz/corpus/store_record`. Inputs that once failed are kept beside the seeds as crash-<what> and never rewritten
here.
"""
import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests/fuzz/corpus"


def put(target, data):
    if isinstance(data, str):
        data = data.encode()
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / ("seed-" + hashlib.sha1(data).hexdigest()[:12])).write_bytes(data)


def serialised_text(text):
    """The old version's file of one text, as tests/fixtures/saves.sh writes it."""
    body = text.encode()
    length, prefix = len(body), bytearray()
    while length >= 128:
        prefix.append((length & 127) | 128)
        length >>= 7
    prefix.append(length)
    head = bytes.fromhex("0001000000ffffffff01000000000000000601000000")
    return head + bytes(prefix) + body + b"\x0b"


languages = sorted((ROOT / "content/languages").glob("*.txt")) + [ROOT / "tests/fixtures/bonus/en.txt"]
for path in languages:
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    for start in sorted({0, len(lines) // 2, max(0, len(lines) - 60)}):
        put("language_file", "".join(lines[start:start + 60]))
    marked = [line.split(" = ", 1)[1].rstrip("\n") for line in lines if " = " in line and "<" in line]
    for text in marked[:40]:
        put("rich_text", text)
    plain = [line.split(" = ", 1)[1].rstrip("\n") for line in lines if " = " in line]
    for text in plain[:400:40]:
        put("rich_text", text)

for path in sorted((ROOT / "content/web").glob("*.md")):
    text = path.read_text(encoding="utf-8")
    put("markdown", text)
    for part in re.split(r"\n(?=#)", text):
        put("markdown", part)

# Profiles and legacy files as the profile tests and the start-up scenarios write them.
profiles = []
for path in [ROOT / "tests/profile/user_model_test.cpp", ROOT / "tests/fixtures/profile/scenarios.sh"]:
    text = path.read_text(encoding="utf-8")
    profiles += re.findall(r"R\"\((\{.*?\})\)\"", text)
    profiles += [m.replace("'$device'", "device-1") for m in re.findall(r"'(\{\"[^\n]*\})'", text)]
joined = "".join(re.findall(r'R"\((.*?)\)"', (ROOT / "tests/profile/user_model_test.cpp").read_text(), re.S)[:3])
profiles.append(joined)
for json in profiles:
    put("profile_json", json)
    put("legacy_files", serialised_text(json))
    put("legacy_files", json)

# Remote values as the configuration tests and the driver scenarios set them.
remote = ["true", "false", "0", "-1", "60", "2147483648", "0.25", "1e40", "", " ", "Movie", "1,1,390", "null",
          '["a1","b2"]', "[1,2,3]", '{"a":1}', "[[1,2],[3]]", '"text"', "[]", "{}"]
for path in sorted((ROOT / "tests/fixtures").rglob("*")):
    if path.is_file() and path.suffix in (".play", ".sh"):
        remote += re.findall(r"--set [A-Za-z]+\.[A-Za-z]+=(\S+)", path.read_text(encoding="utf-8", errors="replace"))
for value in remote:
    put("remote_config", value)


# Typed answers: the content kind, the limit, then pieces each ended by an action (0 type, 1 type and delete, 2 set).
def typed(kind, limit, *pieces):
    return bytes([kind, limit]) + b"".join(p.encode() + bytes([a]) for p, a in pieces)


for seed in [typed(1, 0, ("42", 0)), typed(1, 4, ("-17", 0), ("5", 1)), typed(0, 0, ("٣٤", 0)),
             typed(2, 6, ("Héllo", 0), ("wörld", 1)), typed(1, 0, ("2147483647", 0)), typed(1, 0, ("-0012", 2)),
             typed(0, 3, (" 12 ", 0)), typed(2, 0, ("Ça va", 2), ("", 1))]:
    put("typed_answer", seed)
