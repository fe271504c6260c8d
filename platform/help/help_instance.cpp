// The help manager's API on top of help instance windows: creation from HELPINIT, association,
// the help hook that routes requests through the help table, and the help window itself.
#include "platform/help/help_instance.h"

#include <algorithm>
#include <cstdint>

#include "platform/help/library_file.h"

namespace pm::help {

namespace {

inline constexpr LONG kHelpWindowWidth = 640;
inline constexpr LONG kHelpWindowHeight = 480;

// A null result is the test for "not a help instance", and the functions below that accept an
// outside handle rely on it before touching any state.
HelpInstanceState* Instance(HWND hwnd) { return StateOf<HelpInstanceState>(hwnd); }

// Every live instance: the invisible desktop children of the instance class.
std::vector<HWND> AllInstances() {
  std::vector<HWND> out;
  HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
  while (HWND hwnd = WinGetNextWindow(henum)) {
    if (Instance(hwnd) != nullptr) out.push_back(hwnd);
  }
  // The enumeration is closed before the list is returned, so callers work on a snapshot of
  // handles and may create or destroy windows while walking it.
  WinEndEnumWindows(henum);
  return out;
}

// Removes the window from every instance's list, not just one. WinAssociateHelpInstance runs this
// before adding, which keeps a window in at most one list and at most once.
void Dissociate(HWND hwndApp) {
  for (HWND inst : AllInstances()) {
    auto& list = Instance(inst)->associated;
    list.erase(std::remove(list.begin(), list.end(), hwndApp), list.end());
  }
}

// The help window's frame if `hwnd` is one, with its instance.
HWND InstanceOfHelpWindow(HWND hwnd) {
  for (HWND inst : AllInstances()) {
    // An instance with no help window open has hwndFrame 0, so without the zero check a request
    // naming window 0 would match it.
    if (Instance(inst)->hwndFrame == hwnd && hwnd != 0) return inst;
  }
  return 0;
}

// The associated window that `hwnd` lies in (itself or an ancestor), or 0.
HWND AssociatedAncestor(HWND hwnd, const HelpInstanceState& s) {
  // The walk follows parents, not owners, and stops at the desktop: a dialog that is a desktop
  // child is not covered by its owner's association.
  for (HWND w = hwnd; w != 0 && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
    if (std::find(s.associated.begin(), s.associated.end(), w) != s.associated.end()) return w;
  }
  return 0;
}

// The window counts as inside itself; AnswerHelpRequest excludes that case separately.
bool IsInside(HWND hwnd, HWND ancestor) {
  for (HWND w = hwnd; w != 0 && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
    if (w == ancestor) return true;
  }
  return false;
}

// The help table entry of a window id, or null.
const HelpTableEntry* EntryFor(const HelpInstanceState& s, USHORT idWindow) {
  // An instance created without a help table can still show the index, help on using help and
  // panels requested by id, but no page chosen by window id.
  if (s.table == nullptr) return nullptr;
  for (ULONG i = 0; i < s.table->cEntries; ++i) {
    if (s.table->pEntries[i].idAppWindow == idWindow) return &s.table->pEntries[i];
  }
  return nullptr;
}

// Creates the frame and view, records both in the state and leaves them hidden; DisplayPage shows
// them once the page is set. On failure it returns 0 with the state unchanged.
HWND OpenHelpWindow(HelpInstanceState& s) {
  RegisterHelpViewClass(0);
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_VERTSCROLL | FCF_NOBYTEALIGN;
  HWND client = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kHelpViewClass, s.title.c_str(), 0, NULLHANDLE, 0, &client);
  if (frame == 0 || client == 0) {
    if (frame != 0) WinDestroyWindow(frame);
    return 0;
  }
  s.hwndFrame = frame;
  s.hwndView = client;
  const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  // The size shrinks to fit a small screen and the position is centred but never negative. On 1024
  // x 768 the window is 640 x 480 at (192, 144); on a screen 320 wide it is 320 wide at x = 0.
  const LONG cx = std::min(kHelpWindowWidth, std::max<LONG>(cxScreen, 200));
  const LONG cy = std::min(kHelpWindowHeight, std::max<LONG>(cyScreen, 150));
  WinSetWindowPos(frame, HWND_TOP, std::max<LONG>(0, (cxScreen - cx) / 2), std::max<LONG>(0, (cyScreen - cy) / 2),
                  cx, cy, SWP_SIZE | SWP_MOVE);
  // The view gets a plain pointer while the instance state keeps ownership of the library, so the
  // help window has to go before the state does.
  AttachLibrary(client, s.library.get(), s.showPanelId);
  return frame;
}

// ---------------------------------------------------------------------------
// Instance window
// ---------------------------------------------------------------------------

MRESULT HelpInstanceOnDisplayHelp(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  // Tested first because HM_RESOURCEID is also 0: the pair 0, 0 would otherwise read as a request
  // for panel 0.
  if (LONGFROMMP(mp1) == 0 && LONGFROMMP(mp2) == 0) {
    DisplayPage(hwnd, Page{Page::Kind::kUsingHelp, 0}, 0);
    return nullptr;
  }
  // A result of 1 tells the sender that nothing was shown. Panel names and panel id 0 are refused,
  // and only the low 16 bits of mp1 count as the id.
  if (LONGFROMMP(mp2) != HM_RESOURCEID || SHORT1FROMMP(mp1) == 0) return MRFROMLONG(1);
  DisplayPage(hwnd, Page{Page::Kind::kPanel, SHORT1FROMMP(mp1)}, 0);
  return nullptr;
}

// The extended help of the active window, when that window is associated with us.
MRESULT HelpInstanceOnExtHelp(HWND hwnd, HelpInstanceState& s) {
  HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  // Asked from the help window, the window it serves is meant.
  if (active != 0 && active == s.hwndFrame) active = WinQueryWindow(active, QW_OWNER);
  // The ancestor only establishes that the active window belongs to this instance; the table is
  // searched with the active window's own id.
  HWND app = AssociatedAncestor(active, s);
  Page page;
  if (app == 0 || !ChoosePage(s, WinQueryWindowUShort(active, QWS_ID), 0, SC_HELPEXTENDED, page)) return MRFROMLONG(1);
  DisplayPage(hwnd, page, active);
  return nullptr;
}

// The frame is a child of the desktop, not of the instance window, so it has to be destroyed
// explicitly. The handles are cleared first, so code that runs during the destruction finds no
// help window recorded.
MRESULT HelpInstanceOnDestroy(HelpInstanceState& s) {
  if (s.hwndFrame != 0) {
    const HWND frame = s.hwndFrame;
    s.hwndFrame = 0;
    s.hwndView = 0;
    WinDestroyWindow(frame);
  }
  return nullptr;
}

MRESULT HelpInstanceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HelpInstanceState* s = Instance(hwnd);
  // Messages sent while the window is being created arrive before WinCreateHelpInstance has
  // attached the state.
  if (s == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case HM_DISPLAY_HELP:
      return HelpInstanceOnDisplayHelp(hwnd, mp1, mp2);
    case HM_HELP_INDEX:
      DisplayPage(hwnd, Page{Page::Kind::kIndex, 0}, 0);
      return nullptr;
    case HM_EXT_HELP:
      return HelpInstanceOnExtHelp(hwnd, *s);
    case WM_DESTROY:
      return HelpInstanceOnDestroy(*s);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// The help table named by HELPINIT: 0xFFFF0000 | id is a resource of the given module; null is
// no table; anything else is the address of a table record.
bool TakeHelpTable(const HELPINIT& init, HelpInstanceState& s) {
  const auto value = reinterpret_cast<uintptr_t>(init.phtHelpTable);
  s.hmodTable = init.hmodHelpTableModule;
  if (value == 0) return true;
  // For example, 0xFFFF0064 means resource id 100. The upper 32 bits must be zero, so a 64-bit
  // address such as 0x00007FFFFFFF0064 is still taken as an address.
  if ((value & 0xFFFF0000u) == 0xFFFF0000u && (static_cast<uint64_t>(value) >> 32) == 0) {
    s.table = PmFindHelpTable(init.hmodHelpTableModule, static_cast<ULONG>(value & 0xFFFF));
    return s.table != nullptr;
  }
  // The record is used in place, not copied, so the caller must keep it alive as long as the
  // instance.
  s.table = static_cast<const HelpTableTemplate*>(init.phtHelpTable);
  return true;
}

}  // namespace

HWND InstanceOf(HWND hwnd) {
  for (HWND inst : AllInstances()) {
    if (AssociatedAncestor(hwnd, *Instance(inst)) != 0) return inst;
  }
  return 0;
}

// Picks the most specific page available; false leaves page unchanged. If a window's entry names
// extended panel 100 and its subtable maps control 12 to panel 112, focus on 12 gives 112, while
// focus on an unlisted control, or no focus id, gives 100.
bool ChoosePage(const HelpInstanceState& s, USHORT idWindow, USHORT idFocus, USHORT sysCommand, Page& page) {
  if (sysCommand == SC_HELPINDEX) {
    page = Page{Page::Kind::kIndex, 0};
    return true;
  }
  const HelpTableEntry* entry = EntryFor(s, idWindow);
  if (entry == nullptr) return false;
  page = Page{Page::Kind::kPanel, entry->idExtPanel};
  if (sysCommand == SC_HELPEXTENDED || idFocus == 0) return true;
  if (const HelpSubTableTemplate* sub = PmFindHelpSubTable(s.hmodTable, entry->idSubTable)) {
    for (ULONG i = 0; i < sub->cEntries; ++i) {
      if (sub->pEntries[i].idControl == idFocus) {
        page = Page{Page::Kind::kPanel, sub->pEntries[i].idPanel};
        break;
      }
    }
  }
  return true;
}

void DisplayPage(HWND hwndInstance, const Page& page, HWND hwndOwner) {
  HelpInstanceState* s = Instance(hwndInstance);
  if (s == nullptr) return;
  // The recorded frame may have been destroyed since it was last used, so the handle is checked
  // and a new window opened if needed.
  const bool fresh = s->hwndFrame == 0 || !WinIsWindow(0, s->hwndFrame);
  if (fresh && OpenHelpWindow(*s) == 0) return;
  // Without a given owner, a new help window takes the active window if this instance serves it,
  // else the first associated window. A window already open keeps the owner it has.
  if (hwndOwner == 0 && fresh) {
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    hwndOwner = AssociatedAncestor(active, *s) != 0 ? active : (s->associated.empty() ? 0 : s->associated.front());
  }
  if (hwndOwner != 0 && hwndOwner != s->hwndFrame) WinSetOwner(s->hwndFrame, hwndOwner);
  ShowPage(s->hwndView, page, !fresh);
  // A minimized help window comes back to show the new page.
  const bool minimized = (WinQueryWindowULong(s->hwndFrame, QWL_STYLE) & WS_MINIMIZED) != 0;
  WinSetWindowPos(s->hwndFrame, HWND_TOP, 0, 0, 0, 0,
                  SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE | (minimized ? SWP_RESTORE : 0));
  WinSetFocus(HWND_DESKTOP, s->hwndView);
}

BOOL AnswerHelpRequest(const HelpRequest& request) {
  // A request made in the help window itself asks how to use help.
  if (HWND inst = InstanceOfHelpWindow(request.hwndWindow)) {
    DisplayPage(inst, Page{Page::Kind::kUsingHelp, 0}, 0);
    return TRUE;
  }
  HWND inst = InstanceOf(request.hwndWindow);
  if (inst == 0) return FALSE;
  const HelpInstanceState& s = *Instance(inst);
  // The focus id counts only when the focus is on a descendant of the requesting window. Otherwise
  // 0 makes ChoosePage settle for the extended panel.
  const USHORT idFocus = IsInside(request.hwndFocus, request.hwndWindow) && request.hwndFocus != request.hwndWindow
                             ? request.idFocus
                             : 0;
  Page page;
  if (!ChoosePage(s, WinQueryWindowUShort(request.hwndWindow, QWS_ID), idFocus, request.usSysCommand, page)) {
    return FALSE;
  }
  DisplayPage(inst, page, request.hwndWindow);
  return TRUE;
}

}  // namespace pm::help

using namespace pm::help;

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinit) {
  if (phinit == nullptr) return 0;
  phinit->ulReturnCode = 0;
  const std::string name = phinit->pszHelpLibraryName != nullptr ? phinit->pszHelpLibraryName : "";
  // The library and table are obtained before any window exists, so these failures only need to
  // set the return code.
  LoadResult loaded = LoadHelpLibrary(name, ProcessSearchPlaces());
  if (loaded.status != LoadStatus::kLoaded) {
    phinit->ulReturnCode = HMERR_OPEN_LIB_FILE;
    return 0;
  }
  auto state = std::make_unique<HelpInstanceState>();
  if (!TakeHelpTable(*phinit, *state)) {
    phinit->ulReturnCode = HMERR_NO_HELP_TABLE;
    return 0;
  }
  state->library = std::move(loaded.library);
  state->libraryPath = loaded.path;
  state->title = phinit->pszHelpWindowTitle != nullptr ? phinit->pszHelpWindowTitle : "Help";
  state->showPanelId = phinit->fShowPanelId == CMIC_SHOW_PANEL_ID;
  WinRegisterClass(hab, kHelpInstanceClass, HelpInstanceProc, 0, 0);
  HWND hwnd = WinCreateWindow(HWND_OBJECT, kHelpInstanceClass, nullptr, 0, 0, 0, 0, 0, 0, HWND_BOTTOM, 0, nullptr,
                              nullptr);
  // The window takes over the state here. If attaching fails, the window is destroyed so that no
  // instance window without state remains.
  if (hwnd == 0 || !pm::SetWindowState(hwnd, std::move(state))) {
    if (hwnd != 0) WinDestroyWindow(hwnd);
    phinit->ulReturnCode = HMERR_LOAD_DLL;
    return 0;
  }
  // One hook serves all instances, since AnswerHelpRequest finds the right one for each request;
  // setting it again for a later instance changes nothing.
  pm::SetHelpHook(AnswerHelpRequest);
  return hwnd;
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
  if (pm::StateOf<HelpInstanceState>(hwndHelpInstance) == nullptr) return FALSE;
  WinDestroyWindow(hwndHelpInstance);
  // The hook is removed only with the last instance, because the others still depend on it.
  if (AllInstances().empty()) pm::SetHelpHook({});
  return TRUE;
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  if (!WinIsWindow(0, hwndApp)) return FALSE;
  // A zero instance handle ends the window's association, and succeeds even if there was none.
  if (hwndHelpInstance == 0) {
    Dissociate(hwndApp);
    return TRUE;
  }
  HelpInstanceState* s = pm::StateOf<HelpInstanceState>(hwndHelpInstance);
  if (s == nullptr) return FALSE;
  // Done only after the new instance has proved valid, so a failed call leaves the earlier
  // association in place.
  Dissociate(hwndApp);
  // Windows destroyed without ending their association drop out here.
  std::erase_if(s->associated, [](HWND w) { return !WinIsWindow(0, w); });
  s->associated.push_back(hwndApp);
  return TRUE;
}

HWND WinQueryHelpInstance(HWND hwndApp) { return InstanceOf(hwndApp); }
