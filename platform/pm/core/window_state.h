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
// The state of a window when its type is exactly `type`, else null: one lookup and one
// comparison of type identities, which every message of a class pays for.
WindowState* GetWindowStateOfType(HWND hwnd, const std::type_info& type);

// The state of a window as the class's own type, or null when the window has
// none or another class's state.
template <class T>
T* StateOf(HWND hwnd) {
  // Each class's state is its own final type, so comparing the type is enough; the cast
  // through the hierarchy is left for a window of another class.
  if (WindowState* state = GetWindowStateOfType(hwnd, typeid(T))) return static_cast<T*>(state);
  return dynamic_cast<T*>(GetWindowState(hwnd));
}

// Registers the predefined control classes (button, static, list box, scroll bar,
// entry field, combo box, menu). WinInitialize calls it once per anchor block.
void RegisterControlClasses(HAB hab);

}  // namespace pm
