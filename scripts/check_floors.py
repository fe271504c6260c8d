#!/usr/bin/env python3
"""Checks the include arrows of the platform and the program; fails on any that is not allowed.

Two checks, both over every quoted #include of the .h and .cpp files:

1. The floors of platform/pm, from the bottom: core < paint < controls < frame < dialogs.
   A file may include its own floor and the floors below it. The umbrella header
   platform/pm/pm_api.h gathers every floor, so it sits above them all: no floor includes it.
   The include count of each pair of floors is printed.
2. The folders (platform/README.md, section 1): each folder names the folders it may include
   whole and the single headers of other folders it may include. The platform never includes
   a program header; the program (shell > browser/window > browser, res > layout > app) calls
   the platform through its public headers; nothing includes tools/, tests/, bench/ or fuzz/.

The exit status is 1 when any include breaks a rule, 0 otherwise.
"""

import argparse
import collections
import dataclasses
import pathlib
import re
import sys

FLOORS = ["core", "paint", "controls", "frame", "dialogs"]
UMBRELLA = "platform/pm/pm_api.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# The public API of the platform as the program calls it: the types, the window system's
# umbrella, the file services, the help manager and the trace mark.
PROGRAM_API = frozenset({
    "platform/os2_types.h",
    "platform/pm/pm_api.h",
    "platform/dos/dos_api.h",
    "platform/help/help_api.h",
    "platform/pm/core/trace_api.h",
})

# What a display backend may take of the window system: the public API, the display
# interface, the pointer table and the trace switch.
BACKEND_PM = frozenset({
    "platform/pm/pm_api.h",
    "platform/pm/core/display.h",
    "platform/pm/core/pointers.h",
    "platform/pm/core/trace_api.h",
})

# What the help manager may take of the window system: the public API and four core services
# that only the platform itself uses: the help hook, typed window state for the help window,
# keystroke decoding and the shapes of the help tables among the resources.
HELP_PM = frozenset({
    "platform/pm/pm_api.h",
    "platform/pm/core/help_requests.h",
    "platform/pm/core/window_state.h",
    "platform/pm/core/key_stroke.h",
    "platform/pm/core/resource_types.h",
})


@dataclasses.dataclass(frozen=True)
class Rule:
    """What the files of one folder may include besides their own folder."""
    folders: frozenset = frozenset()   # Folders included whole.
    headers: frozenset = frozenset()   # Single headers of other folders.


RULES = {
    "os2_types": Rule(),
    "text": Rule(),
    "dos": Rule(frozenset({"os2_types", "text"})),
    "gfx": Rule(frozenset({"os2_types", "text"})),
    "pm": Rule(frozenset({"os2_types", "text", "dos", "gfx"})),
    "help": Rule(frozenset({"os2_types", "text", "dos"}), HELP_PM),
    "display/headless": Rule(frozenset({"os2_types", "text", "gfx"}), BACKEND_PM),
    "display/sdl": Rule(frozenset({"os2_types", "text", "gfx"}), BACKEND_PM),
    # The screen entry picks a backend before AppMain: both backends and the start step.
    "display/screen": Rule(frozenset({"os2_types", "text", "dos", "display/headless", "display/sdl"}),
                           frozenset({"platform/pm/pm_api.h", "platform/pm/core/display.h"})),
    "app": Rule(headers=PROGRAM_API),
    "layout": Rule(frozenset({"app"}), PROGRAM_API),
    # Resources also hold the data shapes of the resource tables and draw their icons.
    "res": Rule(frozenset({"layout", "app"}),
                PROGRAM_API | {"platform/pm/core/resource_types.h", "platform/pm/core/pixel_art.h"}),
    # The listing engine is plain code over file bytes: no window, no program state.
    "browser": Rule(headers=frozenset({"platform/os2_types.h", "platform/dos/dos_api.h"})),
    "browser/window": Rule(frozenset({"browser", "res", "layout", "app"}), PROGRAM_API),
    # The top of the program defines AppMain and AppHostOptions, which the start code calls.
    "shell": Rule(frozenset({"browser/window", "browser", "res", "layout", "app"}),
                  PROGRAM_API | {"platform/dos/process_start.h"}),
}

# The folders whose files are checked.
CHECKED = ("platform", "app", "layout", "res", "browser", "shell")
# Folders above everything checked: they may include anything, and nothing checked includes them.
TOP = ("tools", "tests", "bench", "fuzz")


def floor_of(path):
    """Returns the floor a repository-relative path lies on, the umbrella, or None."""
    if path == UMBRELLA:
        return "umbrella"
    parts = path.split("/")
    if len(parts) >= 4 and parts[:2] == ["platform", "pm"] and parts[2] in FLOORS:
        return parts[2]
    return None


def folder_of(path):
    """Returns the folder a repository-relative path belongs to for the rules, or None."""
    parts = path.split("/")
    if path == "platform/os2_types.h":
        return "os2_types"
    if parts[0] == "platform" and len(parts) >= 3:
        if parts[1] == "display" and len(parts) >= 4:
            return "display/" + parts[2]
        return parts[1] if parts[1] in RULES else None
    if parts[0] == "browser" and len(parts) >= 3 and parts[1] == "window":
        return "browser/window"
    if len(parts) >= 2 and (parts[0] in RULES or parts[0] in TOP):
        return parts[0]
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


def includes(root):
    """Yields (source path, line number, include as written, resolved target) for every source."""
    for top in CHECKED:
        base = root / top
        if not base.is_dir():
            continue
        for source in sorted(base.rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            relative = source.relative_to(root).as_posix()
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if match:
                    yield relative, number, match.group(1), resolve(root, source, match.group(1))


def floor_violation(here, there):
    """Whether an include from floor `here` to floor `there` points up."""
    return rank(there) > rank(here)


def folder_violation(here, target):
    """Whether a file of folder `here` may not include `target` (a repository-relative path)."""
    there = folder_of(target)
    if there is None or there == here:
        return False
    if there in TOP:
        return True
    rule = RULES[here]
    return there not in rule.folders and target not in rule.headers


def main(argv=None):
    parser = argparse.ArgumentParser(description="Checks the include arrows of the platform and the program.")
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent,
                        help="the repository to check (default: the one holding this script)")
    root = parser.parse_args(argv).root.resolve()
    floor_counts = collections.Counter()
    folder_counts = collections.Counter()
    broken = []
    for relative, number, written, target in includes(root):
        here_floor, there_floor = floor_of(relative), floor_of(target)
        if here_floor not in (None, "umbrella") and there_floor is not None:
            floor_counts[(here_floor, there_floor)] += 1
            if floor_violation(here_floor, there_floor):
                broken.append(f"{relative}:{number}: floor {here_floor} includes {there_floor}: {written}")
        here, there = folder_of(relative), folder_of(target)
        if here is None or here in TOP or there is None:
            continue
        if there != here:
            folder_counts[(here, there)] += 1
        if folder_violation(here, target):
            broken.append(f"{relative}:{number}: {here}/ may not include {written}")

    print("pm floors, includes from -> to (core < paint < controls < frame < dialogs < umbrella):")
    for (here, there), count in sorted(floor_counts.items(), key=lambda item: (rank(item[0][0]), rank(item[0][1]))):
        mark = "  UP" if floor_violation(here, there) else ""
        print(f"  {here:>8} -> {there:<8} {count:4d}{mark}")
    print("folders, includes from -> to:")
    for (here, there), count in sorted(folder_counts.items()):
        print(f"  {here:>16} -> {there:<16} {count:4d}")
    if broken:
        print(f"{len(broken)} include(s) against the arrows of platform/README.md section 1:")
        for entry in broken:
            print(f"  {entry}")
        return 1
    print("every include follows the arrows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
