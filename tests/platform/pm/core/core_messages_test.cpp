// Conformance of the core: message order for sending and posting, positions with their
// WM_WINDOWPOSCHANGED / WM_SIZE notices, destruction, window words and relations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pm/core/window_internal.h"
#include "platform/pm/core/window_state.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

class CoreTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    MessageLog::Get().Clear();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
  }
  HWND Make(HWND parent, ULONG id, LONG cx = 0, LONG cy = 0, ULONG style = WS_VISIBLE) {
    return WinCreateWindow(parent, kRecorderClass, "", style, 0, 0, cx, cy, parent, HWND_BOTTOM, id, nullptr, nullptr);
  }
  MessageLog& log() { return MessageLog::Get(); }
};

TEST_F(CoreTest, SendRunsAtOncePostWaitsForDispatch) {
  HWND w = Make(HWND_DESKTOP, 1);
  log().Clear();
  EXPECT_TRUE(WinPostMsg(w, WM_USER + 1, MPVOID, MPVOID));
  WinSendMsg(w, WM_USER + 2, MPVOID, MPVOID);
  EXPECT_EQ(log().MessagesOf(w), (std::vector<ULONG>{WM_USER + 2}));
  Pump();
  EXPECT_EQ(log().MessagesOf(w), (std::vector<ULONG>{WM_USER + 2, WM_USER + 1}));
  // Handle 0 and dead handles take nothing and give 0.
  EXPECT_EQ(WinSendMsg(0, WM_USER, MPVOID, MPVOID), nullptr);
  WinDestroyWindow(w);
  EXPECT_EQ(WinSendMsg(w, WM_USER, MPVOID, MPVOID), nullptr);
  EXPECT_FALSE(WinPostMsg(w, WM_USER, MPVOID, MPVOID));
  EXPECT_FALSE(WinIsWindow(hab_, w));
}

TEST_F(CoreTest, GetMsgEndsOnQuitAndWhenInputRunsDry) {
  QMSG q{};
  WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
  EXPECT_FALSE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_QUIT);
  // Nothing queued and no input left: the loop gets WM_QUIT instead of waiting forever.
  EXPECT_FALSE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_QUIT);
}

TEST_F(CoreTest, GetMsgFiltersByWindowAndRange) {
  HWND a = Make(HWND_DESKTOP, 1);
  HWND b = Make(HWND_DESKTOP, 2);
  HWND bChild = Make(b, 3);
  WinPostMsg(a, WM_USER + 1, MPVOID, MPVOID);
  WinPostMsg(bChild, WM_USER + 2, MPVOID, MPVOID);
  WinPostMsg(b, WM_USER + 3, MPVOID, MPVOID);
  QMSG q{};
  ASSERT_TRUE(WinGetMsg(hab_, &q, b, 0, 0));  // The filter takes the window's descendants too.
  EXPECT_EQ(q.hwnd, bChild);
  ASSERT_TRUE(WinGetMsg(hab_, &q, 0, WM_USER + 3, WM_USER + 3));
  EXPECT_EQ(q.hwnd, b);
  ASSERT_TRUE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(q.msg, WM_USER + 1);
  ASSERT_TRUE(WinGetMsg(hab_, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_USER + 1);
  EXPECT_FALSE(WinPeekMsg(hab_, &q, 0, 0, 0, PM_REMOVE));
}

TEST_F(CoreTest, CreateAndSetWindowPosSendTheirNoticesInOrder) {
  HWND w = Make(HWND_DESKTOP, 7, 100, 50);
  EXPECT_EQ(log().MessagesOf(w), (std::vector<ULONG>{WM_CREATE, WM_WINDOWPOSCHANGED, WM_SIZE}));
  struct Case {
    const char* what;
    LONG x, y, cx, cy;
    ULONG fl;
    std::vector<ULONG> expected;
  };
  const Case cases[] = {
      {"size", 0, 0, 120, 60, SWP_SIZE, {WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SIZE}},
      {"same size again", 0, 0, 120, 60, SWP_SIZE, {WM_ADJUSTWINDOWPOS}},
      {"move only", 10, 20, 0, 0, SWP_MOVE, {WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED}},
      {"hide", 0, 0, 0, 0, SWP_HIDE, {WM_SHOW, WM_WINDOWPOSCHANGED}},
      {"show", 0, 0, 0, 0, SWP_SHOW, {WM_SHOW, WM_WINDOWPOSCHANGED}},
      {"show when shown", 0, 0, 0, 0, SWP_SHOW, {}},
  };
  for (const Case& c : cases) {
    log().Clear();
    ASSERT_TRUE(WinSetWindowPos(w, 0, c.x, c.y, c.cx, c.cy, c.fl));
    EXPECT_EQ(log().MessagesOf(w), c.expected) << c.what;
  }
  SWP swp{};
  ASSERT_TRUE(WinQueryWindowPos(w, &swp));
  EXPECT_EQ(std::vector<LONG>({swp.x, swp.y, swp.cx, swp.cy}), std::vector<LONG>({10, 20, 120, 60}));
  RECTL r{};
  ASSERT_TRUE(WinQueryWindowRect(w, &r));
  EXPECT_EQ(std::vector<LONG>({r.xLeft, r.yBottom, r.xRight, r.yTop}), std::vector<LONG>({0, 0, 120, 60}));
}

TEST_F(CoreTest, WindowPosChangedCarriesNewAndOldAndSizeCarriesBothSizes) {
  HWND w = Make(HWND_DESKTOP, 7, 100, 50);
  log().Clear();
  SWP seen[2]{};
  // Subclass to capture the two records while they are alive.
  static SWP* capture;
  static PFNWP next;
  capture = seen;
  next = WinSubclassWindow(w, [](HWND h, ULONG m, MPARAM p1, MPARAM p2) -> MRESULT {
    if (m == WM_WINDOWPOSCHANGED) std::memcpy(capture, p1, 2 * sizeof(SWP));
    return next(h, m, p1, p2);
  });
  WinSetWindowPos(w, 0, 5, 6, 300, 200, SWP_SIZE | SWP_MOVE);
  EXPECT_EQ(std::vector<LONG>({seen[0].x, seen[0].y, seen[0].cx, seen[0].cy}), std::vector<LONG>({5, 6, 300, 200}));
  EXPECT_EQ(std::vector<LONG>({seen[1].x, seen[1].y, seen[1].cx, seen[1].cy}), std::vector<LONG>({0, 0, 100, 50}));
  EXPECT_EQ(seen[0].fl, SWP_SIZE | SWP_MOVE);
  auto msgs = log().entries;
  ASSERT_FALSE(msgs.empty());
  EXPECT_EQ(msgs.back().msg, WM_SIZE);
  EXPECT_EQ(msgs.back().mp1, MPFROM2SHORT(100, 50));
  EXPECT_EQ(msgs.back().mp2, MPFROM2SHORT(300, 200));
}

TEST_F(CoreTest, DestroyReachesEveryDescendantParentFirstAndKillsHandles) {
  HWND top = Make(HWND_DESKTOP, 1);
  HWND a = Make(top, 2);
  HWND a1 = Make(a, 3);
  HWND b = Make(top, 4);
  WinSetFocus(HWND_DESKTOP, a1);
  log().Clear();
  ASSERT_TRUE(WinDestroyWindow(top));
  using P = std::pair<HWND, ULONG>;
  EXPECT_EQ(log().Sequence({WM_DESTROY}),
            (std::vector<P>{{top, WM_DESTROY}, {a, WM_DESTROY}, {a1, WM_DESTROY}, {b, WM_DESTROY}}));
  for (HWND h : {top, a, a1, b}) {
    EXPECT_FALSE(WinIsWindow(hab_, h));
    EXPECT_EQ(WinQueryWindow(h, QW_PARENT), 0u);
  }
  EXPECT_FALSE(WinDestroyWindow(top));
  EXPECT_FALSE(WinDestroyWindow(HWND_DESKTOP));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), 0u);  // The focus left the dying tree.
}

TEST_F(CoreTest, CreateFailsWhenWmCreateSaysSo) {
  WinRegisterClass(hab_, "Refuser", [](HWND h, ULONG m, MPARAM p1, MPARAM p2) -> MRESULT {
    if (m == WM_CREATE) return MRFROMLONG(TRUE);
    return WinDefWindowProc(h, m, p1, p2);
  }, 0, 0);
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "Refuser", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr), 0u);
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr), 0u);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), 0u);
}

TEST_F(CoreTest, WindowWordsTextAndState) {
  HWND w = Make(HWND_DESKTOP, 42);
  EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 42);
  EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 0u);
  int record = 0;
  ASSERT_TRUE(WinSetWindowPtr(w, QWL_USER, &record));
  EXPECT_EQ(WinQueryWindowPtr(w, QWL_USER), &record);
  EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), static_cast<ULONG>(reinterpret_cast<uintptr_t>(&record)));
  ASSERT_TRUE(WinSetWindowUShort(w, QWS_ID, FID_CLIENT));
  EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, FID_CLIENT), w);

  ASSERT_TRUE(WinSetWindowText(w, "Version 2.0\xE1"));
  char buf[8];
  EXPECT_EQ(WinQueryWindowText(w, sizeof buf, buf), 7);  // Cut to the buffer, terminated.
  EXPECT_STREQ(buf, "Version");
  EXPECT_EQ(WinQueryWindowTextLength(w), 12);

  struct Tag : WindowState {
    int value = 5;
  };
  EXPECT_EQ(StateOf<Tag>(w), nullptr);
  ASSERT_TRUE(SetWindowState(w, std::make_unique<Tag>()));
  ASSERT_NE(StateOf<Tag>(w), nullptr);
  EXPECT_EQ(StateOf<Tag>(w)->value, 5);
  WinDestroyWindow(w);
  EXPECT_FALSE(SetWindowState(w, std::make_unique<Tag>()));
  EXPECT_EQ(GetWindowState(w), nullptr);
}

// Every typed word at every kind of index, set and read back on a class with 8 bytes of
// class words (offsets 4 to 11): the reserved words are the window's own fields, a class word
// must lie wholly within the bytes, and an index that names no word of the type refuses the
// set and reads 0 (null). The ULONG form of QWS_ID reads the id but cannot set it.
TEST_F(CoreTest, WindowWordsByTypeAndIndex) {
  ASSERT_TRUE(WinRegisterClass(hab_, "EightWordBytes", RecorderProc, 0, 8));
  enum class Type { kUShort, kULong, kPtr };
  struct Case {
    const char* what;
    Type type;
    LONG index;
    BOOL fSet;          // What the set answers.
    uintptr_t readBack; // What the query answers afterwards.
  } const cases[] = {
      {"USHORT id", Type::kUShort, QWS_ID, TRUE, 0x1234},
      {"USHORT user word", Type::kUShort, QWL_USER, FALSE, 0},
      {"USHORT style", Type::kUShort, QWL_STYLE, FALSE, 0},
      {"USHORT first class word", Type::kUShort, 4, TRUE, 0x1234},
      {"USHORT last class word", Type::kUShort, 10, TRUE, 0x1234},
      {"USHORT past the class words", Type::kUShort, 11, FALSE, 0},
      {"USHORT below the class words", Type::kUShort, 3, FALSE, 0},
      {"ULONG user word", Type::kULong, QWL_USER, TRUE, 0x89ABCDEF},
      {"ULONG style", Type::kULong, QWL_STYLE, TRUE, 0x89ABCDEF},
      {"ULONG id reads the id only", Type::kULong, QWS_ID, FALSE, 77},
      {"ULONG first class word", Type::kULong, 4, TRUE, 0x89ABCDEF},
      {"ULONG last class word", Type::kULong, 8, TRUE, 0x89ABCDEF},
      {"ULONG past the class words", Type::kULong, 9, FALSE, 0},
      {"ULONG unknown reserved index", Type::kULong, -3, FALSE, 0},
      {"pointer user word", Type::kPtr, QWL_USER, TRUE, 0x5000},
      {"pointer class word", Type::kPtr, 4, FALSE, 0},
      {"pointer style", Type::kPtr, QWL_STYLE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND w = WinCreateWindow(HWND_DESKTOP, "EightWordBytes", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 77, nullptr, nullptr);
    ASSERT_NE(w, 0u);
    switch (c.type) {
      case Type::kUShort:
        EXPECT_EQ(WinSetWindowUShort(w, c.index, 0x1234), c.fSet);
        EXPECT_EQ(WinQueryWindowUShort(w, c.index), c.readBack);
        break;
      case Type::kULong:
        EXPECT_EQ(WinSetWindowULong(w, c.index, 0x89ABCDEF), c.fSet);
        EXPECT_EQ(WinQueryWindowULong(w, c.index), c.readBack);
        break;
      case Type::kPtr:
        EXPECT_EQ(WinSetWindowPtr(w, c.index, reinterpret_cast<PVOID>(uintptr_t{0x5000})), c.fSet);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(WinQueryWindowPtr(w, c.index)), c.readBack);
        break;
    }
    WinDestroyWindow(w);
  }
  // A USHORT and the ULONG it lies in share their bytes; no word of a destroyed window is read.
  const HWND w = WinCreateWindow(HWND_DESKTOP, "EightWordBytes", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
  ASSERT_TRUE(WinSetWindowULong(w, 4, 0x11223344));
  EXPECT_EQ(WinQueryWindowUShort(w, 4), 0x3344);
  EXPECT_EQ(WinQueryWindowUShort(w, 6), 0x1122);
  WinDestroyWindow(w);
  EXPECT_EQ(WinQueryWindowULong(w, 4), 0u);
  EXPECT_FALSE(WinSetWindowULong(w, 4, 1));
  EXPECT_EQ(WinQueryWindowPtr(w, QWL_USER), nullptr);
}

TEST_F(CoreTest, PresParamsAreInheritedUnlessAsked) {
  HWND dlg = Make(HWND_DESKTOP, 1);
  HWND child = Make(dlg, 2);
  const char font[] = "10.Helv";
  ASSERT_TRUE(WinSetPresParam(dlg, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font)));
  char buf[32] = {};
  ULONG id = 0;
  EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, &id, sizeof buf, buf, 0), sizeof font);
  EXPECT_STREQ(buf, "10.Helv");
  EXPECT_EQ(id, PP_FONTNAMESIZE);
  EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, &id, sizeof buf, buf, QPF_NOINHERIT), 0u);
  ULONG red = 0x00460000;
  WinSetPresParam(child, PP_FOREGROUNDCOLOR, sizeof red, &red);
  ULONG got = 0;
  EXPECT_EQ(WinQueryPresParam(child, PP_FOREGROUNDCOLOR, PP_FONTNAMESIZE, &id, sizeof got, &got, 0), sizeof got);
  EXPECT_EQ(got, red);
}

TEST_F(CoreTest, RelationsEnumerationAndHitTest) {
  HWND top = Make(HWND_DESKTOP, 1, 400, 300);
  HWND first = Make(top, 10, 100, 100);
  HWND second = Make(top, 20, 100, 100);
  HWND third = Make(top, 30, 100, 100);
  WinSetWindowPos(second, 0, 50, 50, 0, 0, SWP_MOVE);
  EXPECT_EQ(WinQueryWindow(top, QW_TOP), first);
  EXPECT_EQ(WinQueryWindow(first, QW_NEXT), second);
  EXPECT_EQ(WinQueryWindow(third, QW_PREV), second);
  EXPECT_EQ(WinQueryWindow(top, QW_BOTTOM), third);
  EXPECT_EQ(WinQueryWindow(first, QW_PARENT), top);
  EXPECT_EQ(WinQueryWindow(first, QW_OWNER), top);
  // The frame owner is the owner brought to the window's own level: a sibling, or nothing.
  HWND owned = WinCreateWindow(top, kRecorderClass, "", 0, 0, 0, 0, 0, first, HWND_TOP, 60, nullptr, nullptr);
  EXPECT_EQ(WinQueryWindow(owned, QW_FRAMEOWNER), first);
  HWND deep = WinCreateWindow(first, kRecorderClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 61, nullptr, nullptr);
  WinSetOwner(owned, deep);
  EXPECT_EQ(WinQueryWindow(owned, QW_FRAMEOWNER), first);
  EXPECT_EQ(WinQueryWindow(first, QW_FRAMEOWNER), 0u);  // Owned by its parent: no sibling owner.
  WinDestroyWindow(owned);

  HENUM e = WinBeginEnumWindows(top);
  HWND late = Make(top, 40, 10, 10);  // Not in the snapshot.
  WinDestroyWindow(third);            // Gone before its turn: skipped.
  std::vector<HWND> seen;
  while (HWND h = WinGetNextWindow(e)) seen.push_back(h);
  EXPECT_EQ(seen, (std::vector<HWND>{first, second}));
  EXPECT_EQ(WinGetNextWindow(e), 0u);
  EXPECT_TRUE(WinEndEnumWindows(e));
  (void)late;

  // The topmost visible child under the point wins; hidden windows are passed over.
  POINTL pt{60, 60};
  EXPECT_EQ(WinWindowFromPoint(top, &pt, TRUE), first);
  WinShowWindow(first, FALSE);
  EXPECT_EQ(WinWindowFromPoint(top, &pt, TRUE), second);
  // A window that lets the pointer through at a point is passed over there.
  WinRegisterClass(hab_, "Glass", [](HWND h, ULONG m, MPARAM p1, MPARAM p2) -> MRESULT {
    if (m == WM_HITTEST) return MRFROMLONG(static_cast<ULONG>(HT_TRANSPARENT));
    return WinDefWindowProc(h, m, p1, p2);
  }, 0, 0);
  HWND glass = WinCreateWindow(top, "Glass", "", WS_VISIBLE, 0, 0, 400, 300, top, HWND_TOP, 50, nullptr, nullptr);
  EXPECT_EQ(WinWindowFromPoint(top, &pt, TRUE), second);
  WinDestroyWindow(glass);
  POINTL outside{500, 10};
  EXPECT_EQ(WinWindowFromPoint(top, &outside, TRUE), 0u);

  POINTL mapped{1, 2};
  WinSetWindowPos(top, 0, 100, 200, 0, 0, SWP_MOVE);
  ASSERT_TRUE(WinMapWindowPoints(second, HWND_DESKTOP, &mapped, 1));
  EXPECT_EQ(mapped.x, 151);
  EXPECT_EQ(mapped.y, 252);
}

TEST_F(CoreTest, InvalidAreasAreRecordedAndPaintedOnlyOnUpdate) {
  HWND top = Make(HWND_DESKTOP, 1, 200, 100);
  HWND child = Make(top, 2, 50, 50);
  WinUpdateWindow(top);
  log().Clear();
  RECTL part{10, 10, 20, 30};
  ASSERT_TRUE(WinInvalidateRect(child, &part, FALSE));
  RECTL corner{0, 0, 5, 5};
  ASSERT_TRUE(WinInvalidateRect(child, &corner, FALSE));
  EXPECT_TRUE(log().entries.empty());  // Recording an area paints nothing at once.
  RECTL invalid{};
  ASSERT_TRUE(QueryInvalidRect(child, &invalid));
  EXPECT_EQ(std::vector<LONG>({invalid.xLeft, invalid.yBottom, invalid.xRight, invalid.yTop}),
            std::vector<LONG>({0, 0, 20, 30}));
  EXPECT_FALSE(QueryInvalidRect(top, nullptr));
  WinUpdateWindow(top);
  EXPECT_EQ(log().Sequence({WM_PAINT}), (std::vector<std::pair<HWND, ULONG>>{{child, WM_PAINT}}));
  EXPECT_FALSE(QueryInvalidRect(child, nullptr));
  WinUpdateWindow(top);
  EXPECT_EQ(log().Sequence({WM_PAINT}).size(), 1u);
}

TEST_F(CoreTest, FocusAndEnableSendTheirNotices) {
  HWND top = Make(HWND_DESKTOP, 1);
  HWND a = Make(top, 2);
  HWND b = Make(top, 3);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
  log().Clear();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
  EXPECT_EQ(log().entries, (std::vector<Recorded>{{a, WM_SETFOCUS, MPFROMHWND(b), MPFROMLONG(FALSE)},
                                                  {b, WM_SETFOCUS, MPFROMHWND(a), MPFROMLONG(TRUE)}}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), top);
  // Focus in another top-level window activates it: the old one hears of it first.
  HWND other = Make(HWND_DESKTOP, 9);
  log().Clear();
  WinSetFocus(HWND_DESKTOP, other);
  EXPECT_EQ(log().entries, (std::vector<Recorded>{{b, WM_SETFOCUS, MPFROMHWND(other), MPFROMLONG(FALSE)},
                                                  {top, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(other)},
                                                  {other, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(top)},
                                                  {other, WM_SETFOCUS, MPFROMHWND(b), MPFROMLONG(TRUE)}}));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);
  WinSetFocus(HWND_DESKTOP, b);
  log().Clear();
  WinEnableWindow(a, FALSE);
  WinEnableWindow(a, FALSE);  // No change, no notice.
  EXPECT_EQ(log().entries, (std::vector<Recorded>{{a, WM_ENABLE, MPFROMLONG(FALSE), MPVOID}}));
  EXPECT_FALSE(WinIsWindowEnabled(a));
}

TEST(AnchorBlockTest, InitializeNeedsADisplayAndHappensOncePerProcess) {
  EXPECT_EQ(WinInitialize(0), 0u);  // No display installed and no factory.
  headless::UseHeadlessDisplayByDefault();
  HAB hab = WinInitialize(0);
  ASSERT_NE(hab, 0u);
  EXPECT_EQ(WinInitialize(0), 0u);  // One anchor block at a time.
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1920);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  EXPECT_NE(hmq, 0u);
  EXPECT_EQ(WinCreateMsgQueue(hab, 0), 0u);
  EXPECT_TRUE(WinDestroyMsgQueue(hmq));
  EXPECT_TRUE(WinTerminate(hab));
  EXPECT_FALSE(WinTerminate(hab));
  SetDisplayFactory(nullptr);
}

// The window table is never destroyed: an object that dies at exit, though made before the
// process's first window call, still finds its windows and can end the anchor block. The
// child process runs this test alone, so that nothing has touched the window system before.
TEST(AnchorBlockTest, WindowCallsStillWorkAtExit) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct EndsAtExit {
          HAB hab = 0;
          HWND hwnd = 0;
          ~EndsAtExit() { _exit(WinIsWindow(hab, hwnd) && WinTerminate(hab) && !WinIsWindow(hab, hwnd) ? 0 : 2); }
        };
        static EndsAtExit endsAtExit;
        headless::InstallHeadlessDisplay(640, 480);
        endsAtExit.hab = WinInitialize(0);
        endsAtExit.hwnd = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 10, 10, 0, HWND_TOP, 1,
                                          nullptr, nullptr);
        std::exit(endsAtExit.hwnd != 0 ? 1 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

// WinSendMsg answers the windows found lately from a cache slot (the handle modulo 64):
// windows of one slot take it from each other, a destroyed window is reached by nothing even
// right after a message to it, and handle 0 reaches nobody whatever the slot holds.
TEST_F(CoreTest, SendsReachTheirWindowWhateverTheCacheHolds) {
  const HWND a = Make(HWND_DESKTOP, 1);
  HWND b = 0;
  while (b == 0 || b % 64 != a % 64) b = Make(HWND_DESKTOP, 2);
  HWND atZero = 0;  // A window in the slot of handle 0.
  while (atZero == 0 || atZero % 64 != 0) atZero = Make(HWND_DESKTOP, 3);
  log().Clear();
  for (HWND h : {a, b, a, b, b, 0u, atZero, 0u}) WinSendMsg(h, WM_USER, MPFROMHWND(h), MPVOID);
  const auto user = [](HWND h) { return Recorded{h, WM_USER, MPFROMHWND(h), MPVOID}; };
  EXPECT_EQ(log().entries, (std::vector<Recorded>{user(a), user(b), user(a), user(b), user(b), user(atZero)}));
  WinSendMsg(b, WM_USER, MPFROMHWND(b), MPVOID);
  WinDestroyWindow(b);
  log().Clear();
  EXPECT_EQ(WinSendMsg(b, WM_USER, MPFROMHWND(b), MPVOID), nullptr);
  WinSendMsg(a, WM_USER, MPFROMHWND(a), MPVOID);
  EXPECT_EQ(WinSendMsg(b, WM_USER, MPFROMHWND(b), MPVOID), nullptr);
  EXPECT_EQ(log().entries, (std::vector<Recorded>{user(a)}));
}

TEST_F(CoreTest, SystemValuesAndCascadingTaskPositions) {
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1920);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 1080);
  RECTL desk{};
  WinQueryWindowRect(HWND_DESKTOP, &desk);
  EXPECT_EQ(desk.xRight, 1920);
  for (LONG sv : {SV_CYHSCROLL, SV_CXVSCROLL, SV_CYMENU, SV_CYTITLEBAR, SV_CXSIZEBORDER, SV_CXDLGFRAME, SV_CXICON}) {
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, sv), 0) << sv;
  }
  SWP prev{};
  for (int i = 0; i < 40; ++i) {
    SWP swp{};
    ASSERT_EQ(WinQueryTaskSizePos(0, 0, &swp), 0u);
    EXPECT_GE(swp.x, 0);
    EXPECT_GE(swp.y, 0);
    EXPECT_LE(swp.x + swp.cx, 1920);
    EXPECT_LE(swp.y + swp.cy, 1080);
    if (i > 0) {
      EXPECT_TRUE(swp.x != prev.x || swp.y != prev.y) << "successive suggestions differ";
    }
    prev = swp;
  }
  display().SetScreenSize(800, 600);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 800);
  WinQueryWindowRect(HWND_DESKTOP, &desk);
  EXPECT_EQ(desk.yTop, 600);
}

}  // namespace
}  // namespace pm::testing
