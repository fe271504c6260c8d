// PNG encoding and decoding with libpng. libpng reports errors by longjmp: the functions that
// hold the setjmp keep no objects with destructors, and every buffer lives in a job record
// owned by the caller, so an error unwinds nothing that needs cleaning.
#include "platform/gfx/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <new>

namespace gfx {
namespace {

// What the libpng callbacks share with the code that started them.
struct PngJob {
  char message[160] = {};  // libpng's error text, when it gave up.
};

struct ReadJob : PngJob {
  std::span<const std::uint8_t> bytes;  // The whole file.
  std::size_t position = 0;             // Next byte libpng reads.
  std::uint32_t width = 0;              // Image size after the header was read.
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;       // Decoded pixels, 4 bytes each (R, G, B, A).
  std::vector<png_bytep> rows;          // Row pointers into rgba.
};

struct WriteJob : PngJob {
  std::vector<std::uint8_t> out;  // The encoded file so far.
  std::vector<std::uint8_t> row;  // One row in the file's channel order.
  bool outOfMemory = false;       // Appending to out failed; the result is void.
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::strncpy(job->message, message != nullptr ? message : "libpng error", sizeof job->message - 1);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // Recoverable oddities are not reported.

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
  auto* job = static_cast<ReadJob*>(png_get_io_ptr(png));
  if (count > job->bytes.size() - job->position) png_error(png, "the PNG data ends early");
  std::memcpy(out, job->bytes.data() + job->position, count);
  job->position += count;
}

void WriteBytes(png_structp png, png_bytep data, std::size_t count) {
  auto* job = static_cast<WriteJob*>(png_get_io_ptr(png));
  if (job->outOfMemory) return;
  try {
    job->out.insert(job->out.end(), data, data + count);
  } catch (const std::bad_alloc&) {
    job->outOfMemory = true;  // Must not throw through libpng's C frames.
  }
}

void Flush(png_structp) {}

bool RunDecode(png_structp png, png_infop info, ReadJob* job) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, job, ReadBytes);
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  // Bounds for what the image itself does not bound: the size of one ancillary chunk once
  // decompressed, and how many of them are kept. Together they cap what ancillary data can
  // hold at 16 MiB; a few small files must not be able to claim a gigabyte.
  png_set_chunk_malloc_max(png, 1u << 20);
  png_set_chunk_cache_max(png, 16);
  png_read_info(png, info);
  job->width = png_get_image_width(png, info);
  job->height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  // Every form becomes 8-bit RGBA: palettes and small greys expand, tRNS becomes alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{job->width} * 4) png_error(png, "unexpected row layout");
  job->rgba.resize(std::size_t{job->width} * job->height * 4);
  job->rows.resize(job->height);
  for (std::uint32_t y = 0; y < job->height; ++y) {
    job->rows[y] = job->rgba.data() + std::size_t{y} * job->width * 4;
  }
  png_read_image(png, job->rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool RunEncode(png_structp png, png_infop info, const Surface* surface, bool alpha, WriteJob* job) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, job, WriteBytes, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->Width()),
               static_cast<png_uint_32>(surface->Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < surface->Height(); ++y) {
    const Argb* src = surface->Row(y);
    std::uint8_t* out = job->row.data();
    for (int x = 0; x < surface->Width(); ++x, out += channels) {
      out[0] = static_cast<std::uint8_t>(src[x] >> 16);
      out[1] = static_cast<std::uint8_t>(src[x] >> 8);
      out[2] = static_cast<std::uint8_t>(src[x]);
      if (alpha) out[3] = static_cast<std::uint8_t>(src[x] >> 24);
    }
    png_write_row(png, job->row.data());
  }
  png_write_end(png, info);
  return true;
}

void SetError(std::string* error, const char* message) {
  if (error != nullptr) *error = message;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Surface& surface, PngChannels channels) {
  if (surface.Width() <= 0 || surface.Height() <= 0) return std::nullopt;
  const bool alpha = channels == PngChannels::kRgba;
  WriteJob job;
  job.row.resize(static_cast<std::size_t>(surface.Width()) * (alpha ? 4 : 3));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  const bool ok = info != nullptr && RunEncode(png, info, &surface, alpha, &job);
  png_destroy_write_struct(&png, &info);
  if (!ok || job.outOfMemory) return std::nullopt;
  return std::move(job.out);
}

bool WritePng(const Surface& surface, const std::string& path, PngChannels channels,
              std::string* error) {
  const std::optional<std::vector<std::uint8_t>> bytes = EncodePng(surface, channels);
  if (!bytes) {
    SetError(error, "the image could not be encoded");
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  file.close();
  if (!file) {
    SetError(error, "the file could not be written");
    return false;
  }
  return true;
}

namespace {

// Every chunk's declared length fits in the bytes that follow it. libpng allocates a chunk's
// declared length before reading it, so a few damaged bytes claiming a gigabyte would
// otherwise be taken at their word; the whole file is in memory, so the claim is checked here.
bool ChunkLengthsFit(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return false;
    const std::size_t length = std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                               std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
    if (length > bytes.size() - at - 12) return false;
    const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
    at += 12 + length;
    if (end) return true;
  }
  return true;  // No IEND: libpng reports what is missing.
}

}  // namespace

std::optional<Surface> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    SetError(error, "not PNG data");
    return std::nullopt;
  }
  if (!ChunkLengthsFit(bytes)) {
    SetError(error, "a PNG chunk is longer than the data");
    return std::nullopt;
  }
  ReadJob job;
  job.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (png == nullptr) {
    SetError(error, "libpng could not start");
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  try {
    ok = info != nullptr && RunDecode(png, info, &job);
  } catch (const std::bad_alloc&) {
    std::strncpy(job.message, "out of memory", sizeof job.message - 1);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    SetError(error, job.message[0] != '\0' ? job.message : "damaged PNG data");
    return std::nullopt;
  }
  Surface surface(static_cast<int>(job.width), static_cast<int>(job.height), 0);
  const std::uint8_t* in = job.rgba.data();
  for (Argb& pixel : surface.Pixels()) {
    pixel = static_cast<Argb>(in[3]) << 24 | static_cast<Argb>(in[0]) << 16 |
            static_cast<Argb>(in[1]) << 8 | in[2];
    in += 4;
  }
  return surface;
}

}  // namespace gfx
