// The frame's system menu: the button opens a pull-down of system commands by mouse or
// Alt+Space, a choice posts WM_SYSCOMMAND to the frame, and items are greyed by its state.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pm/controls/menu.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

// The frame's own procedure, kept by the recording subclass below.
PFNWP g_frameProc = nullptr;

// Records the system commands the frame gets and keeps them from acting, so that a table
// case sees only what it chose; SC_SYSMENU (Alt+Space) still opens the menu.
MRESULT RecordSysCommands(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_SYSCOMMAND && SHORT1FROMMP(mp1) != SC_SYSMENU) {
    MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
    return nullptr;
  }
  return g_frameProc(hwnd, msg, mp1, mp2);
}

class SysMenuTest : public CtlTest {
 protected:
  void MakeFrame(ULONG fcf, bool record = true) {
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, kRecorderClass, "Browser", 0, NULLHANDLE, 0, &client_);
    ASSERT_NE(frame_, 0u);
    WinSetWindowPos(frame_, HWND_TOP, 100, 100, 640, 400, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, client_);
    button_ = WinWindowFromID(frame_, FID_SYSMENU);
    ASSERT_NE(button_, 0u);
    if (record) g_frameProc = WinSubclassWindow(frame_, RecordSysCommands);
    Pump();
    MessageLog::Get().Clear();
  }

  HWND PullDown() { return StateOf<MenuState>(button_)->items.at(0).hwndSubMenu; }
  bool MenuMode() { return StateOf<MenuState>(button_)->menuMode; }

  // The middle of item `id` of the pull-down, on the screen.
  POINTL ItemPoint(USHORT id) {
    for (const MenuItem& item : StateOf<MenuState>(PullDown())->items) {
      if (item.id == id) return ScreenPoint(PullDown(), (item.rcl.xLeft + item.rcl.xRight) / 2,
                                            (item.rcl.yBottom + item.rcl.yTop) / 2);
    }
    ADD_FAILURE() << "no item " << id;
    return {};
  }
  POINTL ButtonPoint() { return ScreenPoint(button_, 4, 4); }

  bool Disabled(USHORT id) {
    return SHORT1FROMMR(WinSendMsg(button_, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE),
                                   MPFROM2SHORT(MIA_DISABLED, 0))) != 0;
  }

  // The system commands the frame received, as notices.
  std::vector<Notice> SysCommands() {
    std::vector<Notice> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd == frame_ && r.msg == WM_SYSCOMMAND) out.push_back(Notice{r.msg, LONGFROMMP(r.mp1), LONGFROMMP(r.mp2)});
    }
    return out;
  }

  static Notice Sys(USHORT cmd, bool mouse) {
    return Notice{WM_SYSCOMMAND, cmd, CMDSRC_MENU | (mouse ? 1u << 16 : 0u)};
  }

  HWND frame_ = 0;
  HWND client_ = 0;
  HWND button_ = 0;
};

constexpr ULONG kFullFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;

// One step of input: a click on the button or on an item, a press on the button dragged
// to an item and released there, a key or a character.
struct Step {
  enum Kind { kClickButton, kClickItem, kDragToItem, kKey, kChar } kind;
  USHORT value = 0;  // Item id, virtual key or character.
  USHORT mods = 0;
};

struct InputCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Notice> expected;
  bool openAfter;  // The pull-down still shows.
};

TEST_F(SysMenuTest, InputChoosesTheSystemCommand) {
  const InputCase cases[] = {
      {"click opens, click Close", {{Step::kClickButton}, {Step::kClickItem, SC_CLOSE}}, {Sys(SC_CLOSE, true)}, false},
      {"press, drag to Minimize, release", {{Step::kDragToItem, SC_MINIMIZE}}, {Sys(SC_MINIMIZE, true)}, false},
      {"Alt+Space, Down, Enter", {{Step::kChar, ' ', KC_ALT}, {Step::kKey, VK_DOWN}, {Step::kKey, VK_NEWLINE}},
       {Sys(SC_MOVE, false)}, false},
      {"Alt+Space, Up wraps to Close", {{Step::kChar, ' ', KC_ALT}, {Step::kKey, VK_UP}, {Step::kKey, VK_ENTER}},
       {Sys(SC_CLOSE, false)}, false},
      {"Alt+Space, mnemonic c", {{Step::kChar, ' ', KC_ALT}, {Step::kChar, 'c'}}, {Sys(SC_CLOSE, false)}, false},
      {"Alt+Space, Esc", {{Step::kChar, ' ', KC_ALT}, {Step::kKey, VK_ESC}}, {}, false},
      {"greyed Restore by mnemonic", {{Step::kChar, ' ', KC_ALT}, {Step::kChar, 'r'}}, {}, true},
      {"greyed Restore by click", {{Step::kClickButton}, {Step::kClickItem, SC_RESTORE}}, {}, true},
      {"second click on the button closes", {{Step::kClickButton}, {Step::kClickButton}}, {}, false},
  };
  MakeFrame(kFullFrame);
  for (const InputCase& c : cases) {
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::kClickButton: display().Click(ButtonPoint().x, ButtonPoint().y); break;
        case Step::kClickItem: display().Click(ItemPoint(s.value).x, ItemPoint(s.value).y); break;
        case Step::kDragToItem: {
          display().ButtonDown(ButtonPoint());
          Pump();
          const POINTL p = ItemPoint(s.value);
          display().MoveMouse(p.x, p.y);
          display().ButtonUp(p);
          break;
        }
        case Step::kKey: display().PressKey(s.value, s.mods); break;
        case Step::kChar: display().PressChar(static_cast<char>(s.value), s.mods); break;
      }
      Pump();
    }
    EXPECT_EQ(SysCommands(), c.expected) << c.name;
    EXPECT_EQ(WinIsWindowVisible(PullDown()) != FALSE, c.openAfter) << c.name;
    if (!c.openAfter) {
      EXPECT_FALSE(MenuMode()) << c.name;
      EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_) << c.name << ": the focus comes back";
    }
    WinSendMsg(button_, MM_ENDMENUMODE, MPVOID, MPVOID);
    Pump();
    MessageLog::Get().Clear();
  }
}

TEST_F(SysMenuTest, ItemsAreGreyedByTheFrameState) {
  struct Case {
    const char* name;
    ULONG fcf;
    ULONG swp;  // SWP_MAXIMIZE, SWP_MINIMIZE or 0.
    std::vector<USHORT> disabled;
  };
  const Case cases[] = {
      {"normal", kFullFrame, 0, {SC_RESTORE}},
      {"maximised", kFullFrame, SWP_MAXIMIZE, {SC_SIZE, SC_MAXIMIZE}},
      {"minimised", kFullFrame, SWP_MINIMIZE, {SC_SIZE, SC_MINIMIZE}},
      {"no buttons, no sizing border", FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0,
       {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}},
      {"maximise button only", FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MAXBUTTON, 0,
       {SC_RESTORE, SC_MINIMIZE}},
  };
  for (const Case& c : cases) {
    MakeFrame(c.fcf, false);
    if (c.swp != 0) WinSetWindowPos(frame_, 0, 0, 0, 0, 0, c.swp);
    // The state is read as the menu opens, not when the frame was made.
    WinSendMsg(frame_, WM_SYSCOMMAND, MPFROMSHORT(SC_SYSMENU), MPVOID);
    Pump();
    EXPECT_TRUE(WinIsWindowVisible(PullDown())) << c.name;
    for (USHORT cmd : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
      const bool expected = std::find(c.disabled.begin(), c.disabled.end(), cmd) != c.disabled.end();
      EXPECT_EQ(Disabled(cmd), expected) << c.name << " item 0x" << std::hex << cmd;
    }
    WinDestroyWindow(frame_);
  }
}

// Restoring a maximised frame through its menu: the item greyed before is offered now, and
// the command reaches the frame's own handling.
TEST_F(SysMenuTest, ChosenCommandsActOnTheFrame) {
  MakeFrame(kFullFrame, false);
  WinSetWindowPos(frame_, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  display().PressChar(' ', KC_ALT);
  Pump();
  display().PressChar('r');
  Pump();
  EXPECT_EQ(WinQueryWindowULong(frame_, QWL_STYLE) & WS_MAXIMIZED, 0u);
  // Close by the menu reaches the client as WM_CLOSE.
  display().PressChar(' ', KC_ALT);
  Pump();
  display().PressChar('c');
  Pump();
  auto msgs = MessageLog::Get().MessagesOf(client_);
  EXPECT_EQ(std::count(msgs.begin(), msgs.end(), WM_CLOSE), 1);
}

TEST_F(SysMenuTest, DoubleClickClosesAndLeavesNoMenuOpen) {
  MakeFrame(kFullFrame);
  display().DoubleClick(ButtonPoint().x, ButtonPoint().y);
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<Notice>{Notice{WM_SYSCOMMAND, SC_CLOSE, CMDSRC_OTHER | (1u << 16)}}));
  EXPECT_FALSE(WinIsWindowVisible(PullDown()));
  EXPECT_FALSE(MenuMode());
}

// A click elsewhere that takes the focus closes the menu without a command.
TEST_F(SysMenuTest, ClickElsewhereClosesTheMenu) {
  MakeFrame(kFullFrame);
  const HWND button = WinCreateWindow(client_, WC_BUTTON, "OK", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, client_,
                                      HWND_TOP, 1001, nullptr, nullptr);
  display().Click(ButtonPoint().x, ButtonPoint().y);
  Pump();
  ASSERT_TRUE(WinIsWindowVisible(PullDown()));
  ClickAt(button, 40, 12);
  EXPECT_FALSE(WinIsWindowVisible(PullDown()));
  EXPECT_FALSE(MenuMode());
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), button);
  EXPECT_TRUE(SysCommands().empty());
}

// The client hears the menu notices as it does for the menu bar.
TEST_F(SysMenuTest, ClientHearsTheMenuNotices) {
  MakeFrame(kFullFrame);
  display().PressChar(' ', KC_ALT);
  Pump();
  display().PressChar('c');
  Pump();
  std::vector<Notice> seen;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.hwnd != client_) continue;
    if (r.msg == WM_INITMENU || r.msg == WM_MENUSELECT || r.msg == WM_MENUEND) {
      seen.push_back(Notice{r.msg, LONGFROMMP(r.mp1), r.msg == WM_INITMENU ? LONGFROMMP(r.mp2) : 0});
    }
  }
  const std::vector<Notice> expected = {
      {WM_MENUSELECT, SC_SYSMENU, 0},
      {WM_INITMENU, SC_SYSMENU, PullDown()},
      {WM_MENUSELECT, SC_RESTORE, 0},
      {WM_MENUSELECT, SC_CLOSE, 0},
      {WM_MENUSELECT, SC_CLOSE | (TRUE << 16), 0},
      {WM_MENUEND, SC_SYSMENU, 0},
      {WM_MENUEND, FID_SYSMENU, 0},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace pm::testing
