// The predefined controls: buttons, statics, list box, entry field, combo box, scroll bars
// and menus, with their styles, messages, notices and presentation parameters.
#pragma once

#include "platform/pm/core/core_api.h"
#include "platform/pm/paint/paint_api.h"

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------
// Buttons.
inline constexpr ULONG BS_PUSHBUTTON = 0;
inline constexpr ULONG BS_CHECKBOX = 1;
inline constexpr ULONG BS_AUTOCHECKBOX = 2;
inline constexpr ULONG BS_RADIOBUTTON = 3;
inline constexpr ULONG BS_AUTORADIOBUTTON = 4;
// The bits of a button style that name its kind (BS_PUSHBUTTON ... BS_AUTORADIOBUTTON).
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_DEFAULT = 0x0400;
// The button's text is drawn as it stands: a "~" is shown and marks no mnemonic, and the
// button answers no mnemonic key. Its text (WinQueryWindowText) is the same either way.
// May be set and cleared at any time (QWL_STYLE); the next paint follows it.
inline constexpr ULONG BS_LITERALTEXT = 0x8000;
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0126;
inline constexpr USHORT BN_CLICKED = 1;

// Static controls.
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
// The bits of a static style that name its kind; the DT_* text flags lie above them.
inline constexpr ULONG SS_KINDMASK = 0x00FF;
// The DT_* bits a text static takes from its style: alignment across and down.
inline constexpr ULONG SS_TEXTALIGNMASK = 0x0F00;
inline constexpr ULONG SM_SETHANDLE = 0x0100;
inline constexpr ULONG SM_QUERYHANDLE = 0x0101;

// List box.
inline constexpr ULONG LS_MULTIPLESEL = 0x0001;
inline constexpr ULONG LS_OWNERDRAW = 0x0002;
inline constexpr ULONG LS_NOADJUSTPOS = 0x0004;
inline constexpr ULONG LS_HORZSCROLL = 0x0008;
inline constexpr ULONG LS_EXTENDEDSEL = 0x0010;
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_QUERYTOPINDEX = 0x016B;
inline constexpr ULONG LM_DELETEALL = 0x016E;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_MEMERROR = -2;
inline constexpr SHORT LIT_ERROR = -3;
// Insertion positions that keep the list sorted (case-insensitive byte order).
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_SORTDESCENDING = -3;
// Read-only access to many items in one call, for searches over lists of millions of
// items: LM_WALKITEMS mp1 is the address of an LBWALK. The callback gets items iStart,
// iStart + lStep, ... while they exist, at most cMax of them (0: no limit), each with the
// text LM_QUERYITEMTEXT would give (valid only during the call, not terminated) and its
// selection, until it returns FALSE. Answers how many items the callback was given. The
// callback must not change the list; it may send LM_WALKITEMS again.
using PFNLBWALK = BOOL (*)(PVOID pUser, ULONG index, PCCH pchText, ULONG cchText, BOOL fSelected);
struct LBWALK {
  ULONG cb;           // sizeof(LBWALK).
  ULONG iStart;       // First item visited.
  LONG lStep;         // Distance to the next item visited; not 0, negative walks backward.
  ULONG cMax;         // Most items visited in this call; 0 for no limit.
  PFNLBWALK pfnItem;  // Called for each item.
  PVOID pUser;        // Handed to the callback.
};
using PLBWALK = LBWALK*;
inline constexpr ULONG LM_WALKITEMS = 0x0177;
// LM_SETCURSORITEM: moves the keyboard cursor to item mp1 and scrolls so that the mp2
// items from it (at least one) are in view; no selection changes. FALSE when mp1 is out
// of range. LM_QUERYCURSORITEM answers the cursor's item, or LIT_NONE.
inline constexpr ULONG LM_SETCURSORITEM = 0x0178;
inline constexpr ULONG LM_QUERYCURSORITEM = 0x0179;
inline constexpr USHORT LN_SELECT = 1;
inline constexpr USHORT LN_ENTER = 5;

// Entry field and combo box.
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_READONLY = 0x0040;
inline constexpr ULONG EM_QUERYSEL = 0x0142;
inline constexpr ULONG EM_SETSEL = 0x0143;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0144;
inline constexpr USHORT EN_CHANGE = 4;
inline constexpr ULONG CBS_SIMPLE = 0x0001;
inline constexpr ULONG CBS_DROPDOWN = 0x0002;
inline constexpr ULONG CBS_DROPDOWNLIST = 0x0004;
// Entry field messages beyond selection and limit. EM_SETSEL mp1: anchor (low), cursor (high);
// EM_QUERYSEL answers the first (low) and last (high) offset of the selection.
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_CUT = 0x0145;
inline constexpr ULONG EM_COPY = 0x0146;
inline constexpr ULONG EM_CLEAR = 0x0147;
inline constexpr ULONG EM_PASTE = 0x0148;
inline constexpr ULONG EM_QUERYFIRSTCHAR = 0x0149;
inline constexpr ULONG EM_SETFIRSTCHAR = 0x014A;
inline constexpr ULONG EM_QUERYREADONLY = 0x014B;
inline constexpr ULONG EM_SETREADONLY = 0x014C;
inline constexpr ULONG EM_SETINSERTMODE = 0x014D;
// Entry field notices (WM_CONTROL high word). EN_OVERFLOW: input was refused at the text
// limit; an owner that raises the limit answers TRUE and the input is tried once more.
inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_OVERFLOW = 0x0020;
// Combo box: its children, messages and notices. LM_* and EM_* sent to a combo box go to
// its list and its entry field; its window text is the entry field's text.
inline constexpr USHORT CBID_LIST = 0x029A;
inline constexpr USHORT CBID_EDIT = 0x029B;
inline constexpr ULONG CBM_SHOWLIST = 0x0170;
inline constexpr ULONG CBM_ISLISTSHOWING = 0x0172;
inline constexpr USHORT CBN_EFCHANGE = 1;
inline constexpr USHORT CBN_LBSELECT = 4;
inline constexpr USHORT CBN_SHOWLIST = 6;
inline constexpr USHORT CBN_ENTER = 7;

// Scroll bars.
inline constexpr ULONG SBS_HORZ = 0;
inline constexpr ULONG SBS_VERT = 1;
inline constexpr ULONG SBM_SETSCROLLBAR = 0x01A0;
inline constexpr ULONG SBM_SETPOS = 0x01A1;
inline constexpr ULONG SBM_QUERYPOS = 0x01A2;
inline constexpr ULONG SBM_QUERYRANGE = 0x01A3;
inline constexpr ULONG SBM_SETTHUMBSIZE = 0x01A6;
inline constexpr USHORT SB_LINEUP = 1;
inline constexpr USHORT SB_LINEDOWN = 2;
inline constexpr USHORT SB_LINELEFT = 1;
inline constexpr USHORT SB_LINERIGHT = 2;
inline constexpr USHORT SB_PAGEUP = 3;
inline constexpr USHORT SB_PAGEDOWN = 4;
inline constexpr USHORT SB_PAGELEFT = 3;
inline constexpr USHORT SB_PAGERIGHT = 4;
inline constexpr USHORT SB_SLIDERTRACK = 5;
inline constexpr USHORT SB_SLIDERPOSITION = 6;
inline constexpr USHORT SB_ENDSCROLL = 7;

// Menus.
inline constexpr USHORT MIT_END = 0xFFFF;
inline constexpr USHORT MIT_NONE = 0xFFFF;
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
// An item that is chosen posts WM_SYSCOMMAND (its id a SC_* command) in place of WM_COMMAND.
inline constexpr USHORT MIS_SYSCOMMAND = 0x0040;
inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;
inline constexpr USHORT MIA_HILITED = 0x8000;
inline constexpr ULONG MM_INSERTITEM = 0x0180;
// MM_INSERTITEM: mp1 the address of this record, mp2 the item text.
struct MENUITEM {
  SHORT iPosition;     // Position in the menu, MIT_END to append.
  USHORT afStyle;      // MIS_* bits.
  USHORT afAttribute;  // MIA_* bits.
  USHORT id;           // Command id.
  HWND hwndSubMenu;    // Submenu window of a MIS_SUBMENU item, or 0.
  ULONG hItem;         // Application data.
};
using PMENUITEM = MENUITEM*;
inline constexpr ULONG MM_DELETEITEM = 0x0181;
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
// Keyboard menu mode: the frame hands F10, a lone Alt or Alt+letter to its menu.
// MM_STARTMENUMODE mp1: the mnemonic character to match (0: none, highlight the first item);
// mp2 TRUE with no character: open the first item's pull-down at once (the system menu).
inline constexpr ULONG MM_STARTMENUMODE = 0x0185;
inline constexpr ULONG MM_ENDMENUMODE = 0x0186;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0193;

// Menus.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
// Pop-up menus. hwndMenu is a menu window made with WinCreateWindow(HWND_DESKTOP, WC_MENU,
// ...) and filled with MM_INSERTITEM; it stays the caller's, to show again or destroy.
// WinPopupMenu shows it with its top left corner at (x, y) in hwndParent's coordinates and
// returns at once; the menu has the keyboard and the pointer until an item is chosen (its
// WM_COMMAND is posted to hwndOwner, as from a menu), Esc is pressed or a click falls
// outside it; then it hides and hwndOwner hears WM_MENUEND. With PU_KEYBOARD an item is
// highlighted at once: idItem with PU_SELECTITEM, else the first.
inline constexpr ULONG PU_SELECTITEM = 0x0004;
inline constexpr ULONG PU_KEYBOARD = 0x0200;
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs);
