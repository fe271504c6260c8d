// Starting programs: the program is found on the PATH and started detached in a session
// of its own with posix_spawn, its one argument handed over intact, never to a shell.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/host_file.h"

extern char** environ;

namespace zoriva::dos {
namespace {

// The system editor's classic name. Where no program of that name is installed, the
// platform's editor is the desktop's default opener for the file's type.
constexpr char kSystemEditor[] = "E.EXE";
constexpr char kDesktopOpener[] = "xdg-open";

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The program's host path: a name with a separator is a DOS path; a bare name is looked
// for in each PATH folder as written, then in lower case ("E.EXE" finds "e.exe").
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.find_first_of("\\/:") != std::string::npos) {
    std::string hostPath;
    if (ResolveDosPath(name.c_str(), hostPath) == NO_ERROR && IsExecutableFile(hostPath)) return hostPath;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  const std::string candidates[] = {DosNameToHost(name), Lowered(DosNameToHost(name))};
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    // An empty entry means the current folder, which is never searched: a file dropped
    // into the folder being viewed must not be run in the editor's place.
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder.front() != '/') continue;
    for (const std::string& candidate : candidates) {
      if (IsExecutableFile(folder + "/" + candidate)) return folder + "/" + candidate;
    }
  }
  return std::nullopt;
}

// The argument as the host program needs it: a DOS name of an existing file becomes its
// host path (a host program cannot read a DOS name); anything else passes as held. For
// the opener, which takes no "--", a leading '-' is made harmless by an absolute path.
std::string HostArgument(const std::string& argument, bool forOpener) {
  std::string hostPath;
  struct stat st {};
  if (ResolveDosPath(argument.c_str(), hostPath) == NO_ERROR && stat(hostPath.c_str(), &st) == 0) return hostPath;
  if (forOpener && !argument.empty() && argument.front() == '-') {
    char* cwd = getcwd(nullptr, 0);
    std::string absolute = std::string(cwd ? cwd : "") + "/" + argument;
    std::free(cwd);
    return absolute;
  }
  return argument;
}

// "NAME=value\0NAME=value\0\0" as an environment vector.
std::vector<std::string> ParseEnvironment(PCSZ pEnv) {
  std::vector<std::string> entries;
  for (const char* p = pEnv; *p; p += std::strlen(p) + 1) entries.emplace_back(p);
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts program detached and gives its process id. A middle process spawns the
// program and ends at once; the program, orphaned, is reaped by the system, so no
// zombie is left and no SIGCHLD handler is needed (one would also reap, and so steal,
// children the rest of the process waits for). Everything the middle process uses is
// prepared before the fork: it only spawns, writes the result and exits.
APIRET SpawnDetached(const std::string& program, std::vector<char*>& argv, char** envp, pid_t& started) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return ERROR_NOT_ENOUGH_MEMORY;
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Detached from the terminal: no input to steal from the shell that started us.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  int report[2];
  APIRET rc = NO_ERROR;
  if (pipe2(report, O_CLOEXEC) != 0) {
    rc = ERROR_TOO_MANY_OPEN_FILES;
  } else {
    const pid_t middle = fork();
    if (middle == 0) {
      pid_t pid = 0;
      const int error = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp);
      const long result = error == 0 ? static_cast<long>(pid) : -static_cast<long>(error);
      (void)!write(report[1], &result, sizeof result);
      _exit(0);
    }
    close(report[1]);
    long result = -EAGAIN;
    if (middle > 0) {
      if (read(report[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = -EAGAIN;
      while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    close(report[0]);
    if (result > 0) {
      started = static_cast<pid_t>(result);
    } else {
      rc = result == -ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : result == -EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc;
}

}  // namespace
}  // namespace zoriva::dos

APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArgs, PCSZ pEnv, PRESULTCODES pRes,
                  PCSZ pName) {
  using namespace zoriva::dos;
  if (!pName || !*pName || !pRes) return ERROR_INVALID_PARAMETER;
  if (execFlag != EXEC_BACKGROUND) return ERROR_INVALID_PARAMETER;
  if (pObjname && cbObjname > 0) pObjname[0] = '\0';

  const std::string name = pName;
  std::string argument;
  if (pArgs) argument = pArgs + std::strlen(pArgs) + 1;  // After the program name and its NUL.

  bool viaOpener = false;
  std::optional<std::string> program = FindProgram(name);
  if (!program && DosNamesEqualIgnoringCase(name, kSystemEditor)) {
    program = FindProgram(kDesktopOpener);
    viaOpener = program.has_value();
  }
  if (!program) {
    if (pObjname && cbObjname > 0) {
      std::strncpy(pObjname, pName, static_cast<size_t>(cbObjname) - 1);
      pObjname[cbObjname - 1] = '\0';
    }
    return ERROR_FILE_NOT_FOUND;
  }

  std::vector<std::string> args = {viaOpener ? std::string(kDesktopOpener) : DosNameToHost(name)};
  // An empty argument string starts the program without an argument.
  if (!argument.empty()) args.push_back(HostArgument(argument, viaOpener));
  std::vector<char*> argv = Pointers(args);
  std::vector<std::string> environment;
  std::vector<char*> envp;
  if (pEnv) {
    environment = ParseEnvironment(pEnv);
    envp = Pointers(environment);
  }
  pid_t pid = 0;
  const APIRET rc = SpawnDetached(*program, argv, pEnv ? envp.data() : environ, pid);
  if (rc != NO_ERROR) return rc;
  pRes->codeTerminate = 0;
  pRes->codeResult = static_cast<ULONG>(pid);
  return NO_ERROR;
}
