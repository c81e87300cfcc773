#!/usr/bin/env python3
"""Writes SaveGame.golden.bin: the 404-byte save record of a grade-3 player
after a clearing reset and the writes listed in tests/common/GameSaveGameTest.cpp
(GoldenWrites), laid out here field by field from the stored format, not from
the code. The random-exhaust seed (offset 280, 4 bytes) is drawn at reset; it
is left 0 here and masked by the test.

Regenerate: python3 tests/data/save/make_savegame_golden.py
"""
import os
import struct


def djb2(text):
    h = 5381
    for b in text.encode():
        h = (h * 33 + b) & 0xFFFFFFFF
    return h


rec = bytearray(404)


def put(fmt, offset, *values):
    struct.pack_into('<' + fmt, rec, offset, *values)


# Framework part after the reset of a grade-3 player (title rule: level 2).
put('I', 0, 0x00585556)                 # ident "VUX\0"
put('B', 4, 3)                          # grade
put('9B', 5, *([2] * 9))                # levels
put('9B', 14, *([1] * 9))               # sub-levels
put('B', 290, 1)                        # first activation
# Title part after the reset.
put('I', 304, 0xFFFFFFFF)               # CurrentTreasure: none
put('3B', 351, 1, 1, 1)                 # FirstLocationVisit
put('H', 354, 1)                        # LastMapLevel
put('B', 361, 1)                        # FirstBadgeBookVisit
put('B', 362, 1)                        # FirstExplorationVisit
put('I', 388, djb2('Idle'))             # SkinHash
put('I', 392, djb2('Idle'))             # MusicHash

# The writes, framework part.
put('B', 5 + 8, 3)                      # level of activity 8
put('B', 14 + 0, 3)                     # sub-level of activity 0
put('H', 24 + 2 * 4, 1)                 # rounds of activity 4
put('H', 42 + 2 * 8, 0xEF)              # right answers of activity 8
put('H', 60 + 2 * 0, 0x9C)              # wrong answers of activity 0
put('B', 78 + 5, 1)                     # tutorial of activity 5
put('H', 88 + 2 * 39, 0xA55A)           # count of scene 39
put('H', 88 + 2 * 0, 7)                 # count of scene 0
put('B', 168 + 12, 1)                   # scene 12 unlocked
put('B', 208 + 39, 1)                   # scene 39 completed
put('B', 248 + 30, 1)                   # badge 30
put('B', 248 + 0, 1)                    # badge 0
put('I', 284, 0x89ABCDEF)               # random-exhaust index
put('B', 288, 39)                       # unlocked count
put('B', 289, 17)                       # last seen unlocked count
put('B', 290, 0)                        # first activation over
put('I', 292, 18007)                    # play time
put('I', 296, 4)                        # mod count

# The writes, title part.
put('B', 300, 1)                        # TapTrainingDone
put('I', 304, 5)                        # CurrentTreasure
put('I', 308, 523)                      # Dubloons
put('H', 312, 3)                        # HuntLocation
put('B', 314, 0x1F)                     # VisitedScreens
put('I', 316, 21)                       # TitleStarts
put('I', 320, 0x01020304)               # ExplorationTime
put('I', 324 + 4 * 0, 11)               # ActivityEntries, scene 13
put('I', 324 + 4 * 2, 33)               # ActivityEntries, scene 15
put('I', 336, 6)                        # TracingsDone
put('I', 340, 2)                        # HuntsDone
put('I', 344, 0x000E0D0C)               # HintPresses
put('B', 348, 1)                        # NewRoomTreasure
put('B', 349, 1)                        # AllTreasuresFound
put('B', 350, 1)                        # WatchedZirezEdeSongOnce
put('B', 351 + 1, 0)                    # FirstLocationVisit of location 2
put('H', 354, 3)                        # LastMapLevel
put('I', 356, 9)                        # MapsDone
put('B', 360, 1)                        # NewTreasureNotice
put('B', 361, 0)                        # FirstBadgeBookVisit
put('B', 362, 0)                        # FirstExplorationVisit
put('B', 363 + 1, 1)                    # achievement 1
put('B', 363 + 21, 1)                   # achievement 21
put('I', 388, djb2('Kivvet'))           # SkinHash
put('I', 392, djb2('PirateRock'))       # MusicHash
put('B', 396, 1)                        # ExtraTreasures
put('B', 397, 1)                        # TeamworkTrophy
put('B', 398 + 0, 1)                    # ModUsed, extra treasures
put('B', 398 + 5, 1)                    # ModUsed, trophy

assert len(rec) == 404
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'SaveGame.golden.bin'), 'wb') as f:
    f.write(rec)
