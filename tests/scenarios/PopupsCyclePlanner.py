#!/usr/bin/env python3
"""Writes the real-window script of one whole game cycle (PopupsWholeCycle.txt).

The game deals its blocks from the seeded random generator, so a scripted
game can only be planned by playing it: the planner runs the game under
xvfb with the script so far, reads the board and the waiting blocks the game
saved in its data folder, picks the next placement and runs again from the
start, until the board is stuck. It does this for the first game, then
scripts the continue, and again for the continued game. The same seed, frame
time and inputs replay the same game, so the finished script plays it
through in one run.

    tests/scenarios/PopupsCyclePlanner.py BUILD_DIR > tests/scenarios/PopupsWholeCycle.txt

The placements fill the board without clearing lines where they can, so
each game ends after a dozen or so turns.
"""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))

SEED = 7
FIXED_DT = "0.0333333333"   # the same in the script's opening comment
CELL = 78.0
BOARD_ORIGIN = (-273.0, -233.0)  # centre of cell (0, 0)
LIFT = 150.0                     # the dragged block rides this far above the finger
SLOT_X = (-210.0, 0.0, 210.0)
SLOT_Y = -400.0
DRAG_SECONDS = 0.5
TURN_SECONDS = 1.6               # the drop, removals, score and the slot's new block

PLAY_FIRST, PLAY_SECOND = 6, 7
END_STATES = (8, 9, 10, 11)


def catalogue():
    with open(os.path.join(SOURCE, "assets", "Table", "block_info.json")) as f:
        rows = json.load(f)
    # The file's column 2 is the anchor's column.
    return {row["index"]: [(t["x"] - 2, t["y"]) for t in row["tile"]] for row in rows}


def read_prefs(data_dir):
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
    try:
        return {key: value for key, _, value in db.execute("SELECT key, kind, value FROM prefs")}
    finally:
        db.close()


def run(build_dir, script_lines, data_dir):
    script = os.path.join(data_dir, "plan.txt")
    with open(script, "w") as f:
        f.write("\n".join(script_lines + ["wait 1.0", "quit"]) + "\n")
    app = os.path.join(build_dir, "src", "app", "blockpuzzle")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 720x1280x24", app, "--data-dir", data_dir, "--seed", str(SEED),
           "--fixed-dt", FIXED_DT, "--country", "KR", "--language", "en", "--script", script,
           "--screenshot-dir", os.path.join(data_dir, "shots")]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
    return read_prefs(data_dir)


def fits(board, shape, x, y):
    return all(0 <= x + dx < 8 and 0 <= y + dy < 8 and not board[x + dx][y + dy] for dx, dy in shape)


def place(board, shape, x, y):
    out = [column[:] for column in board]
    for dx, dy in shape:
        out[x + dx][y + dy] = True
    full_columns = [c for c in range(8) if all(out[c])]
    full_rows = [r for r in range(8) if all(out[c][r] for c in range(8))]
    for c in full_columns:
        for r in range(8):
            out[c][r] = False
    for r in full_rows:
        for c in range(8):
            out[c][r] = False
    return out, len(full_columns) + len(full_rows)


def openings(board, shapes):
    return sum(1 for shape in shapes for x in range(8) for y in range(8) if fits(board, shape, x, y))


def choose(board, slots, blocks):
    """The placement that clears the fewest lines and leaves the fewest ways on."""
    best = None
    for slot, index in slots:
        shape = blocks[index]
        others = [blocks[i] for s, i in slots if s != slot]
        for x in range(8):
            for y in range(8):
                if not fits(board, shape, x, y):
                    continue
                after, lines = place(board, shape, x, y)
                key = (lines, openings(after, others), x, y)
                if best is None or key < best[0]:
                    best = (key, slot, x, y)
    return best


def drag(slot, x, y):
    fx = BOARD_ORIGIN[0] + CELL * x
    fy = BOARD_ORIGIN[1] + CELL * y - LIFT
    return [f"drag {SLOT_X[slot]:.0f} {SLOT_Y:.0f} {fx:.0f} {fy:.0f} {DRAG_SECONDS}", f"wait {TURN_SECONDS}"]


def play_until_stuck(build_dir, script, blocks, label):
    while True:
        with tempfile.TemporaryDirectory() as data_dir:
            prefs = run(build_dir, script, data_dir)
        state = int(prefs.get("KEY_GET_GAME_STATE", 0))
        if state in END_STATES:
            print(f"{label}: stuck after the script so far (state {state})", file=sys.stderr)
            return
        if state not in (PLAY_FIRST, PLAY_SECOND):
            raise SystemExit(f"{label}: the game is in state {state}, not in play; the script is off")
        cells = json.loads(prefs["KEY_MAP_TILE_DATA"])
        board = [[cell["isEnable"] for cell in column] for column in cells]
        slots = [(i, s["index"]) for i, s in enumerate(json.loads(prefs["KEY_BLOCK_DATA"])) if s["isEnable"]]
        move = choose(board, slots, blocks)
        if move is None:
            raise SystemExit(f"{label}: no block fits but the game plays on")
        _, slot, x, y = move
        print(f"{label}: slot {slot} block {dict(slots)[slot]} to ({x}, {y}), score "
              f"{prefs.get('KEY_SCORE_CURRENT')}", file=sys.stderr)
        script += [f"# {label}: slot {slot} to cell ({x}, {y})"] + drag(slot, x, y)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    build_dir = os.path.abspath(sys.argv[1])
    blocks = catalogue()
    with open(os.path.join(HERE, "PopupsCycleStart.txt")) as f:
        script = [line.rstrip("\n") for line in f]
    play_until_stuck(build_dir, script, blocks, "first game")
    with open(os.path.join(HERE, "PopupsCycleMiddle.txt")) as f:
        script += [line.rstrip("\n") for line in f]
    play_until_stuck(build_dir, script, blocks, "continued game")
    with open(os.path.join(HERE, "PopupsCycleEnd.txt")) as f:
        script += [line.rstrip("\n") for line in f]
    print("\n".join(script))


if __name__ == "__main__":
    main()
