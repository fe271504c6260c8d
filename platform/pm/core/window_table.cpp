// The window table and the anchor block's life: WinInitialize, WinTerminate, the
// message queue handle and the small lookups that every other part of the system shares.
#include "platform/pm/core/window_table.h"

#include <chrono>

namespace pm {

namespace {

// The anchor block and queue handles are the only ones of their kind in this single-threaded
// system; any nonzero value serves.
constexpr HAB kAnchorHandle = 1;
constexpr HMQ kQueueHandle = 1;

// The desktop has no procedure of its own: every message gets the default processing.
MRESULT DesktopProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

constinit WindowTableStorage g_windowTable;

WindowTable::WindowMap& WindowTable::Windows() {
  if (!windows_) windows_ = std::make_unique<WindowMap>();
  return *windows_;
}

Window* WindowTable::FindInTable(HWND hwnd) {
  if (!windows_) return nullptr;
  auto it = windows_->find(hwnd);
  if (it == windows_->end()) return nullptr;
  recent_[hwnd % kRecentSlots] = RecentWindow{hwnd, it->second.get()};
  return it->second.get();
}

Window& WindowTable::Desktop() { return *Windows().at(HWND_DESKTOP); }

LHANDLE WindowTable::NextHandle() {
  // Handles count upward and wrap far away from the special values; a handle is reused
  // only after four billion others, so a dead handle stays dead.
  for (;;) {
    LHANDLE h = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 0x00010000;
    if (h >= 0x00010000 && !Windows().contains(h)) return h;
  }
}

Window& WindowTable::Add() {
  auto window = std::make_unique<Window>();
  window->hwnd = NextHandle();
  Window& ref = *window;
  Windows().emplace(ref.hwnd, std::move(window));
  return ref;
}

void WindowTable::AddFixed(std::unique_ptr<Window> window) {
  HWND h = window->hwnd;
  Forget(h);
  Windows()[h] = std::move(window);
}

void WindowTable::TakeOut(std::unique_ptr<Window> window) {
  if (window->procDepth > 0) {
    window->removed = true;
    dying_.push_back(std::move(window));
  }
}

void WindowTable::Remove(HWND hwnd) {
  if (!windows_) return;
  auto it = windows_->find(hwnd);
  if (it == windows_->end()) return;
  Forget(hwnd);
  std::unique_ptr<Window> window = std::move(it->second);
  windows_->erase(it);
  TakeOut(std::move(window));
}

void WindowTable::RemoveAll() {
  std::unique_ptr<WindowMap> windows = std::move(windows_);
  for (RecentWindow& recent : recent_) recent = RecentWindow{};
  if (!windows) return;
  for (auto& [hwnd, window] : *windows) TakeOut(std::move(window));
}

void WindowTable::Release(Window* window) {
  std::erase_if(dying_, [window](const std::unique_ptr<Window>& w) { return w.get() == window; });
}

bool IsSelfOrAncestor(HWND ancestor, HWND hwnd) {
  for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent)) {
    if (w->hwnd == ancestor) return true;
  }
  return false;
}

bool IsTopLevel(HWND hwnd) {
  Window* w = Find(hwnd);
  return w != nullptr && hwnd != HWND_DESKTOP && w->parent == HWND_DESKTOP;
}

HWND TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return 0;
  while (w->parent != HWND_DESKTOP && w->parent != 0) w = Find(w->parent);
  return w->hwnd;
}

POINTL ScreenOrigin(HWND hwnd) {
  POINTL pt{0, 0};
  for (Window* w = Find(hwnd); w != nullptr && w->hwnd != HWND_DESKTOP; w = Find(w->parent)) {
    pt.x += w->x;
    pt.y += w->y;
  }
  return pt;
}

bool IsClass(HWND hwnd, const char* className) {
  Window* w = Find(hwnd);
  return w != nullptr && w->cls != nullptr && w->cls->name == className;
}

std::uint64_t Display::Milliseconds() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void InstallDisplay(std::unique_ptr<Display> display) { Table().pendingDisplay = std::move(display); }

void SetDisplayFactory(std::function<std::unique_ptr<Display>()> factory) {
  WindowTable& table = Table();
  if (factory) {
    table.displayFactory = std::make_unique<std::function<std::unique_ptr<Display>()>>(std::move(factory));
  } else {
    table.displayFactory.reset();
  }
}

ClassHooks* CurrentClassHooks() {
  AnchorBlock* ab = Anchor();
  return ab == nullptr ? nullptr : &ab->hooks;
}

FramePart FramePartAt(HWND hwnd, POINTL pt) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || Find(hwnd) == nullptr || ab->hooks.framePartAt == nullptr) return FramePart::kNormal;
  return ab->hooks.framePartAt(hwnd, pt);
}

Display* CurrentDisplay() {
  AnchorBlock* ab = Anchor();
  return ab == nullptr ? nullptr : ab->display.get();
}

void ScreenSizeChanged() {
  AnchorBlock* ab = Anchor();
  Window* desktop = Find(HWND_DESKTOP);
  if (ab == nullptr || desktop == nullptr || !ab->display) return;
  desktop->cx = ab->display->Width();
  desktop->cy = ab->display->Height();
}

}  // namespace pm

using namespace pm;

HAB WinInitialize(ULONG /*flOptions*/) {
  WindowTable& table = Table();
  if (table.anchor != nullptr) return 0;  // One anchor block per process.
  std::unique_ptr<Display> display = std::move(table.pendingDisplay);
  if (!display && table.displayFactory) display = (*table.displayFactory)();
  if (!display) return 0;

  table.ownedAnchor = std::make_unique<AnchorBlock>();
  table.anchor = table.ownedAnchor.get();
  AnchorBlock& ab = *table.anchor;
  ab.hab = kAnchorHandle;
  ab.display = std::move(display);

  // The desktop is a real window the size of the screen, with the fixed handle 1.
  auto& desktopClass = ab.classes["#32766"];
  desktopClass = ClassInfo{"#32766", DesktopProc, 0, 0};
  auto owned = std::make_unique<Window>();
  owned->hwnd = HWND_DESKTOP;
  owned->cls = &desktopClass;
  owned->proc = DesktopProc;
  owned->style = WS_VISIBLE;
  owned->cx = ab.display->Width();
  owned->cy = ab.display->Height();
  table.AddFixed(std::move(owned));

  RegisterFrameClasses(ab.hab);
  RegisterControlClasses(ab.hab);
  RegisterDialogHooks(ab.hab);
  return ab.hab;
}

BOOL WinTerminate(HAB hab) {
  WindowTable& table = Table();
  if (table.anchor == nullptr || hab != table.anchor->hab) return FALSE;
  // Top-level windows first, each with its whole tree; then the desktop itself.
  std::vector<HWND> tops = table.Desktop().children;
  for (HWND h : tops) WinDestroyWindow(h);
  table.RemoveAll();
  table.anchor = nullptr;
  table.ownedAnchor.reset();
  return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG /*cmsg*/) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || hab != ab->hab || ab->hmq != 0) return 0;
  ab->hmq = kQueueHandle;
  return ab->hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
  AnchorBlock* ab = Anchor();
  if (ab == nullptr || hmq == 0 || hmq != ab->hmq) return FALSE;
  ab->hmq = 0;
  ab->queue.clear();
  return TRUE;
}
