// Help instances: creation and its failures, association, and help requests from every
// place reaching the panel the help table names, in one reused help window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/help/help_test_support.h"

namespace pm::help::testing {
namespace {

// Drives the help manager through its window calls and checks which page is shown, in which
// window, and what is left after closing. The usual order is to create an instance, create the
// application window, associate the two and then ask for help; several tests leave out or undo a
// step to see that nothing appears. Results are read from the instance's state and from the view's
// page and history. The last test turns to the library search, first with explicit places and then
// through the HELP variable.
TEST_F(HelpTest, CreationFailsWithoutAUsableLibraryOrTable) {
  // The file stops without the ":end" line that the valid libraries here finish with, so it counts
  // as damaged.
  dir_.Write("BAD.HLP", "ZORIVA HELP 1\n:panel 1 A\nno end\n");
  struct Case {
    const char* name;
    const char* library;
    ULONG table;
    ULONG code;
  };
  // The first four cases share one table id and differ only in the library, which pins the failure
  // on the library; the last pairs a library with an unknown table. The table is given as an id in
  // the low word under a high word of 0xFFFF.
  const Case cases[] = {
      {"missing library", "H:\\NONE.HLP", 0xFFFF0000u | kTestTable, HMERR_OPEN_LIB_FILE},
      {"damaged library", "H:\\BAD.HLP", 0xFFFF0000u | kTestTable, HMERR_OPEN_LIB_FILE},
      {"directory as library", "H:\\", 0xFFFF0000u | kTestTable, HMERR_OPEN_LIB_FILE},
      {"no library name", "", 0xFFFF0000u | kTestTable, HMERR_OPEN_LIB_FILE},
      {"unknown help table", "H:\\TEST.HLP", 0xFFFF0000u | 99, HMERR_NO_HELP_TABLE},
  };
  for (const Case& c : cases) {
    // A failure shows twice: a zero handle as the result, and the reason in ulReturnCode.
    EXPECT_EQ(CreateInstance(c.library, c.table), 0u) << c.name;
    EXPECT_EQ(init_.ulReturnCode, c.code) << c.name;
  }
  HWND inst = CreateInstance();
  ASSERT_NE(inst, 0u);
  EXPECT_EQ(init_.ulReturnCode, 0u);
  EXPECT_TRUE(WinDestroyHelpInstance(inst));
  // The handle is dead after the first call, so destroying it again reports failure.
  EXPECT_FALSE(WinDestroyHelpInstance(inst));
}

TEST_F(HelpTest, AssociationCoversTheWindowAndEverythingInsideUntilEnded) {
  HWND inst = CreateInstance();
  HWND app = CreateApp();
  // The control sits two levels below the associated window, inside the client, so finding the
  // instance from it means looking beyond its direct parent.
  HWND button = WinWindowFromID(WinWindowFromID(app, FID_CLIENT), kCtlWithPanel);
  EXPECT_EQ(WinQueryHelpInstance(button), 0u);
  EXPECT_FALSE(WinAssociateHelpInstance(app, app)) << "not an instance";
  EXPECT_TRUE(WinAssociateHelpInstance(inst, app));
  EXPECT_EQ(WinQueryHelpInstance(app), inst);
  EXPECT_EQ(WinQueryHelpInstance(button), inst);
  // A zero instance ends the association, and the control inside loses its help along with the
  // window.
  EXPECT_TRUE(WinAssociateHelpInstance(0, app));
  EXPECT_EQ(WinQueryHelpInstance(button), 0u);
}

// Each way of asking for help, and the page the help window shows.
TEST_F(HelpTest, RequestsReachThePanelsOfTheHelpTable) {
  HWND inst = CreateInstance();
  HWND app = CreateApp();
  HWND client = WinWindowFromID(app, FID_CLIENT);
  ASSERT_TRUE(WinAssociateHelpInstance(inst, app));
  struct Case {
    const char* name;
    std::function<void()> ask;
    Page page;
  };
  auto focusAndF1 = [&](USHORT id) {
    // The id is copied because this function's parameter is gone by the time the case runs; app
    // and client belong to the test and outlive the cases.
    return [&, id] {
      // The help window from an earlier case may still hold the focus, and F1 pressed there would
      // show help on using help instead.
      WinSetActiveWindow(HWND_DESKTOP, app);
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(client, id));
      display().PressKey(VK_F1);
      Pump();
    };
  };
  // The order matters: each expected page differs from the one before it, so a request that does
  // nothing fails its case. A control missing from the subtable falls back to panel 100, the same
  // page as extended help.
  const Case cases[] = {
      {"F1, focus control in the subtable", focusAndF1(kCtlWithPanel), PanelPage(150)},
      {"F1, focus control not in the subtable", focusAndF1(kCtlWithout), PanelPage(100)},
      {"help push button",
       [&] {
         SWP swp{};
         HWND b = WinWindowFromID(client, kHelpButton);
         WinQueryWindowPos(b, &swp);
         POINTL pt{swp.x + 5, swp.y + 5};
         // The position is relative to the client, while the click is made in desktop coordinates.
         // Five units in from the corner lands inside the button.
         WinMapWindowPoints(client, HWND_DESKTOP, &pt, 1);
         WinSetActiveWindow(HWND_DESKTOP, app);
         display().Click(pt.x, pt.y);
         Pump();
       },
       PanelPage(160)},
      {"SC_HELPEXTENDED ignores the focus control",
       [&] {
         // With this control focused F1 would give panel 150, so arriving at 100 shows that the
         // focus played no part.
         WinSetFocus(HWND_DESKTOP, WinWindowFromID(client, kCtlWithPanel));
         WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
       },
       PanelPage(100)},
      {"SC_HELPINDEX", [&] { WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), MPVOID); },
       Page{Page::Kind::kIndex, 0}},
      {"HM_DISPLAY_HELP 0, 0", [&] { WinSendMsg(inst, HM_DISPLAY_HELP, MPVOID, MPVOID); },
       Page{Page::Kind::kUsingHelp, 0}},
      {"HM_DISPLAY_HELP with a panel id", [&] { WinSendMsg(inst, HM_DISPLAY_HELP, MPFROMSHORT(160), MPFROMLONG(HM_RESOURCEID)); },
       PanelPage(160)},
  };
  HWND frame = 0;
  for (const Case& c : cases) {
    c.ask();
    const HelpViewState* v = ViewState(inst);
    // Stops the test here because the next check reads through the pointer.
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->page, c.page) << c.name;
    // One help window serves every request; it belongs to the window that asked.
    if (frame == 0) frame = StateOfInstance(inst)->hwndFrame;
    EXPECT_EQ(StateOfInstance(inst)->hwndFrame, frame) << c.name;
    EXPECT_EQ(WinQueryWindow(frame, QW_OWNER), app) << c.name;
    EXPECT_TRUE(WinIsWindowVisible(frame)) << c.name;
  }
  // A minimized help window comes back for the next request.
  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), MPVOID);
  EXPECT_EQ(WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED, 0u);
  char title[64] = {};
  WinQueryWindowText(frame, sizeof title, title);
  EXPECT_STREQ(title, "Test Help");
  // Requests served by an instance must not also land in the window system's own record.
  EXPECT_TRUE(pm::RecordedHelpRequests().empty());
}

TEST_F(HelpTest, WithoutAnInstanceOrAssociationNothingIsShown) {
  HWND app = CreateApp();
  WinSetActiveWindow(HWND_DESKTOP, app);
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  // There is nothing to check on a zero handle except that the call returns.
  WinSendMsg(0, HM_DISPLAY_HELP, MPVOID, MPVOID);  // The program's call without an instance.

  HWND inst = CreateInstance();  // An instance, but the window is not associated.
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), MPVOID);
  display().PressKey(VK_F1);
  Pump();
  EXPECT_EQ(View(inst), 0u);

  ASSERT_TRUE(WinAssociateHelpInstance(inst, app));
  // The instance is still alive here; ending the association alone must be enough to stop requests
  // from reaching it.
  ASSERT_TRUE(WinAssociateHelpInstance(0, app));
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  EXPECT_EQ(View(inst), 0u);
}

TEST_F(HelpTest, ClosingTheHelpWindowKeepsTheProgramRunningAndDestroyingTheInstanceClosesIt) {
  HWND inst = CreateInstance();
  HWND app = CreateApp();
  ASSERT_TRUE(WinAssociateHelpInstance(inst, app));
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  HWND frame = StateOfInstance(inst)->hwndFrame;
  ASSERT_NE(View(inst), 0u);

  // From the system menu: the close command must not reach the message loop as WM_QUIT.
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  // Lets posted messages run, so that a stray quit would be counted before the check below.
  Pump();
  EXPECT_FALSE(WinIsWindow(hab_, frame));
  EXPECT_EQ(quits_, 0);

  // Asking again opens a new window; Esc closes it.
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  // The handle is read again because the earlier frame was destroyed, not hidden.
  frame = StateOfInstance(inst)->hwndFrame;
  ASSERT_TRUE(WinIsWindow(hab_, frame));
  // No focus is set first: the newly opened help window has to be the one receiving keys.
  display().PressKey(VK_ESC);
  Pump();
  EXPECT_FALSE(WinIsWindow(hab_, frame));
  EXPECT_EQ(quits_, 0);

  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  frame = StateOfInstance(inst)->hwndFrame;
  // The instance is destroyed while its window is open and still associated, and must take the
  // window down with it.
  EXPECT_TRUE(WinDestroyHelpInstance(inst));
  EXPECT_FALSE(WinIsWindow(hab_, frame));
  // Requests go back to the window system's record once no instance is left.
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  // Exactly one entry: the three requests that the instance answered earlier were not recorded.
  EXPECT_EQ(pm::RecordedHelpRequests().size(), 1u);
}

TEST_F(HelpTest, F1InTheHelpWindowShowsHelpOnUsingHelp) {
  HWND inst = CreateInstance();
  HWND app = CreateApp();
  ASSERT_TRUE(WinAssociateHelpInstance(inst, app));
  WinSendMsg(app, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
  // F1 goes to the focus window, so the rest of the test depends on the help view taking the focus
  // as it opens.
  ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), View(inst));
  display().PressKey(VK_F1);
  Pump();
  EXPECT_EQ(ViewState(inst)->page, (Page{Page::Kind::kUsingHelp, 0}));
  // The page being left goes onto the history, so panel 100 can still be reached.
  EXPECT_EQ(ViewState(inst)->history.back(), PanelPage(100));
}

// The lookup order of a bare library name: HELP directories, the current directory, the
// program directory.
TEST_F(HelpTest, BareLibraryNameIsSearchedInHelpThenCurrentThenProgramDirectory) {
  // Each copy has its directory's name as the panel title, so the title found tells which copy was
  // loaded.
  for (const char* d : {"env1", "env2", "cwd", "prog"}) {
    dir_.Write(std::string(d) + "/LOOK.HLP", "ZORIVA HELP 1\n:panel 1 " + std::string(d) + "\n:end\n");
  }
  // The current directory has to change before the drives are reset, since C: follows it.
  zoriva::test::HostCwdGuard cwd(dir_ / "cwd");
  zoriva::dos::ResetDrives();  // C: follows the host's current directory.
  ASSERT_TRUE(zoriva::dos::MapDrive('H', dir_.path()));
  // The HELP list mixes a directory that does not exist, blanks around names, a drive path and a
  // host path; the search must cope with all of them.
  SearchPlaces places{" H:\\nothere ; H:\\env1;" + dir_ / "env2", "H:\\prog"};
  auto found = [&] {
    LoadResult r = LoadHelpLibrary("LOOK.HLP", places);
    return r.library ? r.library->panels().front().title : std::string("<none>");
  };
  EXPECT_EQ(found(), "env1");
  // Deleting the copy just found exposes the next place in the order, until no copy is left.
  std::filesystem::remove(dir_ / "env1/LOOK.HLP");
  EXPECT_EQ(found(), "env2") << "a host path in HELP";
  std::filesystem::remove(dir_ / "env2/LOOK.HLP");
  EXPECT_EQ(found(), "cwd");
  std::filesystem::remove(dir_ / "cwd/LOOK.HLP");
  EXPECT_EQ(found(), "prog");
  std::filesystem::remove(dir_ / "prog/LOOK.HLP");
  EXPECT_EQ(found(), "<none>");

  // A damaged library found first ends the search as unreadable.
  dir_.Write("env1/LOOK.HLP", "ZORIVA HELP 1\n");
  // A good copy waits in the program directory, so a search that carried on past the damaged one
  // would succeed and fail this test.
  dir_.Write("prog/LOOK.HLP", "ZORIVA HELP 1\n:panel 1 prog\n:end\n");
  LoadResult r = LoadHelpLibrary("LOOK.HLP", places);
  EXPECT_EQ(r.status, LoadStatus::kUnreadable);
  // The path of the unreadable file is reported too, in drive form.
  EXPECT_EQ(r.path, "H:\\env1\\LOOK.HLP");

  // The instance reads HELP from the environment.
  dir_.Write("env2/ENVONLY.HLP", kTestLibrary);
  setenv("HELP", ("H:\\env2;" + dir_.path()).c_str(), 1);
  HWND inst = CreateInstance("ENVONLY.HLP");
  // Cleared before the assertion, which would otherwise return early and leave HELP set for later
  // tests.
  unsetenv("HELP");
  ASSERT_NE(inst, 0u);
  EXPECT_EQ(StateOfInstance(inst)->libraryPath, "H:\\env2\\ENVONLY.HLP");
}

}  // namespace
}  // namespace pm::help::testing
