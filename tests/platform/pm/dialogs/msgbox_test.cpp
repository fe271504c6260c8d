// Message boxes answered by injected input inside their modal loop, their layout from the
// text, the owner's input while they run, and the recorded alarms.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pm/dialogs/message_box.h"
#include "platform/pm/core/metrics.h"
#include "platform/pm/core/pointers.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

using Display = headless::HeadlessDisplay;

// Clicks the middle of a child of the modal window.
void ClickChild(Display& d, HWND modal, ULONG id) {
  HWND child = WinWindowFromID(modal, id);
  // Only the size is used here: the middle is worked out in the child's own coordinates and then
  // mapped to the desktop's, which the injected click expects.
  SWP swp{};
  WinQueryWindowPos(child, &swp);
  POINTL pt{swp.cx / 2, swp.cy / 2};
  WinMapWindowPoints(child, HWND_DESKTOP, &pt, 1);
  d.Click(pt.x, pt.y);
}

// Adds nothing to the fixture; it gives these tests their own suite name while they use the
// display and anchor block of PmTest.
class MessageBoxTest : public PmTest {};

// Each case installs a hook that gets the box's handle from inside the modal call and supplies one
// answer; the result is then read from the return value. The last case supplies nothing, and the
// call must still come back, with MBID_ERROR.
TEST_F(MessageBoxTest, AnswersFromInjectedInput) {
  struct Case {
    const char* what;
    ULONG style;
    std::function<void(Display&, HWND)> answer;
    ULONG expected;
  };
  const Case cases[] = {
      {"Enter presses OK, the default", MB_OKCANCEL | MB_ICONASTERISK,
       [](Display& d, HWND) { d.PressKey(VK_NEWLINE); }, MBID_OK},
      {"Esc is Cancel", MB_OKCANCEL | MB_ICONQUESTION | MB_MOVEABLE,
       [](Display& d, HWND) { d.PressKey(VK_ESC); }, MBID_CANCEL},
      {"Esc without Cancel is OK", MB_OK | MB_ERROR, [](Display& d, HWND) { d.PressKey(VK_ESC); },
       MBID_OK},
      {"click on Cancel", MB_OKCANCEL, [](Display& d, HWND m) { ClickChild(d, m, MBID_CANCEL); }, MBID_CANCEL},
      {"Tab to Cancel, then Enter", MB_OKCANCEL,
       [](Display& d, HWND) {
         d.PressKey(VK_TAB);
         d.PressKey(VK_NEWLINE);
       },
       MBID_CANCEL},
      {"mnemonic N in a Yes/No box", MB_YESNO, [](Display& d, HWND) { d.PressChar('n'); }, MBID_NO},
      {"closed from the system menu", MB_OKCANCEL | MB_MOVEABLE,
       [](Display&, HWND m) { WinPostMsg(m, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPVOID); }, MBID_CANCEL},
      {"no input at all", MB_OKCANCEL, [](Display&, HWND) {}, MBID_ERROR},
  };
  for (const Case& c : cases) {
    HWND seen = 0;
    // The hook holds references to seen and c, so it must be set afresh on each pass, before the
    // box is opened.
    display().SetModalHook([&](HWND modal) {
      seen = modal;
      c.answer(display(), modal);
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Really exit Zoriva?\n", "Zoriva V.2.0", 256, c.style),
              c.expected)
        << c.what;
    // Shows that the hook ran. Without this, a seen still at 0 would let the next check pass with
    // no box ever shown.
    EXPECT_NE(seen, 0u) << c.what;
    EXPECT_FALSE(WinIsWindow(hab_, seen)) << c.what;  // Gone when the call returns.
  }
}

// Takes all measurements inside the hook, while the box exists, and compares them after the call,
// when the box is gone and the owner must be enabled again.
TEST_F(MessageBoxTest, IsSizedFromItsTextAndKeepsItsOwnerFromInput) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SIZEBORDER, 0, 0};
  HWND owner = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", WS_VISIBLE, 0, 0, 400, 300, 0, HWND_TOP, 1, &fcd,
                               nullptr);
  std::vector<std::string> texts;
  // Starts as true so that the later check for false fails if the hook never runs.
  bool ownerEnabled = true;
  char title[64] = {};
  USHORT id = 0;
  SWP box{};
  LONG longestLine = 0, lineHeight = 0;  // Measured in the box's own font.
  display().SetModalHook([&](HWND modal) {
    ownerEnabled = WinIsWindowEnabled(owner) != FALSE;
    WinQueryWindowText(modal, sizeof title, title);
    id = WinQueryWindowUShort(modal, QWS_ID);
    WinQueryWindowPos(modal, &box);
    // The text lines are child windows with consecutive ids, and the first missing id ends the
    // loop. The blank middle line therefore needs a window too, or "Exit Zoriva?" would never be
    // reached.
    for (ULONG i = 0;; ++i) {
      HWND line = WinWindowFromID(modal, kMsgBoxFirstLineId + i);
      if (line == 0) break;
      char buf[80];
      WinQueryWindowText(line, sizeof buf, buf);
      texts.emplace_back(buf);
      // The line's own presentation space supplies the font it is drawn in, so the expected size
      // follows that font instead of a fixed number.
      HPS hps = WinGetPS(line);
      POINTL tb[TXTBOX_COUNT] = {};
      GpiQueryTextBox(hps, static_cast<LONG>(texts.back().size()), texts.back().data(), TXTBOX_COUNT, tb);
      FONTMETRICS fm{};
      GpiQueryFontMetrics(hps, sizeof fm, &fm);
      WinReleasePS(hps);
      // TXTBOX_CONCAT is the point where following text would start, so its x is the full advance
      // of the line, trailing blank included.
      longestLine = std::max(longestLine, tb[TXTBOX_CONCAT].x);
      lineHeight = fm.lMaxAscender + fm.lMaxDescender;
    }
    EXPECT_NE(WinWindowFromID(modal, kMsgBoxIconId), 0u);
    // Focus must already be on OK at this point, since the Enter queued next goes to the focused
    // button.
    EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), MBID_OK);
    display().PressKey(VK_NEWLINE);
  });
  const char* text = "OS/2 File Browser - Zoriva V. 2.0 \n\nExit Zoriva?";
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner, text, "Confirm", 256, 0x4031), MBID_OK);
  EXPECT_EQ(texts, (std::vector<std::string>{"OS/2 File Browser - Zoriva V. 2.0 ", "", "Exit Zoriva?"}));
  EXPECT_STREQ(title, "Confirm");
  EXPECT_EQ(id, 256);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  // Wide enough for the longest line beside the icon, tall enough for three lines;
  // centred and on the screen.
  ASSERT_GT(longestLine, 0);
  ASSERT_GT(lineHeight, 0);
  // These two are lower bounds that leave room for margins and buttons; only the horizontal
  // position is checked exactly.
  EXPECT_GE(box.cx, longestLine + metrics::kIconSize);
  EXPECT_GE(box.cy, 3 * lineHeight + metrics::kTitleBarHeight);
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.cx, 1920);
  EXPECT_EQ(box.x, (1920 - box.cx) / 2);
}

TEST_F(MessageBoxTest, LongLinesAreWrappedToFitTheScreen) {
  // Must come before the box is opened, because the width available for wrapping depends on the
  // screen.
  display().SetScreenSize(640, 480);
  std::string name(300, 'x');  // A long file name without blanks.
  std::string text = "ZRV300  No File opened or wrong File Name:\n" + name;
  SWP box{};
  size_t lines = 0;
  display().SetModalHook([&](HWND modal) {
    WinQueryWindowPos(modal, &box);
    while (WinWindowFromID(modal, kMsgBoxFirstLineId + static_cast<ULONG>(lines)) != 0) ++lines;
    display().PressKey(VK_NEWLINE);
  });
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "File open error", 256, 0x4030), MBID_OK);
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.cx, 640);
  // The text has two lines of its own, so a third line window proves that the run of 300
  // characters was broken.
  EXPECT_GT(lines, 2u);
  // The limit counts characters: "ab cd" fills 5 exactly, the blank at the break is dropped, and
  // "ef" starts the next line.
  EXPECT_EQ(WrapLines({"ab cd ef", "x"}, 5), (std::vector<std::string>{"ab cd", "ef", "x"}));
  // A word longer than the limit is cut at it, here after 3 and 6 characters.
  EXPECT_EQ(WrapLines({"abcdefgh"}, 3), (std::vector<std::string>{"abc", "def", "gh"}));
  EXPECT_EQ(WrapLines({""}, 3), (std::vector<std::string>{""}));
}

TEST_F(MessageBoxTest, SplitsLinesAndRecordsAlarms) {
  EXPECT_EQ(SplitLines("a\nb"), (std::vector<std::string>{"a", "b"}));
  // A CR LF pair is one break, and a break at the very end adds no empty line.
  EXPECT_EQ(SplitLines("a\r\nb\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitLines(""), (std::vector<std::string>{""}));
  // Null gives one empty line, just as empty text does, so the result has at least one entry.
  EXPECT_EQ(SplitLines(nullptr), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitLines("\n\nx"), (std::vector<std::string>{"", "", "x"}));
  WinAlarm(HWND_DESKTOP, WA_ERROR);
  WinAlarm(HWND_DESKTOP, WA_NOTE);
  // Both lists are compared whole and in order, so they must be empty when the test begins.
  EXPECT_EQ(RecordedAlarms(), (std::vector<ULONG>{WA_ERROR, WA_NOTE}));
  EXPECT_EQ(display().Alarms(), (std::vector<ULONG>{WA_ERROR, WA_NOTE}));
}

TEST_F(MessageBoxTest, ShowsTheSystemIconOfItsKind) {
  struct Case {
    ULONG flStyle;
    LONG iptr;  // 0: no icon control.
  } const cases[] = {{MB_OK, 0},
                     {MB_OK | MB_ICONQUESTION, SPTR_ICONQUESTION},
                     {MB_OK | MB_ICONEXCLAMATION, SPTR_ICONWARNING},
                     {MB_OK | MB_INFORMATION, SPTR_ICONINFORMATION},
                     {MB_OK | MB_ERROR, SPTR_ICONERROR}};
  for (const Case& c : cases) {
    HPOINTER shown = 0;
    bool hasIcon = false;
    display().SetModalHook([&](HWND modal) {
      const HWND icon = WinWindowFromID(modal, kMsgBoxIconId);
      hasIcon = icon != 0;
      // The handle is compared below only for styles that have an icon; for plain MB_OK just the
      // absence of the control counts.
      shown = LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, MPVOID, MPVOID));
      display().PressKey(VK_NEWLINE);
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Title", 0, c.flStyle), MBID_OK);
    EXPECT_EQ(hasIcon, c.iptr != 0) << c.flStyle;
    if (c.iptr != 0) {
      // FALSE asks for the shared system pointer instead of a copy, which is why the handles can
      // be compared directly.
      EXPECT_EQ(shown, WinQuerySysPointer(HWND_DESKTOP, c.iptr, FALSE)) << c.flStyle;
      const PointerInfo* info = PointerTable::Instance().Find(shown);
      // Ends the test here on a missing entry, before info is dereferenced.
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->argb.size(), 32u * 32u) << "a picture of its own";
    }
  }
}

}  // namespace
}  // namespace pm::testing
