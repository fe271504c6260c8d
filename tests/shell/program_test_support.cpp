// The whole-program fixture: drive D: mapped to a temporary folder, the headless display
// installed for the program's own WinInitialize, steps run when input runs dry.
#include "tests/shell/program_test_support.h"

#include <cstring>

#include "browser/file_info_text.h"
#include "browser/listing.h"
#include "platform/dos/beep_recorder.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/process_start.h"
#include "platform/pm/dialogs/message_box.h"
#include "res/ids.h"
#include "tests/browser/memory_source.h"
#include "tools/main_window_probe.h"

namespace program_test {

// Plays a test's script against the program from inside the program's own waits. Run installs two
// hooks on the display and calls AppMain, which returns only when the program ends. The idle hook
// feeds queued steps, while the modal hook records each dialog and uses up the prepared answers
// and scripts. Steps, answers and scripts are dropped after a run, whereas the recorded boxes and
// titles pile up across runs of one test. The remaining helpers read window state through messages
// or queue input.
std::ostream& operator<<(std::ostream& os, const ListEntry& e) {
  return os << (e.selected ? "[*] \"" : "[ ] \"") << e.text << '"';
}

namespace {

class VectorSink final : public ListingSink {
 public:
  bool Entry(std::string_view text, bool fSelected) override {
    entries.push_back({std::string(text), fSelected});
    return true;
  }
  std::vector<ListEntry> entries;
};

}  // namespace

std::string InfoLineOf(const std::string& dosName) {
  HFILE hf = 0;
  ULONG action = 0;
  // Without a create flag, a missing file makes the open fail instead of being created.
  if (DosOpen(dosName.c_str(), &hf, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY,
              nullptr) != NO_ERROR) {
    return "";
  }
  FILESTATUS4L info{};
  DosQueryFileInfo(hf, FIL_QUERYEASIZEL, &info, sizeof info);
  DosClose(hf);
  char sz[CCH_FILE_INFO_TEXT];
  FormatFileInfoText(sz, sizeof sz, &info);
  return sz;
}

void ProgramTest::SetUp() {
  zoriva::dos::ResetDrives();
  ASSERT_TRUE(zoriva::dos::MapDrive('D', dir_.path()));
  zoriva::dos::BeepRecorder::Process().Clear();
}

// Runs before dir_ is destroyed, so no drive stays mapped to a deleted folder.
void ProgramTest::TearDown() { zoriva::dos::ResetDrives(); }

void ProgramTest::Step(std::function<void()> step) {
  // Steps added while one runs go right after it.
  if (display_ != nullptr) {
    // next_ already points past the running step: while step 0 runs it is 1, so the new step lands
    // at index 1.
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_), std::move(step));
  } else {
    steps_.push_back(std::move(step));
  }
}

void ProgramTest::RunIdleSteps() {
  while (next_ < steps_.size() && display_->PendingEvents() == 0) {
    // Moved out first because the step may call Step, whose insert can shift or reallocate steps_
    // under a function still running.
    std::function<void()> step = std::move(steps_[next_]);
    ++next_;
    const std::uint64_t before = display_->Milliseconds();
    step();
    // A step that moved the clock on lets the program's timers fire before the next step.
    if (display_->Milliseconds() != before) break;
  }
}

void ProgramTest::OnModalLoop(HWND hwndModal) {
  ++modalLoops_;
  // Only a message box has its text lines as children of the frame.
  if (WinWindowFromID(hwndModal, pm::kMsgBoxFirstLineId) == 0) {
    dialogTitles_.push_back(TextOf(hwndModal));
    if (dialogScripts_.empty()) return;
    // Taken off the queue before it runs, so the script can call OnDialog itself.
    std::function<void(HWND)> script = std::move(dialogScripts_.front());
    dialogScripts_.erase(dialogScripts_.begin());
    script(hwndModal);
    return;
  }
  auto* info = static_cast<pm::MessageBoxInfo*>(WinQueryWindowPtr(hwndModal, QWL_USER));
  // Such a box counts in modalLoops_ but is not added to boxes_.
  if (info == nullptr) return;
  BoxSeen box;
  box.title = TextOf(hwndModal);
  box.lines = info->lines;
  box.flStyle = info->flStyle;
  box.idWindow = WinQueryWindowUShort(hwndModal, QWS_ID);
  box.hwndOwner = WinQueryWindow(hwndModal, QW_OWNER);
  boxes_.push_back(box);
  if (answers_.empty()) return;
  const ULONG mbid = answers_.front();
  answers_.erase(answers_.begin());
  const HWND hwndButton = probe::FindDescendant(hwndModal, mbid);
  // A failed assertion only returns from this hook; the answer is already used up and the box gets
  // no click.
  ASSERT_NE(hwndButton, 0u) << "no button " << mbid << " in box " << box.title;
  Click(hwndButton);
}

int ProgramTest::Run(std::vector<std::string> args) {
  display_ = &pm::headless::InstallHeadlessDisplay(1920, 1080);
  display_->SetIdleHook([this] { RunIdleSteps(); });
  display_->SetModalHook([this](HWND hwnd) { OnModalLoop(hwnd); });
  std::vector<std::string> strings{programPath_};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Taken only once strings is complete, since growing it could invalidate these pointers. With
  // one argument, argc is 2 and argv holds three pointers, the last null.
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int rc = AppMain(static_cast<int>(strings.size()), argv.data());
  // From here Step appends again, and the input helpers must not be called until the next Run.
  display_ = nullptr;
  // Steps a run left unused never carry over to the next run.
  scriptFinished_ = next_ == steps_.size();
  steps_.clear();
  next_ = 0;
  answers_.clear();
  dialogScripts_.clear();
  return rc;
}

HWND ProgramTest::MainFrame() { return probe::MainFrame(); }

HWND ProgramTest::MainDialog() { return WinWindowFromID(MainFrame(), FID_CLIENT); }

HWND ProgramTest::Control(ULONG id) { return WinWindowFromID(MainDialog(), id); }

std::string ProgramTest::TextOf(HWND hwnd) {
  char sz[1024] = "";
  WinQueryWindowText(hwnd, sizeof sz, sz);
  return sz;
}

bool ProgramTest::MenuItemEnabled(USHORT id) {
  const HWND hwndMenu = WinWindowFromID(MainFrame(), FID_MENU);
  const ULONG attr =
      LONGFROMMR(WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED)));
  return (attr & MIA_DISABLED) == 0;
}

bool ProgramTest::Checked(ULONG id) { return LONGFROMMR(WinSendMsg(Control(id), BM_QUERYCHECK, 0, 0)) != 0; }

std::vector<ListEntry> ProgramTest::ListContents() {
  const HWND hwndList = Control(IDC_LIST);
  const ULONG count = LONGFROMMR(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, 0, 0));
  std::vector<ListEntry> out(count);
  for (ULONG i = 0; i < count; ++i) {
    char sz[2048] = "";
    WinSendMsg(hwndList, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof sz), MPFROMP(sz));
    out[i].text = sz;
  }
  // Each query continues after the index passed in. With items 0 and 2 of three selected, the
  // replies are 0, 2, then LIT_NONE, which is not below count and ends the loop.
  ULONG at = static_cast<USHORT>(LIT_FIRST);
  for (;;) {
    const ULONG next = LONGFROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMLONG(at), 0));
    if (next >= count) break;
    out[next].selected = true;
    at = next;
  }
  return out;
}

void ProgramTest::Click(HWND hwnd) { probe::ClickCentre(*display_, hwnd); }

void ProgramTest::Drop(const std::string& hostPath) {
  pm::InputEvent drop;
  drop.type = pm::InputEvent::Type::FileDrop;
  drop.hwnd = MainFrame();
  drop.path = hostPath;
  display_->Push(drop);
}

void ProgramTest::MenuKeys(char submenu, char item) {
  display_->PressChar(submenu, KC_ALT);
  if (item != 0) display_->PressChar(item);
}

// Presses one Tab per step, because focus moves only once the program has handled the key. A
// control two Tabs away takes three calls, the last just returning.
void ProgramTest::FocusByTab(HWND hwnd) {
  if (WinQueryFocus(HWND_DESKTOP) == hwnd) return;
  static int presses = 0;
  ASSERT_LT(++presses, 1000) << "Tab never reaches the control";
  display_->PressKey(VK_TAB);
  Step([this, hwnd] { FocusByTab(hwnd); });
}

std::vector<ListEntry> ProgramTest::ExpectedListing(const std::string& bytes, bool fCrLf, bool fHex) {
  MemorySource source(bytes);
  VectorSink sink;
  BuildListing(source, fCrLf, fHex, 5, sink);
  return sink.entries;
}

}  // namespace program_test
