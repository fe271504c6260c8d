// Timers of the message queue on the test display's clock: due order, one message per
// timer however late the loop is, stop, restart, the end of a window, the place of WM_TIMER
// among the other messages, how long an idle loop waits, and idle timers.
#include <gtest/gtest.h>

#include "platform/pm/core/timers.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

class TimerTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    MessageLog::Get().Clear();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
  }
  HWND Make(HWND parent, ULONG id) {
    return WinCreateWindow(parent, kRecorderClass, "", WS_VISIBLE, 0, 0, 50, 50, parent, HWND_TOP, id, nullptr,
                           nullptr);
  }
  // The WM_TIMER messages the recording windows got since the last call, as (window, id).
  std::vector<std::pair<HWND, ULONG>> TakeTimers() {
    std::vector<std::pair<HWND, ULONG>> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.msg == WM_TIMER) out.emplace_back(r.hwnd, LONGFROMMP(r.mp1));
    }
    MessageLog::Get().Clear();
    return out;
  }
  // Lets time pass and dispatches everything that then waits.
  void Advance(ULONG ms) {
    display().AdvanceTime(ms);
    Pump();
  }
};

using Fired = std::vector<std::pair<HWND, ULONG>>;

TEST_F(TimerTest, DueTimersFireInDueOrderOldestFirstOnATie) {
  HWND a = Make(HWND_DESKTOP, 1);
  HWND b = Make(HWND_DESKTOP, 2);
  PaintAll();
  EXPECT_EQ(WinStartTimer(hab_, a, 7, 300), 7u);
  EXPECT_EQ(WinStartTimer(hab_, b, 8, 100), 8u);
  EXPECT_EQ(WinStartTimer(hab_, a, 9, 100), 9u);
  Advance(99);
  EXPECT_EQ(TakeTimers(), Fired{});
  Advance(1);
  EXPECT_EQ(TakeTimers(), (Fired{{b, 8}, {a, 9}}));
  // At 300 all three are due: 8 and 9 again since 200, 7 since 300.
  Advance(200);
  EXPECT_EQ(TakeTimers(), (Fired{{b, 8}, {a, 9}, {a, 7}}));
}

TEST_F(TimerTest, ALateLoopGetsOneMessagePerTimerNotABacklog) {
  HWND w = Make(HWND_DESKTOP, 1);
  PaintAll();
  WinStartTimer(hab_, w, 1, 100);
  Advance(1000);
  EXPECT_EQ(TakeTimers(), (Fired{{w, 1}}));
  // The next one is due a whole period after the message was taken.
  Advance(99);
  EXPECT_EQ(TakeTimers(), Fired{});
  Advance(1);
  EXPECT_EQ(TakeTimers(), (Fired{{w, 1}}));
  // A look without removing leaves the message where it is.
  display().AdvanceTime(100);
  QMSG q{};
  ASSERT_TRUE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(q.msg, WM_TIMER);
  ASSERT_TRUE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.msg, WM_TIMER);
  EXPECT_FALSE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_REMOVE));
}

TEST_F(TimerTest, StopRestartAndShortPeriods) {
  HWND w = Make(HWND_DESKTOP, 1);
  PaintAll();
  WinStartTimer(hab_, w, 1, 100);
  Advance(90);
  // Starting it again replaces it: the new period counts from now.
  WinStartTimer(hab_, w, 1, 200);
  Advance(100);
  EXPECT_EQ(TakeTimers(), Fired{});
  Advance(100);
  EXPECT_EQ(TakeTimers(), (Fired{{w, 1}}));
  EXPECT_TRUE(WinStopTimer(hab_, w, 1));
  EXPECT_FALSE(WinStopTimer(hab_, w, 1));
  Advance(1000);
  EXPECT_EQ(TakeTimers(), Fired{});
  // A period of 0 would take every idle moment; it runs at the shortest period instead.
  WinStartTimer(hab_, w, 2, 0);
  Advance(kMinTimerPeriodMs - 1);
  EXPECT_EQ(TakeTimers(), Fired{});
  Advance(1);
  EXPECT_EQ(TakeTimers(), (Fired{{w, 2}}));
}

TEST_F(TimerTest, TimersEndWithTheirWindowAndDeadWindowsGetNone) {
  HWND parent = Make(HWND_DESKTOP, 1);
  HWND child = Make(parent, 2);
  HWND other = Make(HWND_DESKTOP, 3);
  PaintAll();
  WinStartTimer(hab_, child, 1, 100);
  WinStartTimer(hab_, other, 1, 100);
  WinDestroyWindow(parent);
  Advance(100);
  EXPECT_EQ(TakeTimers(), (Fired{{other, 1}}));
  EXPECT_FALSE(WinStopTimer(hab_, child, 1));
  EXPECT_EQ(WinStartTimer(hab_, child, 1, 100), 0u) << "a dead window";
  EXPECT_EQ(WinStartTimer(hab_, other, 0, 100), 0u) << "id 0 is no timer";
}

TEST_F(TimerTest, TimerComesAfterPostedMessagesAndPaint) {
  HWND w = Make(HWND_DESKTOP, 1);
  PaintAll();
  WinStartTimer(hab_, w, 1, 100);
  display().AdvanceTime(100);
  WinInvalidateRect(w, nullptr, FALSE);
  WinPostMsg(w, WM_USER, MPVOID, MPVOID);
  MessageLog::Get().Clear();
  Pump();
  EXPECT_EQ(MessageLog::Get().Sequence({WM_USER, WM_PAINT, WM_TIMER}),
            (std::vector<std::pair<HWND, ULONG>>{{w, WM_USER}, {w, WM_PAINT}, {w, WM_TIMER}}));
  // A filter that leaves the window or the message out leaves the timer due.
  HWND other = Make(HWND_DESKTOP, 2);
  PaintAll();
  display().AdvanceTime(100);
  QMSG q{};
  EXPECT_FALSE(WinPeekMsg(hab_, &q, other, 0, 0, PM_REMOVE));
  EXPECT_FALSE(WinPeekMsg(hab_, &q, 0, WM_USER, WM_USER, PM_REMOVE));
  ASSERT_TRUE(WinPeekMsg(hab_, &q, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(q.hwnd, w);
  EXPECT_EQ(LONGFROMMP(q.mp1), 1u);
}

TEST_F(TimerTest, AQueueTimerHasAnIdOfItsOwn) {
  ULONG first = WinStartTimer(hab_, 0, 55, 100);
  ULONG second = WinStartTimer(hab_, 0, 55, 200);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  display().AdvanceTime(100);
  QMSG q{};
  ASSERT_TRUE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.hwnd, 0u);
  EXPECT_EQ(q.msg, WM_TIMER);
  EXPECT_EQ(LONGFROMMP(q.mp1), first);
  EXPECT_TRUE(WinStopTimer(hab_, 0, first));
  EXPECT_TRUE(WinStopTimer(hab_, 0, second));
}

// An idle loop waits without limit while no timer runs, and until the next timer falls due
// while one does; time passing during the wait brings the timer's message.
TEST_F(TimerTest, IdleWaitLastsUntilTheNextTimer) {
  HWND w = Make(HWND_DESKTOP, 1);
  PaintAll();
  QMSG q{};
  EXPECT_FALSE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(display().LastWaitMs(), headless::HeadlessDisplay::kWaitForever);

  WinStartTimer(hab_, w, 1, 500);
  display().AdvanceTime(200);
  int hooks = 0;
  display().SetIdleHook([&] {
    if (++hooks == 1) display().AdvanceTime(300);
  });
  ASSERT_TRUE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_TIMER);
  EXPECT_EQ(q.hwnd, w);
  EXPECT_EQ(display().LastWaitMs(), 300u);
  // With the timer gone the next wait has no limit again, and the script's end ends the loop.
  WinStopTimer(hab_, w, 1);
  EXPECT_FALSE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(display().LastWaitMs(), headless::HeadlessDisplay::kWaitForever);
}

// Takes and dispatches the next message (WM_PAINT included) as WinPeekMsg hands it out;
// (0, 0) when none waits. A loop with an idle timer never runs dry, so these tests take
// messages one at a time instead of pumping.
std::pair<HWND, ULONG> TakeOne(HAB hab) {
  QMSG q{};
  if (!WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) return {0, 0};
  WinDispatchMsg(hab, &q);
  return {q.hwnd, q.msg == WM_TIMER ? WM_TIMER + LONGFROMMP(q.mp1) : q.msg};
}

// An idle timer fires at every idle moment with the clock standing still, and always after
// posted messages, input and paint; stopping it or destroying its window ends it.
TEST_F(TimerTest, IdleTimerTakesEveryIdleMomentAfterEverythingElse) {
  HWND w = Make(HWND_DESKTOP, 1);
  HWND other = Make(HWND_DESKTOP, 2);
  PaintAll();
  EXPECT_EQ(WinStartIdleTimer(hab_, w, 3), 3u);
  EXPECT_EQ(WinStartIdleTimer(hab_, w, 0), 0u) << "id 0 is no timer";
  const std::pair<HWND, ULONG> idle{w, WM_TIMER + 3};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TakeOne(hab_), idle) << "round " << i;
  WinSetFocus(HWND_DESKTOP, w);
  WinInvalidateRect(w, nullptr, FALSE);
  WinPostMsg(other, WM_USER, MPVOID, MPVOID);
  display().PressKey(VK_SPACE);
  const std::vector<std::pair<HWND, ULONG>> expected{
      {other, WM_USER}, {w, WM_CHAR}, {w, WM_CHAR}, {w, WM_PAINT}, idle, idle};
  std::vector<std::pair<HWND, ULONG>> seen;
  for (size_t i = 0; i < expected.size(); ++i) seen.push_back(TakeOne(hab_));
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(WinStopTimer(hab_, w, 3));
  EXPECT_EQ(TakeOne(hab_), (std::pair<HWND, ULONG>{0, 0}));
  WinStartIdleTimer(hab_, w, 4);
  WinDestroyWindow(w);
  EXPECT_EQ(TakeOne(hab_), (std::pair<HWND, ULONG>{0, 0})) << "the idle timer of a dead window";
}

// A periodic timer that falls due while an idle timer runs gets its turn before the idle
// timer's next message, and the idle timer comes again right after it.
TEST_F(TimerTest, IdleTimerLeavesPeriodicTimersTheirTurn) {
  HWND w = Make(HWND_DESKTOP, 1);
  PaintAll();
  WinStartIdleTimer(hab_, w, 1);
  WinStartTimer(hab_, w, 2, 100);
  const std::pair<HWND, ULONG> idle{w, WM_TIMER + 1}, periodic{w, WM_TIMER + 2};
  EXPECT_EQ(TakeOne(hab_), idle);
  EXPECT_EQ(TakeOne(hab_), idle);
  display().AdvanceTime(100);
  EXPECT_EQ(TakeOne(hab_), periodic);
  EXPECT_EQ(TakeOne(hab_), idle);
  EXPECT_EQ(TakeOne(hab_), idle);
  // Starting the periodic id as an idle timer replaces it: one timer, one message a round.
  WinStopTimer(hab_, w, 1);
  WinStartIdleTimer(hab_, w, 2);
  display().AdvanceTime(1000);
  EXPECT_EQ(TakeOne(hab_), periodic);
  EXPECT_TRUE(WinStopTimer(hab_, w, 2));
  EXPECT_FALSE(WinStopTimer(hab_, w, 2));
  EXPECT_EQ(TakeOne(hab_), (std::pair<HWND, ULONG>{0, 0}));
}

// While an idle timer runs, WinGetMsg never waits (the test display's idle hook never runs)
// and changed pixels reach the screen before each of its messages, as they would before a
// wait.
TEST_F(TimerTest, IdleTimerNeverWaitsAndShowsChangedPixels) {
  HWND w = Make(HWND_DESKTOP, 1);
  PaintAll();
  int hooks = 0;
  display().SetIdleHook([&] { ++hooks; });
  WinStartIdleTimer(hab_, w, 1);
  QMSG q{};
  for (int i = 0; i < 5; ++i) {
    WinInvalidateRect(w, nullptr, FALSE);
    ASSERT_TRUE(WinGetMsg(hab_, &q, 0, 0, 0));
    ASSERT_EQ(q.msg, WM_PAINT);
    WinDispatchMsg(hab_, &q);
    // A fill stands for what a slice changes on the screen.
    const HPS hps = WinGetPS(w);
    RECTL r{0, 0, 10, 10};
    WinFillRect(hps, &r, i % 2 == 0 ? CLR_RED : CLR_BLUE);
    WinReleasePS(hps);
    const size_t presents = display().PresentCount();
    ASSERT_TRUE(WinGetMsg(hab_, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_TIMER);
    EXPECT_GT(display().PresentCount(), presents) << "round " << i;
  }
  EXPECT_EQ(hooks, 0);
  WinStopTimer(hab_, w, 1);
  EXPECT_FALSE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(hooks, 1);
}

}  // namespace
}  // namespace pm::testing
