#!/usr/bin/env python3
"""Writes the simulated leaderboard into content/config/LeaderBoardConfig.yaml: the score of every level and a board
of fictional players whose scores are spread evenly from one level's score to the score of the whole map, in
ascending order. The players' names and flags come from the sample files in tools/leaderboard/; the draws are seeded,
so running this again writes the same board.

Usage: tools/make-leaderboard.py
"""
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
SAMPLES = ROOT / "tools" / "leaderboard"
OUT = ROOT / "content" / "config" / "LeaderBoardConfig.yaml"

BASIC_WIN_SCORES = [10, 15, 20, 25]
MAX_LEVEL_COUNT = 399
BOARD_LENGTH = 200


def lines(name):
    return [line.strip() for line in (SAMPLES / name).read_text(encoding="utf-8").splitlines() if line.strip()]


def main():
    rng = random.Random(20261229)
    names = lines("LeaderBoardInitialNameSet.csv")
    avatars = lines("LeaderBoardAvatarIdSet.csv")
    photo_of_name = [rng.randrange(len(avatars)) for _ in names]
    scores = [rng.choice(BASIC_WIN_SCORES) for _ in range(MAX_LEVEL_COUNT)]

    # The simulated distribution: player d scores somewhere in the d-th of BOARD_LENGTH equal steps.
    top = sum(scores)
    first = next(score for score in scores if score)
    step = (top - first) / BOARD_LENGTH
    distribution = [int(first + step * d + step * rng.random()) for d in range(BOARD_LENGTH)]

    # Distinct names while they last.
    picks = rng.sample(range(len(names)), min(len(names), BOARD_LENGTH))
    while len(picks) < BOARD_LENGTH:
        picks += rng.sample(range(len(names)), min(len(names), BOARD_LENGTH - len(picks)))

    out = ["# The simulated leaderboard, written by tools/make-leaderboard.py: the score of each level (level number - 1)",
           "# and the board of fictional players in ascending score order (the last row is rank 1).",
           f"basicWinScores: {BASIC_WIN_SCORES}",
           f"maxLevelCount: {MAX_LEVEL_COUNT}",
           f"boardLength: {BOARD_LENGTH}",
           f"maxPossiblescore: {top}",
           "singleLevelScores: [" + ", ".join(str(s) for s in scores) + "]",
           "Board:"]
    for i in range(BOARD_LENGTH):
        name = names[picks[i]]
        out.append(f"  - {{Name: \"{name}\", PhotoId: {avatars[photo_of_name[picks[i]]]}, Score: {distribution[i]}}}")
    OUT.write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
