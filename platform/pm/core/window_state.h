// Typed state of the predefined window classes: each class keeps one state object
// per window, owned by the window and destroyed after its WM_DESTROY.
#pragma once

#include <memory>
#include <typeinfo>

#include "platform/pm/core/core_api.h"

namespace pm {

// Base of every class's state struct; nothing else derives from it.
class WindowState {
 public:
  virtual ~WindowState() = default;
};

// Attaches state to a window, replacing any earlier state. Returns FALSE for a
// handle that names no window (the state is then dropped).
BOOL SetWindowState(HWND hwnd, std::unique_ptr<WindowState> state);
WindowState* GetWindowState(HWND hwnd);

// The state of a window as the class's own type, or null when the window has
// none or another class's state.
template <class T>
T* StateOf(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  if (state == nullptr) return nullptr;
  // Each class's state is its own final type, so comparing the type is enough; it is
  // much cheaper than a cast through the hierarchy, and every message pays for it.
  if (typeid(*state) == typeid(T)) return static_cast<T*>(state);
  return dynamic_cast<T*>(state);
}

// Registers the predefined control classes (button, static, list box, scroll bar,
// entry field, combo box, menu). WinInitialize calls it once per anchor block.
void RegisterControlClasses(HAB hab);

}  // namespace pm
