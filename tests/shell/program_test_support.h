// Runs the whole program on the headless display: the test queues steps that act on the
// windows as they stand (clicks and keys at positions read from the windows) whenever the
// program waits for input, and records every message box that comes up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/pm/pm_api.h"
#include "tests/platform/dos/temp_dir.h"

namespace program_test {

// A message box as it came up.
struct BoxSeen {
  std::string title;
  std::vector<std::string> lines;  // The text, line by line.
  ULONG flStyle = 0;               // MB_* style as given.
  ULONG idWindow = 0;
  HWND hwndOwner = 0;
};

// One entry of the list box: its text and whether it is selected.
struct ListEntry {
  std::string text;
  bool selected = false;
  bool operator==(const ListEntry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ListEntry& e);

// The information line the program should show for a DOS file name, read through the
// file services the program uses ("" when the file cannot be opened).
std::string InfoLineOf(const std::string& dosName);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a step; steps run in order whenever the program waits with no input queued,
  // until one of them queues input or moves the display's clock on (timers then fire
  // first). A step may add steps (they run next).
  void Step(std::function<void()> step);
  // Answers the next message box with the button MBID_* (after recording it).
  void Answer(ULONG mbid) { answers_.push_back(mbid); }
  // Runs `script` with the next dialog that is not a message box (the file dialog, the
  // product information box) when its modal loop starts; the script queues input.
  void OnDialog(std::function<void(HWND)> script) { dialogScripts_.push_back(std::move(script)); }

  // Runs the program with the given arguments after the program path; returns its exit
  // code. `ScriptFinished()` then tells whether every step ran.
  int Run(std::vector<std::string> args = {});
  bool ScriptFinished() const { return scriptFinished_; }

  // The display while the program runs.
  pm::headless::HeadlessDisplay& display() { return *display_; }

  // Windows of the running program.
  static HWND MainFrame();
  static HWND MainDialog();
  static HWND Control(ULONG id);
  static std::string TextOf(HWND hwnd);
  static bool MenuItemEnabled(USHORT id);
  static bool Checked(ULONG id);
  static std::vector<ListEntry> ListContents();

  // Input at a window's centre, found from the window's position on the screen.
  void Click(HWND hwnd);
  // Chooses a menu item with the keyboard: Alt and the submenu's letter, then the item's
  // (none, 0, for a command on the action bar itself).
  void MenuKeys(char submenu, char item);
  // Drops the host file `hostPath` on the main window from the desktop.
  void Drop(const std::string& hostPath);
  // Presses Tab until the focus is on `hwnd` (then runs nothing more).
  void FocusByTab(HWND hwnd);

  // The listing engine's entries for bytes, in the form the check boxes give.
  static std::vector<ListEntry> ExpectedListing(const std::string& bytes, bool fCrLf, bool fHex);

  zoriva::test::TempDir dir_;      // Mapped as drive D:.
  std::vector<BoxSeen> boxes_;     // Every message box, in order.
  std::vector<ULONG> answers_;     // Buttons to press in the next boxes, in order.
  std::vector<std::function<void(HWND)>> dialogScripts_;  // For the next other dialogs, in order.
  std::vector<std::string> dialogTitles_;  // Titles of the other dialogs, in order.
  int modalLoops_ = 0;             // Modal loops started.
  std::string programPath_ = "C:\\ZORIVA\\ZORIVA.EXE";  // The program's own name, its first argument.

 private:
  void RunIdleSteps();
  void OnModalLoop(HWND hwndModal);

  pm::headless::HeadlessDisplay* display_ = nullptr;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;  // Index of the next step to run.
  bool scriptFinished_ = false;  // The last run ran every step.
};

}  // namespace program_test
