// The whole program on the headless display, driven through clicks and keys only: the
// two start states, Browse in every form, the open error, both exit questions, Esc from
// every control, closing from the system menu, help without a help instance, dropping a
// file, and the mends for names differing in case, short listings and read errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/beep_recorder.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/process_start.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/core/core_api.h"
#include "platform/pm/dialogs/message_box.h"
#include "res/ids.h"
#include "tests/shell/program_test_support.h"

namespace program_test {
namespace {

using zoriva::dos::BeepCall;
using zoriva::dos::BeepRecorder;

// A file that exercises both modes: CR LF and lone CR, a NUL, a 70-byte line (longer than
// a record), a final Ctrl-Z.
const std::string kSample = "ab\r\ncd\ref\n" + std::string(70, 'x') + "\nnul\0byte\n\x1A";

TEST_F(ProgramTest, StartWithoutFileShowsOpenFileStateAndRunsWithoutHelp) {
  Step([this] {
    const HWND frame = MainFrame();
    ASSERT_NE(frame, 0u);
    EXPECT_TRUE(WinIsWindowVisible(frame));
    EXPECT_EQ(TextOf(frame), "OS/2 File Browser");
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "~OpenFile");
    EXPECT_FALSE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    EXPECT_FALSE(MenuItemEnabled(IDM_BROWSE));
    EXPECT_TRUE(MenuItemEnabled(IDM_OPEN));
    EXPECT_TRUE(MenuItemEnabled(IDM_EDIT));
    EXPECT_FALSE(Checked(IDC_CRLF));
    EXPECT_FALSE(Checked(IDC_HEX));
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), "");
    // No help library is found here: one error alarm at start-up.
    EXPECT_EQ(display().Alarms(), std::vector<ULONG>{WA_ERROR});
    // Browse through the menu and a click on the greyed button do nothing.
    MenuKeys('f', 'b');
    Click(Control(IDC_BROWSE));
  });
  Step([this] {
    EXPECT_TRUE(ListContents().empty());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(BeepRecorder::Process().Calls().empty());
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(ProgramTest, StartWithFileShowsLowerCasedNameAndInformationLine) {
  dir_.Write("Notes.Txt", "hello\n");
  // The information line is there before the frame is first shown: the frame's first
  // appearance is what this records.
  std::string lineAtFirstShow;
  Step([this] {
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\notes.txt");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\Notes.Txt"));
    EXPECT_TRUE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    EXPECT_TRUE(MenuItemEnabled(IDM_BROWSE));
    EXPECT_FALSE(Checked(IDC_CRLF));
    EXPECT_FALSE(Checked(IDC_HEX));
    EXPECT_TRUE(ListContents().empty());
    // The start file's folder became the current directory of drive D.
    ULONG disk = 0, logical = 0;
    DosQueryCurrentDisk(&disk, &logical);
    EXPECT_EQ(disk, 4u);
  });
  EXPECT_EQ(Run({"d:\\Notes.Txt", "ignored-second-argument"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

// A start file with a drive and a relative folder: the folder becomes current, and the
// name, written out in full before that, still names the file: the information line
// shows it and Browse lists it.
TEST_F(ProgramTest, StartFileInARelativeFolderIsDescribedAndListed) {
  dir_.MakeDir("Sub");
  dir_.Write("Sub/Readme.Txt", "relative\n");
  Step([this] {
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\sub\\readme.txt");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\Sub\\Readme.Txt"));
    Click(Control(IDC_BROWSE));
  });
  Step([this] {
    EXPECT_EQ(ListContents(), ExpectedListing("relative\n", false, false));
    EXPECT_TRUE(boxes_.empty());
  });
  EXPECT_EQ(Run({"D:SUB\\README.TXT"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(ProgramTest, BrowseListsEveryFormLikeTheListingEngine) {
  dir_.Write("SAMPLE.BIN", kSample);
  struct Form {
    bool fCrLf, fHex;
  };
  // Each run toggles the boxes it needs by clicking them, then browses; the menu item
  // and the button alternate.
  const std::vector<Form> forms{{false, false}, {false, true}, {true, true}, {true, false}};
  std::vector<std::vector<ListEntry>> seen;
  bool crlf = false, hex = false;
  for (size_t i = 0; i < forms.size(); ++i) {
    const Form form = forms[i];
    Step([this, form, i, &crlf, &hex] {
      if (form.fCrLf != crlf) Click(Control(IDC_CRLF));
      if (form.fHex != hex) Click(Control(IDC_HEX));
      crlf = form.fCrLf;
      hex = form.fHex;
      if (i % 2 == 0) {
        Click(Control(IDC_BROWSE));
      } else {
        MenuKeys('f', 'b');
      }
    });
    Step([this, &seen] {
      seen.push_back(ListContents());
      // The wait pointer showed while the listing ran, and the arrow came back after it.
      const HPOINTER wait = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
      const std::vector<HPOINTER>& shapes = display().PointerShapes();
      ASSERT_GE(shapes.size(), 2u);
      EXPECT_EQ(shapes[shapes.size() - 2], wait);
      EXPECT_EQ(shapes.back(), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
      EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), shapes.back());
    });
  }
  EXPECT_EQ(Run({"D:\\SAMPLE.BIN"}), 0);
  ASSERT_EQ(seen.size(), forms.size());
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "CR/LF " << forms[i].fCrLf << ", Hex " << forms[i].fHex);
    EXPECT_EQ(seen[i], ExpectedListing(kSample, forms[i].fCrLf, forms[i].fHex));
    EXPECT_FALSE(seen[i].empty());
  }
  EXPECT_TRUE(boxes_.empty());
}

// A start name that names no file still gives the chosen-file state; Browse then beeps and
// shows the open error with the name as shown. A name whose folder cannot be made current
// (or that has no drive) falls back to the program folder and "~Open file".
TEST_F(ProgramTest, BrowseOfMissingFileBeepsAndShowsOpenError) {
  struct Case {
    const char* arg;
    const char* shown;
  };
  for (const Case c : {Case{"D:\\NOFILE.TXT", "d:\\nofile.txt"}, Case{"D:\\NODIR\\X.TXT", "c:\\zoriva\\~open file"},
                       Case{"X.TXT", "c:\\zoriva\\~open file"}}) {
    SCOPED_TRACE(c.arg);
    boxes_.clear();
    BeepRecorder::Process().Clear();
    Step([this, c] {
      EXPECT_EQ(TextOf(Control(IDC_FILENAME)), c.shown);
      EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), "");
      EXPECT_TRUE(WinIsWindowEnabled(Control(IDC_BROWSE)));
      Click(Control(IDC_BROWSE));
    });
    Answer(MBID_OK);
    Step([this, c] {
      EXPECT_TRUE(ListContents().empty());
      EXPECT_EQ(BeepRecorder::Process().Calls(), (std::vector<BeepCall>{{600, 100}}));
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].title, "File open error");
      EXPECT_EQ(boxes_[0].lines, (std::vector<std::string>{"ZRV300  No File opened or wrong File Name:", c.shown}));
      EXPECT_EQ(boxes_[0].flStyle, 0x4030u);
      EXPECT_EQ(boxes_[0].idWindow, 256u);
      EXPECT_EQ(boxes_[0].hwndOwner, MainFrame());
    });
    EXPECT_EQ(Run({c.arg}), 0);
    EXPECT_TRUE(ScriptFinished());
  }
}

// Esc asks the menu's exit question wherever the focus is; OK ends the program through
// WM_QUIT (the rest of the script never runs), Cancel changes nothing.
TEST_F(ProgramTest, EscFromEveryControlAsksConfirm) {
  const std::vector<ULONG> controls{IDC_FILENAME, IDC_BROWSE, IDC_EXIT, IDC_CRLF, IDC_HEX, IDC_LIST};
  for (ULONG id : controls) {
    for (ULONG answer : {MBID_CANCEL, MBID_OK}) {
      SCOPED_TRACE(testing::Message() << "control " << id << ", answer " << answer);
      boxes_.clear();
      bool afterBox = false;
      dir_.Write("F.TXT", "line\n");
      Step([this, id] { FocusByTab(Control(id)); });
      Step([this, answer] {
        Answer(answer);
        display().PressKey(VK_ESC);
      });
      Step([this, id, &afterBox] {
        afterBox = true;
        EXPECT_NE(MainFrame(), 0u);
        EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\f.txt");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Control(id));
      });
      EXPECT_EQ(Run({"D:\\F.TXT"}), 0);
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].title, "Confirm");
      EXPECT_EQ(boxes_[0].lines, (std::vector<std::string>{"OS/2 File Browser - Zoriva V. 2.0 ", "", "Exit Zoriva?"}));
      EXPECT_EQ(boxes_[0].flStyle, 0x4031u);
      EXPECT_EQ(boxes_[0].idWindow, 256u);
      EXPECT_EQ(afterBox, answer == MBID_CANCEL);
      EXPECT_EQ(ScriptFinished(), answer == MBID_CANCEL);
      answers_.clear();
    }
  }
}

TEST_F(ProgramTest, ExitButtonAsksItsOwnQuestion) {
  for (ULONG answer : {MBID_CANCEL, MBID_OK}) {
    SCOPED_TRACE(answer);
    boxes_.clear();
    bool afterBox = false;
    Step([this, answer] {
      Answer(answer);
      Click(Control(IDC_EXIT));
    });
    Step([&afterBox] { afterBox = true; });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, "Zoriva V.2.0");
    EXPECT_EQ(boxes_[0].lines, std::vector<std::string>{"Really exit Zoriva?"});
    EXPECT_EQ(boxes_[0].flStyle, 0x4011u);
    EXPECT_EQ(afterBox, answer == MBID_CANCEL);
  }
}

// Closing the frame (Alt+F4 from its system menu, or the desktop's close box) ends the
// program without a question.
TEST_F(ProgramTest, CloseFromSystemMenuOrDesktopEndsWithoutQuestion) {
  for (bool fromDesktop : {false, true}) {
    SCOPED_TRACE(fromDesktop);
    modalLoops_ = 0;
    bool afterClose = false;
    Step([this, fromDesktop] {
      if (fromDesktop) {
        pm::InputEvent close;
        close.type = pm::InputEvent::Type::CloseRequest;
        close.hwnd = MainFrame();
        display().Push(close);
      } else {
        display().PressKey(VK_F4, KC_ALT);
      }
    });
    Step([&afterClose] { afterClose = true; });
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(afterClose);
    EXPECT_EQ(modalLoops_, 0);
  }
}

TEST_F(ProgramTest, HelpCommandsWithoutHelpInstanceDoNothing) {
  int windowsBefore = 0;
  auto countTopLevel = [] {
    int n = 0;
    HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
    while (WinGetNextWindow(henum) != 0) ++n;
    WinEndEnumWindows(henum);
    return n;
  };
  Step([this, &windowsBefore, countTopLevel] {
    windowsBefore = countTopLevel();
    MenuKeys('h', 'i');
  });
  Step([this] { MenuKeys('h', 'h'); });
  Step([this] { MenuKeys('h', 'u'); });
  Step([this, &windowsBefore, countTopLevel] {
    EXPECT_EQ(countTopLevel(), windowsBefore);
    EXPECT_NE(MainFrame(), 0u);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ScriptFinished());
  EXPECT_EQ(modalLoops_, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramTest, DroppedFileIsTakenLikeAChosenOne) {
  dir_.Write("OLD.TXT", "old\n");
  dir_.Write("Dropped.Txt", "dropped file\n");
  Step([this] { Click(Control(IDC_BROWSE)); });
  Step([this] {
    ASSERT_EQ(ListContents().size(), 1u);
    Drop(dir_ / "Dropped.Txt");
  });
  Step([this] {
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\dropped.txt");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\Dropped.Txt"));
    // The list keeps the previous listing until Browse runs again.
    EXPECT_EQ(ListContents(), ExpectedListing("old\n", false, false));
    Click(Control(IDC_BROWSE));
  });
  Step([this] { EXPECT_EQ(ListContents(), ExpectedListing("dropped file\n", false, false)); });
  EXPECT_EQ(Run({"D:\\OLD.TXT"}), 0);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(ProgramTest, DroppedFileEnablesBrowseInTheOpenFileState) {
  dir_.Write("A.TXT", "a\n");
  Step([this] { Drop(dir_ / "A.TXT"); });
  Step([this] {
    EXPECT_TRUE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    EXPECT_TRUE(MenuItemEnabled(IDM_BROWSE));
    // An overlong name is refused and changes nothing (the window system already drops
    // host paths without a DOS form, so this one comes as the message itself).
    const std::string overlong = "D:\\" + std::string(300, 'n');
    WinSendMsg(MainDialog(), WM_DROPFILE, MPFROMP(overlong.c_str()), 0);
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\a.txt");
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ScriptFinished());
}

// Two host files whose names differ only in case: the one named is the one described and
// listed, though the button shows the name lower-cased.
TEST_F(ProgramTest, NameDifferingOnlyInCaseKeepsTheChosenFile) {
  dir_.Write("README", "the upper-case file, longer\n");
  dir_.Write("readme", "lower\n");
  for (const char* chosen : {"D:\\README", "D:\\readme"}) {
    SCOPED_TRACE(chosen);
    const std::string content = std::string(chosen) == "D:\\README" ? "the upper-case file, longer\n" : "lower\n";
    Step([this, chosen] {
      EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\readme");
      EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf(chosen));
      Click(Control(IDC_BROWSE));
    });
    Step([this, content] { EXPECT_EQ(ListContents(), ExpectedListing(content, false, false)); });
    EXPECT_EQ(Run({chosen}), 0);
    EXPECT_TRUE(ScriptFinished());
  }
}

// A list box that runs out of memory keeps a complete beginning of the listing, and a box
// says how much it holds.
TEST_F(ProgramTest, ListingCutByListBoxMemorySaysHowMuchItHolds) {
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "line " + std::to_string(i) + "\n";
  dir_.Write("MANY.TXT", lines);
  Answer(MBID_OK);
  size_t held = 0;
  Step([this] {
    pm::StateOf<pm::ListBoxState>(Control(IDC_LIST))->items.SetBudget(64 * 1024);
    Click(Control(IDC_CRLF));
    Click(Control(IDC_BROWSE));
  });
  Step([this, &held, &lines] {
    const std::vector<ListEntry> list = ListContents();
    held = list.size();
    ASSERT_GT(held, 0u);
    const std::vector<ListEntry> full = ExpectedListing(lines, true, false);
    ASSERT_LT(held, full.size());
    EXPECT_EQ(list, std::vector<ListEntry>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(held)));
  });
  EXPECT_EQ(Run({"D:\\MANY.TXT"}), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].lines[1], "The list holds only the first " + std::to_string(held) + " entries.");
  EXPECT_EQ(boxes_[0].title, "Listing incomplete");
}

// A file that fails when read (here the process's own memory file, which fails at once):
// the listing ends, a box names the file, and the program goes on.
TEST_F(ProgramTest, ReadErrorEndsListingWithBoxNamingTheFile) {
  ASSERT_TRUE(zoriva::dos::MapDrive('P', "/proc/self"));
  Answer(MBID_OK);
  Step([this] { Click(Control(IDC_BROWSE)); });
  Step([this] { EXPECT_TRUE(ListContents().empty()); });
  EXPECT_EQ(Run({"P:\\MEM"}), 0);
  EXPECT_TRUE(ScriptFinished());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "File read error");
  EXPECT_EQ(boxes_[0].lines, (std::vector<std::string>{"ZRV302  Read error; the listing ends here:", "p:\\mem"}));
  EXPECT_TRUE(BeepRecorder::Process().Calls().empty());
}

}  // namespace
}  // namespace program_test

namespace program_test {
namespace {

// Ctrl+C and Ctrl+Insert in the list put the selected entries on the desktop's clipboard,
// one a line, as drawn: a carriage return inside a line shows as its glyph (U+266A).
TEST_F(ProgramTest, CopyKeysPutSelectedEntriesOnTheDesktopClipboard) {
  dir_.Write("C.TXT", "ab\r\ncd\ref\n");
  struct CopyKey {
    USHORT vk;
    char ch;
  };
  for (const CopyKey key : {CopyKey{0, 'c'}, CopyKey{VK_INSERT, 0}}) {
    SCOPED_TRACE(key.vk);
    std::string copied;
    Step([this] {
      Click(Control(IDC_CRLF));
      Click(Control(IDC_HEX));
      Click(Control(IDC_BROWSE));
    });
    Step([this] { FocusByTab(Control(IDC_LIST)); });
    Step([this, key] {
      if (key.vk != 0) {
        display().PressKey(key.vk, KC_CTRL);
      } else {
        display().PressChar(key.ch, KC_CTRL);
      }
    });
    Step([this, &copied] {
      copied = display().HostClipboard();
      EXPECT_NE(MainFrame(), 0u);
    });
    EXPECT_EQ(Run({"D:\\C.TXT"}), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(copied, "00001 ab\n00002 cd\u266Aef");
    EXPECT_TRUE(boxes_.empty());
  }
}

}  // namespace
}  // namespace program_test

namespace program_test {
namespace {

// Without a display there is no anchor block: the program ends at once with exit code 1.
TEST_F(ProgramTest, NoWindowSystemEndsWithExitCodeOne) {
  char program[] = "C:\\ZORIVA\\ZORIVA.EXE";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(AppMain(1, argv), 1);
}

}  // namespace
}  // namespace program_test

namespace program_test {
namespace {

// The file dialog, opened by the file-name button or by File, Open: a file chosen by
// typing its name enables Browse and fills the information line; the list keeps the
// previous listing. Cancelling changes nothing, in either state.
TEST_F(ProgramTest, FileDialogChoosesByTypingAndCancelChangesNothing) {
  dir_.Write("First.Txt", "first\n");
  dir_.Write("Pick.Txt", "picked file\n");
  // Cancel in the open-file state: nothing changes.
  Step([this] {
    OnDialog([this](HWND) { display().PressKey(VK_ESC); });
    Click(Control(IDC_FILENAME));
  });
  Step([this] {
    EXPECT_EQ(dialogTitles_, std::vector<std::string>{"Zoriva: Open file"});
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "~OpenFile");
    EXPECT_FALSE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    EXPECT_FALSE(MenuItemEnabled(IDM_BROWSE));
    // Choose by typing, through the menu.
    OnDialog([this](HWND) {
      display().TypeText("D:\\FIRST.TXT");
      display().PressKey(VK_NEWLINE);
    });
    MenuKeys('f', 'o');
  });
  Step([this] {
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\first.txt");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\First.Txt"));
    EXPECT_TRUE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    EXPECT_TRUE(MenuItemEnabled(IDM_BROWSE));
    Click(Control(IDC_BROWSE));
  });
  Step([this] {
    EXPECT_EQ(ListContents(), ExpectedListing("first\n", false, false));
    // Choose another by typing through the button: the list keeps the first listing.
    OnDialog([this](HWND) {
      display().TypeText("d:\\pick.txt");
      display().PressKey(VK_NEWLINE);
    });
    Click(Control(IDC_FILENAME));
  });
  Step([this] {
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\pick.txt");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\Pick.Txt"));
    EXPECT_EQ(ListContents(), ExpectedListing("first\n", false, false));
    // Cancel in the chosen-file state, with a click on the dialog's Cancel button (the
    // dialog stands above the main window): nothing changes.
    OnDialog([this](HWND hwndDlg) { Click(WinWindowFromID(hwndDlg, DID_CANCEL)); });
    Click(Control(IDC_FILENAME));
  });
  Step([this] {
    EXPECT_EQ(dialogTitles_.size(), 4u);
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\pick.txt");
    EXPECT_TRUE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    Click(Control(IDC_BROWSE));
  });
  Step([this] { EXPECT_EQ(ListContents(), ExpectedListing("picked file\n", false, false)); });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ScriptFinished());
  EXPECT_TRUE(boxes_.empty());
}

// A file chosen in the dialog among two whose names differ only in case is the one listed.
TEST_F(ProgramTest, FileDialogChoiceAmongNamesDifferingInCaseIsKept) {
  dir_.Write("README", "the upper-case file, longer\n");
  dir_.Write("readme", "lower\n");
  Step([this] {
    OnDialog([this](HWND) {
      display().TypeText("D:\\README");
      display().PressKey(VK_NEWLINE);
    });
    Click(Control(IDC_FILENAME));
  });
  Step([this] {
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\readme");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\README"));
    Click(Control(IDC_BROWSE));
  });
  Step([this] { EXPECT_EQ(ListContents(), ExpectedListing("the upper-case file, longer\n", false, false)); });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ScriptFinished());
}

// Edit starts "E.EXE" from the PATH, detached, with the current file as one argument that
// no shell sees (blanks and $ arrive intact); without a file it gets no argument.
TEST_F(ProgramTest, EditStartsTheEditorWithTheFileAsOneArgument) {
  zoriva::test::TempDir bin;
  const std::string record = bin / "args.txt";
  bin.Write("E.EXE", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".tmp' && mv '" + record + ".tmp' '" +
                         record + "'\n");
  ASSERT_EQ(chmod((bin / "E.EXE").c_str(), 0755), 0);
  const char* oldPath = getenv("PATH");
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
  dir_.Write("A b$c.txt", "x\n");

  auto recorded = [&] {
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) usleep(10000);
    std::string text = bin.Read("args.txt");
    std::filesystem::remove(record);
    return text;
  };
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const std::vector<Case> cases{{{"D:\\A b$c.txt"}, "1\n" + (dir_ / "A b$c.txt") + "\n"}, {{}, "0\n"}};
  for (const Case& c : cases) {
    Step([this] { MenuKeys('e', 0); });
    EXPECT_EQ(Run(c.args), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(recorded(), c.expected);
  }
  setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace program_test

namespace program_test {
namespace {

// Help, Product information opens the box modally over the main window; OK closes it and
// the main window goes on with its record intact.
TEST_F(ProgramTest, ProductInformationOpensAndClosesWithOk) {
  dir_.Write("P.TXT", "p\n");
  for (int round = 0; round < 2; ++round) {
    Step([this] {
      OnDialog([this](HWND hwndBox) {
        EXPECT_FALSE(WinIsWindowEnabled(MainFrame()));
        Click(WinWindowFromID(hwndBox, IDC_ABOUT_OK));
      });
      MenuKeys('h', 'p');
    });
  }
  Step([this] {
    EXPECT_TRUE(WinIsWindowEnabled(MainFrame()));
    Click(Control(IDC_BROWSE));
  });
  Step([this] { EXPECT_EQ(ListContents(), ExpectedListing("p\n", false, false)); });
  EXPECT_EQ(Run({"D:\\P.TXT"}), 0);
  EXPECT_TRUE(ScriptFinished());
  EXPECT_EQ(dialogTitles_, (std::vector<std::string>{"TALVO: Product Information", "TALVO: Product Information"}));
}

}  // namespace
}  // namespace program_test
