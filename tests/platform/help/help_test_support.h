// A window system with a help library of our own on drive H: and a test help table:
// window 300 has extended help 100; in it control 11 has panel 150 and the help button 13
// panel 160.
#pragma once

#include <string>

#include "platform/help/help_instance.h"
#include "platform/help/library_file.h"
#include "tests/platform/dos/temp_dir.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::help::testing {

inline constexpr HMODULE kTestModule = 0x77;
inline constexpr ULONG kTestTable = 5;
inline constexpr USHORT kAppId = 300;
inline constexpr USHORT kCtlWithPanel = 11;
inline constexpr USHORT kCtlWithout = 12;
inline constexpr USHORT kHelpButton = 13;

inline constexpr const char kTestLibrary[] =
    "ZORIVA HELP 1\n"
    ":panel 100 Extended\n"
    ":index Extended help\n"
    "See [150 the first control] or [160 the help button].\n"
    ":panel 150 First control\n"
    ":index alpha\n"
    "Back to [100 extended help].\n"
    ":panel 160 Help button\n"
    ":index Beta\n"
    ":index bravo\n"
    "Button.\n"
    ":end\n";

inline const ResourceModule& TestModule() {
  static constexpr HelpTableEntry kEntries[] = {{kAppId, kAppId, 100}};
  static constexpr HelpTableTemplate kTables[] = {{kTestTable, kEntries, 1}};
  static constexpr HelpSubTableEntry kSub[] = {{kCtlWithPanel, 150}, {kHelpButton, 160}};
  static constexpr HelpSubTableTemplate kSubTables[] = {{kAppId, 2, kSub, 2}};
  static const ResourceModule module{nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kTables, 1, kSubTables, 1};
  return module;
}

class HelpTest : public pm::testing::PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(zoriva::dos::MapDrive('H', dir_.path()));
    dir_.Write("TEST.HLP", kTestLibrary);
    ASSERT_TRUE(PmRegisterModuleResources(kTestModule, &TestModule()));
  }

  // A help instance on a library of drive H: with the test help table; 0 on failure.
  HWND CreateInstance(const char* library = "H:\\TEST.HLP", ULONG table = 0xFFFF0000u | kTestTable) {
    init_ = HELPINIT{};
    init_.cb = sizeof init_;
    init_.phtHelpTable = reinterpret_cast<PVOID>(static_cast<uintptr_t>(table));
    init_.hmodHelpTableModule = kTestModule;
    init_.pszHelpWindowTitle = const_cast<PSZ>("Test Help");
    init_.pszHelpLibraryName = const_cast<PSZ>(library);
    return WinCreateHelpInstance(hab_, &init_);
  }

  // A visible frame with id 300: client, buttons 11 and 12, and help button 13.
  HWND CreateApp() {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
    HWND client = 0;
    WinRegisterClass(hab_, pm::testing::kRecorderClass, pm::testing::RecorderProc, 0, 0);
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pm::testing::kRecorderClass, "App", 0, 0, kAppId, &client);
    WinSetWindowPos(frame, HWND_TOP, 50, 50, 500, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    auto button = [&](USHORT id, ULONG style, LONG x) {
      return WinCreateWindow(client, WC_BUTTON, "b", WS_VISIBLE | style, x, 10, 60, 24, client, HWND_TOP, id, nullptr,
                             nullptr);
    };
    button(kCtlWithPanel, BS_PUSHBUTTON, 10);
    button(kCtlWithout, BS_PUSHBUTTON, 80);
    button(kHelpButton, BS_PUSHBUTTON | BS_HELP, 150);
    return frame;
  }

  static HelpInstanceState* StateOfInstance(HWND inst) { return StateOf<HelpInstanceState>(inst); }
  // The view of the instance's help window, 0 while none is open.
  static HWND View(HWND inst) {
    HelpInstanceState* s = StateOfInstance(inst);
    return s != nullptr && WinIsWindow(0, s->hwndFrame) ? s->hwndView : 0;
  }
  static const HelpViewState* ViewState(HWND inst) { return StateOf<HelpViewState>(View(inst)); }
  static Page PanelPage(USHORT id) { return Page{Page::Kind::kPanel, id}; }

  zoriva::test::DriveTableGuard drives_;
  zoriva::test::TempDir dir_;
  HELPINIT init_{};
};

}  // namespace pm::help::testing
