#!/usr/bin/env python3
"""Writes the seeds of fuzz/corpus/ that come from the shipped content and the tests' inputs.

fuzz_content gets every scene of content/scenes and the arena fixture as they are, and every
template of content/templates as the template file followed by a scene that places it. The other
seeds of each folder are hand-written and left alone. Run it after content changes:
    fuzz/make_corpus.py            (writes fuzz/corpus/)
    fuzz/make_corpus.py DIR        (writes DIR/fuzz_content/... instead)
"""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLACE = '{"objects": [{"name": "Placed", "template": "t0", "position": [2, 1, 0]}]}'

# Input timelines the scenario and program tests replay, and one of every command.
TIMELINES = {
    "menus.txt": '200 ui-click "AdManager/Popups/Welcome/Claim"\n'
                 '400 ui-click "Canvas/MenuPage/Play"\n'
                 '460 ui-click "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked"\n'
                 '560 ui-click "Canvas/Garage/Prev"\n'
                 '600 ui-click "Canvas/Garage/Prev"\n'
                 '640 ui-click "Canvas/Garage/Play"\n',
    "help_drive.txt": '80 ui-press "Canvas/HelpOverlay/MoveFront"\n',
    "demo.txt": '0 key-down right\n35 key-up right\n36 ui-click "Canvas/Locked"\n37 ui-click "Canvas/Nowhere"\n',
    "pause.txt": "70 key-down escape\n71 key-up escape\n140 key-down escape\n141 key-up escape\n",
}


def prefs_ops(on_disk, ops):
    """Encodes set/delete/has/reopen/check/repair steps as PrefsFuzz reads them."""
    def text(s):
        b = s.encode() if isinstance(s, str) else s
        return bytes([len(b)]) + b
    out = bytes([1 if on_disk else 0])
    for op in ops:
        kind, key = op[0], op[1]
        code = {"int": 0, "str": 1, "del": 2, "has": 3, "reopen": 4, "check": 5, "repair": 6}[kind]
        out += bytes([code]) + text(key)
        if kind == "int":
            out += struct.pack(">i", op[2])
        elif kind == "str":
            out += text(op[2])
    return out


# The game's progress keys, with the out-of-range and wrongly typed values the hostile-store tests use.
PREFS = {
    "game_keys": prefs_ops(True, [
        ("int", "STORECOINS", 1000), ("int", "LEVELSUNLOCK", 3), ("int", "SelectedCarIndex", 2),
        ("int", "c0", 1), ("int", "c2", 1), ("int", "LBScore", 4200), ("int", "HelpDone", 1),
        ("int", "mkey", 1), ("int", "skey", 0), ("str", "LastLaunchTime", "1798002000"),
        ("reopen", ""), ("check", "")]),
    "game_out_of_range": prefs_ops(True, [
        ("int", "STORECOINS", -5000), ("int", "LEVELSUNLOCK", 1000), ("int", "SelectedCarIndex", 99),
        ("int", "c3", 7), ("int", "HelpDone", 42), ("str", "LBScore", "lots"), ("int", "mkey", 9),
        ("int", "STORECOINS", -2147483648), ("int", "LEVELSUNLOCK", 2147483647), ("reopen", ""),
        ("del", "STORECOINS"), ("has", "STORECOINS"), ("check", "")]),
    "game_repair": prefs_ops(True, [
        ("int", "STORECOINS", -5000), ("int", "LEVELSUNLOCK", 1000), ("int", "SelectedCarIndex", 99),
        ("int", "c3", 7), ("int", "HelpDone", 42), ("str", "LBScore", "lots"), ("int", "mkey", 9),
        ("int", "sessioncount", 2147483647), ("str", "IsRated", "true"), ("repair", ""), ("reopen", ""),
        ("int", "STORECOINS", -1), ("repair", ""), ("repair", ""), ("check", "")]),
    "memory_repair": prefs_ops(False, [
        ("int", "STORECOINS", -5000), ("int", "c1", 2), ("repair", ""), ("check", "")]),
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "fuzz", "corpus")
    content = os.path.join(ROOT, "content")
    scenes = os.path.join(content, "scenes")
    for name in sorted(os.listdir(scenes)):
        with open(os.path.join(scenes, name)) as f:
            write(os.path.join(out, "fuzz_content", "scene_" + name), f.read())
    with open(os.path.join(ROOT, "tests", "fixtures", "arena", "scenes", "Theme1.json")) as f:
        write(os.path.join(out, "fuzz_content", "arena_Theme1.json"), f.read())
    templates = os.path.join(content, "templates")
    for folder in sorted(os.listdir(templates)):
        for name in sorted(os.listdir(os.path.join(templates, folder))):
            with open(os.path.join(templates, folder, name)) as f:
                text = f.read().rstrip("\n")
            seed = "template_%s_%s.txt" % (folder, os.path.splitext(name)[0])
            write(os.path.join(out, "fuzz_content", seed), text + "\n---\n" + PLACE + "\n")
    for name, text in TIMELINES.items():
        write(os.path.join(out, "fuzz_timeline", name), text)
    for name, data in PREFS.items():
        write(os.path.join(out, "fuzz_prefs", name), data)


if __name__ == "__main__":
    main()
