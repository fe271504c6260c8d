// What controls draw: golden pixels of a default button's border and of a highlighted list
// box row, a list box repaint that draws only the rows in view however long the list, and
// the icon a message box shows for its style.
#include <gtest/gtest.h>

#include <string>

#include "platform/pm/controls/list_box.h"
#include "platform/pm/core/pointers.h"
#include "platform/pm/core/display.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

class PaintTest : public CtlTest {
 protected:
  // The colour of a window pixel of the owner (window coordinates, lower-left origin).
  gfx::Argb PixelAt(const gfx::Surface& shot, HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, owner_, &p, 1);
    const int scale = shot.Width() / 600;  // The owner is 600 pixels wide.
    return shot.At(static_cast<int>(p.x) * scale, static_cast<int>(400 - 1 - p.y) * scale) & 0x00FFFFFFu;
  }
  static gfx::Argb Sys(LONG sysclr) { return static_cast<gfx::Argb>(WinQuerySysColor(HWND_DESKTOP, sysclr, 0)); }
};

// Across the left edge of a button, half way up: a default button has a dark line outside
// its raised edge; a plain one starts with the raised edge's light side.
TEST_F(PaintTest, DefaultButtonHasADarkLineRoundItsRaisedEdge) {
  const HWND plain = Create(WC_BUTTON, 1, "~Browse", BS_PUSHBUTTON, 10, 10, 100, 30);
  const HWND dflt = Create(WC_BUTTON, 2, "E~xit", BS_PUSHBUTTON | BS_DEFAULT, 150, 10, 100, 30);
  const gfx::Surface shot = RenderWindow(owner_);
  ASSERT_GT(shot.Width(), 0);
  struct Case {
    HWND button;
    LONG x;
    LONG sysclr;
  };
  const Case cases[] = {
      {dflt, 0, SYSCLR_BUTTONDEFAULT},  {dflt, 1, SYSCLR_BUTTONLIGHT},  {dflt, 2, SYSCLR_BUTTONLIGHT},
      {dflt, 3, SYSCLR_BUTTONMIDDLE},   {dflt, 99, SYSCLR_BUTTONDEFAULT}, {dflt, 98, SYSCLR_BUTTONDARK},
      {plain, 0, SYSCLR_BUTTONLIGHT},   {plain, 1, SYSCLR_BUTTONLIGHT}, {plain, 2, SYSCLR_BUTTONMIDDLE},
      {plain, 99, SYSCLR_BUTTONDARK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelAt(shot, c.button, c.x, 15), Sys(c.sysclr))
        << (c.button == dflt ? "default" : "plain") << " button, x " << c.x;
  }
  // Its top row is the dark line too.
  EXPECT_EQ(PixelAt(shot, dflt, 50, 29), Sys(SYSCLR_BUTTONDEFAULT));
}

// A push button with BS_LITERALTEXT draws its text as it stands: the "~" is drawn (so the
// face differs from that of the text without it) and marks no mnemonic (so it differs from
// the plain button's underline too); its text is unchanged, it answers no mnemonic key, and
// clearing the style again draws exactly what a plain button draws.
TEST_F(PaintTest, LiteralTextButtonShowsTheTildeAndHasNoMnemonic) {
  const HWND literal = Create(WC_BUTTON, 1, "d:\\name~8b.txt", BS_PUSHBUTTON | BS_LITERALTEXT, 10, 10, 160, 30);
  const HWND withoutTilde = Create(WC_BUTTON, 2, "d:\\name8b.txt", BS_PUSHBUTTON | BS_LITERALTEXT, 10, 50, 160, 30);
  const HWND plain = Create(WC_BUTTON, 3, "d:\\name~8b.txt", BS_PUSHBUTTON, 10, 90, 160, 30);
  const auto face = [this](const gfx::Surface& shot, HWND button) {
    std::string pixels;
    for (LONG y = 0; y < 30; ++y) {
      for (LONG x = 0; x < 160; ++x) pixels += std::to_string(PixelAt(shot, button, x, y)) + ",";
    }
    return pixels;
  };
  gfx::Surface shot = RenderWindow(owner_);
  ASSERT_GT(shot.Width(), 0);
  EXPECT_NE(face(shot, literal), face(shot, withoutTilde));
  EXPECT_NE(face(shot, literal), face(shot, plain));

  char text[64] = "";
  WinQueryWindowText(literal, sizeof text, text);
  EXPECT_STREQ(text, "d:\\name~8b.txt");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(literal, WM_MATCHMNEMONIC, MPFROMSHORT('8'), 0)), FALSE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, WM_MATCHMNEMONIC, MPFROMSHORT('8'), 0)), TRUE);

  // The style may be switched at any time; the next paint follows it.
  WinSetWindowULong(literal, QWL_STYLE, WinQueryWindowULong(literal, QWL_STYLE) & ~BS_LITERALTEXT);
  WinInvalidateRect(literal, nullptr, FALSE);
  shot = RenderWindow(owner_);
  EXPECT_EQ(face(shot, literal), face(shot, plain));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(literal, WM_MATCHMNEMONIC, MPFROMSHORT('8'), 0)), TRUE);
}

// A selected row is filled with the highlight colour across the item area; other rows
// keep the field's white.
TEST_F(PaintTest, SelectedListBoxRowIsHighlighted) {
  const HWND list = Create(WC_LISTBOX, 1007, "", 0, 10, 10, 300, 200);
  for (const char* text : {"first", "second", "third"}) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
  }
  WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
  const gfx::Surface shot = RenderWindow(owner_);
  ASSERT_GT(shot.Width(), 0);
  const LONG h = ListBoxItemHeight(list);
  const LONG x = 300 - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) - 2;  // Right of any text.
  EXPECT_EQ(PixelAt(shot, list, x, 200 - h / 2), Sys(SYSCLR_ENTRYFIELD)) << "row 0";
  EXPECT_EQ(PixelAt(shot, list, x, 200 - h - h / 2), Sys(SYSCLR_HILITEBACKGROUND)) << "row 1";
  EXPECT_EQ(PixelAt(shot, list, x, 200 - 2 * h - h / 2), Sys(SYSCLR_ENTRYFIELD)) << "row 2";
  EXPECT_EQ(PixelAt(shot, list, x, 2), Sys(SYSCLR_ENTRYFIELD)) << "below the last item";
}

// An icon control shows the image of the resource its text names, centred: every opaque
// pixel of the image lands in its place (handles loaded from resources carry no copy of
// the image, so paint must reach the resource's own).
// A listed row holds the file's bytes as they stand: a CR or LF inside it is a picture in
// the row, not the end of what is drawn, so the text after it is still shown.
TEST_F(PaintTest, ListBoxRowDrawsPastCarriageReturnAndLineFeed) {
  const HWND list = Create(WC_LISTBOX, 1007, "", 0, 10, 10, 300, 200);
  const char item[] = "\r\n\r\n\r\n\r\n\r\n\r\nMMMMMMMM";  // Twelve pictures, then ink.
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item));
  const gfx::Surface shot = RenderWindow(owner_);
  ASSERT_GT(shot.Width(), 0);
  const LONG h = ListBoxItemHeight(list);
  const LONG cell = 200 / 24;  // Far past any left margin, well inside the "M"s for any font.
  int ink = 0;
  for (LONG x = 14 * cell; x < 19 * cell; ++x) {
    for (LONG y = 200 - h + 1; y < 200 - 1; ++y) {
      if (PixelAt(shot, list, x, y) != Sys(SYSCLR_ENTRYFIELD)) ++ink;
    }
  }
  EXPECT_GT(ink, 0) << "nothing drawn after the line breaks";
}

TEST_F(PaintTest, IconControlDrawsItsResourceImage) {
  const HWND icon = Create(WC_STATIC, 1013, "#1", SS_ICON, 20, 20, 44, 32);
  const PointerInfo* info = PointerTable::Instance().Find(LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, 0, 0)));
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->Pixels(), nullptr);
  const gfx::Surface shot = RenderWindow(owner_);
  ASSERT_GT(shot.Width(), 0);
  int opaque = 0;
  for (LONG j = 0; j < info->cy; ++j) {
    for (LONG i = 0; i < info->cx; ++i) {
      const gfx::Argb px = info->Pixels()[j * info->cx + i];
      if ((px >> 24) != 0xFF) continue;
      ++opaque;
      ASSERT_EQ(PixelAt(shot, icon, 6 + i, 31 - j), px & 0x00FFFFFFu) << "image pixel " << i << ", " << j;
    }
  }
  EXPECT_GT(opaque, 100);
}

// Static text draws in its own PP_FOREGROUNDCOLOR where it has one, else in the system's
// static text colour; either way some glyph pixels carry the colour in full.
TEST_F(PaintTest, StaticTextTakesItsOwnForegroundColour) {
  const HWND plain = Create(WC_STATIC, 1000, "Freeware release", SS_TEXT | DT_CENTER | DT_VCENTER, 10, 10, 200, 20);
  const HWND red = Create(WC_STATIC, 1006, "Freeware release", SS_TEXT | DT_CENTER | DT_VCENTER, 10, 50, 200, 20);
  LONG rgb = 0xE60000;
  ASSERT_TRUE(WinSetPresParam(red, PP_FOREGROUNDCOLOR, sizeof rgb, &rgb));
  const gfx::Surface shot = RenderWindow(owner_);
  ASSERT_GT(shot.Width(), 0);
  auto count = [&](HWND hwnd, gfx::Argb colour) {
    int n = 0;
    for (LONG y = 0; y < 20; ++y) {
      for (LONG x = 0; x < 200; ++x) n += PixelAt(shot, hwnd, x, y) == colour ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(count(red, 0xE60000u), 0);
  EXPECT_EQ(count(red, Sys(SYSCLR_WINDOWSTATICTEXT)), 0);
  EXPECT_GT(count(plain, Sys(SYSCLR_WINDOWSTATICTEXT)), 0);
  EXPECT_EQ(count(plain, 0xE60000u), 0);
}

// The rows a repaint draws follow the window's height: thirty items and two hundred
// thousand (each scrolled to the middle) draw the same rows, a window full and one part row.
TEST_F(PaintTest, ListBoxRepaintDrawsOnlyTheRowsInView) {
  size_t painted[2] = {};
  const size_t counts[2] = {30, 200'000};
  for (int k = 0; k < 2; ++k) {
    const HWND list = Create(WC_LISTBOX, 1007, "", 0, 10, 10, 300, 100);
    const LONG cy = 10 * ListBoxItemHeight(list) + ListBoxItemHeight(list) / 2;
    WinSetWindowPos(list, 0, 0, 0, 300, cy, SWP_SIZE);
    for (size_t i = 0; i < counts[k]; ++i) {
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("row"));
    }
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(static_cast<ULONG>(counts[k] / 2)), MPVOID);
    WinInvalidateRect(list, nullptr, FALSE);
    WinUpdateWindow(list);
    painted[k] = StateOf<ListBoxState>(list)->rowsPainted;
    WinDestroyWindow(list);
  }
  EXPECT_EQ(painted[0], 11u);
  EXPECT_EQ(painted[1], 11u);
}

// Items added and selected below the view (a long listing) leave the rows in view as they
// are: the coming paint draws at most the one row under the pixel it needs for bringing the
// scroll bars up to date, and the bars do show the new count. A change in view, or above
// it, repaints every row in view.
TEST_F(PaintTest, ListBoxChangesBelowTheViewRepaintNoRow) {
  const HWND list = Create(WC_LISTBOX, 1007, "", LS_MULTIPLESEL, 10, 10, 300, 100);
  const LONG cy = 10 * ListBoxItemHeight(list) + ListBoxItemHeight(list) / 2;
  WinSetWindowPos(list, 0, 0, 0, 300, cy, SWP_SIZE);
  auto insert = [list](SHORT where) {
    return LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP("row")));
  };
  for (int i = 0; i < 30; ++i) insert(LIT_END);
  WinUpdateWindow(list);
  const ListBoxState& s = *StateOf<ListBoxState>(list);
  ASSERT_EQ(s.rowsPainted, 11u);
  auto maxBarPos = [&s] { return SHORT2FROMMR(WinSendMsg(s.hwndVScroll, SBM_QUERYRANGE, MPVOID, MPVOID)); };
  EXPECT_EQ(maxBarPos(), 30 - 10);

  constexpr SHORT kNoInsert = -100;
  struct Step {
    const char* what;   // What is done.
    SHORT insertAt;     // Where an item goes in (LIT_END at the end), or kNoInsert.
    LONG select;        // Item selected, or -1.
    size_t rowsDrawn;   // Rows the next paint draws.
  };
  const Step steps[] = {
      {"append below the view", LIT_END, -1, 0},
      {"append and select below the view", LIT_END, 31, 0},
      {"insert in the part row at the bottom", 10, -1, 11},
      {"insert above every row in view", 0, -1, 11},
      {"select in view", kNoInsert, 3, 11},
      {"select below the view again (the cursor leaves row 3)", kNoInsert, 20, 11},
      {"select further below", kNoInsert, 25, 0},
  };
  size_t count = 30;
  for (const Step& step : steps) {
    if (step.insertAt != kNoInsert) {
      insert(step.insertAt);
      ++count;
    }
    if (step.select >= 0) WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(step.select), MPFROMLONG(TRUE));
    WinUpdateWindow(list);
    // The row under the pixel at the bottom of the item area may be drawn again.
    EXPECT_LE(s.rowsPainted, std::max<size_t>(step.rowsDrawn, 1)) << step.what;
    EXPECT_GE(s.rowsPainted, step.rowsDrawn) << step.what;
    EXPECT_EQ(maxBarPos(), static_cast<SHORT>(count - 10)) << step.what;
  }
  WinDestroyWindow(list);
}

}  // namespace
}  // namespace pm::testing
