// Test helper: runs a check in a forked child that has given up root for the unprivileged
// user "nobody", for what root would be allowed anyway (reading files of any mode).
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace zoriva::test {

inline constexpr uid_t kNobody = 65534;

// Gives up root for "nobody" (groups, group and user); false when the system refuses.
inline bool DropRootToNobody() {
  return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0;
}

enum class NobodyRun { kPassed, kFailed, kCannotDropRoot };

// Runs `check` in a forked child as "nobody"; it returns true when it passed. The child
// ends with _exit, so no destructor of the parent's state runs twice.
inline NobodyRun RunAsNobody(const std::function<bool()>& check) {
  constexpr int kCannotDrop = 77;
  const pid_t child = fork();
  if (child < 0) return NobodyRun::kFailed;
  if (child == 0) {
    if (!DropRootToNobody()) _exit(kCannotDrop);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return NobodyRun::kFailed;
  }
  if (!WIFEXITED(status)) return NobodyRun::kFailed;
  if (WEXITSTATUS(status) == kCannotDrop) return NobodyRun::kCannotDropRoot;
  return WEXITSTATUS(status) == 0 ? NobodyRun::kPassed : NobodyRun::kFailed;
}

}  // namespace zoriva::test
