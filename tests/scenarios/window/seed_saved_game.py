#!/usr/bin/env python3
"""Writes a data folder whose game is in progress, for the real-window runs.

usage: seed_saved_game.py DATA_DIR ASSETS_DIR (lines|stuck) [GOLD SCORE BEST]

lines  a board on which the three waiting blocks (a 5-bar, a 3-bar and a
       2-bar, upright) clear row 0, then column 0, then column 5: a combo of
       three, and the running mission (4 lines for a x2 token, 1 done) pays.
stuck  a board with two isolated holes per row on which none of the waiting
       blocks fits: the game ends as soon as it is resumed.

The terms are answered and today's bonus is taken, so the title leads
straight to the game. GOLD, SCORE and BEST set the counters (default 1250,
2380 and 9640).
"""
import datetime
import json
import os
import sqlite3
import sys

data_dir, assets_dir, board_kind = sys.argv[1], sys.argv[2], sys.argv[3]
gold, score, best = (int(v) for v in sys.argv[4:7]) if len(sys.argv) >= 7 else (1250, 2380, 9640)

if board_kind == "stuck":
    rows = []
    for y in range(7, -1, -1):
        row = [str((x * 3 + y * 5) % 10) for x in range(8)]
        row[(3 * y) % 8] = "."
        row[(3 * y + 4) % 8] = "."
        rows.append("".join(row))
    blocks = [35, 31, 9]
else:
    rows = [
        "3.2..6..",
        "3.22.6.1",
        "4...56.1",
        "4..7.6..",
        "4.77.68.",
        ".9...6..",
        ".99....0",
        "000.....",
    ]
    blocks = [9, 6, 5]

board = [[{"isEnable": rows[7 - y][x] != ".", "x": x, "y": y,
           "type": 0 if rows[7 - y][x] == "." else int(rows[7 - y][x])}
          for y in range(8)] for x in range(8)]
tokens = [[{"isEnable": False, "value": 0, "type": 0, "x": x, "y": y} for y in range(8)] for x in range(8)]
with open(os.path.join(assets_dir, "Table", "mission.json")) as f:
    missions = json.load(f)
selected = next(m for m in missions if m["index"] == 3)
remaining = [{"success_count": 0, "mission": m} for m in missions if m["index"] != 3]


def compact(value):
    return json.dumps(value, separators=(",", ":"))


today = (datetime.date.today() - datetime.date(2010, 1, 1)).days
INT, STRING = 0, 2
values = [
    ("KEY_GET_GAME_STATE", INT, 6),  # PLAY_GAME_FIRST
    ("KEY_GOLD", INT, gold),
    ("KEY_SCORE_CURRENT", STRING, str(score)),
    ("KEY_SCORE_BEST", STRING, str(best)),
    ("KEY_PUT_COUNT", INT, 23),
    ("KEY_GET_LANGUAGE", INT, 10),
    ("KEY_GET_DAILY_TIME", INT, today),
    ("QL_ZT40_TERMS_KR", INT, 1),
    ("KEY_MAP_TILE_DATA", STRING, compact(board)),
    ("KEY_BLOCK_DATA", STRING, compact([{"isEnable": True, "index": b} for b in blocks])),
    ("KEY_MISSONS_DATA", STRING, compact(remaining)),
    ("KEY_MISSON_SELECTED", STRING, compact({"success_count": 1, "mission": selected})),
    ("KEY_MISSON_TILE_DATA", STRING, compact(tokens)),
]
os.makedirs(data_dir, exist_ok=True)
db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", values)
db.commit()
db.close()
