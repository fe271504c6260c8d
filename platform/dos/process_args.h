// The arguments a desktop hands the viewer, put in the form the program expects:
// the program's own path and a dropped file name as fully qualified DOS names.
#pragma once

#include <string>
#include <vector>

namespace zoriva::dos {

// An argument vector that owns its strings; argv() ends with a null pointer.
class StartArguments {
 public:
  explicit StartArguments(std::vector<std::string> values);
  StartArguments(const StartArguments&) = delete;
  StartArguments& operator=(const StartArguments&) = delete;

  int argc() const { return static_cast<int>(values_.size()); }
  char** argv() { return pointers_.data(); }
  const std::vector<std::string>& values() const { return values_; }

 private:
  std::vector<std::string> values_;  // The arguments.
  std::vector<char*> pointers_;      // Pointers into values_, then null.
};

// Converts the host's arguments:
// - A first argument "--" is dropped, so that the one after it is argv[1] whatever it
//   starts with ("zoriva -- -notes.txt").
// - argv[0] becomes the DOS form of programHostPath (kept as given when that has no
//   DOS form of at most 259 characters; made up when argc is 0).
// - argv[1], when it is not empty and either names an existing host entry or does not
//   start with a letter and a colon, is a host path (relative to the host's current
//   directory; without the drive form it need not exist) and becomes its DOS form; when
//   that form does not fit 259 characters the argument passes unchanged, so the
//   program's start-file rules fall back to their default. Any other argument with a
//   letter and a colon is a DOS name already and passes unchanged.
// - Every other argument passes unchanged.
StartArguments ConvertStartArguments(int argc, char* argv[], const std::string& programHostPath);

// The host path of the running program's executable ("/proc/self/exe"), or empty.
std::string QueryProgramHostPath();

}  // namespace zoriva::dos
