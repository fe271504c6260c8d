// Shared set-up for the control tests: an owner window that records the notices
// its controls send or post, and input aimed at a point inside a control.
#pragma once

#include <vector>

#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {

// One notice as the owner saw it, with both parameters as 32-bit values.
struct Notice {
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool operator==(const Notice& o) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Notice& n) {
  return os << "{msg 0x" << std::hex << n.msg << ", mp1 0x" << n.mp1 << ", mp2 0x" << n.mp2 << std::dec << "}";
}

class CtlTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
    MessageLog::Get().Clear();
    owner_ = WinCreateWindow(HWND_DESKTOP, kRecorderClass, "owner", WS_VISIBLE, 100, 100, 600, 400, 0, HWND_TOP, 1,
                             nullptr, nullptr);
    ASSERT_NE(owner_, 0u);
  }

  void TearDown() override {
    MessageLog::Get().Clear();
    PmTest::TearDown();
  }

  // A control inside the owner window, owned by it.
  HWND Create(const char* cls, ULONG id, const char* text, ULONG style, LONG x, LONG y, LONG cx, LONG cy) {
    return WinCreateWindow(owner_, cls, text, style | WS_VISIBLE, x, y, cx, cy, owner_, HWND_TOP, id, nullptr,
                           nullptr);
  }

  // The notices the owner received (commands, control notices, help, scrolling, menus),
  // in order; the log is emptied.
  std::vector<Notice> TakeNotices(HWND hwnd = 0) {
    if (hwnd == 0) hwnd = owner_;
    std::vector<Notice> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd != hwnd) continue;
      switch (r.msg) {
        case WM_COMMAND:
        case WM_CONTROL:
        case WM_HELP:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_INITMENU:
          out.push_back(Notice{r.msg, LONGFROMMP(r.mp1), LONGFROMMP(r.mp2)});
          break;
        default:
          break;
      }
    }
    MessageLog::Get().Clear();
    return out;
  }

  // The screen point of a point in window coordinates.
  POINTL ScreenPoint(HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
  }

  void ClickAt(HWND hwnd, LONG x, LONG y) {
    const POINTL p = ScreenPoint(hwnd, x, y);
    display().Click(p.x, p.y);
    Pump();
  }

  void Key(USHORT vk, USHORT modifiers = 0) {
    display().PressKey(vk, modifiers);
    Pump();
  }

  HWND owner_ = 0;
};

}  // namespace pm::testing
