// Reading of icon files in the common .ICO layout: a directory of images, each a bitmap
// with its AND mask (1, 4, 8, 24 or 32 bits a pixel) or an embedded PNG image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pm/core/core_api.h"

namespace pm {

// The side of the image the reader produces, the system's icon size.
inline constexpr int kFileIconSide = 32;
// Files larger than this are not icons worth reading.
inline constexpr size_t kMaxIconFileSize = 4u << 20;
// Directories with more entries than this are taken as damaged.
inline constexpr size_t kMaxIconEntries = 512;
// No image may be wider or taller than this; it is the format's own limit.
inline constexpr int kMaxIconSide = 256;

struct FileIconImage {
  ULONG cColors = 0;             // Colour depth of the chosen entry (2, 16, 256 or 16777216).
  std::vector<uint32_t> argb;    // kFileIconSide squared pixels, 0xAARRGGBB, top row first.
};

// One entry of an icon directory as the file states it.
struct IconDirEntry {
  int cx = 0, cy = 0;            // Size in pixels; the file's 0 stands for 256.
  int cBits = 0;                 // Bits a pixel as the directory gives them (may be 0).
  uint32_t cbImage = 0;          // Bytes of the image data.
  uint32_t offImage = 0;         // Where the image data starts in the file.
};

// The directory of an icon file, or false when the file has none that is sound: not an
// icon file, no entries, too many, or entries that point past the end of the file.
bool ReadIconDirectory(const uint8_t* pData, size_t cbData, std::vector<IconDirEntry>* pEntries);

// Decodes the best image of an icon file into a 32 x 32 image: a 32 x 32 entry of the
// greatest colour depth if there is one, else the nearest in size, scaled. An entry that
// turns out damaged is passed over for the next best. False when no entry decodes.
bool DecodeIconFile(const uint8_t* pData, size_t cbData, FileIconImage* pOut);

}  // namespace pm
