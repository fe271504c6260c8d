// Static controls and pointer handles: icon controls load the icon their text
// names and take a new one by SM_SETHANDLE; texts keep their alignment for paint.
#include <gtest/gtest.h>

#include "platform/pm/core/pointers.h"
#include "platform/pm/controls/static_control.h"
#include "tests/platform/pm/ctl_test_support.h"

namespace pm::testing {
namespace {

constexpr ULONG kIcon = WS_VISIBLE | WS_PARENTCLIP | WS_SYNCPAINT | SS_ICON;

HPOINTER HandleOf(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, SM_QUERYHANDLE, MPVOID, MPVOID)); }

TEST_F(CtlTest, IconControlLoadsTheIconItsTextNames) {
  const HWND icon = Create(WC_STATIC, 1011, "#1", kIcon, 21, 120, 44, 32);
  const HPOINTER hptr = HandleOf(icon);
  ASSERT_NE(hptr, 0u);
  const PointerInfo* info = PointerTable::Instance().Find(hptr);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->pTemplate, nullptr);
  EXPECT_EQ(info->pTemplate->id, 1u);
  EXPECT_EQ(info->cx, 32);
  EXPECT_EQ(info->cColors, 16u);

  // SM_SETHANDLE shows the new icon; the one loaded from the text is released.
  const HPOINTER fileIcon = PointerTable::Instance().Create(32, 32, 256, {});
  EXPECT_EQ(LONGFROMMR(WinSendMsg(icon, SM_SETHANDLE, MPFROMLONG(fileIcon), MPVOID)), TRUE);
  EXPECT_EQ(HandleOf(icon), fileIcon);
  EXPECT_EQ(PointerTable::Instance().Find(hptr), nullptr);
  // The new handle stays the caller's: destroying the control leaves it alive.
  WinDestroyWindow(icon);
  EXPECT_NE(PointerTable::Instance().Find(fileIcon), nullptr);
  EXPECT_TRUE(WinDestroyPointer(fileIcon));
}

TEST_F(CtlTest, IconControlWithUnknownOrNoIcon) {
  for (const char* text : {"#9", "", "#", "#1x", "1"}) {
    const HWND icon = Create(WC_STATIC, 1013, text, kIcon, 0, 0, 44, 32);
    EXPECT_EQ(HandleOf(icon), 0u) << '"' << text << '"';
    WinDestroyWindow(icon);
  }
  EXPECT_EQ(IconIdFromText("#257"), 257u);
  EXPECT_EQ(IconIdFromText("#65536"), 0u);
}

TEST_F(CtlTest, StaticKindsKeepWhatPaintNeeds) {
  const HWND text = Create(WC_STATIC, 1003, "", SS_TEXT | DT_CENTER | DT_VCENTER, 85, 171, 330, 8);
  const HWND group = Create(WC_STATIC, 1010, "", SS_GROUPBOX, 5, 5, 166, 160);
  ASSERT_NE(StateOf<StaticState>(text), nullptr);
  EXPECT_EQ(StateOf<StaticState>(text)->kind, SS_TEXT);
  EXPECT_EQ(StateOf<StaticState>(text)->textFlags, DT_CENTER | DT_VCENTER);
  EXPECT_EQ(StateOf<StaticState>(group)->kind, SS_GROUPBOX);
  WinSetWindowText(text, "12345 bytes");
  char buffer[32];
  WinQueryWindowText(text, sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "12345 bytes");
}

TEST_F(CtlTest, PointerHandles) {
  const HPOINTER a = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 256);
  const HPOINTER b = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 256);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b) << "every load is a handle of its own";
  EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 3), 0u);
  EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 99, 256), 0u) << "an unknown module has no pointers";
  EXPECT_TRUE(WinDestroyPointer(a));
  EXPECT_FALSE(WinDestroyPointer(a));
  EXPECT_TRUE(WinDestroyPointer(b));

  const HPOINTER app = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE);
  EXPECT_NE(app, 0u);
  EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE), app);
  EXPECT_FALSE(WinDestroyPointer(app)) << "system pointers are shared";
  const HPOINTER copy = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, TRUE);
  EXPECT_NE(copy, app);
  EXPECT_TRUE(WinDestroyPointer(copy));
  EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 9999, FALSE), 0u);
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// A group box drawn over buttons (as in the product information box, where it is the
// last control and frames everything) lets their clicks through.
TEST_F(CtlTest, ClicksPassThroughStaticControls) {
  const HWND button = Create(WC_BUTTON, 1009, "~OK", BS_PUSHBUTTON, 30, 15, 100, 24);
  const HWND group = Create(WC_STATIC, 1010, "", SS_GROUPBOX, 5, 5, 332, 320);
  const HWND label = Create(WC_STATIC, 1000, "PM File Browser ", SS_TEXT | DT_CENTER, 30, 15, 100, 24);
  ASSERT_NE(group, 0u);
  ASSERT_NE(label, 0u);
  TakeNotices();
  ClickAt(button, 50, 12);
  EXPECT_EQ(TakeNotices(), (std::vector<Notice>{Notice{WM_COMMAND, 1009, CMDSRC_PUSHBUTTON | (1u << 16)}}));
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// WM_MATCHMNEMONIC: buttons and text labels answer for the letter after their '~'
// (in either case); group boxes and icons never do.
TEST_F(CtlTest, MnemonicsAnsweredByButtonsAndLabels) {
  struct Case {
    const char* cls;
    ULONG style;
    const char* text;
    char ch;
    BOOL match;
  };
  const Case cases[] = {
      {WC_BUTTON, BS_PUSHBUTTON, "E~xit", 'x', TRUE},     {WC_BUTTON, BS_PUSHBUTTON, "E~xit", 'X', TRUE},
      {WC_BUTTON, BS_PUSHBUTTON, "E~xit", 'e', FALSE},    {WC_BUTTON, BS_AUTOCHECKBOX, "~CR/LF", 'c', TRUE},
      {WC_BUTTON, BS_PUSHBUTTON, "a~~b", 'b', FALSE},     {WC_STATIC, SS_TEXT, "~Name:", 'n', TRUE},
      {WC_STATIC, SS_GROUPBOX, "~Group", 'g', FALSE},     {WC_STATIC, SS_ICON, "#1", '1', FALSE},
  };
  for (const Case& c : cases) {
    const HWND hwnd = Create(c.cls, 1, c.text, c.style, 0, 0, 50, 20);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, WM_MATCHMNEMONIC, MPFROMSHORT(static_cast<USHORT>(c.ch)), MPVOID)), c.match)
        << c.text << " / " << c.ch;
    WinDestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace pm::testing
