// PNG decoding through libpng's simplified reader, which reports damage by its return value
// rather than by jumping out of the caller; the size is checked before any pixel is read.
#include "platform/gfx/png_decode.h"

#include <png.h>

namespace gfx {
namespace {

// Ends the read on every path, so that libpng's own allocations never outlive the call.
struct ImageReader {
  png_image image{};
  ImageReader() { image.version = PNG_IMAGE_VERSION; }
  ~ImageReader() { png_image_free(&image); }
};

}  // namespace

bool DecodePng(const uint8_t* pData, size_t cbData, int maxSide, DecodedImage* pOut) {
  if (pOut == nullptr) return false;
  *pOut = DecodedImage{};
  if (pData == nullptr || cbData < 8 || png_sig_cmp(pData, 0, 8) != 0) return false;
  ImageReader reader;
  if (png_image_begin_read_from_memory(&reader.image, pData, cbData) == 0) return false;
  const png_uint_32 width = reader.image.width;
  const png_uint_32 height = reader.image.height;
  if (width == 0 || height == 0 || maxSide <= 0 || width > static_cast<png_uint_32>(maxSide) ||
      height > static_cast<png_uint_32>(maxSide)) {
    return false;
  }
  reader.image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(reader.image));
  if (png_image_finish_read(&reader.image, nullptr, rgba.data(), 0, nullptr) == 0) return false;
  DecodedImage out;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.argb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < out.argb.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    out.argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                  static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  *pOut = std::move(out);
  return true;
}

}  // namespace gfx
