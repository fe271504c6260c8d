// Accelerator tables: matching a keystroke against entries, loading from the
// resources, the table of a frame, and the rewriting of the queue message.
#include <gtest/gtest.h>

#include "platform/pm/frame/accel_table.h"
#include "res/ids.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm {
namespace {

// Tests accelerators at two levels. The match cases hand MatchAccel the flags, character, virtual
// key and scan code of a keystroke together with this array, and compare the cmd of the entry it
// returns. The window test then takes one loaded table through its life: set on a frame, used to
// translate queue messages, destroyed. Its steps share one frame and one handle, so their order
// matters.
const ACCEL kTable[] = {
    {AF_VIRTUALKEY, VK_ESC, 1},
    {AF_CHAR | AF_CONTROL, 's', 2},
    {AF_CHAR, 'a', 3},
    {AF_VIRTUALKEY | AF_SHIFT, VK_F1, 4},
    {AF_SCANCODE | AF_ALT, 0x3B, 5},
};

struct MatchCase {
  const char* name;
  USHORT fs;
  USHORT ch;
  USHORT vk;
  UCHAR scan;
  int cmd;  // 0: no match.
};

// Shift counts differently by entry kind. A character entry ignores it, so Ctrl+Shift+'S' still
// finds command 2. A virtual key entry needs it to agree both ways: Shift+Esc misses command 1,
// and F1 without Shift misses command 4.
TEST(AccelMatch, Table) {
  const MatchCase cases[] = {
      {"EscKey", KC_VIRTUALKEY | KC_CHAR, 0x1B, VK_ESC, 0, 1},
      {"EscReleaseNeverMatches", KC_VIRTUALKEY | KC_KEYUP, 0x1B, VK_ESC, 0, 0},
      {"ShiftEscIsAnotherKey", KC_VIRTUALKEY | KC_SHIFT, 0, VK_ESC, 0, 0},
      {"CtrlS", KC_CHAR | KC_CTRL, 's', 0, 0, 2},
      {"CtrlShiftSMatchesLetterCase", KC_CHAR | KC_CTRL | KC_SHIFT, 'S', 0, 0, 2},
      {"PlainSIsNotCtrlS", KC_CHAR, 's', 0, 0, 0},
      {"PlainA", KC_CHAR, 'a', 0, 0, 3},
      {"ShiftedAStillMatches", KC_CHAR | KC_SHIFT, 'A', 0, 0, 3},
      {"AltAIsNotA", KC_CHAR | KC_ALT, 'a', 0, 0, 0},
      {"ShiftF1", KC_VIRTUALKEY | KC_SHIFT, 0, VK_F1, 0, 4},
      {"F1AloneIsNot", KC_VIRTUALKEY, 0, VK_F1, 0, 0},
      {"AltScanCode", KC_SCANCODE | KC_ALT, 0, 0, 0x3B, 5},
      {"ScanCodeNeedsAlt", KC_SCANCODE, 0, 0, 0x3B, 0},
  };
  for (const MatchCase& c : cases) {
    const ACCEL* a = MatchAccel(kTable, c.fs, c.ch, c.vk, c.scan);
    EXPECT_EQ(a == nullptr ? 0 : a->cmd, c.cmd) << c.name;
  }
}

using testing::PmTest;

class AccelTest : public PmTest {};

QMSG KeyMsg(HWND hwnd, USHORT fs, USHORT ch, USHORT vk) {
  QMSG q{};
  q.hwnd = hwnd;
  q.msg = WM_CHAR;
  // WM_CHAR keeps the key flags in the low word of mp1 and the repeat count above them, so 1u <<
  // 16 means one stroke.
  q.mp1 = MPFROMLONG(fs | (1u << 16));
  q.mp2 = MPFROM2SHORT(ch, vk);
  return q;
}

TEST_F(AccelTest, LoadSetTranslateDestroy) {
  EXPECT_EQ(WinLoadAccelTable(hab_, NULLHANDLE, IDD_ABOUT), 0u) << "there is no table 257";
  const HACCEL haccel = WinLoadAccelTable(hab_, NULLHANDLE, IDD_MAIN);
  ASSERT_NE(haccel, 0u);
  ULONG fcf = FCF_TITLEBAR;
  const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, nullptr, "f", 0, NULLHANDLE, 1, nullptr);
  ASSERT_NE(frame, 0u);
  EXPECT_EQ(WinQueryAccelTable(hab_, frame), 0u);
  ASSERT_TRUE(WinSetAccelTable(hab_, haccel, frame));
  EXPECT_EQ(WinQueryAccelTable(hab_, frame), haccel);

  QMSG other = KeyMsg(123, KC_CHAR, 'q', 0);
  EXPECT_FALSE(WinTranslateAccel(hab_, frame, haccel, &other));
  EXPECT_EQ(other.msg, WM_CHAR) << "an untranslated message is left alone";

  // The message starts with hwnd 123, so the later check on hwnd proves that translation
  // redirected it to the frame.
  QMSG esc = KeyMsg(123, KC_VIRTUALKEY | KC_CHAR, 0x1B, VK_ESC);
  ASSERT_TRUE(WinTranslateAccel(hab_, frame, NULLHANDLE, &esc)) << "no table named: the frame's own";
  EXPECT_EQ(esc.hwnd, frame);
  EXPECT_EQ(esc.msg, WM_COMMAND);
  EXPECT_EQ(SHORT1FROMMP(esc.mp1), IDM_EXIT);
  EXPECT_EQ(SHORT1FROMMP(esc.mp2), CMDSRC_ACCELERATOR);

  EXPECT_TRUE(WinDestroyAccelTable(haccel));
  EXPECT_EQ(WinQueryAccelTable(hab_, frame), 0u) << "no frame keeps a dead table";
  EXPECT_FALSE(WinDestroyAccelTable(haccel));
  EXPECT_FALSE(WinSetAccelTable(hab_, haccel, frame));
  WinDestroyWindow(frame);
}

}  // namespace
}  // namespace pm
