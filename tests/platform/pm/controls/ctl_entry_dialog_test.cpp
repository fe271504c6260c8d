// An entry field and a drop-down list combo box inside a dialog loaded from a template, the
// way a file dialog holds them: typing stays in the controls, and the dialog still gets Tab,
// Enter, Esc and Alt mnemonics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pm/core/resource_types.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// SetUp registers a static dialog template under kModule, loads the dialog from it and fills its
// drop-down with three drives. The tests then inject keys through the headless display or send
// messages directly, and read the outcome back as window text, focus and list state. OpenDlgProc
// writes what the dialog receives into the shared MessageLog, from which Commands() picks the
// command ids, so the log has to be cleared before input whose commands are to be checked.
constexpr HMODULE kModule = 0x4E46;  // A module of this test's own.
constexpr ULONG kDialogId = 300;
constexpr USHORT kName = 10, kDrive = 11;

// The order matters: a label's mnemonic lands on the control after it, and Tab walks the
// WS_TABSTOP items as listed. The combo box's height includes room for its dropped list; with y
// growing upward, its top at 20 + 52 = 72 lines up with its label's top at 64 + 8.
constexpr DlgItemTemplate kItems[] = {
    {WC_STATIC, 20, "~Name:", WS_VISIBLE | SS_TEXT, 4, 80, 40, 8, nullptr, 0, 0},
    {WC_ENTRYFIELD, kName, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN, 50, 80, 100, 10, nullptr, 0, 0},
    {WC_STATIC, 21, "~Drive:", WS_VISIBLE | SS_TEXT, 4, 64, 40, 8, nullptr, 0, 0},
    {WC_COMBOBOX, kDrive, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 50, 20, 60, 52, nullptr, 0, 0},
    {WC_BUTTON, DID_OK, "OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, 4, 4, 40, 12, nullptr, 0, 0},
    {WC_BUTTON, DID_CANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 50, 4, 40, 12, nullptr, 0, 0},
};
constexpr DlgTemplate kDialogs[] = {
    {kDialogId, 437,
     {WC_FRAME, kDialogId, "Open", FS_DLGBORDER, 0, 0, 160, 100, nullptr, 0, FCF_DLGBORDER | FCF_TITLEBAR},
     kItems, std::size(kItems)},
};
constexpr ResourceModule kResources = {kDialogs, std::size(kDialogs), nullptr, 0, nullptr, 0,
                                       nullptr,  0,                    nullptr, 0, nullptr, 0};

// Records what the dialog gets; commands are taken here so that the dialog stays up.
MRESULT OpenDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Logging comes first, so a WM_COMMAND is recorded even though it never reaches the default
  // procedure.
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  if (msg == WM_COMMAND) return nullptr;
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class EntryDialogTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    // Registration must precede WinLoadDlg, which looks the template up by module and id.
    ASSERT_TRUE(PmRegisterModuleResources(kModule, &kResources));
    dlg_ = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, OpenDlgProc, kModule, kDialogId, nullptr);
    ASSERT_NE(dlg_, 0u);
    WinShowWindow(dlg_, TRUE);
    name_ = WinWindowFromID(dlg_, kName);
    drive_ = WinWindowFromID(dlg_, kDrive);
    ASSERT_NE(name_, 0u);
    ASSERT_NE(drive_, 0u);
    for (const char* d : {"A:", "C:", "D:"}) {
      // LIT_END appends, giving A:, C: and D: the indices 0 to 2. Nothing is selected yet, so the
      // combo box's text starts empty.
      WinSendMsg(drive_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(d));
    }
  }
  void TearDown() override {
    // The dialog goes first, while the template it was loaded from is still registered.
    WinDestroyWindow(dlg_);
    PmRegisterModuleResources(kModule, nullptr);
    PmTest::TearDown();
  }

  // Ids come back in order of arrival; the low word of mp1 holds the id.
  std::vector<USHORT> Commands() const {
    std::vector<USHORT> out;
    for (const Recorded& r : MessageLog::Get().entries) {
      if (r.hwnd == dlg_ && r.msg == WM_COMMAND) out.push_back(SHORT1FROMMP(r.mp1));
    }
    return out;
  }
  // The dialog's control that holds the focus.
  HWND FocusControl() const {
    // The focus may sit in a window nested inside a control, so the climb stops at the ancestor
    // whose parent is the dialog. It ends at 0 if the focus is not inside one of the dialog's
    // controls.
    HWND h = WinQueryFocus(HWND_DESKTOP);
    while (h != 0 && WinQueryWindow(h, QW_PARENT) != dlg_) h = WinQueryWindow(h, QW_PARENT);
    return h;
  }
  static std::string Text(HWND hwnd) {
    char buffer[300];
    WinQueryWindowText(hwnd, sizeof buffer, buffer);
    return buffer;
  }
  bool DriveListShowing() const {
    return LONGFROMMR(WinSendMsg(drive_, CBM_ISLISTSHOWING, MPVOID, MPVOID)) != FALSE;
  }

  HWND dlg_ = 0, name_ = 0, drive_ = 0;
};

TEST_F(EntryDialogTest, ControlsKeepTheirKeysAndPassTheDialogsOn) {
  // The steps share one dialog and run in order, each starting from the state the last one left:
  // "D:" chosen by letter is still expected in the final step. Only the commands are counted
  // afresh per step.
  struct Step {
    const char* what;
    std::function<void(headless::HeadlessDisplay&)> keys;
    USHORT focusId;  // 0: the dialog's own business.
    std::vector<USHORT> commands;
    const char* name;
    const char* drive;
    bool listShowing;
  };
  // Captured by value, because the returned function runs long after these parameters are gone.
  auto key = [](USHORT vk, USHORT mods = 0) {
    return [vk, mods](headless::HeadlessDisplay& d) { d.PressKey(vk, mods); };
  };
  auto chr = [](char c, USHORT mods = 0) { return [c, mods](headless::HeadlessDisplay& d) { d.PressChar(c, mods); }; };
  const Step steps[] = {
      // 'd' and 'n' are the dialog's mnemonics; typed into the field they are text.
      {"typing goes into the field", [](headless::HeadlessDisplay& d) { d.TypeText("and.txt"); }, kName, {},
       "and.txt", "", false},
      {"Left and Home stay in the field", [](headless::HeadlessDisplay& d) { d.PressKey(VK_LEFT); d.PressKey(VK_HOME); },
       kName, {}, "and.txt", "", false},
      {"Tab goes to the combo box", key(VK_TAB), kDrive, {}, "and.txt", "", false},
      {"Down in the combo chooses a drive", key(VK_DOWN), kDrive, {}, "and.txt", "A:", false},
      {"a letter chooses a drive by its initial", chr('d'), kDrive, {},
       "and.txt", "D:", false},
      {"Alt+Down opens the list", key(VK_DOWN, KC_ALT), kDrive, {}, "and.txt", "D:", true},
      {"Esc closes the list, not the dialog", key(VK_ESC), kDrive, {}, "and.txt", "D:", false},
      {"Esc with the list closed cancels", key(VK_ESC), kDrive, {DID_CANCEL}, "and.txt", "D:", false},
      {"Shift+Tab goes back to the field", key(VK_TAB, KC_SHIFT), kName, {}, "and.txt", "D:", false},
      {"Enter in the field presses the default button", key(VK_ENTER), 0, {DID_OK}, "and.txt", "D:", false},
      {"Alt+N reaches the field through its label", chr('n', KC_ALT), kName, {}, "and.txt", "D:", false},
      {"Alt+D reaches the combo box through its label", chr('d', KC_ALT), kDrive, {}, "and.txt", "D:", false},
  };
  // The first step types at once, so the focus is set explicitly.
  WinSetFocus(HWND_DESKTOP, name_);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    MessageLog::Get().Clear();
    step.keys(display());
    // Lets the injected keys be handled before anything is checked.
    Pump();
    if (step.focusId != 0) {
      EXPECT_EQ(WinQueryWindowUShort(FocusControl(), QWS_ID), step.focusId);
    }
    EXPECT_EQ(Commands(), step.commands);
    EXPECT_EQ(Text(name_), step.name);
    EXPECT_EQ(Text(drive_), step.drive);
    EXPECT_EQ(DriveListShowing(), step.listShowing);
  }
}

// A tilde in a file name is text, never a mnemonic mark.
TEST_F(EntryDialogTest, FieldsNeverClaimAMnemonic) {
  WinSetWindowText(name_, "a~b.txt");
  WinSendMsg(drive_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("~x"));
  // Index 3 is the new item, after the three drives from SetUp.
  WinSendMsg(drive_, LM_SELECTITEM, MPFROMSHORT(3), MPFROMSHORT(TRUE));
  ASSERT_EQ(Text(drive_), "~x");
  for (HWND h : {name_, drive_}) {
    // Each control is asked for both marked letters, and for b in either case.
    for (char c : {'b', 'B', 'x'}) EXPECT_EQ(LONGFROMMR(WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(c), MPVOID)), FALSE);
  }
  // So Alt+B and Alt+X move nothing, wherever the focus is.
  for (HWND start : {name_, WinWindowFromID(dlg_, DID_OK)}) {
    // The field takes typed characters and the button does not, so both starting points are tried.
    WinSetFocus(HWND_DESKTOP, start);
    display().PressChar('b', KC_ALT);
    display().PressChar('x', KC_ALT);
    Pump();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), start);
  }
  // The Alt characters must not have been typed into the field either.
  EXPECT_EQ(Text(name_), "a~b.txt");
}

}  // namespace
}  // namespace pm::testing
