// Conversion of the process's host arguments into DOS form before the program's
// entry runs: its own path and the first argument as fully qualified DOS names.
#include "platform/dos/process_args.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/dos/dos_api.h"
#include "platform/dos/dos_path.h"

namespace zoriva::dos {
namespace {

bool StartsWithDriveLetter(const char* text) {
  const char c = text[0];
  return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && text[1] == ':';
}

// Whether the host has an entry of that name (relative to its current directory); a
// dangling link counts, since the name is then still that entry and not a DOS name.
bool HostEntryExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

StartArguments::StartArguments(std::vector<std::string> values) : values_(std::move(values)) {
  pointers_.reserve(values_.size() + 1);
  for (auto& value : values_) pointers_.push_back(value.data());
  pointers_.push_back(nullptr);
}

StartArguments ConvertStartArguments(int argc, char* argv[], const std::string& programHostPath) {
  std::vector<std::string> values;
  for (int i = 0; i < argc; ++i) values.emplace_back(argv[i] ? argv[i] : "");
  if (values.empty()) values.emplace_back(programHostPath);
  // "--" ends the host's options: the argument after it is the start file even when it
  // starts with a dash (the host options themselves are answered before this point).
  if (values.size() > 1 && values[1] == "--") values.erase(values.begin() + 1);

  std::string dos;
  if (!programHostPath.empty() && HostPathToDos(programHostPath.c_str(), dos) == NO_ERROR) values[0] = dos;
  // A host file of that name wins over the DOS reading: "c:evil.txt" in the current folder
  // is that file, not "evil.txt" on drive C.
  if (values.size() > 1 && !values[1].empty() &&
      (!StartsWithDriveLetter(values[1].c_str()) || HostEntryExists(values[1])) &&
      HostPathToDos(values[1].c_str(), dos) == NO_ERROR) {
    values[1] = dos;
  }
  return StartArguments(std::move(values));
}

std::string QueryProgramHostPath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace zoriva::dos
