// PNG images to and from Surfaces: encoding for screenshots and tests, decoding for icons
// that carry PNG data. Damaged or oversized input is refused, never crashes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace gfx {

// The largest width and height DecodePng accepts.
inline constexpr int kMaxPngSide = 4096;

enum class PngChannels {
  kRgba,  // Alpha kept.
  kRgb,   // Alpha dropped (window pixels are opaque anyway).
};

// Encodes the surface as an 8-bit PNG. Nothing for an empty surface or when libpng fails.
std::optional<std::vector<std::uint8_t>> EncodePng(const Surface& surface,
                                                   PngChannels channels = PngChannels::kRgba);

// Encodes the surface and writes it to path (replacing the file). False when encoding or
// writing failed; error, when given, then says why.
bool WritePng(const Surface& surface, const std::string& path,
              PngChannels channels = PngChannels::kRgba, std::string* error = nullptr);

// Decodes a PNG of any colour type, bit depth or interlacing into ARGB pixels (no alpha in
// the file: opaque). Nothing when the bytes are not a whole, valid PNG or the image is
// larger than kMaxPngSide either way; error, when given, then says why.
std::optional<Surface> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace gfx
