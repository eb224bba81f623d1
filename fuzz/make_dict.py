#!/usr/bin/env python3
"""Writes the generated part of fuzz/content.dict: every class, value type, enumeration value and
field name the game registers (read from the sources' registerComponent/registerStruct/
registerEnum and .field(...) calls), each as a quoted JSON string, so fuzz_content's byte
mutations can write names the loader knows. The hand-written words above the marker stay.
    fuzz/make_dict.py            (writes fuzz/content.dict)
    fuzz/make_dict.py FILE       (writes FILE instead, from fuzz/content.dict's own words)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DICT = os.path.join(ROOT, "fuzz", "content.dict")
MARKER = "# --- below: written by fuzz/make_dict.py from the registered names ---"

PATTERNS = [
    re.compile(r'register(?:Component|Struct)<[^>]+>\("([^"]+)"\)'),
    re.compile(r'\.field\("([^"]+)"'),
    re.compile(r'\bfield\("([^"]+)"'),
    re.compile(r'\.op\("([^"]+)"'),
    re.compile(r'\{"([A-Za-z][A-Za-z0-9_]*)", -?\d+\}'),  # enumeration values
]


def names():
    found = set()
    for top in ("platform", "game"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    text = f.read()
                for pattern in PATTERNS:
                    found.update(pattern.findall(text))
    return sorted(found)


def main():
    with open(DICT, encoding="utf-8") as f:
        kept = f.read().split(MARKER)[0].rstrip("\n")
    lines = [kept, MARKER] + ['"\\"%s\\""' % n for n in names()]
    with open(sys.argv[1] if len(sys.argv) > 1 else DICT, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
