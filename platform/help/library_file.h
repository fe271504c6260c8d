// Finding and loading a help library file through the DOS layer: the places searched for a
// bare name, and a bounded read that turns any fault into "unreadable".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/help/help_library.h"

namespace pm::help {

// Where a bare library name is looked for, besides the current directory.
struct SearchPlaces {
  std::string helpVariable;  // Value of the HELP environment variable, empty when unset.
  std::string programDir;    // DOS directory of the running program, empty when unknown.
};

// The places of this process: HELP from the environment, the directory of the executable.
SearchPlaces ProcessSearchPlaces();

// The DOS names to try for a library, in order. A name with a drive or a directory is
// taken as it is. A bare name is looked for in each directory of HELP (entries separated
// by ';'; each a DOS path such as "D:\BOOKS", or a host path starting with '/'), then in
// the current directory, then in the program directory.
std::vector<std::string> CandidatePaths(const std::string& name, const SearchPlaces& places);

enum class LoadStatus { kLoaded, kNotFound, kUnreadable };

struct LoadResult {
  LoadStatus status = LoadStatus::kNotFound;
  std::string path;                       // DOS name of the file found (loaded or not).
  std::unique_ptr<HelpLibrary> library;   // Set when loaded.
  std::string error;                      // Why the file found was unreadable.
};

// Loads the first candidate that opens. A found file that is damaged, too large or fails
// to read is unreadable; the search does not go on past it.
LoadResult LoadHelpLibrary(const std::string& name, const SearchPlaces& places);

}  // namespace pm::help
