// Find, Go to and the list's context menu in the whole program, driven by keys and clicks
// only: text and hex searches both ways, case, wrap, not found, hits across record rows,
// bad hex, a search stopped half-way by Esc or by Browse, the list working meanwhile, Go to
// in both modes and out of range, and the context menu by mouse and keyboard.
#include <gtest/gtest.h>

#include <memory>

#include "browser/window/find_dlg.h"
#include "platform/pm/controls/menu.h"
#include "res/ids.h"
#include "tests/shell/program_test_support.h"

namespace program_test {
namespace {

// A listing of n lines where only the last holds "needle".
std::string ManyLines(int n) {
  std::string s;
  for (int i = 1; i < n; ++i) s += "line of hay\n";
  return s + "needle\n";
}

class FindProgramTest : public ProgramTest {
 protected:
  static HWND FindDlg() { return WinWindowFromID(HWND_DESKTOP, IDD_FIND); }
  static HWND FindControl(ULONG id) { return WinWindowFromID(FindDlg(), id); }
  static std::string Status() { return TextOf(FindControl(IDC_FIND_STATUS)); }
  static LONG Cursor() {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(Control(IDC_LIST), LM_QUERYCURSORITEM, MPVOID, MPVOID)));
  }
  static LONG Top() {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(Control(IDC_LIST), LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  }
  static std::vector<size_t> Selected() {
    std::vector<size_t> out;
    const std::vector<ListEntry> list = ListContents();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].selected) out.push_back(i);
    }
    return out;
  }
  // Browse in the form given: the check boxes clicked as needed, then Browse.
  void BrowseAs(bool fCrLf, bool fHex) {
    Step([this, fCrLf, fHex] {
      if (Checked(IDC_CRLF) != fCrLf) Click(Control(IDC_CRLF));
      if (Checked(IDC_HEX) != fHex) Click(Control(IDC_HEX));
      Click(Control(IDC_BROWSE));
    });
  }
  // Opens Find with Ctrl+F from the main window and types the text (replacing the old).
  void OpenFindAndType(const std::string& text) {
    Step([this] { display().PressChar('f', KC_CTRL); });
    Step([this, text] {
      ASSERT_NE(FindDlg(), 0u);
      ASSERT_TRUE(WinIsWindowVisible(FindDlg()));
      ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), FindControl(IDC_FIND_TEXT));
      display().TypeText(text);
    });
  }
  // Lists 3,000 lines whose only hit is the last, and starts a search for it that looks at
  // `entriesPerSlice` entries a slice, so that it is still running at the next step.
  void StartSlicedSearch(LONG entriesPerSlice) {
    dir_.Write("big.txt", ManyLines(3000));
    BrowseAs(true, false);
    OpenFindAndType("needle");
    Step([entriesPerSlice] { WinSendMsg(FindDlg(), FIND_SETSLICE, MPFROMLONG(entriesPerSlice), MPVOID); });
    Enter();
  }
  // Lets time pass, a timer period at a time, until the search has ended.
  void WaitForSearch(int rounds = 0) {
    Step([this, rounds] {
      if (Status().rfind("Searching...", 0) != 0) return;
      ASSERT_LT(rounds, 10000) << "the search never ends";
      display().AdvanceTime(10);
      WaitForSearch(rounds + 1);
    });
  }
  void Enter() {
    Step([this] { display().PressKey(VK_NEWLINE); });
  }
  void ExpectStatus(const std::string& status, LONG cursor) {
    Step([status, cursor] {
      EXPECT_EQ(Status(), status);
      EXPECT_EQ(Cursor(), cursor) << status;
    });
  }
};

const std::string kTextFile = "alpha\nBeta\nALPHA\ngamma alpha\n";

TEST_F(FindProgramTest, TextSearchForwardBackwardWithCaseAndWrap) {
  dir_.Write("t.txt", kTextFile);
  BrowseAs(true, false);
  OpenFindAndType("alpha");
  Enter();
  ExpectStatus("Line 1", 0);
  Step([] { EXPECT_EQ(Selected(), std::vector<size_t>{0}); });
  Enter();
  ExpectStatus("Line 3", 2);
  Enter();
  ExpectStatus("Line 4", 3);
  // Wrap around is on at first: past the last hit the search starts at the top.
  Enter();
  ExpectStatus("Line 1", 0);
  Step([this] { Click(FindControl(IDC_FIND_PREVIOUS)); });
  ExpectStatus("Line 4", 3);
  Step([this] { Click(FindControl(IDC_FIND_PREVIOUS)); });
  ExpectStatus("Line 3", 2);
  // Match case: ALPHA no longer matches.
  Step([this] { Click(FindControl(IDC_FIND_CASE)); });
  Step([this] { Click(FindControl(IDC_FIND_PREVIOUS)); });
  ExpectStatus("Line 1", 0);
  // Without wrap nothing lies before the first line.
  Step([this] { Click(FindControl(IDC_FIND_WRAP)); });
  Step([this] { Click(FindControl(IDC_FIND_PREVIOUS)); });
  Step([this] {
    EXPECT_EQ(Status(), "Not found");
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(display().Alarms().back(), WA_NOTE);
    EXPECT_EQ(Selected(), std::vector<size_t>{0});
  });
  // Esc hides the dialog and gives the main window back; F3 and Shift+F3 search on.
  Step([this] { display().PressKey(VK_ESC); });
  Step([this] {
    EXPECT_FALSE(WinIsWindowVisible(FindDlg()));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), MainFrame());
    display().PressKey(VK_F3);
  });
  ExpectStatus("Line 4", 3);
  Step([this] { display().PressKey(VK_F3, KC_SHIFT); });
  ExpectStatus("Line 1", 0);
  Step([this] {
    EXPECT_FALSE(WinIsWindowVisible(FindDlg()));
    EXPECT_TRUE(boxes_.empty());
    // Close from the main window's Exit: the dialog goes with the program.
  });
  EXPECT_EQ(Run({"d:\\t.txt"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

// Row 0: 66 'a' and "MZ"; row 1: "P", NUL, blank, "E" and 70 'b'; row 2 ends with "MZ".
std::string RecordFile() {
  std::string bytes(66, 'a');
  bytes += "MZ";
  bytes += std::string("P\0 E", 4);
  bytes += std::string(70, 'b');
  bytes += "MZ";
  return bytes;
}

TEST_F(FindProgramTest, HexSearchAcrossRowsKeepsTheHexSelectionAndRefusesBadHex) {
  dir_.Write("r.bin", RecordFile());
  BrowseAs(false, true);
  std::vector<size_t> hexSelection;
  Step([&hexSelection] {
    hexSelection = Selected();
    // Browse leaves the cursor on the first entry, whatever lines it selected.
    EXPECT_EQ(Cursor(), 0);
  });
  Step([this] { display().PressChar('f', KC_CTRL); });
  Step([this] {
    Click(FindControl(IDC_FIND_KIND_HEX));
  });
  Step([this] {
    EXPECT_TRUE(Checked(IDC_HEX));
    EXPECT_FALSE(WinIsWindowEnabled(FindControl(IDC_FIND_CASE)));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(FindControl(IDC_FIND_KIND_TEXT), BM_QUERYCHECK, 0, 0)), 0u);
    WinSetFocus(HWND_DESKTOP, FindControl(IDC_FIND_TEXT));
    display().TypeText("5A 50");
  });
  Enter();
  ExpectStatus("Offset 0x43", 0);
  Step([&hexSelection] { EXPECT_EQ(Selected(), hexSelection); });
  // The NUL shows as a blank; the hex rows tell it from a blank. (Esc first: Ctrl+F
  // belongs to the main window.)
  Step([this] { display().PressKey(VK_ESC); });
  Step([this] { display().PressChar('f', KC_CTRL); });
  Step([this] { display().TypeText("0x50 0x00"); });
  Enter();
  ExpectStatus("Offset 0x44", 3);
  Step([this] { display().PressKey(VK_ESC); });
  Step([this] { display().PressChar('f', KC_CTRL); });
  Step([this] { display().TypeText("00 00"); });
  Enter();
  ExpectStatus("Not found", 3);
  for (const char* bad : {"4D5", "4G"}) {
    Step([this] { display().PressKey(VK_ESC); });
    Step([this] { display().PressChar('f', KC_CTRL); });
    Step([this, bad] { display().TypeText(bad); });
    Enter();
    Step([bad] {
      EXPECT_NE(Status(), "Not found") << bad;
      EXPECT_NE(Status().find(bad[2] == '5' ? "Odd number" : "\"G\""), std::string::npos) << Status();
      EXPECT_EQ(Cursor(), 3) << bad;
    });
  }
  Step([&hexSelection] { EXPECT_EQ(Selected(), hexSelection); });
  EXPECT_EQ(Run({"d:\\r.bin"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(FindProgramTest, SlicedSearchKeepsTheListWorkingAndEscStopsIt) {
  StartSlicedSearch(50);
  Step([this] {
    EXPECT_EQ(Status().rfind("Searching...", 0), 0u) << Status();
    // The list scrolls while the search runs: a click on its left part (the dialog stands
    // over the right) activates the main window and reaches the list, then keys.
    const HWND list = Control(IDC_LIST);
    SWP swp{};
    WinQueryWindowPos(list, &swp);
    POINTL p{swp.cx / 8, swp.cy / 2};
    WinMapWindowPoints(list, HWND_DESKTOP, &p, 1);
    display().Click(p.x, p.y);
  });
  Step([this] {
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Control(IDC_LIST));
    display().PressKey(VK_PAGEDOWN);
  });
  auto progress = std::make_shared<std::string>();
  Step([this, progress] {
    EXPECT_GT(Top(), 0);
    EXPECT_EQ(Status().rfind("Searching...", 0), 0u) << Status();
    *progress = Status();
    // Time passes: slices run and the progress moves on; the list keeps taking keys.
    display().AdvanceTime(10);
  });
  Step([this] { display().AdvanceTime(10); });
  Step([this] { display().AdvanceTime(10); });
  Step([this, progress] {
    EXPECT_EQ(Status().rfind("Searching...", 0), 0u) << Status();
    EXPECT_NE(Status(), *progress);
    display().PressKey(VK_PAGEDOWN);
  });
  Step([] { EXPECT_GT(Top(), 10); });
  // Ctrl+F brings the dialog back; Esc there stops the search at once.
  Step([this] { display().PressChar('f', KC_CTRL); });
  Step([this] { display().PressKey(VK_ESC); });
  Step([this] {
    EXPECT_EQ(Status(), "Search stopped");
    EXPECT_FALSE(WinIsWindowVisible(FindDlg()));
    // No slice comes after the stop: the status stays.
    display().PressKey(VK_HOME);
  });
  Step([] { EXPECT_EQ(Status(), "Search stopped"); });
  // Run again to its end in slices: the hit on the last line.
  Step([this] { display().PressKey(VK_F3); });
  Step([] { EXPECT_EQ(Status().rfind("Searching...", 0), 0u) << Status(); });
  WaitForSearch();
  ExpectStatus("Line 3,000", 2999);
  EXPECT_EQ(Run({"d:\\big.txt"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(FindProgramTest, BrowseDuringASearchStopsItCleanly) {
  StartSlicedSearch(50);
  Step([this] {
    EXPECT_EQ(Status().rfind("Searching...", 0), 0u) << Status();
    Click(Control(IDC_BROWSE));
  });
  Step([] {
    EXPECT_EQ(Status(), "Search stopped: the list changed");
    EXPECT_EQ(ListContents().size(), 3000u);
  });
  // The next search runs over the new listing from its start.
  Step([] { WinSendMsg(FindDlg(), FIND_SETSLICE, MPFROMLONG(0), MPVOID); });
  Step([this] { display().PressKey(VK_F3); });
  ExpectStatus("Line 3,000", 2999);
  EXPECT_EQ(Run({"d:\\big.txt"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(FindProgramTest, EndOfTheProgramDuringASearch) {
  StartSlicedSearch(20);
  Step([this] {
    EXPECT_EQ(Status().rfind("Searching...", 0), 0u) << Status();
    Answer(MBID_OK);
    Click(Control(IDC_EXIT));
  });
  EXPECT_EQ(Run({"d:\\big.txt"}), 0);
  EXPECT_TRUE(ScriptFinished());
  EXPECT_EQ(boxes_.size(), 1u);
}

struct GoToCase {
  const char* typed;
  LONG cursor;          // Expected cursor after the dialog; -1 when it must not move.
  const char* status;   // Expected status text when the number is refused.
};

TEST_F(FindProgramTest, GoToLinesAndOffsets) {
  dir_.Write("t.txt", kTextFile);
  dir_.Write("r.bin", RecordFile());
  const GoToCase textCases[] = {
      {"1", 0, ""}, {"4", 3, ""}, {"5", -1, "Line numbers run from 1 to 4"}, {"0", -1, "Line numbers run from 1 to 4"},
      {"0x2", -1, "Not a line number: use digits only"}, {"", -1, "Type a line number"},
  };
  const GoToCase recordCases[] = {
      {"0", 0, ""}, {"68", 3, ""}, {"0x8F", 6, ""}, {"144", -1, "Offsets run from 0 to 143 (0x8F)"},
      {"0x", -1, "\"0x\" without hex digits"},
  };
  auto runCases = [this](const GoToCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const GoToCase c = cases[i];
      auto before = std::make_shared<LONG>(0);
      Step([this, c, before] {
        *before = Cursor();
        OnDialog([this, c](HWND hwndDlg) {
          EXPECT_EQ(WinQueryWindowUShort(hwndDlg, QWS_ID), IDD_GOTO);
          display().TypeText(c.typed);
          display().PressKey(VK_NEWLINE);
          if (c.cursor < 0) {
            Step([this, c, hwndDlg] {
              EXPECT_EQ(TextOf(WinWindowFromID(hwndDlg, IDC_GOTO_STATUS)), c.status) << c.typed;
              display().PressKey(VK_ESC);
            });
          }
        });
        display().PressChar('g', KC_CTRL);
      });
      Step([c, before] { EXPECT_EQ(Cursor(), c.cursor < 0 ? *before : c.cursor) << c.typed; });
    }
  };
  BrowseAs(true, false);
  runCases(textCases, std::size(textCases));
  Step([this] {
    WinSetDlgItemText(MainDialog(), IDC_FILENAME, "d:\\r.bin");
    Answer(MBID_OK);
  });
  BrowseAs(false, true);
  runCases(recordCases, std::size(recordCases));
  EXPECT_EQ(Run({"d:\\t.txt"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

// The screen point in the middle of item `id` of a menu window.
POINTL MenuItemPoint(HWND hwndMenu, USHORT id) {
  const pm::MenuState* s = pm::StateOf<pm::MenuState>(hwndMenu);
  for (const pm::MenuItem& item : s->items) {
    if (item.id != id) continue;
    POINTL p{(item.rcl.xLeft + item.rcl.xRight) / 2, (item.rcl.yBottom + item.rcl.yTop) / 2};
    WinMapWindowPoints(hwndMenu, HWND_DESKTOP, &p, 1);
    return p;
  }
  ADD_FAILURE() << "no menu item " << id;
  return {};
}

TEST_F(FindProgramTest, ContextMenuByMouseAndByKeyboard) {
  dir_.Write("t.txt", kTextFile);
  BrowseAs(true, true);
  HWND menu = NULLHANDLE;
  // Right click on the list: the menu shows at the pointer; Copy copies the selection.
  Step([this] {
    const HWND list = Control(IDC_LIST);
    SWP swp{};
    WinQueryWindowPos(list, &swp);
    POINTL p{swp.cx / 3, swp.cy - 10};
    WinMapWindowPoints(list, HWND_DESKTOP, &p, 1);
    display().Click(p.x, p.y, 2);
  });
  Step([this, &menu] {
    menu = WinWindowFromID(HWND_DESKTOP, IDC_LIST);
    ASSERT_NE(menu, 0u);
    ASSERT_TRUE(WinIsWindowVisible(menu));
    const POINTL p = MenuItemPoint(menu, IDM_LIST_COPY);
    display().Click(p.x, p.y);
  });
  Step([this, &menu] {
    EXPECT_FALSE(WinIsWindowVisible(menu));
    EXPECT_EQ(display().HostClipboard().substr(0, 11), "00001 alpha");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Control(IDC_LIST));
    // From the keyboard: Shift+F10, Copy is highlighted; two steps down is Find next,
    // which with no search made yet opens the Find dialog.
    display().PressKey(VK_F10, KC_SHIFT);
  });
  Step([this, &menu] {
    EXPECT_TRUE(WinIsWindowVisible(menu));
    display().PressKey(VK_DOWN);
    display().PressKey(VK_DOWN);
    display().PressKey(VK_NEWLINE);
  });
  Step([this, &menu] {
    EXPECT_FALSE(WinIsWindowVisible(menu));
    ASSERT_NE(FindDlg(), 0u);
    EXPECT_TRUE(WinIsWindowVisible(FindDlg()));
    display().TypeText("gamma");
    display().PressKey(VK_NEWLINE);
  });
  ExpectStatus("Line 4", 9);
  // The Menu key, then Esc: the menu closes and nothing else happens.
  Step([this] {
    display().PressKey(VK_ESC);
  });
  Step([this] {
    Click(Control(IDC_LIST));
  });
  Step([this] { display().PressKey(VK_APPMENU); });
  Step([this, &menu] {
    EXPECT_TRUE(WinIsWindowVisible(menu));
    display().PressKey(VK_ESC);
  });
  Step([this, &menu] {
    EXPECT_FALSE(WinIsWindowVisible(menu));
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Control(IDC_LIST));
  });
  EXPECT_EQ(Run({"d:\\t.txt"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

}  // namespace
}  // namespace program_test
