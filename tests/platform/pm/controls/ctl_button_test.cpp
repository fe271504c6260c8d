// Push buttons, help buttons and auto check boxes driven by mouse, Space and
// BM_CLICK; the owner's notices are compared with the expected sequence.
#include <gtest/gtest.h>

#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

// Creates button controls, drives them with mouse, keyboard and messages, and compares what the
// owner is told with an expected list. The rows of one table run through ButtonPress, which makes
// the button, performs one action and then reads the notices, the check state and the highlight.
// Separate tests cover what a row cannot express: a second click, check and default set by
// message, an owner that destroys its button, and a button with no owner.
constexpr ULONG kId = 1000;
// The table is built before any button exists, so a row cannot hold the handle; the test puts it
// in later.
constexpr ULONG kSelf = 0xFFFFFFFF;

enum class Action { kClick, kSpace, kBmClick, kPressInsideReleaseOutside, kDoubleClick };

// One row: the button to make, what is done to it, the owner's notices in order, and the check
// state BM_QUERYCHECK must give afterwards, which is 0 for push buttons.
struct ButtonCase {
  // GoogleTest finds this friend by argument lookup and prints the row's name in messages instead
  // of its raw bytes.
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  ULONG style;
  bool disabled;
  Action action;
  std::vector<Notice> expected;
  USHORT checkAfter;
};

class ButtonPress : public CtlTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPress, OwnerGetsExpectedNotices) {
  const ButtonCase& c = GetParam();
  const HWND button = Create(WC_BUTTON, kId, "~Press", c.style | WS_TABSTOP, 10, 10, 80, 24);
  ASSERT_NE(button, 0u);
  if (c.disabled) WinEnableWindow(button, FALSE);
  // Drops what creating and disabling the button may have recorded, so only the action's notices
  // are compared.
  TakeNotices();
  switch (c.action) {
    case Action::kClick:
      ClickAt(button, 40, 12);
      break;
    case Action::kSpace:
      // Keys go to the window with the focus, so the button needs it before Space is pressed.
      WinSetFocus(HWND_DESKTOP, button);
      Key(VK_SPACE);
      break;
    case Action::kDoubleClick: {
      const POINTL p = ScreenPoint(button, 40, 12);
      display().DoubleClick(p.x, p.y);
      Pump();
      break;
    }
    case Action::kBmClick:
      // BM_CLICK needs neither pointer nor focus; the table expects the same source value from it
      // as from the keyboard.
      WinSendMsg(button, BM_CLICK, MPFROMSHORT(FALSE), MPVOID);
      Pump();
      break;
    case Action::kPressInsideReleaseOutside: {
      const POINTL in = ScreenPoint(button, 40, 12);
      // The button is 80 wide, so x 200 is outside it at the same height. Letting go there must
      // cancel the press: no notice, check unchanged.
      const POINTL out = ScreenPoint(button, 200, 12);
      display().ButtonDown(in);
      display().MoveMouse(out.x, out.y);
      display().ButtonUp(out);
      Pump();
      break;
    }
  }
  // kSelf in the table stands for the button's handle.
  std::vector<Notice> expected = c.expected;
  // The row is constant, so the handle is filled into a copy.
  for (Notice& n : expected) {
    if (n.mp2 == kSelf) n.mp2 = button;
  }
  EXPECT_EQ(TakeNotices(), expected);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(button, BM_QUERYCHECK, MPVOID, MPVOID)), c.checkAfter);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(button, BM_QUERYHILITE, MPVOID, MPVOID)), FALSE) << "no press is left hanging";
}

// The low word tells that a push button is the source, the high word whether the pointer was used:
// TRUE for a mouse click, 0 for Space and BM_CLICK.
const ULONG kCommandByMouse = CMDSRC_PUSHBUTTON | (TRUE << 16);
const ULONG kCommandByKey = CMDSRC_PUSHBUTTON;
// A WM_CONTROL notice packs the control's id in the low word and the notice code in the high word.
const ULONG kClicked = kId | (BN_CLICKED << 16);

// BS_HELP changes the message to WM_HELP but not its parameters, and BS_DEFAULT changes nothing in
// what is sent. A double click on a check box toggles it twice, 0 to 1 to 0, so it ends unchecked
// with two notices. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonPress,
    ::testing::Values(
        ButtonCase{"PushClick", BS_PUSHBUTTON, false, Action::kClick, {{WM_COMMAND, kId, kCommandByMouse}}, 0},
        ButtonCase{"PushSpace", BS_PUSHBUTTON, false, Action::kSpace, {{WM_COMMAND, kId, kCommandByKey}}, 0},
        // A quick second click is a click of its own, for every kind of button.
        ButtonCase{"PushDoubleClick", BS_PUSHBUTTON, false, Action::kDoubleClick,
                   {{WM_COMMAND, kId, kCommandByMouse}, {WM_COMMAND, kId, kCommandByMouse}}, 0},
        ButtonCase{"CheckBoxDoubleClick", BS_AUTOCHECKBOX, false, Action::kDoubleClick,
                   {{WM_CONTROL, kClicked, kSelf}, {WM_CONTROL, kClicked, kSelf}}, 0},
        ButtonCase{"PushBmClick", BS_PUSHBUTTON, false, Action::kBmClick, {{WM_COMMAND, kId, kCommandByKey}}, 0},
        ButtonCase{"DefaultClick", BS_PUSHBUTTON | BS_DEFAULT, false, Action::kClick,
                   {{WM_COMMAND, kId, kCommandByMouse}}, 0},
        ButtonCase{"HelpClick", BS_PUSHBUTTON | BS_HELP, false, Action::kClick, {{WM_HELP, kId, kCommandByMouse}}, 0},
        ButtonCase{"HelpDefaultSpace", BS_PUSHBUTTON | BS_HELP | BS_DEFAULT, false, Action::kSpace,
                   {{WM_HELP, kId, kCommandByKey}}, 0},
        ButtonCase{"PushReleasedOutside", BS_PUSHBUTTON, false, Action::kPressInsideReleaseOutside, {}, 0},
        ButtonCase{"DisabledClick", BS_PUSHBUTTON, true, Action::kClick, {}, 0},
        ButtonCase{"DisabledBmClick", BS_PUSHBUTTON, true, Action::kBmClick, {}, 0},
        ButtonCase{"CheckBoxClick", BS_AUTOCHECKBOX, false, Action::kClick,
                   {{WM_CONTROL, kClicked, kSelf}}, 1},
        ButtonCase{"CheckBoxSpace", BS_AUTOCHECKBOX, false, Action::kSpace,
                   {{WM_CONTROL, kClicked, kSelf}}, 1},
        ButtonCase{"CheckBoxReleasedOutside", BS_AUTOCHECKBOX, false, Action::kPressInsideReleaseOutside, {}, 0},
        ButtonCase{"DisabledCheckBox", BS_AUTOCHECKBOX, true, Action::kClick, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CtlTest, CheckBoxTogglesBackOnSecondClick) {
  const HWND box = Create(WC_BUTTON, kId, "~Hex", BS_AUTOCHECKBOX, 10, 10, 60, 18);
  ClickAt(box, 5, 5);
  ClickAt(box, 5, 5);
  const std::vector<Notice> expected = {{WM_CONTROL, kClicked, box}, {WM_CONTROL, kClicked, box}};
  EXPECT_EQ(TakeNotices(), expected);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, MPVOID, MPVOID)), 0) << "two clicks toggle back";
}

TEST_F(CtlTest, SetCheckReturnsThePreviousState) {
  const HWND box = Create(WC_BUTTON, kId, "~CR/LF", BS_AUTOCHECKBOX, 10, 10, 60, 18);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, MPVOID, MPVOID)), 0) << "starts unchecked";
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 0);
  // Setting 1 over 1 returns 1, which shows that the result is the state before the call and not
  // whether it changed.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 1);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(0), MPVOID)), 1);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, MPVOID, MPVOID)), 0);
  // A notice that was posted would still be waiting in the queue; it has to be delivered before
  // the list can be called empty.
  Pump();
  EXPECT_TRUE(TakeNotices().empty()) << "setting the check is not a user action";
}

TEST_F(CtlTest, SetDefaultChangesTheStyle) {
  const HWND button = Create(WC_BUTTON, kId, "~OK", BS_PUSHBUTTON, 10, 10, 60, 18);
  WinSendMsg(button, BM_SETDEFAULT, MPFROMSHORT(TRUE), MPVOID);
  // The default mark is kept as a bit of the window's style, so it is read back from there.
  EXPECT_NE(WinQueryWindowULong(button, QWL_STYLE) & BS_DEFAULT, 0u);
  WinSendMsg(button, BM_SETDEFAULT, MPFROMSHORT(FALSE), MPVOID);
  EXPECT_EQ(WinQueryWindowULong(button, QWL_STYLE) & BS_DEFAULT, 0u);
}

// The owner may destroy the button in answer to its command: the command is
// posted, so the button's own handling has finished by then.
MRESULT DestroyingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The low word of mp1 is the id of the button that sent the command, which is enough to find it
  // among the children.
  if (msg == WM_COMMAND) WinDestroyWindow(WinWindowFromID(hwnd, SHORT1FROMMP(mp1)));
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(CtlTest, OwnerMayDestroyTheButtonOnItsCommand) {
  // This test needs its own owner class, because the destroying has to happen inside the owner's
  // handling of the command.
  ASSERT_TRUE(WinRegisterClass(hab_, "DestroyingOwner", DestroyingOwnerProc, 0, 0));
  const HWND owner = WinCreateWindow(HWND_DESKTOP, "DestroyingOwner", "", WS_VISIBLE, 800, 100, 200, 200, 0,
                                     HWND_TOP, 2, nullptr, nullptr);
  const HWND button = WinCreateWindow(owner, WC_BUTTON, "~OK", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 20, owner,
                                      HWND_TOP, kId, nullptr, nullptr);
  ClickAt(button, 5, 5);
  // The button is gone only once the posted command has been dispatched, so ClickAt must have run
  // the queue by now.
  EXPECT_FALSE(WinIsWindow(hab_, button));
  EXPECT_TRUE(WinIsWindow(hab_, owner));
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// Without an owner a press tells nobody: nothing lands in the queue for no window.
TEST_F(CtlTest, ButtonWithoutOwnerPostsNothing) {
  // Parent and owner are separate arguments: the button still lies inside owner_, but its owner is
  // 0.
  const HWND button = WinCreateWindow(owner_, WC_BUTTON, "~OK", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 20, 0,
                                      HWND_TOP, 5, nullptr, nullptr);
  WinSendMsg(button, BM_CLICK, MPVOID, MPVOID);
  // The peek below takes any message for any window, so paints still due are done first or they
  // would be found instead.
  PaintAll();
  QMSG q{};
  EXPECT_FALSE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_NOREMOVE));
}

}  // namespace
}  // namespace pm::testing
