// The resource set loaded into windows: both dialog templates with their controls'
// start states, the icon controls' icon, and the help button of the product box.
#include <gtest/gtest.h>

#include "platform/pm/controls/list_box.h"
#include "platform/pm/controls/static_control.h"
#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// Relies on PmTest to register the resources in SetUp, before a test loads a dialog by its id.
class LoadedResourcesTest : public PmTest {};

TEST_F(LoadedResourcesTest, MainDialogControlsStartEmptyAndUnchecked) {
  // Loaded with the default procedure, so none of the program's own code runs and what the
  // controls show comes from the template alone.
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, IDD_MAIN, nullptr);
  ASSERT_NE(dlg, 0u);
  for (ULONG id : {ULONG{IDC_CRLF}, ULONG{IDC_HEX}}) {
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)), 0) << id;
  }
  EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 0u);
  // Reads the control's internal state, which shows how the style bits were understood and not
  // just that they are present.
  const ListBoxState* list = StateOf<ListBoxState>(WinWindowFromID(dlg, IDC_LIST));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->multiple);
  EXPECT_TRUE(list->horzScroll);
  EXPECT_EQ(WinQueryWindowTextLength(WinWindowFromID(dlg, IDC_FILEINFO)), 0);
  const StaticState* info = StateOf<StaticState>(WinWindowFromID(dlg, IDC_FILEINFO));
  ASSERT_NE(info, nullptr);
  // Compared as a whole value, so a stray extra flag fails as well as a missing one.
  EXPECT_EQ(info->textFlags, DT_CENTER | DT_VCENTER);
  char text[64];
  WinQueryDlgItemText(dlg, IDC_FILENAME, sizeof text, text);
  EXPECT_STREQ(text, "~Open file");
  EXPECT_NE(WinQueryWindowULong(WinWindowFromID(dlg, IDC_FILENAME), QWL_STYLE) & BS_DEFAULT, 0u);
  WinDestroyWindow(dlg);
}

TEST_F(LoadedResourcesTest, ProductBoxIconsAndHelpButton) {
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, IDD_ABOUT, nullptr);
  ASSERT_NE(dlg, 0u);
  // Both icon controls start with icon 1.
  for (ULONG id : {ULONG{IDC_ABOUT_ICON}, ULONG{1013}}) {
    const HPOINTER hptr = LONGFROMMR(WinSendDlgItemMsg(dlg, id, SM_QUERYHANDLE, MPVOID, MPVOID));
    EXPECT_NE(hptr, 0u) << id;
  }
  // With separate handles, replacing the icon in one control cannot disturb the other. The product
  // box depends on this when it shows the icon file on one side.
  EXPECT_NE(LONGFROMMR(WinSendDlgItemMsg(dlg, IDC_ABOUT_ICON, SM_QUERYHANDLE, MPVOID, MPVOID)),
            LONGFROMMR(WinSendDlgItemMsg(dlg, 1013, SM_QUERYHANDLE, MPVOID, MPVOID)))
      << "each control holds a handle of its own";
  char text[64];
  WinQueryDlgItemText(dlg, 1002, sizeof text, text);
  // The last character is a single code page 437 byte, so the text is compared as bytes and not as
  // UTF-8.
  EXPECT_STREQ(text, "Version 2.0\xE1");

  // Pressing the Help button makes a help request, not a command.
  WinSendDlgItemMsg(dlg, IDC_ABOUT_HELP, BM_CLICK, MPVOID, MPVOID);
  QMSG q{};
  bool command = false;
  bool help = false;
  // Empties the queue and remembers what passed, so the order of the messages does not matter.
  // WM_QUIT is taken but not dispatched, as it belongs to no window. A WM_HELP counts only with
  // the Help button's id in its first parameter.
  while (WinPeekMsg(hab_, &q, 0, 0, 0, PM_REMOVE)) {
    command = command || q.msg == WM_COMMAND;
    help = help || (q.msg == WM_HELP && SHORT1FROMMP(q.mp1) == IDC_ABOUT_HELP);
    if (q.msg != WM_QUIT) WinDispatchMsg(hab_, &q);
  }
  EXPECT_TRUE(help);
  EXPECT_FALSE(command);
  WinDestroyWindow(dlg);
}

}  // namespace
}  // namespace pm::testing
