// What the benchmarks that run the whole program on the headless display share.
#include "bench/program_bench_support.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace bench {

RandomFileFolder::RandomFileFolder(const std::string& name, size_t bytes, uint64_t seed) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/zoriva-bench-XXXXXX";
  dir_ = mkdtemp(pattern) ? pattern : "";
  std::ofstream out(dir_ + "/" + name, std::ios::binary);
  std::mt19937_64 random(seed);
  std::vector<unsigned long long> block(1u << 17);
  for (size_t written = 0; written < bytes;) {
    for (auto& word : block) word = random();
    // A block is 1 MiB (131,072 words of 8 bytes); the last write is cut to what remains, so 64
    // KiB takes one short write.
    const size_t n = std::min(bytes - written, block.size() * sizeof block[0]);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
    written += n;
  }
}

RandomFileFolder::~RandomFileFolder() {
  // With an error code, remove_all reports a failed removal here instead of throwing
  // filesystem_error out of the destructor.
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

}  // namespace bench
