// Fuzzes DOS path resolution and the start-file path split over a scratch directory of odd
// names: every input either resolves inside the mapped drive or fails with an error code.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/paths.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_table.h"

namespace {

std::string MakeScratch() {
  char pattern[] = "/tmp/zoriva-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) std::abort();
  const std::string root = dir;
  for (const char* name : {"README.txt", "readme.TXT", "a b", "~x~", "\xC3\xA9t\xC3\xA9.txt",
                           "\xF0\x9F\x98\xBA.txt", "dir", "dir/inner", "..."}) {
    const std::string path = root + "/" + name;
    if (std::string(name).find("dir") == 0) {
      std::filesystem::create_directories(path);
    } else {
      std::ofstream(path) << "x";
    }
  }
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = [] {
    const std::string r = MakeScratch();
    zoriva::dos::MapDrive('Z', r);
    return r;
  }();
  const std::string path(reinterpret_cast<const char*>(data), size);
  std::string host;
  if (zoriva::dos::ResolveDosPath(path.c_str(), host) == 0) {
    // A path on drive Z never leaves the scratch directory.
    if ((path.size() > 1 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') &&
        host.compare(0, root.size(), root) != 0) {
      std::abort();
    }
  }
  char drive[260], dir[260], fname[260], ext[260];
  _splitpath(path.c_str(), drive, dir, fname, ext);
  return 0;
}
