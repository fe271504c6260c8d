// The shapes of a program's resources (dialog templates, menus, accelerator tables,
// pointers, help tables) as plain constant data, and their registration by module.
#pragma once

#include "platform/pm/core/core_api.h"

// An accelerator entry (frame/frame_api.h); a table template only points at its entries.
struct ACCEL;

// One presentation parameter of a template: a colour (pszValue null) or a string
// such as a font name and size ("10.Helv").
struct PresParamTemplate {
  ULONG id;          // PP_* identifier.
  ULONG ulValue;     // The value of a colour parameter, 0x00RRGGBB.
  PCSZ pszValue;     // The value of a string parameter, or null for a colour.
};

// One window of a dialog template: the dialog item itself or one of its controls.
// Coordinates are dialog units, lower-left origin, y upward.
struct DlgItemTemplate {
  PCSZ pszClass;                       // Class name, e.g. WC_BUTTON.
  ULONG id;                            // Window id.
  PCSZ pszText;                        // Window text, code page 437 bytes.
  ULONG flStyle;                       // Full window style (WS_*, class bits).
  LONG x, y, cx, cy;                   // Position and size in dialog units.
  const PresParamTemplate* pPresParams;  // Own presentation parameters, or null.
  ULONG cPresParams;                   // Number of presentation parameters.
  ULONG flCreateFlags;                 // FCF_* flags, for a WC_FRAME dialog item only.
};

struct DlgTemplate {
  ULONG id;                        // Resource id.
  USHORT codepage;                 // Code page of the texts (437).
  DlgItemTemplate dialog;          // The dialog window itself.
  const DlgItemTemplate* pItems;   // Its controls in template order (also the tab order).
  ULONG cItems;                    // Number of controls.
};

// One menu item; a submenu item points at its own items.
struct MenuItemTemplate {
  USHORT afStyle;                     // MIS_* bits.
  USHORT afAttribute;                 // MIA_* bits at load.
  USHORT id;                          // Command id; separators carry 0xFFFF.
  PCSZ pszText;                       // Text with ~ before the mnemonic; null for a separator.
  const MenuItemTemplate* pSubItems;  // Items of the submenu, or null.
  ULONG cSubItems;                    // Number of submenu items.
};

struct MenuTemplate {
  ULONG id;                        // Resource id.
  USHORT codepage;                 // Code page of the texts (437).
  const MenuItemTemplate* pItems;  // Items of the action bar.
  ULONG cItems;                    // Number of items.
};

struct AccelTableTemplate {
  ULONG id;             // Resource id.
  USHORT codepage;      // Code page (437).
  const ACCEL* pAccels; // The entries.
  ULONG cAccels;        // Number of entries.
};

// A pointer (icon) resource. The image may be absent until icons are drawn.
struct PointerTemplate {
  ULONG id;              // Resource id.
  LONG cx, cy;           // Size in pixels (32 x 32).
  ULONG cColors;         // Colour depth of the image (16 or 256).
  const uint32_t* pArgb; // cx * cy pixels, 0xAARRGGBB, top row first; null: no image yet.
};

struct HelpTableEntry {
  USHORT idAppWindow;   // Window id of the frame or dialog.
  USHORT idSubTable;    // Help subtable for its controls.
  USHORT idExtPanel;    // Extended help panel.
};
struct HelpTableTemplate {
  ULONG id;
  const HelpTableEntry* pEntries;
  ULONG cEntries;
};
struct HelpSubTableEntry {
  USHORT idControl;     // Control id.
  USHORT idPanel;       // Help panel.
};
struct HelpSubTableTemplate {
  ULONG id;
  USHORT cbItem;        // Item size in 16-bit words (2).
  const HelpSubTableEntry* pEntries;
  ULONG cEntries;
};

// Everything one module carries. Lookups are by type and id.
struct ResourceModule {
  const DlgTemplate* pDialogs; ULONG cDialogs;
  const MenuTemplate* pMenus; ULONG cMenus;
  const AccelTableTemplate* pAccelTables; ULONG cAccelTables;
  const PointerTemplate* pPointers; ULONG cPointers;
  const HelpTableTemplate* pHelpTables; ULONG cHelpTables;
  const HelpSubTableTemplate* pHelpSubTables; ULONG cHelpSubTables;
};

// Registers the resources that a module handle names; NULLHANDLE is the program's
// own module. The data must outlive every window that uses it (static data does).
BOOL PmRegisterModuleResources(HMODULE hmod, const ResourceModule* pModule);

// Lookups used by the loaders; null where the module has no such resource.
const DlgTemplate* PmFindDlgTemplate(HMODULE hmod, ULONG id);
const MenuTemplate* PmFindMenuTemplate(HMODULE hmod, ULONG id);
const AccelTableTemplate* PmFindAccelTable(HMODULE hmod, ULONG id);
const PointerTemplate* PmFindPointer(HMODULE hmod, ULONG id);
const HelpTableTemplate* PmFindHelpTable(HMODULE hmod, ULONG id);
const HelpSubTableTemplate* PmFindHelpSubTable(HMODULE hmod, ULONG id);
