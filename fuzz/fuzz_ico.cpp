// Fuzzes the icon file reader: any bytes either give no image or a 32 x 32 image, and every
// entry the directory lists lies inside the data.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/pm/core/ico_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<pm::IconDirEntry> entries;
  if (pm::ReadIconDirectory(data, size, &entries)) {
    for (const pm::IconDirEntry& e : entries) {
      if (e.offImage >= size || e.cbImage > size - e.offImage) std::abort();
    }
  }
  pm::FileIconImage image;
  if (pm::DecodeIconFile(data, size, &image)) {
    if (image.argb.size() != static_cast<size_t>(pm::kFileIconSide) * pm::kFileIconSide) std::abort();
  } else if (!image.argb.empty()) {
    std::abort();
  }
  return 0;
}
