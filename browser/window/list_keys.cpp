// Find and Go to from the main window: the keys are taken as they are offered for
// translation, before any control sees them (the accelerator table stays as it is); the
// context menu is a pop-up menu built once, the classic way, item by item.
#include "browser/window/list_keys.h"

#include "app/appdata.h"
#include "browser/window/find_dlg.h"
#include "browser/window/goto_dlg.h"
#include "res/ids.h"

namespace {

// Null until WM_INITDLG has installed the record, so callers must check it before use.
PAPPDATA AppDataOf(HWND hwnd) { return static_cast<PAPPDATA>(WinQueryWindowPtr(hwnd, QWL_USER)); }

enum class KeyCommand { None, Find, FindNext, FindPrevious, GoTo };

// Maps a key press to a command and gives None for other messages and for key releases, so one
// stroke acts once. The modifiers must match exactly: Ctrl+Shift+F gives KC_CTRL | KC_SHIFT, which
// differs from KC_CTRL, and ends as None.
KeyCommand CommandOfKey(const QMSG& q) {
  if (q.msg != WM_CHAR) return KeyCommand::None;
  const USHORT fs = SHORT1FROMMP(q.mp1);
  if ((fs & KC_KEYUP) != 0) return KeyCommand::None;
  const USHORT mods = fs & (KC_SHIFT | KC_CTRL | KC_ALT);
  // Each half of mp2 counts only when its flag is set; otherwise it becomes 0, which matches none
  // of the keys tested below.
  const USHORT ch = (fs & KC_CHAR) != 0 ? SHORT1FROMMP(q.mp2) : 0;
  const USHORT vk = (fs & KC_VIRTUALKEY) != 0 ? SHORT2FROMMP(q.mp2) : 0;
  if (vk == VK_F3 && mods == 0) return KeyCommand::FindNext;
  if (vk == VK_F3 && mods == KC_SHIFT) return KeyCommand::FindPrevious;
  if (mods != KC_CTRL) return KeyCommand::None;
  // Ctrl with a letter may also come as its ASCII control code: 'F' is 0x46, less 0x40 gives 0x06.
  if (ch == 'f' || ch == 'F' || ch == 0x06) return KeyCommand::Find;
  if (ch == 'g' || ch == 'G' || ch == 0x07) return KeyCommand::GoTo;
  return KeyCommand::None;
}

// Keys and menu items both end here, so they act alike. Go to is modal: that call returns only
// once its dialog is closed.
void Carry(HWND hwnd, PAPPDATA pApp, KeyCommand command) {
  switch (command) {
    case KeyCommand::Find:
      ShowFindDlg(hwnd, pApp);
      break;
    case KeyCommand::FindNext:
      FindAgain(hwnd, pApp, true);
      break;
    case KeyCommand::FindPrevious:
      FindAgain(hwnd, pApp, false);
      break;
    case KeyCommand::GoTo:
      ShowGoToDlg(hwnd, pApp);
      break;
    case KeyCommand::None:
      break;
  }
}

// The context menu's items, in order.
struct MenuEntry {
  USHORT id;
  const char* pszText;
};
// Each id needs its case under WM_COMMAND in ListKeysMessage, or choosing the item does nothing
// here.
constexpr MenuEntry kListMenu[] = {
    {IDM_LIST_COPY, "~Copy"},
    {IDM_LIST_FIND, "~Find..."},
    {IDM_LIST_FINDNEXT, "Find ~next"},
    {IDM_LIST_GOTO, "~Go to..."},
};

// Returns the menu kept in the record, building it at first use. After a failed creation the field
// stays null, so the next request tries again.
HWND ListMenu(HWND hwnd, PAPPDATA pApp) {
  if (pApp->hwndListMenu != NULLHANDLE) return pApp->hwndListMenu;
  const HWND menu = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, hwnd, HWND_TOP, IDC_LIST, nullptr, nullptr);
  if (menu == NULLHANDLE) return NULLHANDLE;
  for (const MenuEntry& e : kListMenu) {
    // MIT_END appends, so the table's order becomes the menu's order.
    MENUITEM mi{static_cast<SHORT>(MIT_END), MIS_TEXT, 0, e.id, NULLHANDLE, 0};
    WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(e.pszText));
  }
  pApp->hwndListMenu = menu;
  return menu;
}

MRESULT ListKeysOnContextMenu(HWND hwnd, PAPPDATA pApp, MPARAM mp1, MPARAM mp2) {
  const HWND hwndList = WinWindowFromID(hwnd, IDC_LIST);
  const HWND menu = ListMenu(hwnd, pApp);
  if (menu == NULLHANDLE) return MRFROMLONG(FALSE);
  // Zero here means the keyboard asked for the menu; it then opens with Copy already selected.
  const bool byPointer = SHORT2FROMMP(mp2) != 0;
  // The cast to SHORT keeps the sign: 0xFFF6 becomes -10, not 65526.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
  const LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  WinPopupMenu(hwndList, hwnd, menu, x, y, IDM_LIST_COPY, byPointer ? 0 : PU_SELECTITEM | PU_KEYBOARD);
  return MRFROMLONG(TRUE);
}

// Copy does what Ctrl+C does in the list: the list box's own copy of its selection.
void CopyFromList(HWND hwnd) {
  WinSendMsg(WinWindowFromID(hwnd, IDC_LIST), WM_CHAR, MPFROMSHORT(KC_CHAR | KC_CTRL), MPFROM2SHORT('c', 0));
}

}  // namespace

// Runs ahead of MainDlgProc's own switch. Without a record it takes nothing, so WM_INITDLG still
// gets through to install one.
bool ListKeysMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* pResult) {
  const PAPPDATA pApp = AppDataOf(hwnd);
  if (pApp == nullptr) return false;
  *pResult = nullptr;
  switch (msg) {
    case WM_TRANSLATEACCEL: {
      const auto* q = static_cast<const QMSG*>(PVOIDFROMMP(mp1));
      const KeyCommand command = q != nullptr ? CommandOfKey(*q) : KeyCommand::None;
      // A key not taken goes on to the default processing, which keeps the accelerators such as
      // Esc working.
      if (command == KeyCommand::None) return false;
      Carry(hwnd, pApp, command);
      *pResult = MRFROMLONG(TRUE);
      return true;
    }
    case WM_CONTEXTMENU:
      if (SHORT1FROMMP(mp2) != IDC_LIST) return false;
      *pResult = ListKeysOnContextMenu(hwnd, pApp, mp1, mp2);
      return true;
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case IDM_LIST_COPY:
          CopyFromList(hwnd);
          return true;
        case IDM_LIST_FIND:
          Carry(hwnd, pApp, KeyCommand::Find);
          return true;
        case IDM_LIST_FINDNEXT:
          Carry(hwnd, pApp, KeyCommand::FindNext);
          return true;
        case IDM_LIST_GOTO:
          Carry(hwnd, pApp, KeyCommand::GoTo);
          return true;
        case IDM_BROWSE:
        case IDC_BROWSE:
        case IDM_OPEN:
        case IDC_FILENAME:
          // The search must end before the main dialog acts on the command; false then lets it
          // carry the command out.
          CancelFind(pApp);
          return false;
        default:
          return false;
      }
    case WM_DROPFILE:
      CancelFind(pApp);
      return false;
    case WM_DESTROY:
      // Must happen now: the Find dialog's own cleanup still reads the record, which the layout
      // engine releases later in this same message.
      DestroyFindDlg(pApp);
      if (pApp->hwndListMenu != NULLHANDLE) WinDestroyWindow(pApp->hwndListMenu);
      pApp->hwndListMenu = NULLHANDLE;
      return false;
    default:
      return false;
  }
}
