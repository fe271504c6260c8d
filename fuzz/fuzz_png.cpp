// Fuzzes PNG decoding: any bytes either fail cleanly or give an image within the size limit
// that encodes and decodes again to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gfx/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<gfx::Surface> image = gfx::DecodePng(std::span<const uint8_t>(data, size), &error);
  if (!image) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image->Width() < 1 || image->Height() < 1 || image->Width() > gfx::kMaxPngSide ||
      image->Height() > gfx::kMaxPngSide) {
    std::abort();
  }
  const auto again = gfx::EncodePng(*image);
  if (!again) std::abort();
  const std::optional<gfx::Surface> back = gfx::DecodePng(*again);
  if (!back || back->Pixels() != image->Pixels()) std::abort();
  return 0;
}
