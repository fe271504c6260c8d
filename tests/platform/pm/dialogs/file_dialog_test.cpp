// The standard file dialog driven only by injected input: choosing by a typed name or
// path, by double clicks, by the keyboard alone; cancelling; filtering by pattern;
// unreadable and overlong directories; help; and where the process's directory ends up.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos_api.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/core/help_requests.h"
#include "tests/platform/dos/as_nobody.h"
#include "tests/platform/dos/temp_dir.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

using Display = headless::HeadlessDisplay;
using Names = std::vector<std::string>;

// What the dialog showed when it was cancelled.
struct Shown {
  std::string path;   // The directory's name.
  std::string entry;  // The entry's text.
  Names folders;
  Names files;
};

// The outcome of one run of the dialog.
struct DialogRun {
  HWND hwnd = 0;
  LONG lReturn = 0;
  std::string fullFile;
  std::string title;
  Shown atCancel;
};

Names ListItems(HWND dlg, ULONG id) {
  Names names;
  const HWND list = WinWindowFromID(dlg, id);
  const ULONG count = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
  for (ULONG i = 0; i < count; ++i) {
    char text[CCHMAXPATH];
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof text), MPFROMP(text));
    names.emplace_back(text);
  }
  return names;
}

std::string Text(HWND dlg, ULONG id) {
  char text[2048] = {};
  WinQueryDlgItemText(dlg, id, sizeof text, text);
  return text;
}

// Snapshots the dialog on its way out by Cancel: recorded from the messages it gets.
Shown* gSnapshot = nullptr;
PFNWP gDialogProc = nullptr;
MRESULT SnapshotProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_CANCEL && gSnapshot) {
    *gSnapshot = {Text(hwnd, DID_PATH_TXT), Text(hwnd, DID_FILENAME_ED), ListItems(hwnd, DID_DIRECTORY_LB),
                  ListItems(hwnd, DID_FILES_LB)};
  }
  return gDialogProc(hwnd, msg, mp1, mp2);
}

// A point on row `row` of a list box of the dialog, in screen coordinates.
POINTL RowPoint(HWND dlg, ULONG id, LONG row) {
  const HWND list = WinWindowFromID(dlg, id);
  SWP swp{};
  WinQueryWindowPos(list, &swp);
  POINTL pt{swp.cx / 3, swp.cy - ListBoxItemHeight(list) / 2 - row * ListBoxItemHeight(list) - 1};
  WinMapWindowPoints(list, HWND_DESKTOP, &pt, 1);
  return pt;
}

class FileDialogTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    d.Write("Docs/Notes.TXT", "n");
    d.Write("Docs/readme.md", "r");
    d.Write("Docs/b.txt", "b");
    d.Write("Docs/Sub/deep.txt", "d");
    d.Write("top.txt", "t");
    d.MakeDir("Locked");
    ASSERT_TRUE(zoriva::dos::MapDrive('D', d.path()));
    ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
    FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR, 0, 0};
    owner_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", WS_VISIBLE, 100, 100, 800, 600, 0, HWND_TOP, 256, &fcd,
                             nullptr);
  }

  // Runs the dialog as the program does; script queues the user's input once it is up.
  DialogRun RunDialog(const std::function<void(Display&, HWND)>& script) {
    DialogRun run;
    display().SetModalHook([&](HWND dlg) {
      char title[64] = {};
      WinQueryWindowText(dlg, sizeof title, title);
      run.title = title;
      gDialogProc = WinSubclassWindow(dlg, SnapshotProc);
      script(display(), dlg);
    });
    gSnapshot = &run.atCancel;
    FILEDLG fd{};
    fd.cbSize = sizeof fd;
    fd.fl = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON;
    fd.pszTitle = const_cast<PSZ>("Zoriva: Open file");
    std::strcpy(fd.szFullFile, "*");
    run.hwnd = WinFileDlg(HWND_DESKTOP, owner_, &fd);
    gSnapshot = nullptr;
    run.lReturn = fd.lReturn;
    run.fullFile = fd.szFullFile;
    return run;
  }

  zoriva::test::DriveTableGuard guard;
  zoriva::test::TempDir d;
  HWND owner_ = 0;
};

TEST_F(FileDialogTest, TypedNamesAndPathsChooseAFile) {
  const struct {
    const char* typed;
    const char* chosen;
    const char* currentAfter;  // The process's current directory afterwards.
  } cases[] = {
      {"top.txt", "D:\\top.txt", ""},
      {"TOP.TXT", "D:\\top.txt", ""},
      {"Docs\\notes.txt", "D:\\Docs\\Notes.TXT", "Docs"},
      {"docs/sub/../b.txt", "D:\\Docs\\b.txt", "Docs"},
      {"D:\\DOCS\\SUB\\DEEP.TXT", "D:\\Docs\\Sub\\deep.txt", "Docs\\Sub"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(DosSetCurrentDir("D:\\"), NO_ERROR);
    const DialogRun run = RunDialog([&](Display& display, HWND) {
      display.TypeText(c.typed);
      display.PressKey(VK_NEWLINE);
    });
    EXPECT_NE(run.hwnd, 0u) << c.typed;
    EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_OK)) << c.typed;
    EXPECT_EQ(run.fullFile, c.chosen) << c.typed;
    EXPECT_EQ(zoriva::test::CurrentDir(4), c.currentAfter) << c.typed;
    EXPECT_EQ(run.title, "Zoriva: Open file");
  }
}

TEST_F(FileDialogTest, DoubleClicksEnterAFolderThenChooseAFile) {
  const DialogRun run = RunDialog([](Display& display, HWND dlg) {
    const POINTL folder = RowPoint(dlg, DID_DIRECTORY_LB, 0);  // "Docs" (no ".." at the root).
    display.DoubleClick(folder.x, folder.y);
    const POINTL file = RowPoint(dlg, DID_FILES_LB, 1);  // b.txt, Notes.TXT, readme.md.
    display.DoubleClick(file.x, file.y);
  });
  EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_OK));
  EXPECT_EQ(run.fullFile, "D:\\Docs\\Notes.TXT");
}

TEST_F(FileDialogTest, KeyboardAloneChoosesAFile) {
  const DialogRun run = RunDialog([](Display& display, HWND) {
    display.PressKey(VK_TAB);  // Drives.
    display.PressKey(VK_TAB);  // Folders.
    display.PressKey(VK_DOWN);  // "Docs".
    display.PressKey(VK_NEWLINE);
    display.PressKey(VK_TAB);  // Files.
    display.PressKey(VK_DOWN);
    display.PressKey(VK_DOWN);  // Notes.TXT.
    display.PressKey(VK_NEWLINE);
  });
  EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_OK));
  EXPECT_EQ(run.fullFile, "D:\\Docs\\Notes.TXT");
}

// Esc cancels wherever the dialog has been: the record and the process's current
// directory stay as they were.
TEST_F(FileDialogTest, EscCancelsAndChangesNothing) {
  const DialogRun run = RunDialog([](Display& display, HWND) {
    display.TypeText("Docs\\Sub");
    display.PressKey(VK_NEWLINE);
    display.PressKey(VK_ESC);
  });
  EXPECT_NE(run.hwnd, 0u);
  EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_CANCEL));
  EXPECT_EQ(run.fullFile, "*");
  EXPECT_EQ(run.atCancel.path, "D:\\Docs\\Sub") << run.atCancel.entry << " folders " << run.atCancel.folders.size();
  EXPECT_EQ(zoriva::test::CurrentDir(4), "");
  EXPECT_FALSE(WinIsWindow(hab_, run.hwnd));
  EXPECT_TRUE(WinIsWindowEnabled(owner_));
}

TEST_F(FileDialogTest, PatternsRefilterTheFiles) {
  const struct {
    const char* typed;
    Shown shown;
  } cases[] = {
      {"", {"D:\\", "*", {"Docs", "Locked"}, {"top.txt"}}},
      {"Docs", {"D:\\Docs", "*", {"..", "Sub"}, {"b.txt", "Notes.TXT", "readme.md"}}},
      {"docs\\*.TXT", {"D:\\Docs", "*.TXT", {"..", "Sub"}, {"b.txt", "Notes.TXT"}}},
      {"D:\\Docs\\?.*", {"D:\\Docs", "?.*", {"..", "Sub"}, {"b.txt"}}},
      {"*.none", {"D:\\", "*.none", {"Docs", "Locked"}, {}}},
  };
  for (const auto& c : cases) {
    const DialogRun run = RunDialog([&](Display& display, HWND) {
      if (*c.typed) {
        display.TypeText(c.typed);
        display.PressKey(VK_NEWLINE);
      }
      display.PressKey(VK_ESC);
    });
    EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_CANCEL)) << c.typed;
    EXPECT_EQ(run.atCancel.path, c.shown.path) << c.typed;
    EXPECT_EQ(run.atCancel.entry, c.shown.entry) << c.typed;
    EXPECT_EQ(run.atCancel.folders, c.shown.folders) << c.typed;
    EXPECT_EQ(run.atCancel.files, c.shown.files) << c.typed;
  }
}

// Names that lead nowhere, or to a name too long for a path, are refused with the error
// alarm and the dialog stays up for the next try.
TEST_F(FileDialogTest, BadAndOverlongNamesAreRefusedAndTheDialogStays) {
  std::string deep = "Deep";
  while (deep.size() < 180) deep += "/" + std::string(40, 'x');
  d.MakeDir(deep);
  std::string deepDos = deep;
  for (char& c : deepDos) c = c == '/' ? '\\' : c;
  // 258 characters typed: they fit the entry, but "D:\" in front passes a path's limit.
  const std::string overlong = deepDos + "\\" + std::string(258 - deepDos.size() - 1, 'n');
  ASSERT_EQ(overlong.size(), 258u);
  for (const std::string& typed : {overlong, std::string("missing.txt"), std::string("Nowhere\\x.txt"),
                                   std::string("Q:\\x.txt")}) {
    const size_t alarmsBefore = display().Alarms().size();
    const DialogRun run = RunDialog([&](Display& display, HWND) {
      display.TypeText(typed);
      display.PressKey(VK_NEWLINE);
      display.PressKey(VK_ESC);
    });
    EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_CANCEL)) << typed;
    EXPECT_EQ(run.atCancel.entry, typed) << "the typed text stays for correcting";
    ASSERT_EQ(display().Alarms().size(), alarmsBefore + 1) << typed;
    EXPECT_EQ(display().Alarms().back(), WA_ERROR);
  }
}

TEST_F(FileDialogTest, HelpButtonMakesAHelpRequest) {
  const size_t before = RecordedHelpRequests().size();
  const DialogRun run = RunDialog([](Display& display, HWND dlg) {
    const HWND help = WinWindowFromID(dlg, DID_HELP_PB);
    SWP swp{};
    WinQueryWindowPos(help, &swp);
    POINTL pt{swp.cx / 2, swp.cy / 2};
    WinMapWindowPoints(help, HWND_DESKTOP, &pt, 1);
    display.Click(pt.x, pt.y);
    display.PressKey(VK_ESC);
  });
  EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_CANCEL));
  ASSERT_EQ(RecordedHelpRequests().size(), before + 1);
  EXPECT_EQ(RecordedHelpRequests().back().idSource, DID_HELP_PB);
}

TEST_F(FileDialogTest, IsCentredOnItsOwnerWithTabOrderFromEntryToButtons) {
  SWP dialog{};
  std::vector<USHORT> order;
  RunDialog([&](Display& display, HWND dlg) {
    WinQueryWindowPos(dlg, &dialog);
    // Tab order is the order of the tab stops among the dialog's children.
    for (HWND h = WinQueryWindow(dlg, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) {
      const USHORT id = WinQueryWindowUShort(h, QWS_ID);
      if ((WinQueryWindowULong(h, QWL_STYLE) & WS_TABSTOP) != 0 && id < 0x8000) order.push_back(id);
    }
    display.PressKey(VK_ESC);
  });
  EXPECT_EQ(dialog.x + dialog.cx / 2, 100 + 800 / 2);
  EXPECT_EQ(dialog.y + dialog.cy / 2, 100 + 600 / 2);
  EXPECT_EQ(order, (std::vector<USHORT>{DID_FILENAME_ED, DID_DRIVE_CB, DID_DIRECTORY_LB, DID_FILES_LB, DID_OK,
                                        DID_CANCEL, DID_HELP_PB}));
}

// Another drive opens in its own current directory; choosing a file there makes that
// drive current, while only looking at it (then Esc) does not.
TEST_F(FileDialogTest, DriveListSwitchesToTheDrivesCurrentDirectory) {
  zoriva::test::TempDir e;
  e.Write("Sub/e.txt", "e");
  ASSERT_TRUE(zoriva::dos::MapDrive('E', e.path()));
  ASSERT_EQ(DosSetCurrentDir("E:\\Sub"), NO_ERROR);
  auto toDriveE = [](Display& display) {
    display.PressKey(VK_TAB);   // Drives: C:, D: (current), E:.
    display.PressKey(VK_DOWN);  // E:.
  };
  const DialogRun looked = RunDialog([&](Display& display, HWND) {
    toDriveE(display);
    display.PressKey(VK_ESC);
  });
  EXPECT_EQ(looked.lReturn, static_cast<LONG>(DID_CANCEL));
  EXPECT_EQ(looked.atCancel.path, "E:\\Sub");
  EXPECT_EQ(looked.atCancel.files, Names{"e.txt"});
  EXPECT_EQ(zoriva::test::CurrentDisk(), 4u);

  const DialogRun chosen = RunDialog([&](Display& display, HWND) {
    toDriveE(display);
    display.PressKey(VK_TAB, KC_SHIFT);  // Back to the entry.
    display.TypeText("E.TXT");
    display.PressKey(VK_NEWLINE);
  });
  EXPECT_EQ(chosen.lReturn, static_cast<LONG>(DID_OK));
  EXPECT_EQ(chosen.fullFile, "E:\\Sub\\e.txt");
  EXPECT_EQ(zoriva::test::CurrentDisk(), 5u);
}

// A folder the user may not read shows empty, with ".." to leave it; the dialog goes on.
TEST_F(FileDialogTest, UnreadableFolderShowsEmpty) {
  d.Write("Locked/inside.txt", "i");
  d.MakeDir("Locked/Inner");
  ASSERT_EQ(chmod((d / "Locked").c_str(), 0), 0);
  ASSERT_EQ(chmod(d.path().c_str(), 0755), 0);
  auto check = [&]() -> std::string {
    const DialogRun run = RunDialog([](Display& display, HWND) {
      display.TypeText("Locked");
      display.PressKey(VK_NEWLINE);
      display.PressKey(VK_ESC);
    });
    const Shown expected{"D:\\Locked", "*", {".."}, {}};
    if (run.lReturn != static_cast<LONG>(DID_CANCEL)) return "the dialog did not stay until Esc";
    if (run.atCancel.path != expected.path || run.atCancel.folders != expected.folders ||
        run.atCancel.files != expected.files)
      return "shown: " + run.atCancel.path + " with " + std::to_string(run.atCancel.folders.size()) + " folders, " +
             std::to_string(run.atCancel.files.size()) + " files";
    return "";
  };
  if (getuid() != 0) {
    EXPECT_EQ(check(), "");
    return;
  }
  // Root reads every folder, so the dialog runs in a child that has given up root.
  const zoriva::test::NobodyRun run = zoriva::test::RunAsNobody([&] {
    const std::string fault = check();
    if (!fault.empty()) fprintf(stderr, "%s\n", fault.c_str());
    return fault.empty();
  });
  if (run == zoriva::test::NobodyRun::kCannotDropRoot) GTEST_SKIP() << "could not give up root privileges";
  EXPECT_EQ(run, zoriva::test::NobodyRun::kPassed);
}

}  // namespace
}  // namespace pm::testing

namespace pm::testing {
namespace {

// Of names differing only in case, the one typed exactly so is chosen, for the file and
// for a folder on the way; a spelling that matches none exactly takes the first.
TEST_F(FileDialogTest, TypedNameAmongCaseTwinsChoosesTheOneWrittenSo) {
  d.Write("Twins/README", "u");
  d.Write("Twins/readme", "l");
  d.Write("twins/README", "other folder");
  const struct {
    const char* typed;
    const char* chosen;
  } cases[] = {
      {"D:\\Twins\\readme", "D:\\Twins\\readme"},
      {"D:\\Twins\\README", "D:\\Twins\\README"},
      {"D:\\twins\\README", "D:\\twins\\README"},
      {"D:\\Twins\\ReadMe", "D:\\Twins\\README"},
  };
  for (const auto& c : cases) {
    const DialogRun run = RunDialog([&](Display& display, HWND) {
      display.TypeText(c.typed);
      display.PressKey(VK_NEWLINE);
    });
    EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_OK)) << c.typed;
    EXPECT_EQ(run.fullFile, c.chosen) << c.typed;
  }
}

// A name typed longer than a path can hold is kept whole and refused, even where its
// first 259 characters name an existing file: that file is never chosen in its place.
TEST_F(FileDialogTest, OverlongTypedNameIsNotCutToAnotherFile) {
  const std::string folders = std::string(200, 'a') + "/" + std::string(50, 'b');
  d.Write(folders + "/WXYZ", "the 259-character file");
  const std::string name259 = "D:\\" + std::string(200, 'a') + "\\" + std::string(50, 'b') + "\\WXYZ";
  ASSERT_EQ(name259.size(), 259u);
  for (const std::string& typed : {name259 + "W", name259 + std::string(41, 'W')}) {
    const size_t alarmsBefore = display().Alarms().size();
    const DialogRun run = RunDialog([&](Display& display, HWND) {
      display.TypeText(typed);
      display.PressKey(VK_NEWLINE);
      display.PressKey(VK_ESC);
    });
    EXPECT_EQ(run.lReturn, static_cast<LONG>(DID_CANCEL)) << typed.size();
    EXPECT_EQ(run.atCancel.entry, typed) << "the typed text stays whole for correcting";
    EXPECT_EQ(display().Alarms().size(), alarmsBefore + 1) << typed.size();
  }
}

}  // namespace
}  // namespace pm::testing
