// Scroll bars: range and position messages, thumb geometry, and the commands the
// owner receives for clicks on arrows and page areas, keys and thumb drags.
#include <gtest/gtest.h>

#include "platform/pm/controls/scroll_bar.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

// Exercises scroll bars through their messages, through the geometry functions directly, and
// through simulated clicks, keys and drags. A bar is built with a known range and thumb, its
// geometry is computed from its live state, and points along it are turned into input at the
// display. The owner's notices are then compared in order with expected ones built by the same
// helper for both orientations. The owner here never moves the bar, so the position a bar holds
// stays put while the reported one changes. The last test swaps in an owner that destroys the bar
// in the middle of its reports.
constexpr ULONG kId = 77;
constexpr LONG kLength = 200;
constexpr LONG kThick = 16;

class ScrollBarTest : public CtlTest {
 protected:
  // The range is 0 to 100 and the thumb shows 10 of 110, so the track of 200 - 2 * 16 = 168 pixels
  // gets a thumb of 168 * 10 / 110 = 15. Notices are drained before returning, so a test sees only
  // what its own input causes.
  HWND MakeBar(bool vertical, SHORT pos = 50) {
    const HWND bar = vertical ? Create(WC_SCROLLBAR, kId, "", SBS_VERT, 10, 10, kThick, kLength)
                              : Create(WC_SCROLLBAR, kId, "", SBS_HORZ, 10, 10, kLength, kThick);
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(pos)), MPFROM2SHORT(0, 100));
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 110), MPVOID);
    TakeNotices();
    return bar;
  }
  // A point `along` pixels from the start of the bar (left end, or top end of a vertical bar).
  POINTL Along(bool vertical, LONG along) {
    // A vertical bar starts at its top while y grows upwards, so the distance is flipped: 2 pixels
    // along becomes y = 197.
    return vertical ? POINTL{kThick / 2, kLength - 1 - along} : POINTL{along, kThick / 2};
  }
  // The position fills the low word and the command the high word. The cast to USHORT stops a
  // negative position from spreading its sign bits over the command.
  static Notice Cmd(bool vertical, SHORT pos, USHORT cmd) {
    return Notice{vertical ? WM_VSCROLL : WM_HSCROLL, kId, static_cast<USHORT>(pos) | (ULONG{cmd} << 16)};
  }
  // Reads the state at the moment of the call, so take it after the position is set and before
  // input is sent. The length runs along the bar in both orientations.
  ScrollGeometry Geometry(HWND bar) {
    return ComputeScrollGeometry(*StateOf<ScrollBarState>(bar), kLength, kThick);
  }
};

TEST_F(ScrollBarTest, RangeAndPositionMessages) {
  const HWND bar = MakeBar(true, 50);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, MPVOID, MPVOID)), 50);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, SBM_QUERYRANGE, MPVOID, MPVOID)), ULONG{100} << 16);
  WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(500), MPVOID);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, MPVOID, MPVOID)), 100) << "clamped to the range";
  // The position is clamped against the range in the same message, not the old one: -5 becomes 10,
  // the new first position.
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(-5)), MPFROM2SHORT(10, 20));
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, MPVOID, MPVOID)), 10);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, SBM_QUERYRANGE, MPVOID, MPVOID)), 10u | (20u << 16));
  Pump();
  EXPECT_TRUE(TakeNotices().empty()) << "setting the bar is not a user command";
}

TEST_F(ScrollBarTest, ThumbGeometryFollowsPositionAndSize) {
  ScrollBarState s;
  s.first = 0;
  s.last = 100;
  s.visible = 10;
  s.total = 110;
  const LONG track = kLength - 2 * kThick;
  s.pos = 0;
  ScrollGeometry g = ComputeScrollGeometry(s, kLength, kThick);
  EXPECT_EQ(g.arrow, kThick);
  EXPECT_EQ(g.thumbStart, kThick);
  EXPECT_EQ(g.thumbLength, track * 10 / 110);
  s.pos = 100;
  g = ComputeScrollGeometry(s, kLength, kThick);
  // At the last position the thumb ends exactly where the far arrow begins, at 184, so it starts
  // at 169.
  EXPECT_EQ(g.thumbStart + g.thumbLength, kLength - kThick);
  // The reverse mapping must agree at both ends: a thumb start of 169 gives 100, and 16 gives 0.
  EXPECT_EQ(PositionForThumb(s, g, g.thumbStart), 100);
  EXPECT_EQ(PositionForThumb(s, g, kThick), 0);
  // An empty range keeps the thumb at the start; a bar too short shares it between arrows.
  s.last = 0;
  s.pos = 0;
  // Two arrows of 16 do not fit in 20 pixels, so they get 10 each and no track remains between
  // them.
  g = ComputeScrollGeometry(s, 20, kThick);
  EXPECT_EQ(g.arrow, 10);
  EXPECT_EQ(HitScrollPart(g, 5), ScrollPart::kLineBack);
  EXPECT_EQ(HitScrollPart(g, 15), ScrollPart::kLineForward);
}

// Inputs are named by direction along the bar, not by key, so one value serves both orientations;
// the test picks the actual key from the axis.
enum class Input { kClickStartArrow, kClickEndArrow, kClickBeforeThumb, kClickAfterThumb, kKeyLineBack,
                   kKeyLineForward, kKeyPageUp, kKeyPageDown, kKeyHome, kKeyEnd, kOtherAxisKey };

struct ScrollCase {
  const char* name;
  bool vertical;
  Input input;
  std::vector<std::pair<SHORT, USHORT>> expected;  // (position, command) pairs.
  // GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
  // raw bytes.
  friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollBarCommands : public ScrollBarTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollBarCommands, OwnerGetsCommandThenEnd) {
  const ScrollCase& c = GetParam();
  const HWND bar = MakeBar(c.vertical, 50);
  // The page clicks are aimed 2 pixels outside the thumb, so its edges must be known before any
  // input.
  const ScrollGeometry g = Geometry(bar);
  auto click = [&](LONG along) {
    const POINTL p = Along(c.vertical, along);
    ClickAt(bar, p.x, p.y);
  };
  WinSetFocus(HWND_DESKTOP, bar);
  switch (c.input) {
    case Input::kClickStartArrow: click(2); break;
    case Input::kClickEndArrow: click(kLength - 2); break;
    case Input::kClickBeforeThumb: click(g.thumbStart - 2); break;
    case Input::kClickAfterThumb: click(g.thumbStart + g.thumbLength + 2); break;
    case Input::kKeyLineBack: Key(c.vertical ? VK_UP : VK_LEFT); break;
    case Input::kKeyLineForward: Key(c.vertical ? VK_DOWN : VK_RIGHT); break;
    case Input::kKeyPageUp: Key(VK_PAGEUP); break;
    case Input::kKeyPageDown: Key(VK_PAGEDOWN); break;
    case Input::kKeyHome: Key(VK_HOME); break;
    case Input::kKeyEnd: Key(VK_END); break;
    case Input::kOtherAxisKey: Key(c.vertical ? VK_LEFT : VK_UP); break;
  }
  std::vector<Notice> expected;
  for (auto [pos, cmd] : c.expected) expected.push_back(Cmd(c.vertical, pos, cmd));
  EXPECT_EQ(TakeNotices(), expected);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, MPVOID, MPVOID)), 50) << "the owner moves the bar, not the bar";
}

// Home and End carry the wanted position, 0 or 100, in the first command, while the closing
// SB_ENDSCROLL still says 50 because nobody moved the bar. A key of the other axis must produce no
// notice at all. The names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScrollBarCommands,
    ::testing::Values(
        ScrollCase{"VertUpArrow", true, Input::kClickStartArrow, {{50, SB_LINEUP}, {50, SB_ENDSCROLL}}},
        ScrollCase{"VertDownArrow", true, Input::kClickEndArrow, {{50, SB_LINEDOWN}, {50, SB_ENDSCROLL}}},
        ScrollCase{"VertPageAbove", true, Input::kClickBeforeThumb, {{50, SB_PAGEUP}, {50, SB_ENDSCROLL}}},
        ScrollCase{"VertPageBelow", true, Input::kClickAfterThumb, {{50, SB_PAGEDOWN}, {50, SB_ENDSCROLL}}},
        ScrollCase{"HorzLeftArrow", false, Input::kClickStartArrow, {{50, SB_LINELEFT}, {50, SB_ENDSCROLL}}},
        ScrollCase{"HorzRightArrow", false, Input::kClickEndArrow, {{50, SB_LINERIGHT}, {50, SB_ENDSCROLL}}},
        ScrollCase{"HorzPageLeft", false, Input::kClickBeforeThumb, {{50, SB_PAGELEFT}, {50, SB_ENDSCROLL}}},
        ScrollCase{"HorzPageRight", false, Input::kClickAfterThumb, {{50, SB_PAGERIGHT}, {50, SB_ENDSCROLL}}},
        ScrollCase{"VertKeyUp", true, Input::kKeyLineBack, {{50, SB_LINEUP}, {50, SB_ENDSCROLL}}},
        ScrollCase{"VertKeyDown", true, Input::kKeyLineForward, {{50, SB_LINEDOWN}, {50, SB_ENDSCROLL}}},
        ScrollCase{"HorzKeyRight", false, Input::kKeyLineForward, {{50, SB_LINERIGHT}, {50, SB_ENDSCROLL}}},
        ScrollCase{"KeyPageUp", true, Input::kKeyPageUp, {{50, SB_PAGEUP}, {50, SB_ENDSCROLL}}},
        ScrollCase{"KeyPageDown", false, Input::kKeyPageDown, {{50, SB_PAGEDOWN}, {50, SB_ENDSCROLL}}},
        ScrollCase{"KeyHome", true, Input::kKeyHome, {{0, SB_SLIDERPOSITION}, {50, SB_ENDSCROLL}}},
        ScrollCase{"KeyEnd", false, Input::kKeyEnd, {{100, SB_SLIDERPOSITION}, {50, SB_ENDSCROLL}}},
        ScrollCase{"OtherAxisKeyIgnored", true, Input::kOtherAxisKey, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBarTest, ThumbDragTracksThenPositions) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    const HWND bar = MakeBar(vertical, 0);
    const ScrollGeometry g = Geometry(bar);
    // With the position at 0 the thumb starts at 16 and is 15 long, so it is grabbed at 23 and can
    // travel 153 pixels. Half of that is 76, and 76 * 100 / 153 = 49.7 is expected to be reported
    // as 50.
    const LONG grab = g.thumbStart + g.thumbLength / 2;
    const LONG travel = kLength - 2 * g.arrow - g.thumbLength;
    auto screen = [&](LONG along) {
      const POINTL p = Along(vertical, along);
      return ScreenPoint(bar, p.x, p.y);
    };
    display().ButtonDown(screen(grab));
    const POINTL half = screen(grab + travel / 2);
    display().MoveMouse(half.x, half.y);
    Pump();  // Moves in a row would merge into the last one.
    // Far past the end of the bar, the report must stop at 100.
    const POINTL beyond = screen(grab + 10 * travel);
    display().MoveMouse(beyond.x, beyond.y);
    display().ButtonUp(beyond);
    Pump();
    // The release at the same point adds no further track report. The end carries 0, the position
    // the bar still holds.
    EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Cmd(vertical, 50, SB_SLIDERTRACK), Cmd(vertical, 100, SB_SLIDERTRACK),
                                                  Cmd(vertical, 100, SB_SLIDERPOSITION), Cmd(vertical, 0, SB_ENDSCROLL)}));
    WinDestroyWindow(bar);
  }
}

// The owner destroys the bar in reply to one of the reports of a thumb drag's release.
USHORT g_destroyOn = 0;
// A window procedure is a plain function with no place for test data, so the bar, the command to
// react to and the previous procedure are kept in globals.
HWND g_barToDestroy = 0;
PFNWP g_ownerProc = nullptr;
// The previous procedure runs first so that the report is recorded before the bar is destroyed.
// Only WM_VSCROLL is watched, so this works for vertical bars alone.
MRESULT DestroyingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = g_ownerProc(hwnd, msg, mp1, mp2);
  if (msg == WM_VSCROLL && SHORT2FROMMP(mp2) == g_destroyOn) WinDestroyWindow(g_barToDestroy);
  return r;
}

TEST_F(ScrollBarTest, OwnerMayDestroyTheBarInReplyToAnyReportOfTheRelease) {
  g_ownerProc = WinSubclassWindow(owner_, DestroyingOwnerProc);
  // There is no mouse move in this drag: the release halfway along must itself produce the track
  // report before the final position and the end.
  const std::vector<Notice> all = {Cmd(true, 50, SB_SLIDERTRACK), Cmd(true, 50, SB_SLIDERPOSITION),
                                   Cmd(true, 0, SB_ENDSCROLL)};
  for (size_t last = 0; last < all.size(); ++last) {
    SCOPED_TRACE(last);
    g_barToDestroy = MakeBar(true, 0);
    // The command is taken from the high word of the expected notice, so each round destroys the
    // bar one report later.
    g_destroyOn = static_cast<USHORT>(all[last].mp2 >> 16);
    const ScrollGeometry g = Geometry(g_barToDestroy);
    const LONG grab = g.thumbStart + g.thumbLength / 2;
    const LONG travel = kLength - 2 * g.arrow - g.thumbLength;
    const POINTL down = Along(true, grab);
    const POINTL up = Along(true, grab + travel / 2);
    display().ButtonDown(ScreenPoint(g_barToDestroy, down.x, down.y));
    display().ButtonUp(ScreenPoint(g_barToDestroy, up.x, up.y));
    Pump();
    EXPECT_FALSE(WinIsWindow(hab_, g_barToDestroy));
    // Nothing may follow the report that killed the bar: destroying it on the first leaves one
    // notice, on the second two, on the third all three.
    EXPECT_EQ(TakeNotices(), std::vector<Notice>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(last) + 1));
  }
  // The owner gets its own procedure back before the fixture tears it down.
  WinSubclassWindow(owner_, g_ownerProc);
}

}  // namespace
}  // namespace pm::testing
