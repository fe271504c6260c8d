// A Browse that runs in slices from the message loop, the whole program on the headless
// display: the list equals the engine's listing, paint and posted messages are handled
// between slices, the progress line and the wait pointer, Esc cancelling, and every command
// that can come while a Browse runs (Exit, Open, a drop, Browse again, Close, WM_QUIT).
// ZORIVA_BROWSE_SLICE_ENTRIES makes slices of whole blocks of about N entries, so that a
// small file runs in a known number of slices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/window/browse_job.h"
#include "browser/window/entry_hand_off.h"
#include "platform/dos/beep_recorder.h"
#include "res/ids.h"
#include "tests/shell/hostile_files_support.h"
#include "tests/shell/program_test_support.h"
#include "tools/main_window_probe.h"

namespace program_test {
namespace {

// The message the probe posts to the main dialog after each slice.
constexpr ULONG WM_PROBE = WM_USER + 0x77;
// Entries per slice in these tests.
constexpr size_t kSlice = 100;

// One thing the main dialog handled while a Browse ran, with the list's length then.
struct Seen {
  std::string what;  // "slice" (after it), "posted" or "paint".
  ULONG count;       // Entries in the list.
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.what << ' ' << s.count; }

ULONG ListCount() { return LONGFROMMR(WinSendMsg(probe::MainControl(IDC_LIST), LM_QUERYITEMCOUNT, 0, 0)); }

std::string WindowText(HWND hwnd) {
  char sz[512] = "";
  WinQueryWindowText(hwnd, sizeof sz, sz);
  return sz;
}

// Watches the main dialog through a subclass: records each Browse slice (WM_TIMER
// TID_BROWSE), then invalidates the dialog and posts it WM_PROBE, and records when these
// are handled. `afterSlice` may act (queue input) after the slice with the given number.
class SliceProbe {
 public:
  SliceProbe() { current_ = this; }
  ~SliceProbe() { current_ = nullptr; }
  SliceProbe(const SliceProbe&) = delete;
  SliceProbe& operator=(const SliceProbe&) = delete;

  void Attach() { old_ = WinSubclassWindow(WinWindowFromID(probe::MainFrame(), FID_CLIENT), Proc); }

  std::vector<Seen> seen;                    // In the order handled.
  std::vector<std::string> infoLines;        // The information line after each slice.
  std::vector<bool> waitAfter;               // The wait pointer showed after each slice.
  size_t slicesInModalLoops = 0;             // Slices while the main frame was disabled.
  int slices = 0;                            // Slices seen.
  std::function<void(int)> afterSlice;       // Acts after a slice.

 private:
  static MRESULT Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    SliceProbe& p = *current_;
    switch (msg) {
      case WM_TIMER: {
        if (LONGFROMMP(mp1) != TID_BROWSE) break;
        if (!WinIsWindowEnabled(probe::MainFrame())) ++p.slicesInModalLoops;
        const MRESULT r = p.old_(hwnd, msg, mp1, mp2);
        ++p.slices;
        p.seen.push_back({"slice", ListCount()});
        p.infoLines.push_back(WindowText(probe::MainControl(IDC_FILEINFO)));
        p.waitAfter.push_back(WinQueryPointer(HWND_DESKTOP) == WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
        WinInvalidateRect(hwnd, nullptr, TRUE);
        WinPostMsg(hwnd, WM_PROBE, 0, 0);
        if (p.afterSlice) p.afterSlice(p.slices);
        return r;
      }
      case WM_PROBE:
        p.seen.push_back({"posted", ListCount()});
        return 0;
      case WM_PAINT:
        p.seen.push_back({"paint", ListCount()});
        break;
      default:
        break;
    }
    return p.old_(hwnd, msg, mp1, mp2);
  }

  static SliceProbe* current_;  // The probe the subclass procedure reports to.
  PFNWP old_ = nullptr;         // The dialog's own procedure.
};
SliceProbe* SliceProbe::current_ = nullptr;

// Lines of many lengths: short, empty, longer than a record and longer than a text-mode
// piece, with CR LF, lone CR and a NUL, about 2,000 entries in every form.
std::string VariedText() {
  std::string text;
  for (int i = 0; i < 700; ++i) {
    const size_t length = (static_cast<size_t>(i) * 37) % (i % 50 == 0 ? 1200 : 90);
    std::string line(length, static_cast<char>('a' + i % 26));
    if (i % 7 == 0 && !line.empty()) line[0] = '\0';
    text += line + (i % 3 == 0 ? "\r\n" : i % 11 == 0 ? "\r" : "\n");
  }
  return text;
}

// The size of the blocks a Hex listing (groups of 3) or a plain one hands over.
size_t BlockOf(bool fHex) { return fHex ? (kSlice + 2) / 3 * 3 : kSlice; }

class BrowseSlicesTest : public ProgramTest {
 protected:
  ScopedEnv slices_{"ZORIVA_BROWSE_SLICE_ENTRIES", std::to_string(kSlice)};
  SliceProbe probe_;
};

// Every form in slices of one block: the final list is the engine's listing; after each
// slice the posted message and the paint of the main dialog come before the next slice;
// the progress line stands on the information line and the wait pointer shows throughout;
// both go back at the end.
TEST_F(BrowseSlicesTest, SlicedBrowseListsLikeTheEngineAndLetsPaintAndMessagesIn) {
  const std::string text = VariedText();
  dir_.Write("VARIED.TXT", text);
  struct Form {
    bool fCrLf, fHex;
  };
  for (const Form form : {Form{false, false}, Form{false, true}, Form{true, false}, Form{true, true}}) {
    SCOPED_TRACE(testing::Message() << "CR/LF " << form.fCrLf << ", Hex " << form.fHex);
    probe_.seen.clear();
    probe_.infoLines.clear();
    probe_.waitAfter.clear();
    const std::vector<ListEntry> expected = ExpectedListing(text, form.fCrLf, form.fHex);
    std::string infoBefore;
    Step([&] {
      probe_.Attach();
      infoBefore = TextOf(Control(IDC_FILEINFO));
      if (form.fCrLf) Click(Control(IDC_CRLF));
      if (form.fHex) Click(Control(IDC_HEX));
      Click(Control(IDC_BROWSE));
    });
    std::vector<ListEntry> listed;
    Step([&] {
      listed = ListContents();
      EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), infoBefore);
      EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    });
    EXPECT_EQ(Run({"D:\\VARIED.TXT"}), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(boxes_.empty());
    // The first block went in inside the command; each slice after it adds one block.
    const size_t block = BlockOf(form.fHex);
    ASSERT_GT(expected.size(), 3 * block);
    std::vector<Seen> table;
    for (size_t count = 2 * block;; count += block) {
      const ULONG shown = static_cast<ULONG>(std::min(count, expected.size()));
      table.push_back({"slice", shown});
      table.push_back({"posted", shown});
      table.push_back({"paint", shown});
      if (shown == expected.size()) break;
    }
    EXPECT_EQ(probe_.seen, table);
    // The wait pointer after every slice but the last, which puts the arrow back.
    std::vector<bool> waits(table.size() / 3, true);
    waits.back() = false;
    EXPECT_EQ(probe_.waitAfter, waits);
    // The progress line after every slice but the last, which puts the line back.
    ASSERT_EQ(probe_.infoLines.size(), table.size() / 3);
    for (size_t i = 0; i + 1 < probe_.infoLines.size(); ++i) {
      EXPECT_EQ(probe_.infoLines[i].rfind("Listing... ", 0), 0u) << probe_.infoLines[i];
      EXPECT_NE(probe_.infoLines[i].find(" KiB) - Esc cancels"), std::string::npos) << probe_.infoLines[i];
    }
    EXPECT_EQ(probe_.infoLines.back(), infoBefore);
  }
}

// Esc while a Hex listing runs: the list holds whole lines with their hex rows (blocks
// close before a line), the ZRV303 box says how many, and nothing is listed after it.
TEST_F(BrowseSlicesTest, EscCancelsKeepingWholeLinesAndSaysHowMany) {
  const std::string text = VariedText();
  dir_.Write("VARIED.TXT", text);
  Answer(MBID_OK);
  probe_.afterSlice = [this](int slice) {
    if (slice == 2) display().PressKey(VK_ESC);
  };
  std::vector<ListEntry> listed;
  std::string infoBefore;
  Step([&] {
    probe_.Attach();
    infoBefore = TextOf(Control(IDC_FILEINFO));
    Click(Control(IDC_HEX));
    Click(Control(IDC_BROWSE));
  });
  Step([&] {
    listed = ListContents();
    EXPECT_EQ(TextOf(Control(IDC_FILEINFO)), infoBefore);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  });
  EXPECT_EQ(Run({"D:\\VARIED.TXT"}), 0);
  EXPECT_TRUE(ScriptFinished());
  const size_t held = 3 * BlockOf(true);
  ASSERT_EQ(listed.size(), held);
  const std::vector<ListEntry> expected = ExpectedListing(text, false, true);
  EXPECT_EQ(listed, std::vector<ListEntry>(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(held)));
  EXPECT_EQ(held % 3, 0u) << "every line comes with its two hex rows";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "Listing incomplete");
  EXPECT_EQ(boxes_[0].lines, (std::vector<std::string>{"ZRV303  Listing cancelled.",
                                                       "The list holds only the first " + std::to_string(held) +
                                                           " entries."}));
  EXPECT_EQ(boxes_[0].flStyle, MB_OK | MB_INFORMATION | MB_MOVEABLE);
  EXPECT_EQ(probe_.slices, 2);
  EXPECT_TRUE(zoriva::dos::BeepRecorder::Process().Calls().empty());
}

// What each command does when it comes after the second slice of a running Browse.
struct CommandCase {
  const char* name;
  std::function<void(BrowseSlicesTest&)> act;  // Queues the command's input.
  std::vector<ULONG> answers;                  // Buttons for the boxes that come.
  std::vector<std::string> boxTitles;          // The boxes that came up.
  bool fExits;                                 // The program ends after it.
  bool fWholeListing;                          // The Browse ran to its end (else it
                                               // stopped after three blocks).
  std::string name2;                           // The file-name button afterwards ("" = as before).
};

class BrowseCommands : public BrowseSlicesTest, public ::testing::WithParamInterface<CommandCase> {
 public:
  void ClickControl(ULONG id) { Click(Control(id)); }
  void DropHost(const std::string& name) { Drop(dir_ / name); }
  void Keys(char a, char b) { MenuKeys(a, b); }
  void TypeInNextDialog(const std::string& name) {
    OnDialog([this, name](HWND) {
      display().TypeText(name);
      display().PressKey(VK_NEWLINE);
    });
  }
  void EscInNextDialog() {
    OnDialog([this](HWND) { display().PressKey(VK_ESC); });
  }
  pm::headless::HeadlessDisplay& Screen() { return display(); }
};

TEST_P(BrowseCommands, CommandDuringABrowseWaitsOrEndsItFirst) {
  const CommandCase& c = GetParam();
  const std::string text = VariedText();
  dir_.Write("VARIED.TXT", text);
  dir_.Write("OTHER.TXT", "other\n");
  for (ULONG mbid : c.answers) Answer(mbid);
  probe_.afterSlice = [this, &c](int slice) {
    if (slice == 2) c.act(*this);
  };
  std::vector<ListEntry> listed;
  std::string name;
  Step([&] {
    probe_.Attach();
    Click(Control(IDC_BROWSE));
  });
  Step([&] {
    listed = ListContents();
    name = TextOf(Control(IDC_FILENAME));
  });
  EXPECT_EQ(Run({"D:\\VARIED.TXT"}), 0);
  EXPECT_EQ(ScriptFinished(), !c.fExits);
  std::vector<std::string> titles;
  for (const BoxSeen& box : boxes_) titles.push_back(box.title);
  EXPECT_EQ(titles, c.boxTitles);
  EXPECT_EQ(probe_.slicesInModalLoops, 0u) << "a slice ran inside a modal loop";
  if (c.fExits) return;
  const std::vector<ListEntry> expected = ExpectedListing(text, false, false);
  if (c.fWholeListing) {
    EXPECT_EQ(listed, expected);
  } else {
    // The first block came inside the command, two more in the two slices.
    ASSERT_EQ(listed.size(), 3 * kSlice);
    EXPECT_EQ(listed, std::vector<ListEntry>(expected.begin(), expected.begin() + 3 * kSlice));
  }
  EXPECT_EQ(name, c.name2.empty() ? "d:\\varied.txt" : c.name2);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BrowseCommands,
    ::testing::Values(
        CommandCase{"ExitButtonAnsweredCancelLetsItFinish", [](BrowseSlicesTest& t) {
                      static_cast<BrowseCommands&>(t).ClickControl(IDC_EXIT);
                    },
                    {MBID_CANCEL}, {"Zoriva V.2.0"}, false, true, ""},
        CommandCase{"ExitButtonAnsweredOkEnds", [](BrowseSlicesTest& t) {
                      static_cast<BrowseCommands&>(t).ClickControl(IDC_EXIT);
                    },
                    {MBID_OK}, {"Zoriva V.2.0"}, true, false, ""},
        CommandCase{"ExitFromTheMenuAsksAndEnds", [](BrowseSlicesTest& t) {
                      static_cast<BrowseCommands&>(t).Keys('f', 'x');
                    },
                    {MBID_OK}, {"Confirm"}, true, false, ""},
        CommandCase{"OpenCancelledLetsItFinish", [](BrowseSlicesTest& t) {
                      auto& b = static_cast<BrowseCommands&>(t);
                      b.EscInNextDialog();
                      b.ClickControl(IDC_FILENAME);
                    },
                    {}, {}, false, true, ""},
        CommandCase{"OpenChoosingAFileEndsIt", [](BrowseSlicesTest& t) {
                      auto& b = static_cast<BrowseCommands&>(t);
                      b.TypeInNextDialog("D:\\OTHER.TXT");
                      b.ClickControl(IDC_FILENAME);
                    },
                    {}, {}, false, false, "d:\\other.txt"},
        CommandCase{"DropEndsIt", [](BrowseSlicesTest& t) { static_cast<BrowseCommands&>(t).DropHost("OTHER.TXT"); },
                    {}, {}, false, false, "d:\\other.txt"},
        CommandCase{"BrowseAgainStartsOver", [](BrowseSlicesTest& t) {
                      static_cast<BrowseCommands&>(t).ClickControl(IDC_BROWSE);
                    },
                    {}, {}, false, true, ""},
        CommandCase{"CloseFromTheDesktopEnds", [](BrowseSlicesTest& t) {
                      pm::InputEvent close;
                      close.type = pm::InputEvent::Type::CloseRequest;
                      close.hwnd = probe::MainFrame();
                      static_cast<BrowseCommands&>(t).Screen().Push(close);
                    },
                    {}, {}, true, false, ""},
        CommandCase{"QuitPostedEnds", [](BrowseSlicesTest&) { WinPostMsg(0, WM_QUIT, 0, 0); }, {}, {}, true, false,
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The progress line: KiB under 1 MiB, MiB with grouped digits above, a grown file as done.
TEST(BrowseProgressLine, ShowsPercentAndSizes) {
  struct Case {
    std::uint64_t done, total;
    const char* line;
  };
  constexpr std::uint64_t kMiB = 1 << 20;
  const Case cases[] = {
      {0, 1000, "Listing... 0 % (0 of 0 KiB) - Esc cancels"},
      {512 * 1024, 1000 * 1024, "Listing... 51 % (512 of 1,000 KiB) - Esc cancels"},
      {460 * kMiB, 1024 * kMiB, "Listing... 44 % (460 of 1,024 MiB) - Esc cancels"},
      {3 * 1024 * kMiB, 3 * 1024 * kMiB, "Listing... 100 % (3,072 of 3,072 MiB) - Esc cancels"},
      {5 * kMiB, 4 * kMiB, "Listing... 100 % (4 of 4 MiB) - Esc cancels"},
      {2 * kMiB, 0, "Listing... 2 MiB - Esc cancels"},
      {(std::uint64_t{1} << 50) - 1, std::uint64_t{1} << 50, "Listing... 99 % (1,073,741,823 of 1,073,741,824 MiB) - Esc cancels"},
  };
  for (const Case& c : cases) {
    char sz[CCH_BROWSE_PROGRESS];
    FormatBrowseProgress(sz, sizeof sz, c.done, c.total);
    EXPECT_STREQ(sz, c.line) << c.done << " of " << c.total;
  }
}

// A later slice lasts ten times the time spent between slices, within its bounds: a quick
// screen keeps the window answering every 30 ms, a slow one costs at most about a tenth.
TEST(BrowseSliceLength, FollowsTheTimeBetweenSlicesWithinItsBounds) {
  using std::chrono::microseconds;
  using std::chrono::milliseconds;
  const BrowseBudget budget;
  const struct {
    microseconds between;
    milliseconds slice;
  } cases[] = {
      {microseconds(0), milliseconds(30)},        {microseconds(2'000), milliseconds(30)},
      {microseconds(4'500), milliseconds(45)},    {microseconds(10'000), milliseconds(100)},
      {microseconds(5'000'000), milliseconds(100)}, {microseconds(-1'000), milliseconds(30)},
  };
  for (const auto& c : cases) EXPECT_EQ(SliceLength(budget, c.between), c.slice) << c.between.count() << " us";
}

}  // namespace
}  // namespace program_test
