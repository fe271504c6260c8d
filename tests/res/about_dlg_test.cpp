// The product information box driven through input: OK closes it with DID_CANCEL, cancel
// commands and Esc do not, Enter and the Help button ask for help, the icon comes from the
// icon file (or is the application icon), and opening it again and again leaves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/appdata.h"
#include "platform/help/help_api.h"
#include "platform/pm/core/help_requests.h"
#include "platform/pm/core/pointers.h"
#include "res/about_dlg.h"
#include "res/ids.h"
#include "tests/platform/dos/temp_dir.h"
#include "tests/platform/pm/core/ico_builder.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// Messages of the box that tell what it did with its input.
const std::vector<ULONG> kWatched = {WM_COMMAND, WM_HELP, WM_CLOSE, WM_DESTROY};

// The procedure the box had before Open subclassed it. There is one slot, so it belongs to the box
// opened last; the tests here keep one box open at a time.
PFNWP g_aboutProc = nullptr;
// Records before it forwards, so a message stands in the log ahead of those sent while it is
// handled. That is why WM_COMMAND comes before the WM_CLOSE and WM_DESTROY it causes.
MRESULT RecordingAboutProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageLog::Get().entries.push_back(Recorded{hwnd, msg, mp1, mp2});
  return g_aboutProc(hwnd, msg, mp1, mp2);
}

// Asks the icon control which handle it shows; the handle stays the control's, so callers must not
// destroy it.
HPOINTER IconOf(HWND dlg, ULONG id) {
  return LONGFROMMR(WinSendDlgItemMsg(dlg, id, SM_QUERYHANDLE, MPVOID, MPVOID));
}

// Copies the pixels, so the result can still be compared once the box and its icon are gone. An
// unknown handle, or one without pixels, gives an empty vector, which fails against a real picture
// instead of crashing.
std::vector<uint32_t> PixelsOf(HPOINTER hptr) {
  const PointerInfo* info = PointerTable::Instance().Find(hptr);
  if (info == nullptr || info->Pixels() == nullptr) return {};
  return {info->Pixels(), info->Pixels() + static_cast<size_t>(info->cx) * info->cy};
}

// Counts the direct children of the desktop, which is where the box lives. A box left behind by an
// opening would raise the number.
size_t TopLevelWindows() {
  size_t n = 0;
  HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
  while (WinGetNextWindow(henum) != NULLHANDLE) ++n;
  WinEndEnumWindows(henum);
  return n;
}

// Gives the tests a frame with a client window, as the main window has, an icon file on disk and
// an application record that names it.
class AboutDlgTest : public PmTest {
 protected:
  // The base comes first, since it makes the anchor block and the queue that the windows need. The
  // log is cleared last: it is shared by the whole process, and creating the client has already
  // written to it.
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab_, kRecorderClass, RecorderProc, 0, 0));
    FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER, 0, IDD_MAIN};
    frame_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "OS/2 File Browser", WS_VISIBLE, 0, 0, 800, 600, 0, HWND_TOP,
                             IDD_MAIN, &fcd, nullptr);
    client_ = WinCreateWindow(frame_, kRecorderClass, "", WS_VISIBLE, 0, 0, 0, 0, frame_, HWND_BOTTOM, FID_CLIENT,
                              nullptr, nullptr);
    ASSERT_NE(client_, 0u);
    WriteIcon(0x00336699);
    std::memset(&app_, 0, sizeof app_);
    const std::string name = DosName("MIRDO.ICO");
    std::snprintf(app_.szIconFile, sizeof app_.szIconFile, "%s", name.c_str());
    std::snprintf(app_.szFileName, sizeof app_.szFileName, "c:\\docs\\readme.txt");
    app_.ulHexColumn = 5;
    pAppData = &app_;
    MessageLog::Get().Clear();
  }
  // The global pointer is cleared because app_ ends with this fixture, and the hook because it may
  // hold references to a finished test's locals. The frame takes its client with it and must go
  // before the base destroys the queue.
  void TearDown() override {
    pAppData = nullptr;
    display().SetModalHook(nullptr);
    WinDestroyWindow(frame_);
    PmTest::TearDown();
  }

  // Turns a host path into a DOS name: were the file at /tmp/t/MIRDO.ICO, the result would be
  // C:\tmp\t\MIRDO.ICO.
  std::string DosName(const std::string& relative) const {
    std::string name = "C:" + (dir_ / relative);
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }

  // Writes the icon file: a 32 x 32 32-bit picture whose colours start at rgb.
  void WriteIcon(uint32_t rgb) {
    // Kept in picture_ as the expected result of the next opening. The second colour is the
    // inverse of the first: 0x00336699 gives 0x00CC9966.
    picture_ = ico_test::TestPicture(32, 32, {rgb, rgb ^ 0xFFFFFF, 0x00808080});
    dir_.Write("MIRDO.ICO", ico_test::AsString(ico_test::IcoFile(
                                {{32, 32, 32, ico_test::BitmapEntry(32, 32, 32, picture_)}})));
  }

  // Loads the box from the main window's client, as the main dialog does, and records what
  // it gets from then on.
  HWND Open() {
    const HWND dlg = LoadAboutDlg(client_, nullptr);
    // Subclassing follows loading, so messages sent during creation are not in the log, and the
    // tests can compare it with exact sequences. A failed load returns null without touching
    // g_aboutProc.
    if (dlg != NULLHANDLE) g_aboutProc = WinSubclassWindow(dlg, RecordingAboutProc);
    return dlg;
  }

  // Clicks the middle of a window. The point starts in the window's own coordinates, so the
  // position in swp plays no part; the mapping then turns it into the desktop coordinates that
  // Click takes.
  void ClickOn(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    POINTL pt{swp.cx / 2, swp.cy / 2};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
    display().Click(pt.x, pt.y);
  }

  std::vector<std::pair<HWND, ULONG>> Watched() const { return MessageLog::Get().Sequence(kWatched); }

  zoriva::test::TempDir dir_;
  zoriva::test::DriveTableGuard drives_;
  // pAppData points here during a test, except where a test sets it to null.
  APPDATA app_{};
  // The pixels WriteIcon last wrote. Rewriting the file changes what the tests expect along with
  // it.
  std::vector<uint32_t> picture_;
  HWND frame_ = 0;
  HWND client_ = 0;
};

// Follows one opening from load to close: who owns the box, where its three icons come from, and
// what a click on OK does.
TEST_F(AboutDlgTest, OpensVisibleOwnedByTheFrameWithTheFilesIconAndOkClosesWithCancel) {
  const HWND dlg = Open();
  ASSERT_NE(dlg, 0u);
  EXPECT_TRUE(WinIsWindowVisible(dlg));
  EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), frame_) << "a client's box is owned by its frame";
  EXPECT_EQ(WinQueryWindow(dlg, QW_PARENT), HWND_DESKTOP);
  EXPECT_EQ(WinQueryWindowPtr(dlg, QWL_USER), nullptr) << "no creation record";
  EXPECT_EQ(PixelsOf(IconOf(dlg, IDC_ABOUT_ICON)), picture_);
  // Control 1013 is the second icon control. It must still show the resource icon, which shows
  // that the icon file replaces the picture of IDC_ABOUT_ICON alone.
  const PointerInfo* right = PointerTable::Instance().Find(IconOf(dlg, 1013));
  ASSERT_NE(right, nullptr);
  ASSERT_NE(right->pTemplate, nullptr);
  EXPECT_EQ(right->pTemplate->id, 1u) << "the right icon control keeps icon 1";
  // The box's own icon is a third one, separate from those in its two controls.
  const PointerInfo* own = PointerTable::Instance().Find(LONGFROMMR(WinSendMsg(dlg, WM_QUERYICON, MPVOID, MPVOID)));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->pTemplate, nullptr);
  EXPECT_EQ(own->pTemplate->id, ULONG{IDD_ABOUT});

  // The hook has to be in place before WinProcessDlg, which does not return until the box is
  // dismissed or the input runs out. The click is what ends the wait.
  display().SetModalHook([&](HWND modal) {
    EXPECT_EQ(modal, dlg);
    ClickOn(WinWindowFromID(dlg, IDC_ABOUT_OK));
  });
  // The result is DID_CANCEL although OK was clicked; callers cannot tell from it that the user
  // agreed to something. The next line shows that the box is gone without a WinDestroyWindow call
  // here.
  EXPECT_EQ(WinProcessDlg(dlg), ULONG{DID_CANCEL});
  EXPECT_FALSE(WinIsWindow(hab_, dlg));
  const std::vector<std::pair<HWND, ULONG>> expected = {{dlg, WM_COMMAND}, {dlg, WM_CLOSE}, {dlg, WM_DESTROY}};
  EXPECT_EQ(Watched(), expected);
  // A modal box disables its owner while it runs, so the frame would stay dead to input if closing
  // did not enable it again.
  EXPECT_TRUE(WinIsWindowEnabled(frame_));
}

// Tries four commands that must not dismiss the box: DID_CANCEL, Esc, DID_OK and the id of the
// Help button sent as a plain command.
TEST_F(AboutDlgTest, CancelAndOtherCommandsLeaveItOpen) {
  const HWND dlg = Open();
  ASSERT_NE(dlg, 0u);
  display().SetModalHook([&](HWND) {
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    display().PressKey(VK_ESC);
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(IDC_ABOUT_HELP), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  });
  // The input runs dry with the box still open; nothing dismissed it.
  EXPECT_EQ(WinProcessDlg(dlg), ULONG{DID_ERROR});
  ASSERT_TRUE(WinIsWindow(hab_, dlg));
  // Four copies of one pair, built by count and value. Esc counts among them, as it reaches the
  // box as a WM_COMMAND, and the lack of WM_CLOSE shows that no command led to closing.
  const std::vector<std::pair<HWND, ULONG>> expected(4, {dlg, WM_COMMAND});
  EXPECT_EQ(Watched(), expected);
  // OK, even without the button, still closes it.
  MessageLog::Get().Clear();
  // Sent and not posted, so the box has handled it by the time the next line looks at the window.
  WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(IDC_ABOUT_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  EXPECT_FALSE(WinIsWindow(hab_, dlg));
  EXPECT_EQ(Watched(), (std::vector<std::pair<HWND, ULONG>>{{dlg, WM_COMMAND}, {dlg, WM_CLOSE}, {dlg, WM_DESTROY}}));
}

// Enter and a click on Help must have the same effect: a WM_HELP with the Help button as its
// source, and no WM_COMMAND.
TEST_F(AboutDlgTest, EnterAndTheHelpButtonAskForTheGeneralPanel) {
  const HWND dlg = Open();
  ASSERT_NE(dlg, 0u);
  display().SetModalHook([&](HWND) {
    display().PressKey(VK_NEWLINE);
    ClickOn(WinWindowFromID(dlg, IDC_ABOUT_HELP));
  });
  EXPECT_EQ(WinProcessDlg(dlg), ULONG{DID_ERROR});
  ASSERT_TRUE(WinIsWindow(hab_, dlg)) << "help leaves the box open";
  EXPECT_EQ(Watched(), (std::vector<std::pair<HWND, ULONG>>{{dlg, WM_HELP}, {dlg, WM_HELP}}));
  const std::vector<HelpRequest>& requests = RecordedHelpRequests();
  ASSERT_EQ(requests.size(), 2u);
  // The help tables lead each request to panel 100.
  const HelpTableTemplate* table = PmFindHelpTable(NULLHANDLE, IDH_TABLE);
  ASSERT_NE(table, nullptr);
  // Follows the lookup from window to panel by hand, with the ids a request carries. For this box,
  // window 257 leads to subtable 257, where control 1005 leads to panel 100.
  for (const HelpRequest& r : requests) {
    EXPECT_EQ(r.hwndWindow, dlg);
    EXPECT_EQ(r.idSource, IDC_ABOUT_HELP);
    const USHORT windowId = WinQueryWindowUShort(r.hwndWindow, QWS_ID);
    const HelpTableEntry* entry = std::find_if(table->pEntries, table->pEntries + table->cEntries,
                                               [&](const HelpTableEntry& e) { return e.idAppWindow == windowId; });
    // A failed search returns the end pointer, which must not be read, so the test has to stop
    // here.
    ASSERT_NE(entry, table->pEntries + table->cEntries);
    const HelpSubTableTemplate* sub = PmFindHelpSubTable(NULLHANDLE, entry->idSubTable);
    ASSERT_NE(sub, nullptr);
    const HelpSubTableEntry* item = std::find_if(sub->pEntries, sub->pEntries + sub->cEntries,
                                                 [&](const HelpSubTableEntry& e) { return e.idControl == r.idSource; });
    ASSERT_NE(item, sub->pEntries + sub->cEntries);
    EXPECT_EQ(item->idPanel, IDP_GENERAL);
  }
  // Nothing dismissed the box, so the test must destroy it before the fixture takes down its
  // owner.
  WinDestroyWindow(dlg);
}

TEST_F(AboutDlgTest, OpenedAgainAndAgainItLeavesNoWindowOrIconAndRereadsTheFile) {
  const HWND helpBefore = WinQueryHelpInstance(frame_);
  // Uses the handle it is given and captures none, because each opening makes a new window and one
  // hook serves them all.
  display().SetModalHook([&](HWND modal) { ClickOn(WinWindowFromID(modal, IDC_ABOUT_OK)); });
  // Reads the icon before the box runs, since after WinProcessDlg the control and its handle are
  // gone.
  auto cycle = [&] {
    const HWND dlg = Open();
    const std::vector<uint32_t> shown = PixelsOf(IconOf(dlg, IDC_ABOUT_ICON));
    EXPECT_EQ(WinProcessDlg(dlg), ULONG{DID_CANCEL});
    return shown;
  };
  cycle();  // The first opening makes the shared system pointers.
  // The baselines are taken after the first opening, so pointers made once and then shared do not
  // count as leaks.
  const APPDATA before = app_;
  const size_t windows = TopLevelWindows();
  const size_t pointers = PointerTable::Instance().Count();
  for (int i = 0; i < 40; ++i) {
    // The file changes halfway: openings 0 to 19 must show the first picture and 20 to 39 the
    // second. An icon cached from an earlier opening would fail at 20.
    if (i == 20) WriteIcon(0x00AA5500);
    EXPECT_EQ(cycle(), picture_) << "opening " << i;
  }
  EXPECT_EQ(TopLevelWindows(), windows);
  // One pointer lost per opening would put the count 40 above the baseline.
  EXPECT_EQ(PointerTable::Instance().Count(), pointers);
  EXPECT_EQ(std::memcmp(&before, &app_, sizeof app_), 0) << "the application record is untouched";
  EXPECT_EQ(pAppData, &app_);
  EXPECT_EQ(WinQueryHelpInstance(frame_), helpBefore);
  EXPECT_TRUE(WinIsWindowEnabled(frame_));
}

TEST_F(AboutDlgTest, WithoutAUsableIconFileItShowsTheApplicationIcon) {
  // An icon header that announces one image, with no directory entry after it. The length is given
  // because the text holds zero bytes and would otherwise end at the first.
  dir_.Write("BROKEN.ICO", std::string("\0\0\1\0\1\0", 6));
  // FALSE asks for the shared handle and not a copy, so the test can compare handles instead of
  // pixels.
  const HPOINTER app = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE);
  struct Case {
    const char* what;
    std::string iconFile;
    bool fRecord;
  } const cases[] = {
      {"missing file", DosName("NOFILE.ICO"), true},
      {"damaged file", DosName("BROKEN.ICO"), true},
      {"no application record", "", false},
  };
  display().SetModalHook([&](HWND modal) { ClickOn(WinWindowFromID(modal, IDC_ABOUT_OK)); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::snprintf(app_.szIconFile, sizeof app_.szIconFile, "%s", c.iconFile.c_str());
    // The last case takes the record away altogether, so the box has to open with pAppData null.
    pAppData = c.fRecord ? &app_ : nullptr;
    const HWND dlg = Open();
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(IconOf(dlg, IDC_ABOUT_ICON), app);
    EXPECT_EQ(WinProcessDlg(dlg), ULONG{DID_CANCEL});
    // The box must not destroy an icon it merely borrowed; the next case expects the same handle
    // again.
    EXPECT_NE(PointerTable::Instance().Find(app), nullptr) << "the shared icon survives the box";
  }
}

// A window that is not a client becomes the owner itself, unlike client_, whose box went to its
// frame. For the desktop the test asks just that the box loads.
TEST_F(AboutDlgTest, OwnerIsTheWindowItselfWhenItIsNoClient) {
  const HWND dlg = LoadAboutDlg(frame_, nullptr);
  ASSERT_NE(dlg, 0u);
  EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), frame_);
  WinDestroyWindow(dlg);
  const HWND fromDesktop = LoadAboutDlg(HWND_DESKTOP, nullptr);
  ASSERT_NE(fromDesktop, 0u);
  WinDestroyWindow(fromDesktop);
}

}  // namespace
}  // namespace pm::testing
