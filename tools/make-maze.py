#!/usr/bin/env python3
"""Roller mazes: turns a maze drawn in text into its three-colour picture, and proves it can be painted.

    tools/make-maze.py content/levels/1100/maze.txt      # writes maze.png beside it, prints the shortest solution
    tools/make-maze.py --play content/levels/1100/maze.txt   # also writes that solution as solution.play

In the text, '#' is a wall, '.' a tile to paint and 'o' the ball's start; the top line is the picture's top row.
Every line must be as long as the first. The ball rolls from wall to wall, painting what it crosses; the solver
searches the fewest swipes that paint every tile and fails when there are none. It also fails a maze with a dead
end for the player: a state, reachable by some swipes, from which no swipes can paint what is left (the game has no
way to lose and no restart, so a player who rolled there would be stuck).
"""
import struct
import sys
import zlib
from collections import deque

COLOURS = {"#": (0, 0, 0, 255), ".": (255, 255, 255, 255), "o": (255, 0, 255, 255)}
STEPS = {"N": (0, 1), "S": (0, -1), "E": (1, 0), "W": (-1, 0)}


def read(path):
    rows = [line.rstrip("\n") for line in open(path, encoding="utf-8") if line.strip() and not line.startswith(";")]
    width = len(rows[0])
    for number, row in enumerate(rows):
        if len(row) != width or set(row) - set(COLOURS):
            sys.exit(f"{path}: row {number + 1} is not {width} cells of '#', '.' and 'o'")
    if sum(row.count("o") for row in rows) != 1:
        sys.exit(f"{path}: there must be exactly one ball")
    return rows


def write_png(rows, path):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + b"".join(bytes(COLOURS[c]) for c in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def solve(rows):
    """Breadth-first over (ball cell, painted tiles); cells are (x, y) with y up from the bottom row."""
    height, width = len(rows), len(rows[0])
    cell = {(x, height - 1 - r): c for r, row in enumerate(rows) for x, c in enumerate(row)}
    tiles = sorted(p for p, c in cell.items() if c == ".")
    index = {p: i for i, p in enumerate(tiles)}
    start = next(p for p, c in cell.items() if c == "o")
    everything = (1 << len(tiles)) - 1

    def roll(at, step):
        painted = 0
        x, y = at
        while cell.get((x + step[0], y + step[1]), "#") != "#":
            x, y = x + step[0], y + step[1]
            if (x, y) in index:
                painted |= 1 << index[(x, y)]
        return (x, y), painted

    seen = {(start, 0): None}
    edges = {}
    queue = deque([(start, 0)])
    while queue:
        state = queue.popleft()
        at, painted = state
        edges[state] = []
        for letter, step in STEPS.items():
            to, more = roll(at, step)
            if to == at:
                continue
            nxt = (to, painted | more)
            edges[state].append(nxt)
            if nxt not in seen:
                seen[nxt] = (state, letter)
                queue.append(nxt)
    won = [state for state in seen if state[1] == everything]
    if not won:
        return None, len(tiles), len(seen), []
    state = min(won, key=lambda s: depth(seen, s))
    moves = []
    while seen[state]:
        state, letter = seen[state]
        moves.append(letter)
    # States from which a win can still be reached, found backwards from the wins.
    back = {}
    for state, targets in edges.items():
        for target in targets:
            back.setdefault(target, []).append(state)
    alive = set(won)
    queue = deque(won)
    while queue:
        for earlier in back.get(queue.popleft(), []):
            if earlier not in alive:
                alive.add(earlier)
                queue.append(earlier)
    stuck = [state for state in seen if state not in alive]
    return moves[::-1], len(tiles), len(seen), stuck


def depth(seen, state):
    n = 0
    while seen[state]:
        state = seen[state][0]
        n += 1
    return n


def play(rows, moves, path):
    """The solution as driver lines: each swipe, then long enough for the ball to arrive (10 cells a second)."""
    height = len(rows)
    cell = {(x, height - 1 - r): c for r, row in enumerate(rows) for x, c in enumerate(row)}
    at = next(p for p, c in cell.items() if c == "o")
    words = {"N": "up", "S": "down", "E": "right", "W": "left"}
    lines = ["until playing within 30", "wait 1"]
    for letter in moves:
        step, cells = STEPS[letter], 0
        while cell.get((at[0] + step[0], at[1] + step[1]), "#") != "#":
            at, cells = (at[0] + step[0], at[1] + step[1]), cells + 1
        lines += [f"swipe {words[letter]}", f"wait {cells / 10 + 0.35:.2f}"]
    lines[-1] = "until won within 6"
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    write_play = "--play" in sys.argv
    for path in [a for a in sys.argv[1:] if a != "--play"]:
        rows = read(path)
        moves, tiles, states, stuck = solve(rows)
        if moves is None:
            sys.exit(f"{path}: no sequence of swipes paints all {tiles} tiles")
        if stuck:
            at, _ = stuck[0]
            sys.exit(f"{path}: {len(stuck)} states leave the ball stuck, e.g. at x {at[0]}, y {at[1]} (y up)")
        write_png(rows, path.rsplit(".", 1)[0] + ".png")
        if write_play:
            play(rows, moves, path.rsplit("/", 1)[0] + "/solution.play" if "/" in path else "solution.play")
        print(f"{path}: {len(rows[0])} x {len(rows)}, {tiles} tiles, {len(moves)} swipes ({states} states): "
              + " ".join(moves))


if __name__ == "__main__":
    main()
