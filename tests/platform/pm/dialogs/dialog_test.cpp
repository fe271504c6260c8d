// Dialogs: templates loaded into pixel rectangles, WM_INITDLG, keyboard interface (Tab,
// arrows, mnemonics, Enter, Esc, help), accelerators through the frame, and the modal loop.
#include <gtest/gtest.h>

#include "platform/pm/core/help_requests.h"
#include "platform/pm/core/resource_types.h"
#include "platform/pm/dialogs/dialog_records.h"
#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

using Rect = std::vector<LONG>;

Rect PosOf(HWND hwnd) {
  SWP swp{};
  if (!WinQueryWindowPos(hwnd, &swp)) return {};
  return {swp.x, swp.y, swp.cx, swp.cy};
}

// A dialog procedure that records what it gets and leaves everything to the default.
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Like the main window's procedure: records, consumes commands, offers keystrokes to the
// frame (its parent) first, and makes itself the frame's client at WM_INITDLG.
MRESULT ClientDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  switch (msg) {
    case WM_INITDLG: {
      WinSetWindowUShort(hwnd, QWS_ID, FID_CLIENT);
      RECTL r{0, 0, 858, 384};
      WinCalcFrameRect(frame, &r, FALSE);
      WinSetWindowPos(frame, 0, 10, 10, r.xRight - r.xLeft, r.yTop - r.yBottom, SWP_SIZE | SWP_MOVE);
      return nullptr;
    }
    case WM_COMMAND:
      return nullptr;
    case WM_TRANSLATEACCEL:
      if (WinSendMsg(frame, msg, mp1, mp2) != nullptr) return MRFROMLONG(TRUE);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

class DialogTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    MessageLog::Get().Clear();
  }
  // The commands (id, source) the dialog procedure received, in order.
  std::vector<std::pair<USHORT, USHORT>> Commands(HWND dlg) {
    std::vector<std::pair<USHORT, USHORT>> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd == dlg && r.msg == WM_COMMAND) out.emplace_back(SHORT1FROMMP(r.mp1), SHORT1FROMMP(r.mp2));
    }
    return out;
  }
  USHORT FocusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
  HWND LoadMain(PFNWP proc = RecordingDlgProc) {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, proc, 0, IDD_MAIN, &createParam_);
    WinSetWindowPos(dlg, 0, 100, 100, 0, 0, SWP_MOVE);
    return dlg;
  }
  // Clicks the middle of a window.
  void ClickOn(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    POINTL pt{swp.cx / 2, swp.cy / 2};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
    display().Click(pt.x, pt.y);
  }
  int createParam_ = 0;
};

TEST_F(DialogTest, MainTemplateLoadsEveryControlInPixels) {
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, IDD_MAIN, &createParam_);
  ASSERT_NE(dlg, 0u);
  EXPECT_EQ(PosOf(dlg), Rect({0, 0, 858, 384}));
  EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_ID), IDD_MAIN);
  const std::pair<USHORT, Rect> expected[] = {
      {IDC_FILENAME, {120, 360, 614, 24}}, {IDC_BROWSE, {20, 360, 100, 24}}, {IDC_EXIT, {734, 360, 100, 24}},
      {IDC_CRLF, {20, 342, 80, 18}},       {IDC_HEX, {100, 342, 60, 18}},    {IDC_LIST, {20, 0, 810, 340}},
      {IDC_FILEINFO, {170, 342, 660, 16}},
  };
  std::vector<USHORT> order;
  for (HWND h = WinQueryWindow(dlg, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) {
    order.push_back(WinQueryWindowUShort(h, QWS_ID));
  }
  EXPECT_EQ(order, (std::vector<USHORT>{IDC_FILENAME, IDC_BROWSE, IDC_EXIT, IDC_CRLF, IDC_HEX, IDC_LIST, IDC_FILEINFO}));
  for (const auto& [id, rect] : expected) EXPECT_EQ(PosOf(WinWindowFromID(dlg, id)), rect) << id;
  // WM_INITDLG came before WinLoadDlg returned, with the creation parameter in mp2.
  auto it = std::find_if(MessageLog::Get().entries.begin(), MessageLog::Get().entries.end(),
                         [&](const Recorded& r) { return r.hwnd == dlg && r.msg == WM_INITDLG; });
  ASSERT_NE(it, MessageLog::Get().entries.end());
  EXPECT_EQ(it->mp2, &createParam_);
  // Presentation parameters: the list box has its own font, the buttons inherit the dialog's.
  char font[32] = {};
  WinQueryPresParam(WinWindowFromID(dlg, IDC_LIST), PP_FONTNAMESIZE, 0, nullptr, sizeof font, font, 0);
  EXPECT_STREQ(font, "8.Courier");
  WinQueryPresParam(WinWindowFromID(dlg, IDC_EXIT), PP_FONTNAMESIZE, 0, nullptr, sizeof font, font, 0);
  EXPECT_STREQ(font, "10.Helv");
  char text[32];
  EXPECT_EQ(WinQueryDlgItemText(dlg, IDC_BROWSE, sizeof text, text), 7u);
  EXPECT_STREQ(text, "~Browse");
  EXPECT_TRUE(WinIsWindowVisible(dlg));  // The template asks for WS_VISIBLE.
  EXPECT_EQ(FocusId(), IDC_FILENAME);    // The default push button.
}

TEST_F(DialogTest, AboutTemplateLoadsHiddenWithItsControlsAndIcon) {
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  ASSERT_NE(dlg, 0u);
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  EXPECT_EQ(PosOf(dlg), Rect({0, 0, 354, 340}));
  const std::pair<USHORT, Rect> expected[] = {
      {1000, {32, 280, 288, 20}}, {1001, {106, 260, 140, 20}}, {1002, {106, 240, 140, 20}},
      {1003, {42, 220, 268, 20}}, {1004, {42, 180, 268, 20}},  {1006, {42, 70, 268, 20}},
      {1007, {10, 90, 332, 20}},  {1008, {42, 140, 268, 20}},  {IDC_ABOUT_OK, {60, 30, 100, 24}},
      {1011, {42, 240, 44, 32}},  {IDC_ABOUT_HELP, {190, 30, 100, 24}}, {1012, {42, 200, 268, 20}},
      {1013, {266, 240, 44, 32}}, {1014, {42, 120, 268, 20}},  {1015, {42, 160, 268, 20}},
      {1010, {10, 10, 332, 320}},
  };
  int count = 0;
  for (HWND h = WinQueryWindow(dlg, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) ++count;
  EXPECT_EQ(count, 16);
  for (const auto& [id, rect] : expected) EXPECT_EQ(PosOf(WinWindowFromID(dlg, id)), rect) << id;
  POINTL border{};
  WinSendMsg(dlg, WM_QUERYBORDERSIZE, &border, MPVOID);
  EXPECT_EQ(border.x, WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME));
  EXPECT_NE(LONGFROMMR(WinSendMsg(dlg, WM_QUERYICON, MPVOID, MPVOID)), 0u);  // Icon 257.
  EXPECT_EQ(WinWindowFromID(dlg, FID_TITLEBAR), 0u);
  EXPECT_EQ(FocusId(), IDC_ABOUT_HELP);  // The default push button takes the first focus.
}

TEST_F(DialogTest, TabAndShiftTabWalkTheTabStopsInTemplateOrder) {
  HWND dlg = LoadMain();
  WinEnableWindow(WinWindowFromID(dlg, IDC_BROWSE), FALSE);  // Disabled controls are passed over.
  std::vector<USHORT> forward;
  for (int i = 0; i < 6; ++i) {
    display().PressKey(VK_TAB);
    Pump();
    forward.push_back(FocusId());
  }
  EXPECT_EQ(forward, (std::vector<USHORT>{IDC_EXIT, IDC_CRLF, IDC_HEX, IDC_LIST, IDC_FILENAME, IDC_EXIT}));
  std::vector<USHORT> backward;
  for (int i = 0; i < 3; ++i) {
    display().PressKey(VK_TAB, KC_SHIFT);
    Pump();
    backward.push_back(FocusId());
  }
  EXPECT_EQ(backward, (std::vector<USHORT>{IDC_FILENAME, IDC_LIST, IDC_HEX}));
  // Arrows move through the controls of a group (here the whole dialog, which has no WS_GROUP).
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, IDC_CRLF));
  display().PressKey(VK_RIGHT);
  Pump();
  EXPECT_EQ(FocusId(), IDC_HEX);
  display().PressKey(VK_LEFT);
  Pump();
  EXPECT_EQ(FocusId(), IDC_CRLF);
  EXPECT_TRUE(Commands(dlg).empty());
}

TEST_F(DialogTest, MnemonicsPressButtonsAndToggleCheckBoxes) {
  struct Case {
    const char* what;
    USHORT focusId;
    char key;
    USHORT mods;
    std::vector<std::pair<USHORT, USHORT>> commands;
    USHORT crlfChecked;
  };
  const Case cases[] = {
      {"Alt+B anywhere", IDC_LIST, 'b', KC_ALT, {{IDC_BROWSE, CMDSRC_PUSHBUTTON}}, 0},
      {"plain x on a button", IDC_FILENAME, 'x', 0, {{IDC_EXIT, CMDSRC_PUSHBUTTON}}, 0},
      {"upper case C toggles the check box", IDC_BROWSE, 'C', 0, {}, 1},
      {"plain letter in the list box is no mnemonic", IDC_LIST, 'b', 0, {}, 0},
      {"no such mnemonic", IDC_FILENAME, 'q', KC_ALT, {}, 0},
  };
  for (const Case& c : cases) {
    HWND dlg = LoadMain();
    MessageLog::Get().Clear();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, c.focusId));
    display().PressChar(c.key, c.mods);
    Pump();
    EXPECT_EQ(Commands(dlg), c.commands) << c.what;
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, IDC_CRLF, BM_QUERYCHECK, MPVOID, MPVOID)), c.crlfChecked) << c.what;
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, EnterPressesTheDefaultOrTheFocusedPushButton) {
  struct Case {
    USHORT focusId;
    USHORT pressed;
  };
  for (Case c : {Case{IDC_FILENAME, IDC_FILENAME}, Case{IDC_EXIT, IDC_EXIT}, Case{IDC_HEX, IDC_FILENAME},
                 Case{IDC_LIST, IDC_FILENAME}}) {
    HWND dlg = LoadMain();
    MessageLog::Get().Clear();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, c.focusId));
    display().PressKey(VK_NEWLINE);
    Pump();
    EXPECT_EQ(Commands(dlg), (std::vector<std::pair<USHORT, USHORT>>{{c.pressed, CMDSRC_PUSHBUTTON}})) << c.focusId;
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, EscCancelsAPlainDialog) {
  HWND dlg = LoadMain();
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, IDC_LIST));
  display().SetModalHook([&](HWND modal) {
    EXPECT_EQ(modal, dlg);
    display().PressKey(VK_ESC);
  });
  EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
  EXPECT_EQ(Commands(dlg), (std::vector<std::pair<USHORT, USHORT>>{{DID_CANCEL, CMDSRC_OTHER}}));
  EXPECT_FALSE(WinIsWindowVisible(dlg));  // Dismissed, not destroyed.
  EXPECT_TRUE(WinIsWindow(hab_, dlg));
}

TEST_F(DialogTest, EscInTheMainWindowIsExitThroughTheAcceleratorWhereverTheFocusIs) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), 0xD83F, 0, IDD_MAIN};
  HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "OS/2 File Browser", 0, 0, 0, 0, 0, 0, HWND_TOP, IDD_MAIN,
                               &fcd, nullptr);
  ASSERT_NE(frame, 0u);
  // Once with the keystroke offered to the frame by the dialog procedure, once with the
  // default processing alone, which climbs to the frame by itself.
  for (PFNWP proc : {ClientDlgProc, RecordingDlgProc}) {
    HWND dlg = WinLoadDlg(frame, frame, proc, 0, IDD_MAIN, &createParam_);
    WinSetWindowUShort(dlg, QWS_ID, FID_CLIENT);
    WinShowWindow(frame, TRUE);
    for (USHORT focusId : {IDC_LIST, IDC_EXIT, IDC_HEX}) {
      MessageLog::Get().Clear();
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, focusId));
      display().PressKey(VK_ESC);
      Pump();
      EXPECT_EQ(Commands(dlg), (std::vector<std::pair<USHORT, USHORT>>{{IDM_EXIT, CMDSRC_ACCELERATOR}})) << focusId;
    }
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, HelpButtonEnterAndF1MakeHelpRequestsNotCommands) {
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  WinShowWindow(dlg, TRUE);
  display().PressKey(VK_NEWLINE);  // The focus is on the default button, Help.
  display().PressKey(VK_F1);
  Pump();
  EXPECT_TRUE(Commands(dlg).empty());
  const auto& requests = RecordedHelpRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].hwndWindow, dlg);
  EXPECT_EQ(requests[0].usSource, CMDSRC_PUSHBUTTON);
  EXPECT_EQ(requests[0].idSource, IDC_ABOUT_HELP);
  EXPECT_EQ(requests[1].usSource, CMDSRC_ACCELERATOR);
  EXPECT_EQ(requests[1].idFocus, IDC_ABOUT_HELP);
  // A hook takes the requests instead once it is set.
  int hooked = 0;
  SetHelpHook([&](const HelpRequest&) {
    ++hooked;
    return TRUE;
  });
  ClickOn(WinWindowFromID(dlg, IDC_ABOUT_HELP));
  Pump();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(RecordedHelpRequests().size(), 2u);
  ClickOn(WinWindowFromID(dlg, IDC_ABOUT_OK));
  Pump();
  EXPECT_EQ(Commands(dlg), (std::vector<std::pair<USHORT, USHORT>>{{IDC_ABOUT_OK, CMDSRC_PUSHBUTTON}}));
}

TEST_F(DialogTest, ModalLoopTakesInputFromItsOwnerAndGivesItBack) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SIZEBORDER, 0, 0};
  HWND owner = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", WS_VISIBLE, 0, 0, 600, 400, 0, HWND_TOP, 1, &fcd,
                               nullptr);
  WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0);
  HWND ownerClient = WinCreateWindow(owner, kRecorderClass, "", WS_VISIBLE, 0, 0, 0, 0, owner, HWND_BOTTOM,
                                     FID_CLIENT, nullptr, nullptr);
  WinSetWindowPos(owner, 0, 0, 0, 600, 401, SWP_SIZE);
  WinSetFocus(HWND_DESKTOP, ownerClient);
  HWND dlg = WinLoadDlg(HWND_DESKTOP, owner, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  WinSetWindowPos(dlg, HWND_TOP, 1000, 500, 0, 0, SWP_MOVE | SWP_ZORDER);
  MessageLog::Get().Clear();
  bool ownerEnabledInside = true;
  display().SetModalHook([&](HWND) {
    ownerEnabledInside = WinIsWindowEnabled(owner) != FALSE;
    display().Click(300, 200);  // On the owner's client: dropped while the dialog runs.
    ClickOn(WinWindowFromID(dlg, IDC_ABOUT_OK));
  });
  EXPECT_EQ(WinProcessDlg(dlg), IDC_ABOUT_OK);  // The default processing dismisses with the id.
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ownerClient);
  auto clientMsgs = MessageLog::Get().MessagesOf(ownerClient);
  EXPECT_EQ(std::count(clientMsgs.begin(), clientMsgs.end(), WM_BUTTON1DOWN), 0);
  // The same dialog closed by WM_CLOSE through dismissal and destruction ends with DID_CANCEL.
  HWND again = WinLoadDlg(HWND_DESKTOP, owner, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  display().SetModalHook([&](HWND modal) {
    WinDismissDlg(modal, DID_CANCEL);
    WinDestroyWindow(modal);
  });
  EXPECT_EQ(WinProcessDlg(again), DID_CANCEL);
  EXPECT_FALSE(WinIsWindow(hab_, again));
  // With no input at all the loop cannot wait forever: it ends with DID_ERROR.
  display().SetModalHook(nullptr);
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, owner, RecordingDlgProc, 0, IDD_ABOUT, nullptr), DID_ERROR);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, owner, RecordingDlgProc, 0, 4242, nullptr), DID_ERROR);  // No template.
}

// The dialog floor keeps its record of a dialog (dismissal, focus to give back) by handle;
// the record goes with the window however the window ends, and a dead handle never gets one.
TEST_F(DialogTest, ADialogsRecordLivesExactlyAsLongAsItsWindow) {
  // Loaded, dismissed before its run, run (which answers at once), destroyed.
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  ASSERT_NE(FindDialogRecord(dlg), nullptr);
  EXPECT_FALSE(FindDialogRecord(dlg)->dismissed);
  EXPECT_TRUE(WinDismissDlg(dlg, 5));
  ASSERT_NE(FindDialogRecord(dlg), nullptr);
  EXPECT_TRUE(FindDialogRecord(dlg)->dismissed);
  EXPECT_EQ(WinProcessDlg(dlg), 5u);
  WinDestroyWindow(dlg);
  EXPECT_EQ(FindDialogRecord(dlg), nullptr);
  EXPECT_FALSE(WinDismissDlg(dlg, 6));
  EXPECT_EQ(WinProcessDlg(dlg), DID_ERROR);
  EXPECT_EQ(FindDialogRecord(dlg), nullptr) << "a dead handle gets no record";

  // Destroyed from inside its own modal loop, while its procedure runs.
  HWND inside = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  bool recordDuringRun = false;
  display().SetModalHook([&](HWND modal) {
    recordDuringRun = FindDialogRecord(modal) != nullptr;
    WinDestroyWindow(modal);
  });
  EXPECT_EQ(WinProcessDlg(inside), DID_ERROR);
  EXPECT_TRUE(recordDuringRun);
  EXPECT_EQ(FindDialogRecord(inside), nullptr);

  // A message box keeps one only while it runs.
  HWND box = 0;
  display().SetModalHook([&](HWND modal) {
    box = modal;
    recordDuringRun = FindDialogRecord(modal) != nullptr;
    WinDismissDlg(modal, MBID_OK);
  });
  recordDuringRun = false;
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Caption", 0, MB_OK), MBID_OK);
  EXPECT_TRUE(recordDuringRun);
  EXPECT_NE(box, 0u);
  EXPECT_EQ(FindDialogRecord(box), nullptr);
  display().SetModalHook(nullptr);

  // A plain child window dismissed as a dialog gets a record, which goes when its parent is
  // destroyed with it.
  HWND parent = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr);
  HWND child = WinCreateWindow(parent, WC_STATIC, "", 0, 0, 0, 5, 5, 0, HWND_TOP, 2, nullptr, nullptr);
  EXPECT_EQ(FindDialogRecord(child), nullptr);
  EXPECT_TRUE(WinDismissDlg(child, 9));
  ASSERT_NE(FindDialogRecord(child), nullptr);
  EXPECT_EQ(FindDialogRecord(child)->result, 9u);
  WinDestroyWindow(parent);
  EXPECT_EQ(FindDialogRecord(child), nullptr);
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// A small template of our own: a labelled group of three buttons and a group of two check
// boxes, so that label mnemonics and arrow keys within groups can be seen.
constexpr DlgItemTemplate kGroupItems[] = {
    {WC_STATIC, 10, "~Name:", WS_VISIBLE | SS_TEXT, 5, 80, 40, 8, nullptr, 0, 0},
    {WC_BUTTON, 11, "First", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 50, 80, 40, 12, nullptr, 0, 0},
    {WC_BUTTON, 12, "Second", WS_VISIBLE | BS_PUSHBUTTON, 50, 60, 40, 12, nullptr, 0, 0},
    {WC_BUTTON, 13, "Third", WS_VISIBLE | BS_PUSHBUTTON, 50, 40, 40, 12, nullptr, 0, 0},
    {WC_BUTTON, 20, "~Alpha", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 100, 80, 40, 10, nullptr, 0, 0},
    {WC_BUTTON, 21, "Beta", WS_VISIBLE | BS_AUTOCHECKBOX, 100, 60, 40, 10, nullptr, 0, 0},
};
constexpr DlgTemplate kGroupDialogs[] = {
    {300, 437, {WC_FRAME, 300, "Groups", FS_DLGBORDER, 0, 0, 150, 100, nullptr, 0, FCF_DLGBORDER}, kGroupItems,
     std::size(kGroupItems)},
};
constexpr HMODULE kTestModule = 77;

MRESULT FocusThirdProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 13));
    return MRFROMLONG(TRUE);  // The procedure chose the focus itself.
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class GroupDialogTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    static const ResourceModule module{kGroupDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
    ASSERT_TRUE(PmRegisterModuleResources(kTestModule, &module));
  }
  USHORT FocusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
};

TEST_F(GroupDialogTest, ArrowsStayInTheirGroupAndLabelsPassTheFocusOn) {
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, kTestModule, 300, nullptr);
  ASSERT_NE(dlg, 0u);
  EXPECT_EQ(FocusId(), 11);  // No default button: the first tab stop.
  struct Step {
    USHORT vk;
    char ch;
    USHORT mods;
    USHORT focus;
  };
  const Step steps[] = {
      {VK_DOWN, 0, 0, 12},   {VK_DOWN, 0, 0, 13},      {VK_DOWN, 0, 0, 11},  // Wraps within the group.
      {VK_UP, 0, 0, 13},     {VK_TAB, 0, 0, 20},       {VK_RIGHT, 0, 0, 21}, {VK_RIGHT, 0, 0, 20},
      {0, 'n', KC_ALT, 11},  // The label's mnemonic goes to the next tab stop after it.
  };
  for (const Step& s : steps) {
    if (s.vk != 0) {
      display().PressKey(s.vk, s.mods);
    } else {
      display().PressChar(s.ch, s.mods);
    }
    Pump();
    EXPECT_EQ(FocusId(), s.focus) << "after key " << s.vk << " / " << s.ch;
  }
  // Arrows over a disabled control pass it by.
  WinEnableWindow(WinWindowFromID(dlg, 12), FALSE);
  display().PressKey(VK_DOWN);
  Pump();
  EXPECT_EQ(FocusId(), 13);
  // Alt+A toggles the check box by its mnemonic.
  display().PressChar('a', KC_ALT);
  Pump();
  EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, 20, BM_QUERYCHECK, MPVOID, MPVOID)), 1);
  EXPECT_EQ(FocusId(), 20);
  WinDestroyWindow(dlg);
  dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, FocusThirdProc, kTestModule, 300, nullptr);
  EXPECT_EQ(FocusId(), 13);
}

TEST_F(DialogTest, ADialogOnTheDesktopComesAboveTheWindowsThereAndKeepsTabOrder) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SIZEBORDER, 0, 0};
  HWND owner = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", WS_VISIBLE, 0, 0, 1900, 1000, 0, HWND_TOP, 1, &fcd,
                               nullptr);
  HWND dlg = WinLoadDlg(HWND_DESKTOP, owner, RecordingDlgProc, 0, IDD_ABOUT, nullptr);
  ASSERT_NE(dlg, 0u);
  // The desktop's topmost window is the topmost one that can be seen.
  WinShowWindow(dlg, TRUE);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), dlg);
  // Its controls still run in template order.
  EXPECT_EQ(WinQueryWindowUShort(WinQueryWindow(dlg, QW_TOP), QWS_ID), 1000);
  EXPECT_EQ(WinQueryWindowUShort(WinQueryWindow(dlg, QW_BOTTOM), QWS_ID), 1010);
  WinDestroyWindow(dlg);
  WinDestroyWindow(owner);
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// A modeless dialog's procedure: records, and takes every command itself (the default
// processing would dismiss the dialog).
MRESULT ModelessDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  if (msg == WM_COMMAND) return nullptr;
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A dialog loaded on the desktop and owned by a frame, shown without a modal loop: the
// owner stays enabled, the program's own loop runs its keys, Enter, Esc and the buttons
// come to its procedure as commands, and it hides and shows again with its contents.
TEST_F(DialogTest, ModelessDialogOwnedByAFrame) {
  ULONG flags = FCF_TITLEBAR;
  const HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "owner", 0, 0, IDD_MAIN, nullptr);
  ASSERT_NE(frame, 0u);
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, frame, ModelessDlgProc, 0, IDD_FIND, nullptr);
  ASSERT_NE(dlg, 0u);
  WinShowWindow(dlg, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, dlg);
  Pump();
  EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), frame);
  EXPECT_TRUE(WinIsWindowEnabled(frame)) << "no modal loop disabled the owner";
  EXPECT_EQ(FocusId(), IDC_FIND_NEXT) << "the default button takes the focus";
  MessageLog::Get().Clear();
  display().PressKey(VK_NEWLINE);
  Pump();
  display().PressKey(VK_ESC);
  Pump();
  ClickOn(WinWindowFromID(dlg, IDC_FIND_PREVIOUS));
  Pump();
  display().PressKey(VK_TAB);
  Pump();
  const std::vector<std::pair<USHORT, USHORT>> expected = {
      {IDC_FIND_NEXT, CMDSRC_PUSHBUTTON}, {DID_CANCEL, CMDSRC_OTHER}, {IDC_FIND_PREVIOUS, CMDSRC_PUSHBUTTON}};
  EXPECT_EQ(Commands(dlg), expected);
  EXPECT_EQ(FocusId(), IDC_FIND_CLOSE);
  EXPECT_TRUE(WinIsWindowVisible(dlg)) << "commands never dismiss it";
  // Typed text stays across hiding and showing.
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, IDC_FIND_TEXT));
  display().TypeText("MZ");
  Pump();
  WinShowWindow(dlg, FALSE);
  WinSetActiveWindow(HWND_DESKTOP, frame);
  Pump();
  WinShowWindow(dlg, TRUE);
  char text[16] = "";
  WinQueryDlgItemText(dlg, IDC_FIND_TEXT, sizeof text, text);
  EXPECT_STREQ(text, "MZ");
  // An owned top-level window outlives its owner here: its program destroys it.
  WinDestroyWindow(dlg);
  WinDestroyWindow(frame);
}

}  // namespace
}  // namespace pm::testing
