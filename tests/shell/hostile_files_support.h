// Support for the odd-file suite: a watchdog per case, snapshots of a file and its folder,
// a stub editor, cases run in a forked child, and a fixture that types names into the dialog.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/shell/program_test_support.h"

namespace program_test {

// The longest a case may take; the watchdog then ends the whole run with a message.
inline constexpr unsigned kCaseSeconds = 20;

// Arms the watchdog for one case; disarms it when it goes.
class CaseTimer {
 public:
  explicit CaseTimer(const std::string& name);
  ~CaseTimer();
  CaseTimer(const CaseTimer&) = delete;
  CaseTimer& operator=(const CaseTimer&) = delete;
};

// The name of the case the watchdog watches.
const char* CurrentCaseName();

// The DOS form the program sees of a host path.
std::string DosFormOf(const std::string& hostPath);
// The text with A..Z made lower case, as the program shows names.
std::string Lowered(std::string text);
// The open error box's lines as the program builds them for a name as shown.
std::vector<std::string> OpenErrorLines(const std::string& shown);
// A message box as one comparable text: its title and lines joined by "|".
std::string Describe(const BoxSeen& box);

// A file's bytes and the stat fields a reader must never change.
struct FileSnapshot {
  std::string bytes;
  off_t size = 0;
  timespec mtime{}, ctime{}, atime{};
  bool operator==(const FileSnapshot& o) const;
};
std::ostream& operator<<(std::ostream& os, const FileSnapshot& s);
// Reads the file without touching its access time.
FileSnapshot Snapshot(const std::string& hostPath);
// The names in a host folder.
std::set<std::string> NamesIn(const std::string& hostDir);

// True when this process has a child left over (running or a zombie).
bool HasChildProcess();
// The read position of this process's descriptor open on hostPath; -1 while none is open.
long long ReadPosition(const std::string& hostPath);

// "E.EXE" on a PATH of its own: it writes its arguments, each followed by a NUL, to a
// record file beside it. PATH comes back when the stub goes.
class EditorStub {
 public:
  EditorStub();
  ~EditorStub();
  EditorStub(const EditorStub&) = delete;
  EditorStub& operator=(const EditorStub&) = delete;

  // The arguments of the next run, waiting up to 5 s for it; {"<none>"} when it never ran.
  std::vector<std::string> Arguments();

 private:
  zoriva::test::TempDir bin_;  // Holds the stub and its record.
  std::string saved_;          // PATH before.
};

// An environment variable set for the object's lifetime, then put back as it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;   // The variable.
  bool wasSet_;        // It existed before.
  std::string saved_;  // Its value before.
};

class HostileFilesTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a fresh case within a test: boxes, dialog titles, beeps and the watchdog start
  // again (alarms start again with every run).
  void NewCase(const std::string& name);

  // Chooses a name in the file dialog by typing it and Enter; the dialog must then have
  // gone (else Esc closes it and the case fails).
  void ChooseInDialog(const std::string& typed);
  // Types a name the file dialog must not take: it stays open, and Esc then closes it.
  void RefuseInDialog(const std::string& typed);

  // Runs body in a forked child (as the unprivileged user "nobody" when dropRoot and this
  // process is root) and gives back what it returned; "SKIP: ..." when the child could not
  // give up root. The watchdog ends the child with the run.
  std::string InChild(bool dropRoot, const std::function<std::string()>& body);

 private:
  std::unique_ptr<CaseTimer> timer_;  // The running case's watchdog.
};

}  // namespace program_test
