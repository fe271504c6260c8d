// The whole program against odd and hostile files: empty, unreadable and special files,
// files that vanish, grow or shrink, a huge sparse file under a memory limit, overlong and
// strange names, damaged help and icon files, a missing editor, and a check that no
// command ever changes the file it views. Every case has a watchdog: it fails, never hangs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/dos/beep_recorder.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "tests/shell/hostile_files_support.h"

namespace program_test {
namespace {

using zoriva::dos::BeepCall;
using zoriva::dos::BeepRecorder;

// ---------------------------------------------------------------------------
// Empty and special files
// ---------------------------------------------------------------------------

// An empty file, as start file and chosen in the dialog: its information line, and Browse
// in every form gives an empty list without a box or a beep.
TEST_F(HostileFilesTest, EmptyFileListsNothingInEveryForm) {
  dir_.Write("EMPTY.TXT", "");
  for (const bool fromDialog : {false, true}) {
    NewCase(fromDialog ? "empty file from the dialog" : "empty file as start file");
    Step([this, fromDialog] {
      if (fromDialog) ChooseInDialog("D:\\EMPTY.TXT");
    });
    for (int form = 0; form < 4; ++form) {
      Step([this, form] {
        EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\empty.txt");
        EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\EMPTY.TXT"));
        EXPECT_NE(TextOf(Control(IDC_FILEINFO)).find("Size: 0 B"), std::string::npos);
        if (Checked(IDC_CRLF) != ((form & 1) != 0)) Click(Control(IDC_CRLF));
        if (Checked(IDC_HEX) != ((form & 2) != 0)) Click(Control(IDC_HEX));
        Click(Control(IDC_BROWSE));
      });
      Step([this] { EXPECT_TRUE(ListContents().empty()); });
    }
    EXPECT_EQ(Run(fromDialog ? std::vector<std::string>{} : std::vector<std::string>{"D:\\EMPTY.TXT"}), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(BeepRecorder::Process().Calls().empty());
  }
}

// A directory, a FIFO without a writer and a device, named on the command line or chosen
// in the file dialog: no information line, and Browse gives the beep and the open error at
// once (nothing is read, nothing blocks); the program goes on. Typed in the dialog, a
// directory is entered instead of chosen.
TEST_F(HostileFilesTest, DirectoryFifoAndDeviceGiveTheOpenError) {
  dir_.MakeDir("FOLDER");
  ASSERT_EQ(mkfifo((dir_ / "PIPE").c_str(), 0644), 0);
  dir_.Write("GOOD.TXT", "good\n");
  struct Case {
    const char* name;   // As given.
    const char* shown;  // On the file-name button.
    bool dialogEnters;  // The file dialog enters it as a folder instead of choosing it.
  };
  const Case cases[] = {
      {"D:\\FOLDER", "d:\\folder", true},
      {"D:\\PIPE", "d:\\pipe", false},
      {"C:\\DEV\\ZERO", "c:\\dev\\zero", false},
      {"C:\\DEV\\NULL", "c:\\dev\\null", false},
  };
  for (const Case& c : cases) {
    for (const bool fromDialog : {false, true}) {
      NewCase(std::string(c.name) + (fromDialog ? " from the dialog" : " as start file"));
      SCOPED_TRACE(CurrentCaseName());
      Answer(MBID_OK);
      Step([this, c, fromDialog] {
        if (!fromDialog) return;
        if (c.dialogEnters) {
          RefuseInDialog(c.name);
        } else {
          ChooseInDialog(c.name);
        }
      });
      Step([this, c, fromDialog] {
        if (fromDialog && c.dialogEnters) {
          // Nothing was chosen: the open-file state stands, the prompt with its mnemonic.
          EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "~OpenFile");
          EXPECT_EQ(WinQueryWindowULong(Control(IDC_FILENAME), QWL_STYLE) & BS_LITERALTEXT, 0u);
          EXPECT_EQ(dialogTitles_.size(), 1u);
          return;
        }
        EXPECT_EQ(TextOf(Control(IDC_FILENAME)), c.shown);
        EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), "");
        Click(Control(IDC_HEX));
        Click(Control(IDC_BROWSE));
      });
      Step([this, c, fromDialog] {
        EXPECT_TRUE(ListContents().empty());
        if (fromDialog && c.dialogEnters) {
          EXPECT_TRUE(boxes_.empty());
        } else {
          EXPECT_EQ(BeepRecorder::Process().Calls(), (std::vector<BeepCall>{{600, 100}}));
          ASSERT_EQ(boxes_.size(), 1u);
          EXPECT_EQ(boxes_[0].title, "File open error");
          EXPECT_EQ(boxes_[0].lines, OpenErrorLines(c.shown));
        }
        // Still usable: another file lists.
        ChooseInDialog("D:\\GOOD.TXT");
      });
      Step([this] { Click(Control(IDC_BROWSE)); });
      Step([this] { EXPECT_EQ(ListContents(), ExpectedListing("good\n", false, Checked(IDC_HEX))); });
      EXPECT_EQ(Run(fromDialog ? std::vector<std::string>{} : std::vector<std::string>{c.name}), 0);
      EXPECT_TRUE(ScriptFinished());
    }
  }
}

// A name that cannot be opened, chosen after a good file, empties the information line:
// the good file's figures never stand beside the new name. Choosing the good file again
// shows them again.
TEST_F(HostileFilesTest, UnopenableFileAfterAGoodOneEmptiesTheInformationLine) {
  dir_.MakeDir("FOLDER");
  ASSERT_EQ(mkfifo((dir_ / "PIPE").c_str(), 0644), 0);
  dir_.Write("GOOD.TXT", std::string(121893, 'g'));
  struct Case {
    const char* how;           // "dialog" types the name in the file dialog, "drop" drops the host path.
    std::string name;          // The DOS name typed, or the host path dropped.
    const char* shown;         // On the file-name button afterwards.
  };
  const Case cases[] = {
      {"dialog", "D:\\PIPE", "d:\\pipe"},
      {"dialog", "C:\\DEV\\NULL", "c:\\dev\\null"},
      {"drop", dir_ / "PIPE", "d:\\pipe"},
      {"drop", dir_ / "FOLDER", "d:\\folder"},
  };
  for (const Case& c : cases) {
    NewCase(std::string(c.how) + " " + c.name);
    SCOPED_TRACE(CurrentCaseName());
    Step([this] { ChooseInDialog("D:\\GOOD.TXT"); });
    Step([this, &c] {
      ASSERT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\GOOD.TXT"));
      ASSERT_NE(TextOf(Control(IDC_FILEINFO)).find("Size: 121893 B"), std::string::npos);
      if (std::string_view(c.how) == "drop") {
        Drop(c.name);
      } else {
        ChooseInDialog(c.name);
      }
    });
    Step([this, &c] {
      EXPECT_EQ(TextOf(Control(IDC_FILENAME)), c.shown);
      EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), "");
      ChooseInDialog("D:\\GOOD.TXT");
    });
    Step([this] { EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf("D:\\GOOD.TXT")); });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(boxes_.empty());
  }
}

// A file the user may not read, and the kernel log (unreadable to an ordinary user; read
// as root it would take messages meant for the system log, so it is tried only after
// giving up root): no information line, the open error with its beep, and the program
// goes on to list a readable file. Runs as "nobody" in a child process.
TEST_F(HostileFilesTest, UnreadableFilesGiveTheOpenErrorAsOrdinaryUser) {
  dir_.Write("SECRET.TXT", "secret\n");
  dir_.Write("OPEN.TXT", "open\n");
  ASSERT_EQ(chmod((dir_ / "SECRET.TXT").c_str(), 0), 0);
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  struct Case {
    const char* name;
    const char* shown;
    bool fromDialog;
  };
  const Case cases[] = {{"D:\\SECRET.TXT", "d:\\secret.txt", false},
                        {"D:\\SECRET.TXT", "d:\\secret.txt", true},
                        {"C:\\PROC\\KMSG", "c:\\proc\\kmsg", false},
                        {"C:\\PROC\\KMSG", "c:\\proc\\kmsg", true}};
  for (const Case& c : cases) {
    NewCase(std::string(c.name) + (c.fromDialog ? " from the dialog" : " as start file"));
    const std::string result = InChild(true, [&] {
      std::ostringstream out;
      if (access((dir_ / "SECRET.TXT").c_str(), R_OK) == 0) return std::string("SKIP: the file stays readable");
      Answer(MBID_OK);
      Step([&] {
        if (c.fromDialog) ChooseInDialog(c.name);
      });
      Step([&] {
        out << "button " << TextOf(Control(IDC_FILENAME)) << "\ninfo " << TextOf(Control(IDC_FILEINFO)) << "\n";
        Click(Control(IDC_BROWSE));
      });
      Step([&] {
        out << "entries " << ListContents().size() << "\n";
        for (const BoxSeen& box : boxes_) out << "box " << Describe(box) << "\n";
        for (const BeepCall& beep : BeepRecorder::Process().Calls()) out << "beep " << beep.frequency << "\n";
        ChooseInDialog("D:\\OPEN.TXT");
      });
      Step([&] { Click(Control(IDC_BROWSE)); });
      Step([&] { out << "then " << (ListContents() == ExpectedListing("open\n", false, false) ? "listed" : "not listed"); });
      const int rc = Run(c.fromDialog ? std::vector<std::string>{} : std::vector<std::string>{c.name});
      out << "\nexit " << rc << (ScriptFinished() ? "" : " before the script ended");
      return out.str();
    });
    if (result.rfind("SKIP", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "button " + std::string(c.shown) + "\ninfo \nentries 0\nbox File open error|" +
                          OpenErrorLines(c.shown)[0] + "|" + c.shown + "\nbeep 600\nthen listed\nexit 0")
        << c.name;
  }
}

// ---------------------------------------------------------------------------
// Files that change under the program
// ---------------------------------------------------------------------------

// Deleted after choosing: Browse clears the list and gives the open error; the name and
// the information line stay as they were.
TEST_F(HostileFilesTest, FileDeletedAfterChoosingGivesTheOpenError) {
  dir_.Write("FIRST.TXT", "first\n");
  dir_.Write("GONE.TXT", "soon gone\n");
  std::string infoBefore;
  Answer(MBID_OK);
  Step([this] { Click(Control(IDC_BROWSE)); });
  Step([this] {
    ASSERT_EQ(ListContents().size(), 1u);
    ChooseInDialog("D:\\GONE.TXT");
  });
  Step([this, &infoBefore] {
    infoBefore = TextOf(Control(IDC_FILEINFO));
    EXPECT_EQ(infoBefore, InfoLineOf("D:\\GONE.TXT"));
    ASSERT_TRUE(std::filesystem::remove(dir_ / "GONE.TXT"));
    Click(Control(IDC_BROWSE));
  });
  Step([this, &infoBefore] {
    EXPECT_TRUE(ListContents().empty());
    EXPECT_EQ(TextOf(Control(IDC_FILENAME)), "d:\\gone.txt");
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), infoBefore);
    EXPECT_TRUE(WinIsWindowEnabled(Control(IDC_BROWSE)));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].lines, OpenErrorLines("d:\\gone.txt"));
    EXPECT_EQ(BeepRecorder::Process().Calls(), (std::vector<BeepCall>{{600, 100}}));
  });
  EXPECT_EQ(Run({"D:\\FIRST.TXT"}), 0);
  EXPECT_TRUE(ScriptFinished());
  EXPECT_EQ(dir_.Read("FIRST.TXT"), "first\n");
}

// Grown or shrunk between choosing and Browse: Browse lists the file as it is then; the
// information line keeps the size it had when the file was chosen (Browse does not refresh
// it), and choosing the file again shows the new size.
TEST_F(HostileFilesTest, FileChangedBetweenChoosingAndBrowseListsWhatIsThere) {
  const std::string original = "one\ntwo\nthree\n";
  struct Case {
    const char* what;
    std::string after;
  };
  const Case cases[] = {{"grown", original + "four\nfive\n"}, {"shrunk", "one\n"}, {"emptied", ""}};
  for (const Case& c : cases) {
    NewCase(c.what);
    dir_.Write("CHANGE.TXT", original);
    std::string infoAtChoose;
    Step([this] { ChooseInDialog("D:\\CHANGE.TXT"); });
    Step([this, &c, &infoAtChoose] {
      infoAtChoose = TextOf(Control(IDC_FILEINFO));
      EXPECT_NE(infoAtChoose.find("Size: 14 B"), std::string::npos) << infoAtChoose;
      dir_.Write("CHANGE.TXT", c.after);
      Click(Control(IDC_CRLF));
      Click(Control(IDC_BROWSE));
    });
    Step([this, &c, &infoAtChoose] {
      EXPECT_EQ(ListContents(), ExpectedListing(c.after, true, false));
      EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), infoAtChoose);
      ChooseInDialog("D:\\CHANGE.TXT");
    });
    Step([this, &c] {
      EXPECT_NE(TextOf(Control(IDC_FILEINFO)).find("Size: " + std::to_string(c.after.size()) + " B"),
                std::string::npos);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(boxes_.empty()) << c.what;
  }
}

// Grown or truncated by another thread while Browse reads it (the thread waits until
// Browse has read a first block): the list holds a listing of a beginning of the file as
// it was read (never a torn or mixed row), at least as long as the part no one took away,
// and no box comes up.
TEST_F(HostileFilesTest, FileChangedDuringBrowseListsWhatWasRead) {
  // Rows of 68 bytes of one letter each, so that a row shows which bytes it came from;
  // fewer than 65536 in all, the most a list box item can be read back by.
  std::string original;
  for (int row = 0; row < 40000; ++row) original += std::string(68, static_cast<char>('a' + row % 26));
  std::string appended;
  for (int row = 0; row < 20000; ++row) appended += std::string(68, static_cast<char>('A' + row % 26));
  const size_t kKept = 68 * 1000;  // What the truncating thread leaves.
  // The change races the Browse: on a loaded machine the changing thread may not run before
  // the Browse has read the whole file (or read it at all). Such a run proves nothing and is
  // tried again.
  constexpr int kAttempts = 5;
  for (const bool grow : {true, false}) {
    for (int attempt = 1;; ++attempt) {
      bool missed = false;
      NewCase(grow ? "grows during Browse" : "truncated during Browse");
      dir_.Write("MOVING.BIN", original);
      const std::string host = dir_ / "MOVING.BIN";
      std::atomic<bool> stop{false};
      std::atomic<long long> changedAt{-1};  // The read position when the file changed.
      std::thread changer;
      Step([&] {
        changer = std::thread([&] {
          long long position = -1;
          while (!stop && (position = ReadPosition(host)) <= 0) usleep(50);
          if (stop) return;
          changedAt = position;
          if (grow) {
            std::ofstream out(host, std::ios::binary | std::ios::app);
            for (size_t at = 0; at < appended.size(); at += 68 * 100) {
              out.write(appended.data() + at, 68 * 100);
              out.flush();
            }
          } else {
            truncate(host.c_str(), static_cast<off_t>(kKept));
          }
        });
        Click(Control(IDC_BROWSE));
      });
      Step([&] {
        stop = true;
        changer.join();
        // A change seen only once the whole file was read is no change during the Browse.
        const bool changedWithin = changedAt > 0 && changedAt < static_cast<long long>(original.size());
        if (!changedWithin && attempt < kAttempts) {
          missed = true;
          return;
        }
        EXPECT_GT(changedAt, 0) << "the file did not change while Browse read it, " << kAttempts << " times";
        EXPECT_LT(changedAt, static_cast<long long>(original.size()));
        const std::vector<ListEntry> list = ListContents();
        ASSERT_FALSE(list.empty());
        // Every row but the last is whole: the bytes listed are 68 a row plus the last row's.
        const size_t listed = 68 * (list.size() - 1) + (list.back().text.size() - 6);
        const std::string whole = grow ? original + appended : original;
        ASSERT_LE(listed, whole.size());
        EXPECT_GE(listed, grow ? original.size() : kKept);
        const std::vector<ListEntry> expected = ExpectedListing(whole.substr(0, listed), false, false);
        ASSERT_EQ(list.size(), expected.size());
        const auto differ = std::mismatch(list.begin(), list.end(), expected.begin());
        EXPECT_TRUE(differ.first == list.end()) << "entry " << (differ.first - list.begin()) << " of " << list.size()
                                                << " is " << *differ.first << ", read at " << changedAt;
      });
      EXPECT_EQ(Run({"D:\\MOVING.BIN"}), 0);
      EXPECT_TRUE(ScriptFinished());
      if (changer.joinable()) {
        stop = true;
        changer.join();
      }
      EXPECT_TRUE(boxes_.empty());
      if (!missed) break;
    }
  }
}

// ---------------------------------------------------------------------------
// A huge sparse file under a memory limit
// ---------------------------------------------------------------------------

// 6 GiB of holes in record mode with Hex: the list box stops at its budget, which follows
// the process's address-space limit, a box says how many entries it holds, and the
// process stays below its limit. Runs in a child with RLIMIT_AS lowered to 1 GiB.
TEST_F(HostileFilesTest, HugeSparseFileStopsAtTheListMemoryBudget) {
  if (std::getenv("ZORIVA_SANITIZED") != nullptr) {
    GTEST_SKIP() << "the sanitizers reserve terabytes of address space, so it cannot be limited";
  }
  constexpr off_t kSize = off_t{6} << 30;
  constexpr rlim_t kLimit = rlim_t{1} << 30;
  {
    const int fd = open((dir_ / "HUGE.BIN").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const bool sized = ftruncate(fd, kSize) == 0;
    close(fd);
    if (!sized) GTEST_SKIP() << "no room for a 6 GiB sparse file here";
  }
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  const std::string result = InChild(false, [&] {
    const rlimit limit{kLimit, kLimit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return std::string("SKIP: cannot lower RLIMIT_AS");
    std::ostringstream out;
    Answer(MBID_OK);
    Step([&] {
      out << "info " << (TextOf(Control(IDC_FILEINFO)).rfind("Size: 6442450944 B, ", 0) == 0 ? "6 GiB" : "wrong")
          << "\n";
      Click(Control(IDC_HEX));
      Click(Control(IDC_BROWSE));
    });
    size_t held = 0;
    Step([&] {
      const HWND list = Control(IDC_LIST);
      held = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
      // The beginning is the true listing: a row of 68 blanks (NULs shown as blanks),
      // selected, and its two hex rows of zeros.
      char sz[600] = "";
      WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof sz), MPFROMP(sz));
      const std::vector<ListEntry> expected = ExpectedListing(std::string(68, '\0'), false, true);
      out << "first " << (expected.size() == 3 && sz == expected[0].text ? "right" : "wrong") << "\n";
      out << "held over 1M " << (held > 1000000 ? "yes" : "no") << "\n";
    });
    const int rc = Run({"D:\\HUGE.BIN"});
    for (const BoxSeen& box : boxes_) out << "box " << Describe(box) << "\n";
    out << "exit " << rc << (ScriptFinished() ? "" : " before the script ended");
    return std::to_string(held) + "\n" + out.str();
  });
  if (result.rfind("SKIP", 0) == 0) GTEST_SKIP() << result;
  const std::string held = result.substr(0, result.find('\n'));
  EXPECT_EQ(result.substr(result.find('\n') + 1),
            "info 6 GiB\nfirst right\nheld over 1M yes\nbox Listing incomplete|ZRV301  Not enough "
            "memory for the whole listing.|The list holds only the first " +
                held + " entries.\nexit 0");
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  // The list box may fill half the limit; the rest of the program needs little beside it.
  EXPECT_LT(static_cast<rlim_t>(after.ru_maxrss) * 1024, kLimit / 4 * 3) << "peak resident set of the child, KiB";
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

// DOS names of 259, 260 and 300 characters (host folders of up to 200 characters lead to
// them). 259 fits: the file opens from the command line and from the dialog. Longer start
// names fall back to the program folder; the dialog refuses a longer typed name rather
// than taking the 259 characters that fit, even where those name another file.
TEST_F(HostileFilesTest, OverlongNamesNeverOpenAnotherFile) {
  // D:\ + 200 + \ + 50 + \ = 255 characters of folders; the file name makes up the rest.
  const std::string folders = std::string(200, 'a') + "/" + std::string(50, 'b');
  dir_.MakeDir(folders);
  const std::string dosFolders = "D:\\" + std::string(200, 'A') + "\\" + std::string(50, 'B') + "\\";
  ASSERT_EQ(dosFolders.size(), 255u);
  // The 259-character name, and a 260-character name whose first 259 characters are it.
  const std::string name259 = "WXYZ";
  dir_.Write(folders + "/" + name259, "the 259-character file\n");
  dir_.Write(folders + "/" + name259 + "W", "the 260-character file\n");
  dir_.Write(folders + "/" + name259 + std::string(41, 'W'), "the 300-character file\n");
  struct Case {
    std::string name;
    bool opens;
  };
  const Case cases[] = {{dosFolders + name259, true},
                        {dosFolders + name259 + "W", false},
                        {dosFolders + name259 + std::string(41, 'W'), false}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.name.size(), c.opens ? 259u : c.name.size());
    for (const bool fromDialog : {false, true}) {
      NewCase(std::to_string(c.name.size()) + (fromDialog ? " characters from the dialog" : " characters as start file"));
      SCOPED_TRACE(CurrentCaseName());
      Answer(MBID_OK);
      Step([this, &c, fromDialog] {
        if (!fromDialog) return;
        if (c.opens) {
          ChooseInDialog(c.name);
        } else {
          RefuseInDialog(c.name);
        }
      });
      Step([this, &c, fromDialog] {
        const std::string shown = TextOf(Control(IDC_FILENAME));
        if (c.opens) {
          EXPECT_EQ(shown, Lowered(c.name));
          EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf(c.name));
          Click(Control(IDC_BROWSE));
        } else if (fromDialog) {
          EXPECT_EQ(shown, "~OpenFile");
        } else {
          EXPECT_EQ(shown, "c:\\zoriva\\~open file");
          EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), "");
          Click(Control(IDC_BROWSE));
        }
      });
      Step([this, &c, fromDialog] {
        if (c.opens) {
          EXPECT_EQ(ListContents(), ExpectedListing("the 259-character file\n", false, false));
          EXPECT_TRUE(boxes_.empty());
        } else if (fromDialog) {
          EXPECT_TRUE(boxes_.empty());
        } else {
          EXPECT_TRUE(ListContents().empty());
          ASSERT_EQ(boxes_.size(), 1u);
          EXPECT_EQ(boxes_[0].lines, OpenErrorLines("c:\\zoriva\\~open file"));
        }
      });
      EXPECT_EQ(Run(fromDialog ? std::vector<std::string>{} : std::vector<std::string>{c.name}), 0);
      EXPECT_TRUE(ScriptFinished());
    }
  }
}

// Host names with blanks, a tilde, control characters and characters code page 437 lacks:
// the program shows their DOS form (an alias where needed), lists the right file from the
// command line and from the dialog, describes it on the information line, and hands Edit
// the true host path.
TEST_F(HostileFilesTest, StrangeNamesAreShownListedAndEditedAsTheirHostFiles) {
  EditorStub editor;
  const std::vector<std::string> hostNames{"with blank ~tilde.txt", "tab\there.txt", "new\nline.txt",
                                           std::string("ctrl\x01") + "a.txt", "euro \u20AC.txt", "\u65E5\u672C.txt"};
  for (size_t i = 0; i < hostNames.size(); ++i) dir_.Write(hostNames[i], "file " + std::to_string(i) + "\n");
  for (size_t i = 0; i < hostNames.size(); ++i) {
    const std::string dosName = DosFormOf(dir_ / hostNames[i]);
    ASSERT_LT(dosName.size(), 40u) << dosName;
    for (const bool fromDialog : {false, true}) {
      NewCase("name " + std::to_string(i) + (fromDialog ? " from the dialog" : " as start file"));
      SCOPED_TRACE(CurrentCaseName());
      Step([this, &dosName, fromDialog] {
        if (fromDialog) ChooseInDialog(dosName);
      });
      Step([this, &dosName] {
        EXPECT_EQ(TextOf(Control(IDC_FILENAME)), Lowered(dosName));
        EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), InfoLineOf(dosName));
        EXPECT_NE(TextOf(Control(IDC_FILEINFO)), "");
        // Drawn as it stands: a "~" of an alias is part of the name, no mnemonic mark.
        EXPECT_NE(WinQueryWindowULong(Control(IDC_FILENAME), QWL_STYLE) & BS_LITERALTEXT, 0u);
        if (const size_t tilde = dosName.find('~'); tilde != std::string::npos && tilde + 1 < dosName.size()) {
          const auto key = static_cast<USHORT>(static_cast<unsigned char>(Lowered(dosName)[tilde + 1]));
          EXPECT_FALSE(LONGFROMMR(WinSendMsg(Control(IDC_FILENAME), WM_MATCHMNEMONIC, MPFROMSHORT(key), 0)));
        }
        Click(Control(IDC_BROWSE));
      });
      Step([this, i] {
        EXPECT_EQ(ListContents(), ExpectedListing("file " + std::to_string(i) + "\n", false, false));
        MenuKeys('e', 0);
      });
      EXPECT_EQ(Run(fromDialog ? std::vector<std::string>{} : std::vector<std::string>{dosName}), 0);
      EXPECT_TRUE(ScriptFinished());
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(editor.Arguments(), std::vector<std::string>{dir_ / hostNames[i]});
    }
  }
}

// Of two names differing only in case, Edit gets the one named (listing the right one is
// covered with the rest of the program).
TEST_F(HostileFilesTest, EditGetsTheChosenOfTwoNamesDifferingInCase) {
  EditorStub editor;
  dir_.Write("README", "upper\n");
  dir_.Write("readme", "lower\n");
  for (const char* chosen : {"README", "readme"}) {
    for (const bool fromDialog : {false, true}) {
      NewCase(std::string(chosen) + (fromDialog ? " from the dialog" : " as start file"));
      SCOPED_TRACE(CurrentCaseName());
      const std::string dosName = std::string("D:\\") + chosen;
      Step([this, &dosName, fromDialog] {
        if (fromDialog) ChooseInDialog(dosName);
      });
      Step([this] { MenuKeys('e', 0); });
      EXPECT_EQ(Run(fromDialog ? std::vector<std::string>{} : std::vector<std::string>{dosName}), 0);
      EXPECT_TRUE(ScriptFinished());
      EXPECT_EQ(editor.Arguments(), std::vector<std::string>{dir_ / chosen});
    }
  }
}

// ---------------------------------------------------------------------------
// The program's own files and the editor
// ---------------------------------------------------------------------------

// The help library missing, empty or damaged: one error alarm at start-up, and F1 and the
// help commands then do nothing. A sound library gives no alarm and F1 opens help.
TEST_F(HostileFilesTest, MissingOrDamagedHelpLibraryLeavesTheProgramWithoutHelp) {
  zoriva::test::TempDir helpDir;
  const ScopedEnv help("HELP", helpDir.path());
  std::ifstream sound(std::string(ZORIVA_SOURCE_DIR) + "/res/ZORIVA.HLP", std::ios::binary);
  const std::string library{std::istreambuf_iterator<char>(sound), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(library.empty());
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // Nothing: no file.
    bool works;
  };
  const Case cases[] = {{"missing", std::nullopt, false},
                        {"empty", std::string(), false},
                        {"cut short", library.substr(0, library.size() / 2), false},
                        {"binary", std::string("\x7F" "ELF\0\0\xFF\xFE garbage", 16), false},
                        {"sound", library, true}};
  auto topLevelCount = [] {
    int n = 0;
    HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
    for (HWND hwnd = WinGetNextWindow(henum); hwnd != 0; hwnd = WinGetNextWindow(henum)) n += WinIsWindowVisible(hwnd);
    WinEndEnumWindows(henum);
    return n;
  };
  for (const Case& c : cases) {
    NewCase(std::string("help library ") + c.what);
    SCOPED_TRACE(c.what);
    std::filesystem::remove(helpDir / "ZORIVA.HLP");
    if (c.bytes) helpDir.Write("ZORIVA.HLP", *c.bytes);
    int shownBefore = 0;
    Step([&] {
      EXPECT_EQ(display().Alarms(), c.works ? std::vector<ULONG>{} : std::vector<ULONG>{WA_ERROR});
      shownBefore = topLevelCount();
      display().PressKey(VK_F1);
    });
    Step([&] { MenuKeys('h', 'h'); });
    Step([&] {
      EXPECT_EQ(topLevelCount() > shownBefore, c.works);
      EXPECT_NE(MainFrame(), 0u);
    });
    EXPECT_EQ(Run({"D:\\NONE.TXT"}), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(boxes_.empty());
  }
}

// The icon file missing, empty or damaged: the product information box still opens and
// closes, with the system's application icon; a sound icon file gives its own icon.
TEST_F(HostileFilesTest, MissingOrDamagedIconFileStillShowsProductInformation) {
  programPath_ = "D:\\ZORIVA.EXE";
  std::ifstream sound(std::string(ZORIVA_SOURCE_DIR) + "/res/MIRDO.ICO", std::ios::binary);
  const std::string icon{std::istreambuf_iterator<char>(sound), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(icon.empty());
  struct Case {
    const char* what;
    std::optional<std::string> bytes;
    bool own;  // Its own icon shows, not the default.
  };
  const Case cases[] = {{"missing", std::nullopt, false},
                        {"empty", std::string(), false},
                        {"cut short", icon.substr(0, 30), false},
                        {"claims huge entries", std::string("\0\0\1\0\xFF\xFF", 6) + std::string(64, '\xFF'), false},
                        {"sound", icon, true}};
  for (const Case& c : cases) {
    NewCase(std::string("icon file ") + c.what);
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / "MIRDO.ICO");
    if (c.bytes) dir_.Write("MIRDO.ICO", *c.bytes);
    HPOINTER shown = 0;
    Step([&] {
      OnDialog([&](HWND hwndBox) {
        shown = LONGFROMMR(WinSendDlgItemMsg(hwndBox, IDC_ABOUT_ICON, SM_QUERYHANDLE, 0, 0));
        Click(WinWindowFromID(hwndBox, IDC_ABOUT_OK));
      });
      MenuKeys('h', 'p');
    });
    Step([&] { EXPECT_TRUE(WinIsWindowEnabled(MainFrame())); });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(dialogTitles_, std::vector<std::string>{"TALVO: Product Information"});
    EXPECT_NE(shown, 0u);
    EXPECT_EQ(shown == WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE), !c.own);
  }
}

// With neither the editor nor the desktop's opener on the PATH, Edit does nothing visible:
// no box, no child process left behind, and the program goes on. With a stub editor the
// editor's process is not left as a zombie either.
TEST_F(HostileFilesTest, EditWithoutEditorDoesNothingAndLeavesNoProcess) {
  dir_.Write("E.TXT", "edit me\n");
  {
    zoriva::test::TempDir emptyBin;
    const ScopedEnv path("PATH", emptyBin.path());
    Step([this] { MenuKeys('e', 0); });
    Step([this] {
      EXPECT_FALSE(HasChildProcess());
      Click(Control(IDC_BROWSE));
    });
    Step([this] { EXPECT_EQ(ListContents(), ExpectedListing("edit me\n", false, false)); });
    EXPECT_EQ(Run({"D:\\E.TXT"}), 0);
  }
  EXPECT_TRUE(ScriptFinished());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(modalLoops_, 0);

  NewCase("stub editor");
  EditorStub editor;
  Step([this] { MenuKeys('e', 0); });
  EXPECT_EQ(Run({"D:\\E.TXT"}), 0);
  EXPECT_EQ(editor.Arguments(), std::vector<std::string>{dir_ / "E.TXT"});
  EXPECT_FALSE(HasChildProcess());
}

// ---------------------------------------------------------------------------
// The program never writes the file it views
// ---------------------------------------------------------------------------

// Every command in turn on one file: after each, the file's bytes, size, modification,
// change and access times are as before, and its folder holds no new name.
TEST_F(HostileFilesTest, NoCommandChangesTheViewedFile) {
  EditorStub editor;
  zoriva::test::TempDir helpDir;
  std::ifstream sound(std::string(ZORIVA_SOURCE_DIR) + "/res/ZORIVA.HLP", std::ios::binary);
  helpDir.Write("ZORIVA.HLP", std::string{std::istreambuf_iterator<char>(sound), std::istreambuf_iterator<char>()});
  const ScopedEnv help("HELP", helpDir.path());

  dir_.Write("VIEW/Viewed.Txt", "ab\r\ncd\ref\n" + std::string(150, 'x') + std::string("\nnul\0byte\n\x1A", 11));
  const std::string file = dir_ / "VIEW/Viewed.Txt";
  // Times far in the past, so that any change to them shows whatever the clock's grain.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
  const FileSnapshot before = Snapshot(file);
  const std::set<std::string> namesBefore = NamesIn(dir_ / "VIEW");
  std::vector<std::string> commands;
  auto command = [&](const std::string& name, std::function<void()> act) {
    Step([&, name, act] {
      commands.push_back(name);
      act();
    });
    Step([&, name] {
      EXPECT_EQ(Snapshot(file), before) << "after " << name;
      EXPECT_EQ(NamesIn(dir_ / "VIEW"), namesBefore) << "after " << name;
    });
  };
  command("Open", [&] { ChooseInDialog("D:\\VIEW\\Viewed.Txt"); });
  for (int form = 0; form < 4; ++form) {
    command("Browse form " + std::to_string(form), [&, form] {
      if (Checked(IDC_CRLF) != ((form & 1) != 0)) Click(Control(IDC_CRLF));
      if (Checked(IDC_HEX) != ((form & 2) != 0)) Click(Control(IDC_HEX));
      if (form % 2 == 0) {
        Click(Control(IDC_BROWSE));
      } else {
        MenuKeys('f', 'b');
      }
    });
  }
  command("Copy", [&] { FocusByTab(Control(IDC_LIST)); });
  command("Copy keys", [&] { display().PressChar('c', KC_CTRL); });
  command("Edit", [&] {
    MenuKeys('e', 0);
    Step([&] { EXPECT_EQ(editor.Arguments(), std::vector<std::string>{file}); });
  });
  command("Product information", [&] {
    OnDialog([&](HWND hwndBox) { Click(WinWindowFromID(hwndBox, IDC_ABOUT_OK)); });
    MenuKeys('h', 'p');
  });
  command("Drop", [&] { Drop(file); });
  command("Exit question, Cancel", [&] {
    Answer(MBID_CANCEL);
    display().PressKey(VK_ESC);
  });
  command("Exit button, Cancel", [&] {
    Answer(MBID_CANCEL);
    Click(Control(IDC_EXIT));
  });
  command("Help index", [&] { MenuKeys('h', 'i'); });
  command("General help", [&] { MenuKeys('h', 'h'); });
  command("F1", [&] { display().PressKey(VK_F1); });
  // The help window took the focus: it is closed from the desktop, then Esc asks the
  // exit question in the main window.
  Step([&] {
    EXPECT_NE(display().HostClipboard(), "");
    const HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    ASSERT_NE(active, MainFrame()) << "no help window came up";
    pm::InputEvent close;
    close.type = pm::InputEvent::Type::CloseRequest;
    close.hwnd = active;
    display().Push(close);
  });
  Step([&] {
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), MainFrame());
    commands.push_back("Exit");
    Answer(MBID_OK);
    display().PressKey(VK_ESC);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(commands.size(), 16u);
  EXPECT_EQ(commands.back(), "Exit");
  EXPECT_EQ(Snapshot(file), before) << "after the end";
  EXPECT_EQ(NamesIn(dir_ / "VIEW"), namesBefore);
  std::vector<std::string> titles;
  for (const BoxSeen& box : boxes_) titles.push_back(box.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Confirm", "Zoriva V.2.0", "Confirm"}));
}

}  // namespace
}  // namespace program_test
