// A display without a screen: a virtual screen of a chosen size and scripted input.
// Tests feed clicks and keys through it; the window system takes them the way it takes real input.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pm/core/display.h"

namespace pm::headless {

class HeadlessDisplay final : public Display {
 public:
  HeadlessDisplay(LONG cx = 1920, LONG cy = 1080);

  LONG Width() const override { return cx_; }
  LONG Height() const override { return cy_; }
  // Delivers the scripted events in order. With the script used up, a poll answers kNone and
  // a wait answers kExhausted: a headless program never waits for input that cannot come.
  // A wait first runs the idle hook; when the hook queued no input but moved the clock on
  // (AdvanceTime), the wait answers kNone, so the loop looks at its timers again.
  InputStatus NextEvent(InputEvent& event, ULONG waitMs) override;
  // The test's own clock: it starts at 0 and moves only by AdvanceTime, so timers fire
  // exactly when a test says and no test ever sleeps.
  std::uint64_t Milliseconds() const override { return now_; }
  void AdvanceTime(ULONG ms) { now_ += ms; }
  // The limit of the last wait the window system asked for (kWaitForever: none).
  ULONG LastWaitMs() const { return lastWaitMs_; }
  void Invalidated(HWND hwnd, const RECTL& rclScreen) override;
  void Alarm(ULONG type) override { alarms_.push_back(type); }
  void ModalLoopStarting(HWND hwndModal) override;
  void SetHostClipboard(const std::string& utf8) override { hostClipboard_ = utf8; }
  // Keeps the latest 256 tones, like the alarm record of the window system.
  void PlayTone(ULONG hz, ULONG ms) override {
    if (tones_.size() >= 256) tones_.erase(tones_.begin());
    tones_.push_back({hz, ms});
  }
  void TopLevelChanged(const TopLevelInfo& info) override { topLevels_[info.hwnd] = info; }
  void TopLevelDestroyed(HWND hwnd) override {
    topLevels_.erase(hwnd);
    shown_.erase(hwnd);
  }
  void Present(HWND hwnd, const gfx::Surface& pixels, const gfx::Rect& dirty) override;
  void SetPointerShape(HPOINTER hptr) override {
    pointerShape_ = hptr;
    pointerShapes_.push_back(hptr);
  }
  int Scale() const override { return scale_; }
  // Device pixels per window-system pixel for windows shown from now on (1 or 2 usually).
  void SetScale(int scale) { scale_ = scale; }

  // Changes the screen size; the desktop window follows when this display is in use.
  void SetScreenSize(LONG cx, LONG cy);

  // Input, queued in order. Points are screen coordinates (lower-left origin).
  void ButtonDown(POINTL pt, USHORT button = 1);
  void ButtonUp(POINTL pt, USHORT button = 1);
  void Click(LONG x, LONG y, USHORT button = 1);
  // Two clicks at one point, the second completing a double click.
  void DoubleClick(LONG x, LONG y);
  void MoveMouse(LONG x, LONG y);
  // A key with a virtual key (VK_*) and/or a character, pressed and released; `modifiers`
  // (KC_SHIFT, KC_CTRL, KC_ALT) are held meanwhile. Keys with a character of their own
  // (space, Enter, Tab, Backspace, Esc) carry it.
  void PressKey(USHORT vk, USHORT modifiers = 0);
  void PressChar(char ch, USHORT modifiers = 0);
  void KeyDown(USHORT vk, USHORT ch, USHORT modifiers = 0);
  void KeyUp(USHORT vk, USHORT ch, USHORT modifiers = 0);
  // Every byte of the text as a character key.
  void TypeText(std::string_view text);
  // Any event as a real screen would deliver it (wheel, host window requests, drops).
  void Push(InputEvent event) { events_.push_back(std::move(event)); }

  // Runs `hook` with the modal window each time a modal loop starts (dialog, message box).
  // The hook may queue input, which the modal loop then takes.
  void SetModalHook(std::function<void(HWND)> hook) { modalHook_ = std::move(hook); }
  // Runs `hook` each time a wait for input finds the script used up, before input is
  // declared ended. The hook may queue input, which is then delivered: a test can act on
  // the windows as they stand, step by step, while the program's own loop runs.
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

  // Events not yet taken.
  size_t PendingEvents() const { return events_.size(); }
  // WinAlarm types in call order.
  const std::vector<ULONG>& Alarms() const { return alarms_; }
  // The pointer shapes set (WinSetPointer), in order.
  const std::vector<HPOINTER>& PointerShapes() const { return pointerShapes_; }
  // The text last handed to the desktop's clipboard (UTF-8).
  const std::string& HostClipboard() const { return hostClipboard_; }
  // Tones asked for (frequency, milliseconds), in call order.
  const std::vector<std::pair<ULONG, ULONG>>& Tones() const { return tones_; }
  // How many invalidation notices arrived.
  size_t InvalidationCount() const { return invalidations_; }

  // What the window system last said of a top-level window; null for one it never told of
  // or that is gone.
  const TopLevelInfo* TopLevel(HWND hwnd) const;
  // The pixels of a top-level window as last presented (empty before the first), and the
  // presents so far with the last one's changed area.
  const gfx::Surface& Shown(HWND hwnd) const;
  size_t PresentCount() const { return presents_; }
  const gfx::Rect& LastDirty() const { return lastDirty_; }
  // The pointer shape last set (0 before any).
  HPOINTER PointerShape() const { return pointerShape_; }

  // Brings a top-level window up to date and writes its pixels to a PNG file. False for a
  // window that shows nothing or a file that cannot be written (`error` says why).
  bool WriteWindowPng(HWND hwnd, const std::string& path, std::string* error = nullptr);

 private:
  LONG cx_;
  LONG cy_;
  std::deque<InputEvent> events_;
  std::function<void(HWND)> modalHook_;
  std::function<void()> idleHook_;
  std::vector<ULONG> alarms_;
  std::vector<std::pair<ULONG, ULONG>> tones_;
  size_t invalidations_ = 0;
  std::map<HWND, TopLevelInfo> topLevels_;
  std::map<HWND, gfx::Surface> shown_;  // Last presented pixels per top-level window.
  size_t presents_ = 0;
  gfx::Rect lastDirty_;
  HPOINTER pointerShape_ = 0;
  std::string hostClipboard_;
  std::vector<HPOINTER> pointerShapes_;
  int scale_ = 1;
  std::uint64_t now_ = 0;  // The fake clock (milliseconds).
  ULONG lastWaitMs_ = 0;   // Limit of the last wait (not poll) asked for.
};

// Makes a headless display, hands it to the next WinInitialize and returns it. The window
// system owns it; the reference stays valid until WinTerminate.
HeadlessDisplay& InstallHeadlessDisplay(LONG cx = 1920, LONG cy = 1080);

// Makes the headless display the one WinInitialize creates when none was installed: an
// executable that links this backend calls it once before the program's WinInitialize.
void UseHeadlessDisplayByDefault();

}  // namespace pm::headless
