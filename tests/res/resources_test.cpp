// The program's resource set checked row by row against the published tables:
// ids, classes, texts, full style values, positions, sizes and presentation parameters.
#include "res/resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "res/ids.h"

namespace {

// Checks the registered templates as data, with no window system. SetUp runs before each test, so
// registration must also succeed when repeated in one process.
class ResourceSetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterZorivaResources()); }
};

// One expected presentation parameter. The font pointer decides which kind it is: if null, colour
// is compared, otherwise colour is ignored.
struct ExpectedParam {
  ULONG id;
  ULONG colour;
  const char* font;  // Null for a colour parameter.
};

// One expected control. A null text means that the wording is not compared; params must list the
// parameters in template order.
struct ExpectedItem {
  const char* cls;
  ULONG id;
  const char* text;
  ULONG style;
  LONG x, y, cx, cy;
  std::vector<ExpectedParam> params;
};

// Compares parameters by position, so their order counts. The size is asserted first because the
// loop indexes the template's array by the expected count. A failed assertion leaves this function
// but not its caller, so the remaining controls are still checked.
void ExpectParams(const DlgItemTemplate& item, const std::vector<ExpectedParam>& want) {
  ASSERT_EQ(item.cPresParams, want.size()) << "control " << item.id;
  for (size_t i = 0; i < want.size(); ++i) {
    const PresParamTemplate& got = item.pPresParams[i];
    EXPECT_EQ(got.id, want[i].id) << "control " << item.id << " param " << i;
    if (want[i].font == nullptr) {
      EXPECT_EQ(got.pszValue, nullptr) << "control " << item.id;
      EXPECT_EQ(got.ulValue, want[i].colour) << "control " << item.id;
    } else {
      // Asserted before the comparison, so a colour where a font belongs is reported as a missing
      // value.
      ASSERT_NE(got.pszValue, nullptr) << "control " << item.id;
      EXPECT_STREQ(got.pszValue, want[i].font) << "control " << item.id;
    }
  }
}

// Compares controls by position and not by id, so a control moved within the template fails even
// if nothing else about it changed. The size check keeps the index inside pItems.
void ExpectItems(const DlgTemplate& dlg, const std::vector<ExpectedItem>& want) {
  ASSERT_EQ(dlg.cItems, want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const DlgItemTemplate& got = dlg.pItems[i];
    const ExpectedItem& w = want[i];
    // Names the row in each failure below, also those inside ExpectParams. The position counts
    // from 1.
    SCOPED_TRACE("template order " + std::to_string(i + 1) + ", id " + std::to_string(w.id));
    EXPECT_STREQ(got.pszClass, w.cls);
    EXPECT_EQ(got.id, w.id);
    // A null pointer marks a text checked elsewhere; an empty string is a real expectation.
    if (w.text != nullptr) {
      EXPECT_STREQ(got.pszText, w.text);
    }
    EXPECT_EQ(got.flStyle, w.style);
    EXPECT_EQ(got.x, w.x);
    EXPECT_EQ(got.y, w.y);
    EXPECT_EQ(got.cx, w.cx);
    EXPECT_EQ(got.cy, w.cy);
    EXPECT_EQ(got.flCreateFlags, 0u);
    ExpectParams(got, w.params);
  }
}

TEST_F(ResourceSetTest, MainDialogTemplate) {
  const DlgTemplate* dlg = PmFindDlgTemplate(NULLHANDLE, IDD_MAIN);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->codepage, 437);
  EXPECT_STREQ(dlg->dialog.pszClass, WC_FRAME);
  EXPECT_EQ(dlg->dialog.id, 256u);
  EXPECT_STREQ(dlg->dialog.pszText, "OS/2 File Browser");
  EXPECT_EQ(dlg->dialog.flStyle, 0x94000000u);
  EXPECT_EQ(dlg->dialog.flCreateFlags, 0x1000u);
  EXPECT_EQ(dlg->dialog.x, 0);
  EXPECT_EQ(dlg->dialog.y, 0);
  EXPECT_EQ(dlg->dialog.cx, 429);
  EXPECT_EQ(dlg->dialog.cy, 192);
  // Parameters in template order: the foreground colour first, then the font.
  ExpectParams(dlg->dialog, {{PP_FOREGROUNDCOLOR, 0x00010000, nullptr}, {PP_FONTNAMESIZE, 0, "10.Helv"}});

  // Rows stand in template order, which is not the order of ids: the static control 1003 comes
  // last, after the list box 1007.
  ExpectItems(*dlg, {
      {WC_BUTTON, 1000, "~Open file", 0x8a020400, 60, 180, 307, 12, {}},
      {WC_BUTTON, 1001, "~Browse", 0x8a020000, 10, 180, 50, 12, {}},
      {WC_BUTTON, 1002, "E~xit", 0x8a020000, 367, 180, 50, 12, {}},
      {WC_BUTTON, 1004, "~CR/LF", 0x8a020002, 10, 171, 40, 9, {}},
      {WC_BUTTON, 1005, "~Hex", 0x8a020002, 50, 171, 30, 9, {}},
      {WC_LISTBOX, 1007, "", 0xaa020009, 10, 0, 405, 170, {{PP_FONTNAMESIZE, 0, "8.Courier"}}},
      {WC_STATIC, 1003, "", 0x8a000501, 85, 171, 330, 8, {{PP_FONTNAMESIZE, 0, "10.Helv"}}},
  });
}

TEST_F(ResourceSetTest, ProductInformationTemplate) {
  const DlgTemplate* dlg = PmFindDlgTemplate(NULLHANDLE, IDD_ABOUT);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->codepage, 437);
  EXPECT_STREQ(dlg->dialog.pszClass, WC_FRAME);
  EXPECT_EQ(dlg->dialog.id, 257u);
  EXPECT_STREQ(dlg->dialog.pszText, "TALVO: Product Information");
  EXPECT_EQ(dlg->dialog.flStyle, 0x14000080u);
  EXPECT_EQ(dlg->dialog.flCreateFlags, 0x5900u);
  EXPECT_EQ(dlg->dialog.cx, 177);
  EXPECT_EQ(dlg->dialog.cy, 170);
  ExpectParams(dlg->dialog, {{PP_FONTNAMESIZE, 0, "10.Helv"}});

  // Shared by several rows below that set this font and no colour.
  const ExpectedParam tmsRmn{PP_FONTNAMESIZE, 0, "10.Tms Rmn"};
  // Texts left to us (the maker's details) are checked for presence below, not here.
  ExpectItems(*dlg, {
      {WC_STATIC, 1000, "PM File Browser ", 0x8a000501, 16, 140, 144, 10, {{PP_FOREGROUNDCOLOR, 0x00460000, nullptr}}},
      {WC_STATIC, 1001, "Zoriva", 0x8a000501, 53, 130, 70, 10,
       {{PP_FOREGROUNDCOLOR, 0x00640000, nullptr}, {PP_FONTNAMESIZE, 0, "12.Helv Bold"}}},
      {WC_STATIC, 1002, "Version 2.0\xE1", 0x8a000501, 53, 120, 70, 10,
       {{PP_FOREGROUNDCOLOR, 0x00010101, nullptr}, {PP_FONTNAMESIZE, 0, "8.Tms Rmn"}}},
      {WC_STATIC, 1003, nullptr, 0x8a000501, 21, 110, 134, 10, {tmsRmn}},
      {WC_STATIC, 1004, nullptr, 0x8a000501, 21, 90, 134, 10, {tmsRmn}},
      {WC_STATIC, 1006, nullptr, 0x8a000501, 21, 35, 134, 10, {{PP_FOREGROUNDCOLOR, 0x00E60000, nullptr}}},
      {WC_STATIC, 1007, nullptr, 0x8a000501, 5, 45, 166, 10,
       {{PP_FOREGROUNDCOLOR, 0x00010103, nullptr}, {PP_FONTNAMESIZE, 0, "10.Helv"}}},
      {WC_STATIC, 1008, nullptr, 0x8a000501, 21, 70, 134, 10, {tmsRmn}},
      {WC_BUTTON, 1009, "~OK", 0x8a020000, 30, 15, 50, 12, {}},
      {WC_STATIC, 1011, "#1", 0x8a000003, 21, 120, 22, 16, {}},
      {WC_BUTTON, 1005, "~Help", 0x8a020500, 95, 15, 50, 12, {}},
      {WC_STATIC, 1012, nullptr, 0x8a000501, 21, 100, 134, 10, {tmsRmn}},
      {WC_STATIC, 1013, "#1", 0x8a000003, 133, 120, 22, 16, {}},
      {WC_STATIC, 1014, nullptr, 0x8a000501, 21, 60, 134, 10, {tmsRmn}},
      {WC_STATIC, 1015, nullptr, 0x8a000501, 21, 80, 134, 10, {}},
      {WC_STATIC, 1010, "", 0x8a000002, 5, 5, 166, 160, {}},
  });
}

// Covers the eight controls whose text is null in the table above, so that each text is checked in
// one test or the other.
TEST_F(ResourceSetTest, MakerDetailsAreShortOneLineTexts) {
  const DlgTemplate* dlg = PmFindDlgTemplate(NULLHANDLE, IDD_ABOUT);
  ASSERT_NE(dlg, nullptr);
  for (ULONG id : {1003u, 1004u, 1006u, 1007u, 1008u, 1012u, 1014u, 1015u}) {
    // Found by id, because the position in the template follows no order of ids: 1012 stands
    // between 1005 and 1013. It stays null if the id is absent, which the assertion after the loop
    // catches.
    const DlgItemTemplate* item = nullptr;
    for (ULONG i = 0; i < dlg->cItems; ++i) {
      if (dlg->pItems[i].id == id) item = &dlg->pItems[i];
    }
    ASSERT_NE(item, nullptr) << id;
    // The limit below follows from the control's width: 134 units allow 134 / 4 = 33 characters,
    // and the 166 units of control 1007 allow 41.
    const size_t len = std::strlen(item->pszText);
    EXPECT_GT(len, 0u) << id;
    // One line that fits its control in the system font's cell of 8 pixels (4 dialog units).
    EXPECT_LE(len, static_cast<size_t>(item->cx / 4)) << id << " \"" << item->pszText << '"';
    EXPECT_EQ(std::strchr(item->pszText, '\n'), nullptr) << id;
  }
}

// One row of the menu written as a flat list. A separator has a null text and the id 65535.
struct ExpectedMenuItem {
  int level;  // 0: action bar, 1: inside the submenu of the last bar item.
  const char* text;
  USHORT id;
  USHORT style;
};

// Flattens the two-level template into rows and compares them with the table one by one, so both
// the order and the nesting count.
TEST_F(ResourceSetTest, MainMenu) {
  const MenuTemplate* menu = PmFindMenuTemplate(NULLHANDLE, IDD_MAIN);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->codepage, 437);
  const std::vector<ExpectedMenuItem> want = {
      {0, "~File", 256, MIS_TEXT | MIS_SUBMENU},
      {1, "~Open", 263, MIS_TEXT},
      {1, "~Browse", 264, MIS_TEXT},
      {1, nullptr, 65535, MIS_SEPARATOR},
      {1, "E~xit", 257, MIS_TEXT},
      {0, "~Edit", 266, MIS_TEXT},
      {0, "~Help", 258, MIS_TEXT | MIS_SUBMENU},
      {1, "Help ~index", 259, MIS_TEXT},
      {1, "General ~help", 260, MIS_TEXT},
      {1, "~Using help", 261, MIS_TEXT},
      {1, nullptr, 65535, MIS_SEPARATOR},
      {1, "~Product information", 262, MIS_TEXT},
  };
  // Flatten the template in the same order as the table.
  std::vector<std::pair<int, const MenuItemTemplate*>> got;
  // A bar item goes in first and its sub-items right after it, as in the table. The result is 3
  // bar items with 4, 0 and 5 sub-items, 12 rows in all. Sub-items are not searched for menus of
  // their own.
  for (ULONG i = 0; i < menu->cItems; ++i) {
    const MenuItemTemplate& bar = menu->pItems[i];
    got.emplace_back(0, &bar);
    // The submenu flag and the presence of sub-items must agree: a flag without items would open
    // an empty menu, and items without the flag would be out of reach.
    EXPECT_EQ(bar.cSubItems > 0, (bar.afStyle & MIS_SUBMENU) != 0) << bar.id;
    for (ULONG j = 0; j < bar.cSubItems; ++j) got.emplace_back(1, &bar.pSubItems[j]);
  }
  // Stops on a missing or extra row, since the loop below indexes got by the size of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("menu row " + std::to_string(i + 1));
    EXPECT_EQ(got[i].first, want[i].level);
    EXPECT_EQ(got[i].second->id, want[i].id);
    EXPECT_EQ(got[i].second->afStyle, want[i].style);
    EXPECT_EQ(got[i].second->afAttribute, 0) << "every item starts enabled and unchecked";
    // A separator must have no text at all; an empty string would fail here.
    if (want[i].text == nullptr) {
      EXPECT_EQ(got[i].second->pszText, nullptr);
    } else {
      EXPECT_STREQ(got[i].second->pszText, want[i].text);
    }
  }
}

// A second entry would fail the count, and a modifier such as Shift would fail the flags, which
// are compared as a whole value.
TEST_F(ResourceSetTest, AcceleratorTableHoldsOnlyEsc) {
  const AccelTableTemplate* accel = PmFindAccelTable(NULLHANDLE, IDD_MAIN);
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(accel->codepage, 437);
  ASSERT_EQ(accel->cAccels, 1u);
  EXPECT_EQ(accel->pAccels[0].fs, AF_VIRTUALKEY);
  EXPECT_EQ(accel->pAccels[0].key, VK_ESC);
  // In the main window Esc means exit. The product box has no accelerator table of its own, as the
  // last test confirms.
  EXPECT_EQ(accel->pAccels[0].cmd, IDM_EXIT);
}

// Checks both steps of the help lookup: a window id leads to a subtable and a general panel, then
// a control id in that subtable leads to its panel.
TEST_F(ResourceSetTest, HelpTables) {
  const HelpTableTemplate* table = PmFindHelpTable(NULLHANDLE, IDH_TABLE);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->cEntries, 2u);
  EXPECT_EQ(table->pEntries[0].idAppWindow, 256);
  EXPECT_EQ(table->pEntries[0].idSubTable, 256);
  EXPECT_EQ(table->pEntries[0].idExtPanel, 100);
  EXPECT_EQ(table->pEntries[1].idAppWindow, 257);
  EXPECT_EQ(table->pEntries[1].idSubTable, 257);
  EXPECT_EQ(table->pEntries[1].idExtPanel, 100);

  struct Sub {
    ULONG id;
    USHORT control;
  };
  // Each subtable has the id of its window and holds one control: the list box 1007 for window 256
  // and the Help button 1005 for window 257. Both lead to panel 100.
  for (Sub s : {Sub{256, 1007}, Sub{257, 1005}}) {
    const HelpSubTableTemplate* sub = PmFindHelpSubTable(NULLHANDLE, s.id);
    ASSERT_NE(sub, nullptr) << s.id;
    EXPECT_EQ(sub->cbItem, 2) << s.id;
    ASSERT_EQ(sub->cEntries, 1u) << s.id;
    EXPECT_EQ(sub->pEntries[0].idControl, s.control) << s.id;
    EXPECT_EQ(sub->pEntries[0].idPanel, 100) << s.id;
  }
}

// Looks at the size and colour count the templates state; the pixels themselves are checked where
// the icons are loaded.
TEST_F(ResourceSetTest, Icons) {
  struct Icon {
    ULONG id;
    ULONG colours;
  };
  // The ids 256 and 257 are also those of the two dialogs, which works because each kind of
  // resource is looked up on its own.
  for (Icon icon : {Icon{1, 16}, Icon{2, 256}, Icon{256, 16}, Icon{257, 16}}) {
    const PointerTemplate* ptr = PmFindPointer(NULLHANDLE, icon.id);
    ASSERT_NE(ptr, nullptr) << icon.id;
    EXPECT_EQ(ptr->cx, 32) << icon.id;
    EXPECT_EQ(ptr->cy, 32) << icon.id;
    EXPECT_EQ(ptr->cColors, icon.colours) << icon.id;
  }
}

// A lookup that finds nothing must return null and not a neighbour. The product box id exists as a
// dialog and an icon, yet has no menu and no accelerators; the remaining ids are unused for their
// kind.
TEST_F(ResourceSetTest, AbsentResourcesAreNull) {
  EXPECT_EQ(PmFindMenuTemplate(NULLHANDLE, IDD_ABOUT), nullptr);
  EXPECT_EQ(PmFindAccelTable(NULLHANDLE, IDD_ABOUT), nullptr);
  EXPECT_EQ(PmFindDlgTemplate(NULLHANDLE, 258), nullptr);
  EXPECT_EQ(PmFindPointer(NULLHANDLE, 3), nullptr);
  EXPECT_EQ(PmFindHelpTable(NULLHANDLE, 2), nullptr);
  EXPECT_EQ(PmFindHelpSubTable(NULLHANDLE, 1), nullptr);
  // Another module handle carries nothing unless registered.
  EXPECT_EQ(PmFindDlgTemplate(42, IDD_MAIN), nullptr);
}

}  // namespace
