// Decoding of PNG images held in memory, as embedded in icon files; bounded in size and
// safe against damaged data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

struct DecodedImage {
  int width = 0;                 // Pixels per row.
  int height = 0;                // Rows.
  std::vector<uint32_t> argb;    // width * height pixels, 0xAARRGGBB, top row first.
};

// Decodes a PNG image of at most maxSide pixels each way. Returns false, leaving *pOut
// empty, for anything that is not a complete, valid PNG within that bound.
bool DecodePng(const uint8_t* pData, size_t cbData, int maxSide, DecodedImage* pOut);

}  // namespace gfx
