#!/usr/bin/env python3
"""The include arrow check, run over small trees of its own: each case is one include that
must pass or fail, so a rule that lets a wrong arrow through (or stops a right one) shows."""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import check_floors  # noqa: E402

# Headers every case may include; they exist so that includes beside a file resolve.
HEADERS = [
    "platform/os2_types.h", "platform/text/cp437.h", "platform/dos/dos_api.h",
    "platform/dos/process_start.h", "platform/gfx/surface.h", "platform/pm/pm_api.h",
    "platform/pm/core/window_table.h", "platform/pm/core/display.h", "platform/pm/core/pointers.h",
    "platform/pm/core/window_state.h", "platform/pm/core/resource_types.h",
    "platform/pm/core/trace_api.h", "platform/pm/paint/region.h", "platform/pm/controls/button.h",
    "platform/pm/frame/frame.h", "platform/pm/dialogs/dialogs_api.h", "platform/help/help_api.h",
    "app/appdata.h", "layout/dlg_layout.h", "res/ids.h", "browser/listing.h",
    "browser/window/main_dlg.h", "shell/main_frame.h", "tools/probe.h", "tests/fixture.h",
]

# (file, include as written, allowed)
CASES = [
    # The window system's floors.
    ("platform/pm/paint/a.cpp", "platform/pm/core/window_table.h", True),
    ("platform/pm/core/a.cpp", "platform/pm/paint/region.h", False),
    ("platform/pm/controls/a.cpp", "platform/pm/frame/frame.h", False),
    ("platform/pm/dialogs/a.cpp", "platform/pm/frame/frame.h", True),
    ("platform/pm/frame/a.cpp", "platform/pm/pm_api.h", False),
    ("platform/pm/core/a.cpp", "../paint/region.h", False),
    ("platform/pm/core/a.cpp", "platform/help/help_api.h", False),
    ("platform/pm/core/a.cpp", "platform/gfx/surface.h", True),
    # The platform's other folders.
    ("platform/text/a.cpp", "platform/os2_types.h", False),
    ("platform/dos/a.cpp", "platform/text/cp437.h", True),
    ("platform/dos/a.cpp", "platform/gfx/surface.h", False),
    ("platform/gfx/a.cpp", "platform/pm/core/window_table.h", False),
    ("platform/dos/start/a.cpp", "platform/pm/pm_api.h", False),
    ("platform/help/a.cpp", "platform/pm/pm_api.h", True),
    ("platform/help/a.cpp", "platform/pm/core/window_state.h", True),
    ("platform/help/a.cpp", "platform/pm/core/window_table.h", False),
    ("platform/help/a.cpp", "platform/pm/controls/button.h", False),
    ("platform/display/sdl/a.cpp", "platform/pm/core/pointers.h", True),
    ("platform/display/sdl/a.cpp", "platform/pm/core/window_table.h", False),
    ("platform/display/headless/a.cpp", "platform/gfx/surface.h", True),
    ("platform/display/headless/a.cpp", "platform/help/help_api.h", False),
    ("platform/display/screen/a.cpp", "platform/dos/process_start.h", True),
    # No platform file includes the program or the folders above it.
    ("platform/pm/core/a.cpp", "app/appdata.h", False),
    ("platform/help/a.cpp", "res/ids.h", False),
    ("platform/display/sdl/a.cpp", "shell/main_frame.h", False),
    ("platform/gfx/a.cpp", "tests/fixture.h", False),
    # The program: shell > browser/window > browser, res > layout > app, through the public API.
    ("app/a.cpp", "platform/dos/dos_api.h", True),
    ("app/a.cpp", "layout/dlg_layout.h", False),
    ("layout/a.cpp", "res/ids.h", False),
    ("res/a.cpp", "layout/dlg_layout.h", True),
    ("res/a.cpp", "platform/pm/core/resource_types.h", True),
    ("res/a.cpp", "browser/listing.h", False),
    ("layout/a.cpp", "platform/pm/core/resource_types.h", False),
    ("browser/a.cpp", "app/appdata.h", False),
    ("browser/a.cpp", "platform/pm/pm_api.h", False),
    ("browser/window/a.cpp", "browser/listing.h", True),
    ("browser/window/a.cpp", "platform/pm/core/trace_api.h", True),
    ("browser/window/a.cpp", "platform/pm/core/window_table.h", False),
    ("browser/window/a.cpp", "shell/main_frame.h", False),
    ("shell/a.cpp", "browser/window/main_dlg.h", True),
    ("shell/a.cpp", "platform/dos/process_start.h", True),
    ("shell/a.cpp", "tools/probe.h", False),
    # Includes that name nothing of the tree (generated or system headers) are not judged.
    ("shell/a.cpp", "build_version.h", True),
]


def run_check(root):
    """Runs the check over a tree; returns its exit status and what it printed."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = check_floors.main(["--root", str(root)])
    return status, out.getvalue()


class CheckFloorsTest(unittest.TestCase):
    def test_each_include_passes_or_fails_by_its_arrow(self):
        for source, written, allowed in CASES:
            with self.subTest(source=source, include=written), tempfile.TemporaryDirectory() as tmp:
                root = pathlib.Path(tmp)
                for header in HEADERS:
                    (root / header).parent.mkdir(parents=True, exist_ok=True)
                    (root / header).write_text("#pragma once\n")
                (root / source).parent.mkdir(parents=True, exist_ok=True)
                (root / source).write_text(f'// A case.\n#include "{written}"\n')
                status, printed = run_check(root)
                self.assertEqual(status, 0 if allowed else 1, printed)
                if not allowed:
                    self.assertIn(f"{source}:2:", printed)

    def test_the_repository_follows_its_arrows(self):
        status, printed = run_check(pathlib.Path(__file__).resolve().parents[2])
        self.assertEqual(status, 0, printed)


if __name__ == "__main__":
    unittest.main()
