// The window table: every live window by handle, the registered classes, the message
// queue, focus and the rest of the anchor block. It is the window system's one global.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/pm/core/class_hooks.h"
#include "platform/pm/core/display.h"
#include "platform/pm/core/help_requests.h"
#include "platform/pm/core/timers.h"
#include "platform/pm/core/window_state.h"

namespace pm {

struct ClassInfo {
  std::string name;  // "#n" for the predefined classes.
  PFNWP proc;        // The class procedure.
  ULONG style;       // Class style bits, ORed into every window of the class.
  ULONG cbData;      // Bytes of extra window words after QWL_USER.
};

// One presentation parameter as stored: the raw bytes (strings keep their terminator).
struct PresParam {
  ULONG id;
  std::vector<BYTE> value;
};

struct Window {
  HWND hwnd = 0;
  const ClassInfo* cls = nullptr;   // Registered class (stable for the table's life).
  PFNWP proc = nullptr;             // Current procedure; differs from the class's when subclassed.
  ULONG style = 0;                  // WS_* in the high word, class bits in the low word.
  USHORT id = 0;                    // QWS_ID.
  HWND parent = 0;                  // 0 only for the desktop.
  HWND owner = 0;                   // 0: none.
  std::vector<HWND> children;       // Z-order, topmost first.
  std::string text;                 // Code page 437 bytes.
  std::vector<PresParam> presParams;
  uintptr_t user = 0;               // QWL_USER, pointer-sized.
  std::vector<BYTE> extraWords;     // Class window words after QWL_USER.
  LONG x = 0, y = 0, cx = 0, cy = 0;  // Relative to the parent, lower-left origin.
  std::unique_ptr<WindowState> state;
  const std::type_info* stateType = nullptr;  // The dynamic type of *state; null without one.
  bool destroying = false;          // WM_DESTROY has been sent; no new children, no focus.
  bool popup = false;               // A top-level window kept above all others (menus, drop-downs).
  SWP restore{};                    // Place before minimising or maximising.
  bool hasRestore = false;          // `restore` holds a place.
  int procDepth = 0;                // Calls of its procedure in progress (WinSendMsg).
  bool removed = false;             // Out of the table; freed when procDepth returns to 0.
};

// Base of the state a floor above the core, or a service of the core, keeps per anchor block
// in its own file (the paint model keeps the pixels, presentation spaces and update areas in
// one, the dialogs their records and modal loops in another; help requests, the clipboard and
// the alarm record each keep one). It sits in the anchor block's typed slots and dies with the
// anchor block; nothing else derives from it.
class AnchorPart {
 public:
  virtual ~AnchorPart() = default;
  // A window left the table: the part forgets what it kept by the window's handle.
  virtual void WindowRemoved(HWND /*hwnd*/) {}
};

// Everything the anchor block owns. Exists from WinInitialize to WinTerminate.
struct AnchorBlock {
  HAB hab = 0;
  HMQ hmq = 0;
  std::unique_ptr<Display> display;
  std::map<std::string, ClassInfo> classes;
  std::deque<QMSG> queue;                      // Posted and input messages, oldest first.
  bool inputExhausted = false;                 // The display said no input will come again.
  HWND focus = 0;
  HWND active = 0;
  HPOINTER pointer = 0;                        // Mouse pointer shape set by WinSetPointer, 0 = arrow.
  HWND buttonDownWindow = 0;                   // Gets the button-up of the press it received.
  HWND lastPressWindow = 0;                    // Took the last button 1 press: a double click needs both on it.
  bool altAlone = false;                       // Alt is down and no other key came since.
  std::map<HENUM, std::vector<HWND>> enums;    // Snapshots of WinBeginEnumWindows.
  ULONG taskPosStep = 0;                       // Cascade step of WinQueryTaskSizePos.
  ULONG time = 0;                              // Message time stamp counter.
  TimerSet timers;                             // Running timers (WinStartTimer), on the display's clock.
  ClassHooks hooks;                            // What the floors above answer for their classes.
  // State of the floors above, one per type, made on first use (PartOf); destroyed first.
  std::map<std::type_index, std::unique_ptr<AnchorPart>> parts;
};

// The part of type T of an anchor block, made on first use. T derives from AnchorPart;
// the slot is keyed by the type itself, so no part can be read as another.
template <class T>
T& PartOf(AnchorBlock& ab) {
  std::unique_ptr<AnchorPart>& slot = ab.parts[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>();
  return static_cast<T&>(*slot);
}

class WindowTable {
 public:
  // Made at compile time (see g_windowTable): every member starts constant, and what needs
  // a constructor at run time (the hash map, the display factory) is made on first use.
  constexpr WindowTable() = default;

  // Looks up a live window; null for 0, dead or unknown handles. Every message and window
  // call starts with one, so the windows found last are answered from a small cache
  // before the hash table is asked.
  Window* Find(HWND hwnd) {
    if (hwnd == 0) return nullptr;
    const RecentWindow& recent = recent_[hwnd % kRecentSlots];
    if (recent.hwnd == hwnd) return recent.window;
    return FindInTable(hwnd);
  }
  // The cache alone: the live window of the handle when it was found lately, else null (then
  // Find decides). Makes no call, so a caller's fast path needs no registers saved for one.
  // Null for 0, because an empty slot holds no window.
  Window* FindRecent(HWND hwnd) const {
    const RecentWindow& recent = recent_[hwnd % kRecentSlots];
    return recent.hwnd == hwnd ? recent.window : nullptr;
  }
  Window& Desktop();

  // Makes a window object with a fresh handle and enters it in the table.
  Window& Add();
  // Enters a window whose handle is fixed (the desktop).
  void AddFixed(std::unique_ptr<Window> window);
  // Takes windows out of the table: their handles die at once. A window whose procedure is
  // still running (it was destroyed from inside, or by a reply to a notice it sent) keeps its
  // memory, state included, until that procedure returns and Release frees it.
  void Remove(HWND hwnd);
  void RemoveAll();
  void Release(Window* window);

  // A fresh 32-bit handle for any other kind of object (enumerations, accelerator tables).
  LHANDLE NextHandle();

  AnchorBlock* anchor = nullptr;              // Null outside WinInitialize..WinTerminate.
  std::unique_ptr<AnchorBlock> ownedAnchor;
  std::unique_ptr<Display> pendingDisplay;    // Taken by the next WinInitialize.
  // Makes the display of a WinInitialize that found none installed; null: none is set.
  std::unique_ptr<std::function<std::unique_ptr<Display>()>> displayFactory;

 private:
  // A window found lately; the slot is the handle modulo kRecentSlots, and handles are
  // given out in sequence, so the windows of one dialog do not push each other out.
  struct RecentWindow {
    HWND hwnd = 0;              // 0: the slot is empty.
    Window* window = nullptr;   // The live window of that handle.
  };
  static constexpr size_t kRecentSlots = 64;

  // The hash table lookup behind Find; a hit is remembered in its slot.
  Window* FindInTable(HWND hwnd);
  // Empties the slot of a handle that leaves the table or changes its window.
  void Forget(HWND hwnd) {
    RecentWindow& recent = recent_[hwnd % kRecentSlots];
    if (recent.hwnd == hwnd) recent = RecentWindow{};
  }
  // Moves a window out of the table, into dying_ while its procedure runs.
  void TakeOut(std::unique_ptr<Window> window);

  using WindowMap = std::unordered_map<HWND, std::unique_ptr<Window>>;
  // The map itself, made by the first window entered; empty until then.
  WindowMap& Windows();

  std::unique_ptr<WindowMap> windows_;  // Every live window by handle; null before the first.
  RecentWindow recent_[kRecentSlots];  // Windows found lately; every one is in windows_.
  std::vector<std::unique_ptr<Window>> dying_;  // Removed windows whose procedure still runs.
  LHANDLE nextHandle_ = 0x00010000;
};

// Where the window table lives: made before any code runs (constant initialisation, so no
// call pays for a check that it exists) and never destroyed, so that code running at exit,
// in whatever order, still finds a table. WinTerminate empties it; what a process leaves in
// it at exit (windows of a program that never called WinTerminate) ends with the process.
union WindowTableStorage {
  constexpr WindowTableStorage() : table() {}
  ~WindowTableStorage() {}  // Leaves the table alone on purpose; see above.
  WindowTable table;
};
extern WindowTableStorage g_windowTable;

// The one global of the window system; inline, because every window call asks for it.
inline WindowTable& Table() { return g_windowTable.table; }

// Short forms used everywhere inside the window system.
inline Window* Find(HWND hwnd) { return Table().Find(hwnd); }
inline AnchorBlock* Anchor() { return Table().anchor; }

// The state of a window as its class's own type when the window was found lately and its
// state is exactly a T; null otherwise, and StateOf then decides. No call is made, so a
// procedure can answer the messages that come by the million without a frame of its own.
template <class T>
T* RecentStateOf(HWND hwnd) {
  const Window* w = Table().FindRecent(hwnd);
  if (w == nullptr || w->stateType != &typeid(T)) return nullptr;
  return static_cast<T*>(w->state.get());
}

// Whether `ancestor` is `hwnd` or one of its ancestors.
bool IsSelfOrAncestor(HWND ancestor, HWND hwnd);
// Whether the window is a child of the desktop (it has pixels and a host window of its own).
bool IsTopLevel(HWND hwnd);
// The child of the desktop that contains hwnd (hwnd itself when it is one).
HWND TopLevelOf(HWND hwnd);
// The window position in screen coordinates.
POINTL ScreenOrigin(HWND hwnd);
// Whether the class name of a window equals `className`.
bool IsClass(HWND hwnd, const char* className);

}  // namespace pm
