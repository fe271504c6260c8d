// Input routing: keystrokes reach the focus window after being offered as WM_TRANSLATEACCEL,
// the frame's accelerators and menu keys, and mouse clicks routed by hit test.
#include <gtest/gtest.h>

#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// A stand-in action bar: records what it gets and starts menu mode for 'F' or no letter.
MRESULT FakeMenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  if (msg == MM_STARTMENUMODE) {
    USHORT ch = SHORT1FROMMP(mp1);
    return MRFROMLONG(ch == 0 || ch == 'f' || ch == 'F');
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class InputTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    MessageLog::Get().Clear();
    WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0);
    WinRegisterClass(hab_, "FakeMenu", FakeMenuProc, 0, 0);
    // A main-window-like frame (accelerator table 256: Esc is IDM_EXIT), a client and a
    // control inside the client.
    FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SIZEBORDER | FCF_ACCELTABLE, 0, IDD_MAIN};
    frame_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Main", 0, 0, 0, 0, 0, 0, HWND_TOP, IDD_MAIN, &fcd, nullptr);
    client_ = WinCreateWindow(frame_, kRecorderClass, "", WS_VISIBLE, 0, 0, 0, 0, frame_, HWND_BOTTOM, FID_CLIENT,
                              nullptr, nullptr);
    control_ = WinCreateWindow(client_, kRecorderClass, "", WS_VISIBLE, 10, 10, 50, 20, client_, HWND_BOTTOM, 5,
                               nullptr, nullptr);
    WinSetWindowPos(frame_, 0, 100, 100, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    WinSetFocus(HWND_DESKTOP, control_);
    MessageLog::Get().Clear();
  }
  std::vector<std::pair<HWND, ULONG>> Keys() {
    return MessageLog::Get().Sequence({WM_TRANSLATEACCEL, WM_CHAR, WM_COMMAND, MM_STARTMENUMODE});
  }
  HWND frame_ = 0, client_ = 0, control_ = 0;
};

using Seq = std::vector<std::pair<HWND, ULONG>>;

TEST_F(InputTest, KeystrokeIsOfferedForTranslationThenReachesTheFocusWindow) {
  display().PressKey(VK_TAB, KC_SHIFT);
  Pump();
  // Down and up are each offered to the focus window first; its default processing hands
  // the offer to its parent, the client, which has no table of its own.
  EXPECT_EQ(Keys(), (Seq{{control_, WM_TRANSLATEACCEL}, {client_, WM_TRANSLATEACCEL}, {control_, WM_CHAR},
                         {client_, WM_CHAR}, {control_, WM_TRANSLATEACCEL}, {client_, WM_TRANSLATEACCEL},
                         {control_, WM_CHAR}, {client_, WM_CHAR}}));
  std::vector<Recorded> chars;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.hwnd == control_ && r.msg == WM_CHAR) chars.push_back(r);
  }
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(SHORT1FROMMP(chars[0].mp1), KC_VIRTUALKEY | KC_CHAR | KC_SHIFT);
  EXPECT_EQ(SHORT2FROMMP(chars[0].mp2), VK_TAB);
  EXPECT_EQ(SHORT1FROMMP(chars[1].mp1), KC_VIRTUALKEY | KC_CHAR | KC_SHIFT | KC_KEYUP | KC_PREVDOWN);
  display().TypeText("ab");
  Pump();
  std::vector<USHORT> typed;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.hwnd == control_ && r.msg == WM_CHAR && (SHORT1FROMMP(r.mp1) & KC_KEYUP) == 0) {
      typed.push_back(SHORT1FROMMP(r.mp2));
    }
  }
  EXPECT_EQ(typed, (std::vector<USHORT>{'\t', 'a', 'b'}));
}

TEST_F(InputTest, AcceleratorTurnsEscIntoACommandForTheClient) {
  display().KeyDown(VK_ESC, 0x1B);
  Pump();
  auto seq = Keys();
  ASSERT_FALSE(seq.empty());
  EXPECT_EQ(seq.back(), (std::pair<HWND, ULONG>{client_, WM_COMMAND}));
  EXPECT_EQ(std::count(seq.begin(), seq.end(), std::pair<HWND, ULONG>{control_, WM_CHAR}), 0);
  const auto& entries = MessageLog::Get().entries;
  auto last = std::find_if(entries.rbegin(), entries.rend(), [](const Recorded& r) { return r.msg == WM_COMMAND; });
  ASSERT_NE(last, entries.rend());
  const Recorded& cmd = *last;
  EXPECT_EQ(SHORT1FROMMP(cmd.mp1), IDM_EXIT);
  EXPECT_EQ(SHORT1FROMMP(cmd.mp2), CMDSRC_ACCELERATOR);
}

TEST_F(InputTest, MenuKeysStartMenuModeAndUnmatchedLettersGoOn) {
  HWND menu = WinCreateWindow(frame_, "FakeMenu", "", WS_VISIBLE, 0, 0, 0, 0, frame_, HWND_TOP, FID_MENU, nullptr,
                              nullptr);
  struct Case {
    const char* what;
    std::function<void(headless::HeadlessDisplay&)> keys;
    std::vector<USHORT> menuLetters;  // mp1 of each MM_STARTMENUMODE.
    bool controlGetsKeyDown;
  };
  const Case cases[] = {
      {"F10", [](auto& d) { d.PressKey(VK_F10); }, {0}, false},
      {"lone Alt", [](auto& d) { d.PressKey(VK_ALT); }, {0}, true},  // The Alt press itself is a key.
      {"Alt+F", [](auto& d) { d.PressChar('f', KC_ALT); }, {'f'}, false},
      {"Alt+Q matches no item", [](auto& d) { d.PressChar('q', KC_ALT); }, {'q'}, true},
      {"Alt with a letter in between is not alone",
       [](auto& d) {
         d.KeyDown(VK_ALT, 0, KC_ALT);
         d.PressChar('q', KC_ALT);
         d.KeyUp(VK_ALT, 0);
       },
       {'q'},
       true},
  };
  for (const Case& c : cases) {
    MessageLog::Get().Clear();
    c.keys(display());
    Pump();
    std::vector<USHORT> letters;
    bool down = false;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd == menu && r.msg == MM_STARTMENUMODE) letters.push_back(SHORT1FROMMP(r.mp1));
      if (r.hwnd == control_ && r.msg == WM_CHAR && (SHORT1FROMMP(r.mp1) & KC_KEYUP) == 0) down = true;
    }
    EXPECT_EQ(letters, c.menuLetters) << c.what;
    EXPECT_EQ(down, c.controlGetsKeyDown) << c.what;
  }
}

TEST_F(InputTest, EscInMenuModeBelongsToTheMenuNotToTheAccelerators) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), 0xD83F, 0, IDD_MAIN};  // The main frame: menu and accelerators 256.
  HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Main", 0, 0, 0, 0, 0, 0, HWND_TOP, IDD_MAIN, &fcd, nullptr);
  HWND client = WinCreateWindow(frame, kRecorderClass, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM, FID_CLIENT,
                                nullptr, nullptr);
  WinSetWindowPos(frame, 0, 0, 0, 600, 400, SWP_SIZE | SWP_MOVE | SWP_SHOW);
  WinSetFocus(HWND_DESKTOP, client);
  HWND menu = WinWindowFromID(frame, FID_MENU);
  ASSERT_NE(menu, 0u);
  MessageLog::Get().Clear();
  display().PressKey(VK_F10);
  Pump();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
  display().PressKey(VK_ESC);
  Pump();
  EXPECT_TRUE(MessageLog::Get().Sequence({WM_COMMAND}).empty());
  WinSetFocus(HWND_DESKTOP, client);
  display().PressKey(VK_ESC);
  Pump();
  EXPECT_EQ(MessageLog::Get().Sequence({WM_COMMAND}), (Seq{{client, WM_COMMAND}}));
}

TEST_F(InputTest, ClicksGoToTheEnabledWindowUnderThePointer) {
  // The control's lower-left corner on the screen.
  POINTL origin{0, 0};
  WinMapWindowPoints(control_, HWND_DESKTOP, &origin, 1);
  display().Click(origin.x + 3, origin.y + 4);
  Pump();
  auto msgs = MessageLog::Get().Sequence({WM_BUTTON1DOWN, WM_BUTTON1UP});
  EXPECT_EQ(msgs, (Seq{{control_, WM_BUTTON1DOWN}, {control_, WM_BUTTON1UP}}));
  const Recorded* down = nullptr;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.msg == WM_BUTTON1DOWN) down = &r;
  }
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->mp1, MPFROM2SHORT(3, 4));  // Window coordinates.

  // The release goes to the window that got the press, wherever it happens.
  MessageLog::Get().Clear();
  display().ButtonDown(POINTL{origin.x + 1, origin.y + 1});
  display().ButtonUp(POINTL{origin.x + 200, origin.y + 150});
  Pump();
  EXPECT_EQ(MessageLog::Get().Sequence({WM_BUTTON1DOWN, WM_BUTTON1UP}),
            (Seq{{control_, WM_BUTTON1DOWN}, {control_, WM_BUTTON1UP}}));

  // A disabled window, or one inside a disabled window, gets nothing.
  for (HWND disable : {control_, frame_}) {
    WinEnableWindow(disable, FALSE);
    MessageLog::Get().Clear();
    display().Click(origin.x + 3, origin.y + 4);
    Pump();
    EXPECT_TRUE(MessageLog::Get().Sequence({WM_BUTTON1DOWN, WM_BUTTON1UP}).empty());
    WinEnableWindow(disable, TRUE);
  }
  // Outside every window: dropped.
  display().Click(1900, 1070);
  EXPECT_EQ(Pump(), 0);
}

// A held key: the first key-down has no KC_PREVDOWN, every repeat and the release have it.
TEST_F(InputTest, RepeatedKeyDownsCarryPreviouslyDown) {
  InputEvent key;
  key.type = InputEvent::Type::KeyDown;
  key.vk = VK_DOWN;
  display().Push(key);
  key.repeat = true;
  display().Push(key);
  display().Push(key);
  key.type = InputEvent::Type::KeyUp;
  key.repeat = false;
  display().Push(key);
  Pump();
  std::vector<USHORT> flags;
  for (const Recorded& r : MessageLog::Get().entries) {
    if (r.msg == WM_CHAR && r.hwnd == control_) flags.push_back(SHORT1FROMMP(r.mp1) & (KC_PREVDOWN | KC_KEYUP));
  }
  EXPECT_EQ(flags, (std::vector<USHORT>{0, KC_PREVDOWN, KC_PREVDOWN, KC_PREVDOWN | KC_KEYUP}));
}

// The host counts a quick second press anywhere as a double click; the window system makes
// it one only when both presses went to the same window.
TEST_F(InputTest, DoubleClickNeedsBothPressesOnOneWindow) {
  HWND other = WinCreateWindow(client_, kRecorderClass, "", WS_VISIBLE, 100, 10, 50, 20, client_, HWND_BOTTOM, 6,
                               nullptr, nullptr);
  POINTL a{0, 0}, b{0, 0};
  WinMapWindowPoints(control_, HWND_DESKTOP, &a, 1);
  WinMapWindowPoints(other, HWND_DESKTOP, &b, 1);
  MessageLog::Get().Clear();
  // A click on one control, then a press the host counts as the second of a double click on
  // the other: two single clicks.
  display().Click(a.x + 3, a.y + 3);
  InputEvent second;
  second.type = InputEvent::Type::ButtonDown;
  second.pt = POINTL{b.x + 3, b.y + 3};
  second.button = 1;
  second.clicks = 2;
  display().Push(second);
  display().ButtonUp(POINTL{b.x + 3, b.y + 3});
  // On one window: a click and a double click.
  display().DoubleClick(b.x + 4, b.y + 4);
  Pump();
  EXPECT_EQ(MessageLog::Get().Sequence({WM_BUTTON1DOWN, WM_BUTTON1DBLCLK}),
            (Seq{{control_, WM_BUTTON1DOWN}, {other, WM_BUTTON1DOWN}, {other, WM_BUTTON1DOWN},
                 {other, WM_BUTTON1DBLCLK}}));
}

TEST_F(InputTest, DestroyingTheFocusWindowGivesTheFocusToItsParent) {
  WinDestroyWindow(control_);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_);
  // Keys without a focus window are dropped.
  WinDestroyWindow(frame_);
  display().PressKey(VK_ESC);
  EXPECT_EQ(Pump(), 0);
}

}  // namespace
}  // namespace pm::testing
