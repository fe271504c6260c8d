// A ready window system for tests: a headless display (1920 x 1080 unless a test sets
// another), an anchor block, a message queue and the program's resources; torn down after.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/pm/pm_api.h"
#include "res/resources.h"

namespace pm::testing {

class PmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = &headless::InstallHeadlessDisplay(1920, 1080);
    hab_ = WinInitialize(0);
    ASSERT_NE(hab_, 0u);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    ASSERT_NE(hmq_, 0u);
    RegisterZorivaResources();
  }

  void TearDown() override {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
  }

  // Dispatches every queued message, every scripted input event and the WM_PAINT that
  // follow; returns how many messages other than WM_PAINT it dispatched.
  int Pump() {
    int n = 0;
    QMSG qmsg{};
    while (WinPeekMsg(hab_, &qmsg, 0, 0, 0, PM_REMOVE)) {
      if (qmsg.msg == WM_QUIT) {
        ++quits_;
        continue;
      }
      WinDispatchMsg(hab_, &qmsg);
      if (qmsg.msg != WM_PAINT) ++n;
    }
    return n;
  }

  // Paints every window that awaits it, so that a test of the queue sees only what was posted.
  void PaintAll() { WinUpdateWindow(HWND_DESKTOP); }

  headless::HeadlessDisplay& display() { return *display_; }

  HAB hab_ = 0;
  HMQ hmq_ = 0;
  int quits_ = 0;  // WM_QUIT messages that Pump took.
  headless::HeadlessDisplay* display_ = nullptr;
};

// One message as a recording window saw it.
struct Recorded {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  bool operator==(const Recorded& o) const = default;
};

// A message log shared by recording windows: each records what it receives and then
// gives the message the default processing (or the procedure it subclassed).
class MessageLog {
 public:
  static MessageLog& Get() {
    static MessageLog log;
    return log;
  }
  void Clear() { entries.clear(); }
  // The message numbers recorded for one window, in order.
  std::vector<ULONG> MessagesOf(HWND hwnd) const {
    std::vector<ULONG> out;
    for (const Recorded& r : entries) {
      if (r.hwnd == hwnd) out.push_back(r.msg);
    }
    return out;
  }
  // The (window, message) pairs of the messages in `filter`, in order.
  std::vector<std::pair<HWND, ULONG>> Sequence(const std::vector<ULONG>& filter) const {
    std::vector<std::pair<HWND, ULONG>> out;
    for (const Recorded& r : entries) {
      for (ULONG m : filter) {
        if (r.msg == m) out.emplace_back(r.hwnd, r.msg);
      }
    }
    return out;
  }
  std::vector<Recorded> entries;
};

// The window procedure of the "Recorder" class.
inline MRESULT RecorderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

inline constexpr const char kRecorderClass[] = "Recorder";

}  // namespace pm::testing
