// The program's resource set as data. Texts are code page 437 bytes; coordinates
// of the templates are dialog units with the origin at the lower left.
#include "res/resources.h"

#include <iterator>

#include "res/icons.h"
#include "res/ids.h"

namespace {

// Describes the program's menus, keys, dialogs, help tables and icons as constant tables and hands
// them to the window system in one piece. The tables are built from the inside out: items first,
// then the templates that point to them, then one array for each kind of resource, and last
// kModule, which points to those arrays. Each pointer to a list travels with its length, taken by
// std::size, so an added entry is counted without further edits. Everything has static storage, so
// the pointers stay valid for the whole run. RegisterZorivaResources has to run before a dialog is
// loaded from here.
constexpr USHORT kCodepage = 437;
// Shared by the separators of both menus; a separator has no text and no command, so its id does
// not need to be unique.
constexpr USHORT kSeparatorId = 0xFFFF;

// Every control of both templates carries these besides its own style bits.
constexpr ULONG kControlBase = WS_VISIBLE | WS_PARENTCLIP | WS_SYNCPAINT;
// The plain form: an item adds BS_DEFAULT for the button Enter presses, or BS_HELP for one that
// asks for help instead of sending a command.
constexpr ULONG kPushButton = kControlBase | WS_TABSTOP | BS_PUSHBUTTON;
// The automatic style switches the check mark by itself on a click, so the dialog code only has to
// read the state.
constexpr ULONG kCheckBox = kControlBase | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr ULONG kCentredText = kControlBase | SS_TEXT | DT_CENTER | DT_VCENTER;
// The item's text names the icon as '#' and a resource number: "#1" is the entry numbered 1 in
// kPointers.
constexpr ULONG kIcon = kControlBase | SS_ICON;
// Without DT_MNEMONIC a tilde is plain text; the one label with a mnemonic adds that flag itself.
constexpr ULONG kLeftText = kControlBase | SS_TEXT | DT_LEFT | DT_VCENTER;
// WS_GROUP makes each entry field start a group of its own, which also ends any group before it.
constexpr ULONG kEntry = kControlBase | WS_TABSTOP | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL;
// Carries no tab stop on purpose: the first button of a set adds WS_GROUP and WS_TABSTOP, so that
// Tab reaches the set once and the arrow keys move within it.
constexpr ULONG kRadio = kControlBase | BS_AUTORADIOBUTTON;

// ----------------------------------------------------------------------------
// Menu 256: the action bar of the main frame.
// ----------------------------------------------------------------------------
constexpr MenuItemTemplate kFileMenu[] = {
    {MIS_TEXT, 0, IDM_OPEN, "~Open", nullptr, 0},
    {MIS_TEXT, 0, IDM_BROWSE, "~Browse", nullptr, 0},
    {MIS_SEPARATOR, 0, kSeparatorId, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_EXIT, "E~xit", nullptr, 0},
};

// The tilde marks the letter that chooses an item. The four letters here, i, h, u and p, differ,
// and a new item should keep it so.
constexpr MenuItemTemplate kHelpMenu[] = {
    {MIS_TEXT, 0, IDM_HELPINDEX, "Help ~index", nullptr, 0},
    {MIS_TEXT, 0, IDM_HELPGENERAL, "General ~help", nullptr, 0},
    {MIS_TEXT, 0, IDM_HELPUSING, "~Using help", nullptr, 0},
    {MIS_SEPARATOR, 0, kSeparatorId, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_PRODUCTINFO, "~Product information", nullptr, 0},
};

// An item that opens a menu needs both MIS_SUBMENU and the pointer with its count. Edit has
// neither, so choosing it sends IDM_EDIT at once.
constexpr MenuItemTemplate kActionBar[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_FILE, "~File", kFileMenu, std::size(kFileMenu)},
    {MIS_TEXT, 0, IDM_EDIT, "~Edit", nullptr, 0},
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_HELP, "~Help", kHelpMenu, std::size(kHelpMenu)},
};

// The number 256 is also used by the accelerator table, the main dialog and an icon. That is no
// clash, since each kind of resource is looked up in its own array.
constexpr MenuTemplate kMenus[] = {
    {IDD_MAIN, kCodepage, kActionBar, std::size(kActionBar)},
};

// ----------------------------------------------------------------------------
// Accelerator table 256: Esc asks to exit wherever the focus is.
// ----------------------------------------------------------------------------
constexpr ACCEL kMainAccels[] = {
    {AF_VIRTUALKEY, VK_ESC, IDM_EXIT},
};

// AF_VIRTUALKEY in the entry above makes VK_ESC count as a key code, not as a character. The key
// sends IDM_EXIT, the same command as Exit in the File menu, so both take the same path.
constexpr AccelTableTemplate kAccelTables[] = {
    {IDD_MAIN, kCodepage, kMainAccels, std::size(kMainAccels)},
};

// ----------------------------------------------------------------------------
// Dialog template 256: the main dialog, the client of the main frame.
// ----------------------------------------------------------------------------
constexpr PresParamTemplate kMainDlgParams[] = {
    {PP_FOREGROUNDCOLOR, 0x00010000, nullptr},
    {PP_FONTNAMESIZE, 0, "10.Helv"},
};
// The number before the dot is the size in points. Courier gives all characters the same width, so
// columns line up from row to row in the list.
constexpr PresParamTemplate kListParams[] = {{PP_FONTNAMESIZE, 0, "8.Courier"}};
constexpr PresParamTemplate kFileInfoParams[] = {{PP_FONTNAMESIZE, 0, "10.Helv"}};

// The positions fit together exactly. In the top row Browse ends at 10 + 50 = 60, where the file
// button starts, and that ends at 60 + 307 = 367, where Exit starts. The row's top, 180 + 12 =
// 192, is the height of the dialog. The list and the file information both end at 415 (10 + 405
// and 85 + 330). Changing one width means moving its neighbours.
constexpr DlgItemTemplate kMainItems[] = {
    {WC_BUTTON, IDC_FILENAME, "~Open file", kPushButton | BS_DEFAULT, 60, 180, 307, 12, nullptr, 0, 0},
    {WC_BUTTON, IDC_BROWSE, "~Browse", kPushButton, 10, 180, 50, 12, nullptr, 0, 0},
    {WC_BUTTON, IDC_EXIT, "E~xit", kPushButton, 367, 180, 50, 12, nullptr, 0, 0},
    {WC_BUTTON, IDC_CRLF, "~CR/LF", kCheckBox, 10, 171, 40, 9, nullptr, 0, 0},
    {WC_BUTTON, IDC_HEX, "~Hex", kCheckBox, 50, 171, 30, 9, nullptr, 0, 0},
    {WC_LISTBOX, IDC_LIST, "",
     kControlBase | WS_TABSTOP | WS_CLIPCHILDREN | LS_MULTIPLESEL | LS_HORZSCROLL, 10, 0, 405, 170,
     kListParams, std::size(kListParams), 0},
    {WC_STATIC, IDC_FILEINFO, "", kCentredText, 85, 171, 330, 8, kFileInfoParams,
     std::size(kFileInfoParams), 0},
};

// ----------------------------------------------------------------------------
// Dialog template 257: the product information box, its own frame.
// ----------------------------------------------------------------------------
constexpr PresParamTemplate kAboutDlgParams[] = {{PP_FONTNAMESIZE, 0, "10.Helv"}};
// Colours are written 0x00RRGGBB. The box uses three reds of rising brightness: 0x46 here, 0x64
// for the name and 0xE6 for the release line.
constexpr PresParamTemplate kTitleParams[] = {{PP_FOREGROUNDCOLOR, 0x00460000, nullptr}};
constexpr PresParamTemplate kNameParams[] = {
    {PP_FOREGROUNDCOLOR, 0x00640000, nullptr},
    {PP_FONTNAMESIZE, 0, "12.Helv Bold"},
};
// One step above zero in each part, so the text looks black.
constexpr PresParamTemplate kVersionParams[] = {
    {PP_FOREGROUNDCOLOR, 0x00010101, nullptr},
    {PP_FONTNAMESIZE, 0, "8.Tms Rmn"},
};
// Shared by five of the text lines in the box, so a change here alters all of them.
constexpr PresParamTemplate kTmsRmnParams[] = {{PP_FONTNAMESIZE, 0, "10.Tms Rmn"}};
constexpr PresParamTemplate kReleaseParams[] = {{PP_FOREGROUNDCOLOR, 0x00E60000, nullptr}};
constexpr PresParamTemplate kRightsParams[] = {
    {PP_FOREGROUNDCOLOR, 0x00010103, nullptr},
    {PP_FONTNAMESIZE, 0, "10.Helv"},
};

// The list is not in screen order: y counts up from the bottom edge, so the line at 140 is the top
// one and the buttons at 15 are the lowest. The byte \xE1 is U+00DF in code page 437; a hex escape
// swallows every hex digit after it, so text added behind it needs a string literal of its own.
// Both icon controls start with icon 1, and the dialog's procedure replaces only the left one,
// IDC_ABOUT_ICON. Each is 45 units from the group box's middle at 88: the left ends at 43, the
// right starts at 133.
constexpr DlgItemTemplate kAboutItems[] = {
    {WC_STATIC, 1000, "PM File Browser ", kCentredText, 16, 140, 144, 10, kTitleParams,
     std::size(kTitleParams), 0},
    {WC_STATIC, 1001, "Zoriva", kCentredText, 53, 130, 70, 10, kNameParams, std::size(kNameParams), 0},
    {WC_STATIC, 1002, "Version 2.0\xE1", kCentredText, 53, 120, 70, 10, kVersionParams,
     std::size(kVersionParams), 0},
    {WC_STATIC, 1003, "TALVO Software Works", kCentredText, 21, 110, 134, 10, kTmsRmnParams,
     std::size(kTmsRmnParams), 0},
    {WC_STATIC, 1004, "4821 Elmsford", kCentredText, 21, 90, 134, 10, kTmsRmnParams,
     std::size(kTmsRmnParams), 0},
    {WC_STATIC, 1006, "Freeware release", kCentredText, 21, 35, 134, 10, kReleaseParams,
     std::size(kReleaseParams), 0},
    {WC_STATIC, 1007, "(C) TALVO 1994. All rights reserved.", kCentredText, 5, 45, 166, 10, kRightsParams,
     std::size(kRightsParams), 0},
    {WC_STATIC, 1008, "Tel. 0123 45678-0  Fax -9", kCentredText, 21, 70, 134, 10,
     kTmsRmnParams, std::size(kTmsRmnParams), 0},
    {WC_BUTTON, IDC_ABOUT_OK, "~OK", kPushButton, 30, 15, 50, 12, nullptr, 0, 0},
    {WC_STATIC, IDC_ABOUT_ICON, "#1", kIcon, 21, 120, 22, 16, nullptr, 0, 0},
    {WC_BUTTON, IDC_ABOUT_HELP, "~Help", kPushButton | BS_HELP | BS_DEFAULT, 95, 15, 50, 12, nullptr, 0, 0},
    {WC_STATIC, 1012, "Harbour Lane 12", kCentredText, 21, 100, 134, 10, kTmsRmnParams,
     std::size(kTmsRmnParams), 0},
    {WC_STATIC, 1013, "#1", kIcon, 133, 120, 22, 16, nullptr, 0, 0},
    {WC_STATIC, 1014, "Mailbox: TALVO BBS 0123 45678-7", kCentredText, 21, 60, 134, 10, kTmsRmnParams,
     std::size(kTmsRmnParams), 0},
    {WC_STATIC, 1015, "Elmara", kCentredText, 21, 80, 134, 10, nullptr, 0, 0},
    {WC_STATIC, 1010, "", kControlBase | SS_GROUPBOX, 5, 5, 166, 160, nullptr, 0, 0},
};

// ----------------------------------------------------------------------------
// Dialog template 300: Find, a modeless dialog owned by the main frame.
// ----------------------------------------------------------------------------
constexpr PresParamTemplate kToolDlgParams[] = {{PP_FONTNAMESIZE, 0, "10.Helv"}};
// Used by Find and Go to alike: a title bar and a system menu to move and close them, and a dialog
// border, which cannot be dragged to another size.
constexpr ULONG kToolDlgFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER | FCF_NOBYTEALIGN;

// The order of the items is the order in which Tab visits them. The two radio buttons form one
// group, which the WS_GROUP of the check box after them closes; without it the arrow keys would
// run on into the check boxes. The entry field, the status line and the Help button all end at x =
// 220 (38 + 182, 6 + 214, 174 + 46), which leaves the same margin of 6 in the 226 wide dialog as
// on the left.
constexpr DlgItemTemplate kFindItems[] = {
    {WC_STATIC, IDC_FIND_LABEL, "Fi~nd:", kLeftText | DT_MNEMONIC, 6, 76, 30, 9, nullptr, 0, 0},
    {WC_ENTRYFIELD, IDC_FIND_TEXT, "", kEntry, 38, 76, 182, 9, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_KIND_TEXT, "~Text", kRadio | WS_GROUP | WS_TABSTOP, 6, 63, 50, 10, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_KIND_HEX, "He~x bytes", kRadio, 60, 63, 60, 10, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_CASE, "Match ~case", kCheckBox | WS_GROUP, 6, 51, 70, 10, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_WRAP, "~Wrap around", kCheckBox, 80, 51, 70, 10, nullptr, 0, 0},
    {WC_STATIC, IDC_FIND_STATUS, "", kLeftText, 6, 36, 214, 9, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_NEXT, "Find ~next", kPushButton | BS_DEFAULT | WS_GROUP, 6, 8, 50, 13, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_PREVIOUS, "Find ~previous", kPushButton, 60, 8, 62, 13, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_CLOSE, "Close", kPushButton, 126, 8, 44, 13, nullptr, 0, 0},
    {WC_BUTTON, IDC_FIND_HELP, "Help", kPushButton | BS_HELP, 174, 8, 46, 13, nullptr, 0, 0},
};

// ----------------------------------------------------------------------------
// Dialog template 301: Go to, a modal dialog owned by the main frame.
// ----------------------------------------------------------------------------
constexpr DlgItemTemplate kGoToItems[] = {
    {WC_STATIC, IDC_GOTO_LABEL, "Line number:", kLeftText, 6, 58, 168, 9, nullptr, 0, 0},
    {WC_ENTRYFIELD, IDC_GOTO_NUMBER, "", kEntry, 8, 46, 164, 9, nullptr, 0, 0},
    {WC_STATIC, IDC_GOTO_STATUS, "", kLeftText, 6, 30, 168, 9, nullptr, 0, 0},
    {WC_BUTTON, IDC_GOTO_OK, "OK", kPushButton | BS_DEFAULT | WS_GROUP, 6, 8, 50, 13, nullptr, 0, 0},
    {WC_BUTTON, IDC_GOTO_CANCEL, "Cancel", kPushButton, 62, 8, 50, 13, nullptr, 0, 0},
    {WC_BUTTON, IDC_GOTO_HELP, "Help", kPushButton | BS_HELP, 118, 8, 50, 13, nullptr, 0, 0},
};

// Each entry gives its number twice, as the resource to load and as the window id of the frame.
// Only the main dialog has WS_VISIBLE; the others come up hidden and have to be shown after
// loading, as LoadAboutDlg does, so their controls can be set up before anything is seen.
constexpr DlgTemplate kDialogs[] = {
    {IDD_MAIN, kCodepage,
     {WC_FRAME, IDD_MAIN, "OS/2 File Browser", WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS, 0, 0, 429, 192,
      kMainDlgParams, std::size(kMainDlgParams), FCF_NOBYTEALIGN},
     kMainItems, std::size(kMainItems)},
    {IDD_ABOUT, kCodepage,
     {WC_FRAME, IDD_ABOUT, "TALVO: Product Information", WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER, 0, 0,
      177, 170, kAboutDlgParams, std::size(kAboutDlgParams),
      FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON},
     kAboutItems, std::size(kAboutItems)},
    {IDD_FIND, kCodepage,
     {WC_FRAME, IDD_FIND, "Find", WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER, 0, 0, 226, 104, kToolDlgParams,
      std::size(kToolDlgParams), kToolDlgFlags},
     kFindItems, std::size(kFindItems)},
    {IDD_GOTO, kCodepage,
     {WC_FRAME, IDD_GOTO, "Go to", WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER, 0, 0, 180, 86, kToolDlgParams,
      std::size(kToolDlgParams), kToolDlgFlags},
     kGoToItems, std::size(kGoToItems)},
};

// ----------------------------------------------------------------------------
// Help table 1 and its subtables: every request in either window ends at the
// general panel. Find and Go to show panels of their own by themselves (WM_HELP).
// ----------------------------------------------------------------------------
constexpr HelpTableEntry kHelpEntries[] = {
    {IDD_MAIN, IDD_MAIN, IDP_GENERAL},
    {IDD_ABOUT, IDD_ABOUT, IDP_GENERAL},
};
// The middle number of each entry above names a subtable, so it must match the first number of an
// entry in kHelpSubTables: 256 for the main window, 257 for the product information box.
constexpr HelpTableTemplate kHelpTables[] = {{IDH_TABLE, kHelpEntries, std::size(kHelpEntries)}};

// Pairs a control with the panel shown for it. Only the list has an entry; the window's own entry
// in kHelpEntries names the same general panel.
constexpr HelpSubTableEntry kMainHelp[] = {{IDC_LIST, IDP_GENERAL}};
constexpr HelpSubTableEntry kAboutHelp[] = {{IDC_ABOUT_HELP, IDP_GENERAL}};
constexpr HelpSubTableTemplate kHelpSubTables[] = {
    {IDD_MAIN, 2, kMainHelp, std::size(kMainHelp)},
    {IDD_ABOUT, 2, kAboutHelp, std::size(kAboutHelp)},
};

// ----------------------------------------------------------------------------
// Icons: 32 x 32 colour icons with their masks; the art is in icons.cpp.
// ----------------------------------------------------------------------------
constexpr PointerTemplate kPointers[] = {
    {1, 32, 32, 16, kBrowserIconImage.data()},
    {2, 32, 32, 256, kPlanetIconImage.data()},
    {IDD_MAIN, 32, 32, 16, kBrowserIconImage.data()},
    {IDD_ABOUT, 32, 32, 16, kMakerIconImage.data()},
};

// Filled by position, each array followed by its count, so the pairs must stay in the order of
// ResourceModule's fields. A new dialog, menu or icon needs only an entry in its own array;
// nothing changes here.
constexpr ResourceModule kModule = {
    kDialogs,    std::size(kDialogs),    kMenus,      std::size(kMenus),
    kAccelTables, std::size(kAccelTables), kPointers, std::size(kPointers),
    kHelpTables, std::size(kHelpTables), kHelpSubTables, std::size(kHelpSubTables),
};

}  // namespace

// Gives access to the tables without registering them. The module is constant and is never
// released, so callers may keep the pointer but must not free it.
const ResourceModule* ZorivaResourceModule() { return &kModule; }

// Registers under module handle 0, the handle LoadAboutDlg passes to WinLoadDlg; under another
// handle that lookup would not find these templates. The window system's result is passed on for
// the caller to check.
BOOL RegisterZorivaResources() { return PmRegisterModuleResources(NULLHANDLE, &kModule); }
