// PNG encoding and decoding: lossless round trips, files on disk, and damaged or oversized
// data refused with a reason instead of a crash.
#include "platform/gfx/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace gfx {
namespace {

// Builds small images in memory, encodes them and compares the decoded pixels with the originals
// one for one. Sample supplies the picture for the round trip and file tests, and its encoding is
// also the good file that the damage and chunk tests cut, flip or extend. Encoded goes straight to
// libpng instead, to produce grey and palette files that the decoder must turn into ARGB. Refusals
// are checked as an empty result, in the decoding cases together with a filled error string.
Surface Sample() {
  Surface s(5, 3, 0);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) s.Row(y)[x] = static_cast<Argb>((x * 60) << 24 | (y * 90) << 16 | (x * 7) << 8 | 0x5A);
  }
  s.Row(0)[0] = 0xFFFFFFFFu;
  return s;
}

TEST(Png, RoundTripKeepsEveryPixelOrDropsOnlyAlpha) {
  const Surface original = Sample();
  const auto rgba = EncodePng(original, PngChannels::kRgba);
  ASSERT_TRUE(rgba.has_value());
  const std::optional<Surface> back = DecodePng(*rgba);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Width(), 5);
  EXPECT_EQ(back->Height(), 3);
  EXPECT_EQ(back->Pixels(), original.Pixels());

  // Dropping alpha must leave the colour as it was, not blend it: the pixel at x 2, y 1 is
  // 0x785A0E5A and has to come back as 0xFF5A0E5A.
  const auto rgb = EncodePng(original, PngChannels::kRgb);
  ASSERT_TRUE(rgb.has_value());
  const std::optional<Surface> opaque = DecodePng(*rgb);
  ASSERT_TRUE(opaque.has_value());
  for (std::size_t i = 0; i < original.Pixels().size(); ++i) {
    EXPECT_EQ(opaque->Pixels()[i], Opaque(original.Pixels()[i])) << i;
  }
  // A surface without pixels has no PNG form, so the encoder returns nothing.
  EXPECT_FALSE(EncodePng(Surface()).has_value());
}

// A 3 x 1 PNG in one of libpng's simple formats, with a colour map when given one.
std::vector<std::uint8_t> Encoded(png_uint_32 format, std::vector<std::uint8_t> pixels,
                                  std::vector<std::uint8_t> colourMap = {}) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 1;
  image.format = format;
  // Each RGBA map entry takes 4 bytes, so the 8-byte map in the palette case gives 2 entries.
  image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 4);
  png_alloc_size_t size = 0;
  const void* map = colourMap.empty() ? nullptr : colourMap.data();
  // With a null buffer libpng only reports the size needed; the second call writes into a buffer
  // of that size and sets size to the bytes written.
  EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map), 0);
  std::vector<std::uint8_t> bytes(size);
  EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, map), 0);
  bytes.resize(size);
  return bytes;
}

TEST(Png, GreyGreyAlphaAndPalettesBecomeArgb) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> png;
    std::vector<Argb> expected;
  };
  // Grey is copied into all three colours, so 0x66 with alpha 0x80 becomes 0x80666666. The pair
  // 0x10, 0x00 must stay 0x00101010: colour survives under zero alpha. Palette bytes are in RGBA
  // order, so entry 1 is opaque red, 0xFFFF0000.
  const Case cases[] = {
      {"grey", Encoded(PNG_FORMAT_GRAY, {0x00, 0x66, 0xFF}), {0xFF000000u, 0xFF666666u, 0xFFFFFFFFu}},
      {"grey and alpha", Encoded(PNG_FORMAT_GA, {0x66, 0x80, 0x10, 0x00, 0xFF, 0xFF}),
       {0x80666666u, 0x00101010u, 0xFFFFFFFFu}},
      {"palette with transparency",
       Encoded(PNG_FORMAT_RGBA_COLORMAP, {1, 0, 1}, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF}),
       {0xFFFF0000u, 0x00000000u, 0xFFFF0000u}},
  };
  for (const Case& c : cases) {
    const std::optional<Surface> s = DecodePng(c.png);
    ASSERT_TRUE(s.has_value()) << c.what;
    EXPECT_EQ(s->Pixels(), c.expected) << c.what;
  }
}

TEST(Png, WritesAFileThatReadsBack) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "gfx_png_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "sample.png").string();
  // No channels are named here, and the comparison below includes alpha, so the default must keep
  // it.
  ASSERT_TRUE(WritePng(Sample(), path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::optional<Surface> back = DecodePng(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Pixels(), Sample().Pixels());

  std::string error;
  // The parent directory does not exist and the writer is expected to fail with a reason, not to
  // create it.
  EXPECT_FALSE(WritePng(Sample(), (dir / "missing" / "x.png").string(), PngChannels::kRgba, &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

TEST(Png, DamagedDataFailsWithAReason) {
  const std::vector<std::uint8_t> good = *EncodePng(Sample());
  std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<std::uint8_t>(good.begin(), good.begin() + 8),  // Signature only.
      std::vector<std::uint8_t>(1000, 0xFF),
  };
  // Every truncation of a good file, down to its signature.
  for (std::size_t n = 9; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + n);
  // A flipped bit in the header or the image data breaks its checksum.
  for (const std::size_t at : {std::size_t{20}, good.size() - 20}) {
    damaged.push_back(good);
    damaged.back()[at] ^= 0x10;
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    std::string error;
    EXPECT_FALSE(DecodePng(damaged[i], &error).has_value()) << "case " << i << " of size " << damaged[i].size();
    EXPECT_FALSE(error.empty()) << "case " << i;
  }
}

// A text chunk that claims 1.5 GB in a file of a few hundred bytes is refused before any
// reader takes the claim at its word and allocates it.
TEST(Png, ChunkClaimingMoreThanTheFileHoldsIsRefused) {
  std::vector<std::uint8_t> png = *EncodePng(Sample());
  // The length field 0x5D000010 claims 1,560,281,104 bytes, yet only 3 bytes of text and a 4-byte
  // checksum follow.
  const std::uint8_t chunk[] = {0x5D, 0x00, 0x00, 0x10, 't', 'E', 'X', 't', 'k', 0, 'v', 0, 0, 0, 0};
  // Offset 33 is the 8-byte signature plus the header chunk's 4 + 4 + 13 + 4 bytes.
  png.insert(png.begin() + 33, std::begin(chunk), std::end(chunk));  // After the header chunk.
  std::string error;
  EXPECT_FALSE(DecodePng(png, &error).has_value());
  // The exact text matters: the chunk's checksum is zero, and another message would mean the
  // length was not what stopped the decoder.
  EXPECT_EQ(error, "a PNG chunk is longer than the data");
}

TEST(Png, RefusesImagesLargerThanTheLimit) {
  // The encoder accepts the extra column, so the limit is enforced when decoding.
  const auto wide = EncodePng(Surface(kMaxPngSide + 1, 1, 0xFF000000u), PngChannels::kRgb);
  ASSERT_TRUE(wide.has_value());
  std::string error;
  EXPECT_FALSE(DecodePng(*wide, &error).has_value());
  EXPECT_FALSE(error.empty());
  // The limit is inclusive: a side of exactly kMaxPngSide still decodes.
  const auto edge = EncodePng(Surface(kMaxPngSide, 1, 0xFF000000u), PngChannels::kRgb);
  EXPECT_TRUE(DecodePng(*edge).has_value());
}

}  // namespace
}  // namespace gfx
