#!/usr/bin/env python3
"""Prints the include graph between the window system's floors and fails on an upward arrow.

The floors of platform/pm, from the bottom: core < paint < controls < frame < dialogs.
A file may include its own floor and the floors below it. The umbrella header
platform/pm/pm_api.h gathers every floor, so it sits above them all: no floor includes
it. The exit status is 1 when any include points up, 0 otherwise.
"""

import collections
import pathlib
import re
import sys

FLOORS = ["core", "paint", "controls", "frame", "dialogs"]
UMBRELLA = "platform/pm/pm_api.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_of(path):
    """Returns the floor a repository-relative path lies on, the umbrella, or None."""
    if path == UMBRELLA:
        return "umbrella"
    parts = path.split("/")
    if len(parts) >= 4 and parts[:2] == ["platform", "pm"] and parts[2] in FLOORS:
        return parts[2]
    return None


def rank(floor):
    """Orders the floors; the umbrella ranks above the top floor."""
    return len(FLOORS) if floor == "umbrella" else FLOORS.index(floor)


def resolve(root, source, target):
    """Maps an include to a repository-relative path: beside the file first, then from the root."""
    beside = (source.parent / target).resolve()
    if beside.is_file() and root in beside.parents:
        return beside.relative_to(root).as_posix()
    return pathlib.PurePosixPath(target).as_posix()


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    pm = root / "platform" / "pm"
    counts = collections.Counter()
    upward = []
    for source in sorted(pm.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        here = floor_of(relative)
        if here is None or here == "umbrella":
            continue
        lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            there = floor_of(resolve(root, source, match.group(1)))
            if there is None:
                continue
            counts[(here, there)] += 1
            if rank(there) > rank(here):
                upward.append(f"{relative}:{number}: {here} includes {there}: {match.group(1)}")

    print("pm floors, includes from -> to (core < paint < controls < frame < dialogs < umbrella):")
    for (here, there), count in sorted(counts.items(), key=lambda item: (rank(item[0][0]), rank(item[0][1]))):
        mark = "  UP" if rank(there) > rank(here) else ""
        print(f"  {here:>8} -> {there:<8} {count:4d}{mark}")
    if upward:
        print(f"{len(upward)} upward include(s):")
        for entry in upward:
            print(f"  {entry}")
        return 1
    print("no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
