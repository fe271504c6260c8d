// Registration of the predefined control classes with the window system.
// Each control lives in its own file; this file only ties them to their class names.
#include "platform/pm/controls/button.h"
#include "platform/pm/controls/combo_box.h"
#include "platform/pm/controls/entry_field.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/controls/menu.h"
#include "platform/pm/controls/scroll_bar.h"
#include "platform/pm/controls/static_control.h"
#include "platform/pm/controls/wheel_scroll.h"
#include "platform/pm/core/class_hooks.h"
#include "platform/pm/core/window_state.h"

namespace pm {

void RegisterControlClasses(HAB hab) {
  struct Entry {
    const char* name;
    PFNWP proc;
  };
  const Entry classes[] = {
      {WC_BUTTON, ButtonProc},
      {WC_STATIC, StaticProc},
      {WC_LISTBOX, ListBoxProc},
      {WC_SCROLLBAR, ScrollBarProc},
      {WC_MENU, MenuProc},
      {WC_ENTRYFIELD, EntryFieldProc},
      {WC_COMBOBOX, ComboBoxProc},
  };
  for (const Entry& e : classes) WinRegisterClass(hab, e.name, e.proc, 0, 0);
  if (ClassHooks* hooks = CurrentClassHooks()) hooks->wheel = ScrollByWheel;
}

}  // namespace pm
