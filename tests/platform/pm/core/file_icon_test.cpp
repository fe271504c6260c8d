// Icon files: bitmap entries of every depth and PNG entries decode to the right pixels, the
// best entry is chosen and others are scaled, and damaged files of every kind end in the
// application icon without a crash. Also the system pointers' own images.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

#include <sys/stat.h>

#include "platform/pm/core/ico_reader.h"
#include "platform/pm/core/pointers.h"
#include "tests/platform/dos/temp_dir.h"
#include "tests/platform/pm/core/ico_builder.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

using ico_test::BitmapEntry;
using ico_test::Bytes;
using ico_test::IcoFile;
using ico_test::TestPicture;

// Gives up to 256 different colours with an empty alpha byte. Each factor is odd, so no channel
// repeats a value modulo 256 while i stays below 256. Entry 0 is 0x000007 and entry 1 is 0x255B14
// (37, 91, 20).
std::vector<uint32_t> Palette(size_t n) {
  std::vector<uint32_t> p;
  for (size_t i = 0; i < n; ++i) {
    p.push_back(static_cast<uint32_t>((i * 37) % 256) << 16 | static_cast<uint32_t>((i * 91) % 256) << 8 |
                static_cast<uint32_t>((i * 13 + 7) % 256));
  }
  return p;
}

// Encodes ARGB words as a PNG in memory. argb must hold cx * cy pixels, because libpng reads that
// many from the buffer whatever its length.
Bytes PngEntry(int cx, int cy, const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> rgba;
  // PNG_FORMAT_RGBA is a byte order in memory, so each word is split by shifts and the alpha moves
  // from the top to the end: 0x40FF8000 becomes FF 80 00 40.
  for (uint32_t px : argb) {
    rgba.insert(rgba.end(), {static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px),
                             static_cast<uint8_t>(px >> 24)});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(cx);
  image.height = static_cast<png_uint_32>(cy);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // libpng is called twice: with no buffer it only reports the size needed, then it writes into a
  // buffer of that size. The 0 after the pixels asks for tightly packed rows.
  EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr), 0);
  Bytes out(size);
  EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr), 0);
  out.resize(size);
  return out;
}

// For files that must decode. A failure is recorded but does not end the test, since EXPECT,
// unlike ASSERT, can be used in a function that returns a value.
FileIconImage Decode(const Bytes& file) {
  FileIconImage image;
  EXPECT_TRUE(DecodeIconFile(file.data(), file.size(), &image));
  return image;
}

// At 1, 4 and 8 bits the palette size is also the expected colour count. At 24 and 32 bits the 64
// colours only feed the picture, and the count is 2^24 = 16777216 for both, so the alpha bits add
// no colours.
TEST(IcoReaderTest, BitmapEntriesOfEveryDepthGiveTheirPixels) {
  struct Case {
    int cBits;
    size_t cPalette;
    ULONG cColors;
  } const cases[] = {{1, 2, 2}, {4, 16, 16}, {8, 256, 256}, {24, 64, 16777216}, {32, 64, 16777216}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cBits);
    const std::vector<uint32_t> palette = Palette(c.cPalette);
    const std::vector<uint32_t> picture = TestPicture(32, 32, palette);
    const FileIconImage image = Decode(IcoFile({{32, 32, c.cBits, BitmapEntry(32, 32, c.cBits, picture, palette)}}));
    EXPECT_EQ(image.cColors, c.cColors);
    EXPECT_EQ(image.argb, picture);
  }
}

TEST(IcoReaderTest, AlphaOfA32BitEntryWinsOverItsMaskAndTheMaskMayBeMissing) {
  std::vector<uint32_t> picture = TestPicture(32, 32, Palette(8));
  // Index 100 is row 3, column 4. A mask has one bit a pixel and knows only opaque or transparent,
  // so the value 0x80 can come back only from the alpha channel.
  picture[100] = 0x80123456;  // Half transparent: only the alpha channel can say so.
  for (bool withMask : {true, false}) {
    const FileIconImage image = Decode(IcoFile({{32, 32, 32, BitmapEntry(32, 32, 32, picture, {}, withMask)}}));
    EXPECT_EQ(image.argb, picture) << withMask;
  }
  // Without any alpha the mask decides.
  std::vector<uint32_t> noAlpha = picture;
  // With the top byte of every pixel at zero, the entry carries colours but no transparency of its
  // own, which is the case in which the mask has to be used.
  for (uint32_t& px : noAlpha) px &= 0x00FFFFFF;
  Bytes entry = BitmapEntry(32, 32, 32, noAlpha);
  // Mask rows are built from the alpha, so rebuild them from the picture itself.
  const Bytes masked = BitmapEntry(32, 32, 32, picture);
  // The mask is the tail of the entry: 32 rows of 32 bits, 4 bytes each, 128 bytes in all. Both
  // entries have the same size and depth, so the tails line up.
  std::copy(masked.end() - 32 * 4, masked.end(), entry.end() - 32 * 4);
  const FileIconImage image = Decode(IcoFile({{32, 32, 32, entry}}));
  // A masked pixel comes out as a whole zero word, its colour cleared along with its alpha.
  EXPECT_EQ(image.argb[0], 0u);
  // The mask can only call the half transparent pixel opaque, so 0x80123456 comes back as
  // 0xFF123456.
  EXPECT_EQ(image.argb[100], picture[100] | 0xFF000000u);
  EXPECT_EQ(image.argb[32 * 31 + 31], picture[32 * 31 + 31]);
}

TEST(IcoReaderTest, PngEntryKeepsItsAlpha) {
  std::vector<uint32_t> picture = TestPicture(32, 32, Palette(20));
  // Row 5, column 20, at a quarter of full alpha. The exact comparison below also requires colours
  // that are not multiplied by alpha: red must stay 0xFF and not shrink to 0x40.
  picture[5 * 32 + 20] = 0x40FF8000;
  const FileIconImage image = Decode(IcoFile({{32, 32, 32, PngEntry(32, 32, picture)}}));
  EXPECT_EQ(image.cColors, 16777216u);
  EXPECT_EQ(image.argb, picture);
}

// The expected winner stands last, behind a larger entry of the same depth and a shallower one of
// the right size, so neither the first, the largest nor the first fitting entry would pass.
TEST(IcoReaderTest, TheBest32By32EntryIsChosenAndADamagedOneIsPassedOver) {
  const std::vector<uint32_t> p16 = Palette(16);
  const std::vector<uint32_t> deep = TestPicture(32, 32, Palette(64));
  const std::vector<uint32_t> flat = TestPicture(32, 32, p16);
  const std::vector<uint32_t> small = TestPicture(16, 16, p16);
  const std::vector<uint32_t> large = TestPicture(48, 48, Palette(64));
  std::vector<ico_test::Entry> entries = {
      {16, 16, 4, BitmapEntry(16, 16, 4, small, p16)},
      {32, 32, 4, BitmapEntry(32, 32, 4, flat, p16)},
      {48, 48, 32, BitmapEntry(48, 48, 32, large)},
      {32, 32, 32, BitmapEntry(32, 32, 32, deep)},
  };
  EXPECT_EQ(Decode(IcoFile(entries)).argb, deep);
  // The deepest 32 x 32 image with a broken header: the 16-colour one serves.
  entries[3].data[14] = 7;
  const FileIconImage image = Decode(IcoFile(entries));
  // The colour count must belong to the entry that was used, not to the deepest one the file
  // lists.
  EXPECT_EQ(image.cColors, 16u);
  EXPECT_EQ(image.argb, flat);
}

TEST(IcoReaderTest, OtherSizesAreScaledTo32By32) {
  // Blocks of one colour, so that both scalings have an exact answer.
  auto blocks = [](int side, int block) {
    std::vector<uint32_t> argb(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const int bx = x / block, by = y / block;
        // The colour depends on the block alone and no channel carries into the next: with bx and
        // by at most 7 the largest parts are 0x70E0 and 0x150000. Block (2, 0) is 0xFF002040, and
        // every block whose bx + by divides by 3 is transparent.
        argb[static_cast<size_t>(y) * side + x] = (bx + by) % 3 == 0 ? 0 : 0xFF000000u | (bx * 0x1020u + by * 0x30000u);
      }
    }
    return argb;
  };
  const std::vector<uint32_t> expected = blocks(32, 4);
  // Each picture is a grid of 8 by 8 blocks: 2 pixels wide at side 16, 8 at side 64, 4 in the
  // expected result. Doubling repeats a pixel, and halving merges 2 x 2 pixels that share one
  // colour.
  for (int side : {16, 64}) {
    SCOPED_TRACE(side);
    const std::vector<uint32_t> source = blocks(side, side / 8);
    EXPECT_EQ(Decode(IcoFile({{side, side, 32, BitmapEntry(side, side, 32, source)}})).argb, expected);
    EXPECT_EQ(Decode(IcoFile({{side, side, 32, PngEntry(side, side, source)}})).argb, expected);
  }
}

// Every kind of damage gives "no image"; the file as a whole is never read out of bounds.
TEST(IcoReaderTest, DamagedFilesGiveNoImage) {
  const std::vector<uint32_t> p16 = Palette(16);
  const Bytes good = IcoFile({{32, 32, 4, BitmapEntry(32, 32, 4, TestPicture(32, 32, p16), p16)}});
  // Returns a copy of the good file with some bytes replaced in place, so each case has a single
  // fault and the length never changes. The bytes must fit between the offset and the end of the
  // file.
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  constexpr size_t kImage = 6 + 16;  // Where the one image starts.
  // The directory has one byte for each side, where 0 stands for 256. The PNG's own header says
  // 300 pixels, so the limit has to be checked against the PNG itself.
  Bytes bigPng = IcoFile({{0, 0, 32, PngEntry(300, 1, std::vector<uint32_t>(300, 0xFF00FF00))}});
  Bytes brokenPng = IcoFile({{32, 32, 32, PngEntry(32, 32, TestPicture(32, 32, p16))}});
  // A PNG ends with the 12-byte IEND chunk, preceded by the 4-byte checksum of the chunk before
  // it. The 20th byte from the end therefore lies in compressed data, while the signature and
  // header stay whole.
  brokenPng[brokenPng.size() - 20] ^= 0xFF;
  // Fields are little-endian. Offsets 2 and 4 are the file's type and entry count; 6 + 8 and 6 +
  // 12 are the size and offset in the directory entry. From kImage on come the bitmap header's
  // fields: A0 86 01 00 is a width of 100000, C0 FF FF FF a height of -64, and 17 colours are one
  // more than 4 bits can index.
  struct Case {
    const char* what;
    Bytes file;
  } const cases[] = {
      {"empty", {}},
      {"truncated header", Bytes(good.begin(), good.begin() + 3)},
      {"truncated directory", Bytes(good.begin(), good.begin() + 12)},
      {"truncated image", Bytes(good.begin(), good.end() - 200)},
      {"zero entries", with(4, {0, 0})},
      {"not an icon (type 3)", with(2, {3, 0})},
      {"more entries than the file holds", with(4, {0xFF, 0xFF})},
      {"offset past the end", with(6 + 12, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"size past the end", with(6 + 8, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"huge width", with(kImage + 4, {0xA0, 0x86, 0x01, 0x00})},
      {"huge height", with(kImage + 8, {0x00, 0x00, 0x00, 0x40})},
      {"negative height", with(kImage + 8, {0xC0, 0xFF, 0xFF, 0xFF})},
      {"7 bits a pixel", with(kImage + 14, {7, 0})},
      {"compressed", with(kImage + 16, {1, 0})},
      {"more palette colours than the depth has", with(kImage + 32, {17, 0})},
      {"header size past the image", with(kImage, {0xFF, 0xFF, 0, 0})},
      {"PNG larger than any icon", bigPng},
      {"PNG with a damaged stream", brokenPng},
  };
  for (const Case& c : cases) {
    FileIconImage image;
    EXPECT_FALSE(DecodeIconFile(c.file.data(), c.file.size(), &image)) << c.what;
    EXPECT_TRUE(image.argb.empty()) << c.what;
  }
  // Every shorter prefix of a good file, and every single byte of its headers altered,
  // is handled without reading past the data.
  for (size_t n = 0; n < good.size(); ++n) {
    FileIconImage image;
    // The prefix gets a buffer of exactly n bytes, so a read past its end leaves the allocation,
    // where a memory checker can see it. Even n = size - 1 must fail, as the mask is then one byte
    // short.
    const Bytes prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(DecodeIconFile(prefix.data(), prefix.size(), &image)) << n;
  }
  // Covers the 22 bytes of file header and directory, the 40-byte bitmap header and the palette of
  // 16 colours at 4 bytes each. A changed palette byte only alters a colour, so decoding may
  // succeed, but then it must still give 32 x 32 pixels.
  for (size_t at = 0; at < kImage + 40 + 64; ++at) {
    for (uint8_t value : {uint8_t{0}, uint8_t{0x80}, uint8_t{0xFF}}) {
      FileIconImage image;
      const Bytes bent = with(at, {value});
      if (DecodeIconFile(bent.data(), bent.size(), &image)) {
        EXPECT_EQ(image.argb.size(), 32u * 32u);
      }
    }
  }
}

class FileIconTest : public PmTest {
 protected:
  // The DOS name of a file in the temporary folder (drive C: is the host's root).
  std::string DosName(const std::string& relative) const {
    // The host path is absolute and brings its own leading slash: /tmp/x/GOOD.ICO becomes
    // C:\tmp\x\GOOD.ICO.
    std::string name = "C:" + (dir_ / relative);
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }
  zoriva::test::TempDir dir_;
  zoriva::test::DriveTableGuard drives_;
};

TEST_F(FileIconTest, AGoodFileGivesANewHandleWithItsImage) {
  const std::vector<uint32_t> picture = TestPicture(32, 32, Palette(64));
  dir_.Write("GOOD.ICO", ico_test::AsString(IcoFile({{32, 32, 32, BitmapEntry(32, 32, 32, picture)}})));
  const HPOINTER a = WinLoadFileIcon(DosName("GOOD.ICO").c_str(), FALSE);
  const HPOINTER b = WinLoadFileIcon(DosName("good.ico").c_str(), TRUE);
  ASSERT_NE(a, 0u);
  EXPECT_NE(a, b) << "every load makes a handle of its own";
  // The entry belongs to the table, so its size and pixels are read before the handles are
  // destroyed below.
  const PointerInfo* info = PointerTable::Instance().Find(a);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cx, 32);
  EXPECT_EQ(info->cy, 32);
  EXPECT_EQ(std::vector<uint32_t>(info->Pixels(), info->Pixels() + 32 * 32), picture);
  EXPECT_TRUE(WinDestroyPointer(a));
  EXPECT_TRUE(WinDestroyPointer(b));
}

TEST_F(FileIconTest, AnUnusableFileGivesTheApplicationIcon) {
  dir_.Write("EMPTY.ICO", "");
  dir_.Write("TEXT.ICO", "not an icon at all\r\n");
  dir_.MakeDir("FOLDER.ICO");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a loader that simply opened it would hang the test.
  ASSERT_EQ(mkfifo((dir_ / "PIPE.ICO").c_str(), 0600), 0);
  // A sound icon file followed by more bytes than any icon file holds.
  const std::vector<uint32_t> picture = TestPicture(32, 32, Palette(8));
  dir_.Write("HUGE.ICO", ico_test::AsString(IcoFile({{32, 32, 32, BitmapEntry(32, 32, 32, picture)}})));
  // Growing the file appends zero bytes. The icon at its start stays valid, so only the size
  // limit, passed by one byte, can refuse it.
  std::filesystem::resize_file(dir_ / "HUGE.ICO", kMaxIconFileSize + 1);
  const std::string overlong = "C:\\" + std::string(400, 'A') + ".ICO";
  const HPOINTER app = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE);
  // Counted after the application icon was queried, so that a handle made by that query cannot
  // disturb the comparison below.
  const size_t handles = PointerTable::Instance().Count();
  for (const std::string& name : {DosName("MISSING.ICO"), DosName("EMPTY.ICO"), DosName("TEXT.ICO"),
                                  DosName("FOLDER.ICO"), DosName("PIPE.ICO"), DosName("HUGE.ICO"), overlong,
                                  std::string()}) {
    EXPECT_EQ(WinLoadFileIcon(name.c_str(), FALSE), app) << name;
  }
  EXPECT_EQ(WinLoadFileIcon(nullptr, FALSE), app);
  EXPECT_EQ(PointerTable::Instance().Count(), handles) << "the shared icon makes no new handle";
  // A private request gets a copy the caller may destroy; the shared icon stays.
  const HPOINTER copy = WinLoadFileIcon(DosName("MISSING.ICO").c_str(), TRUE);
  EXPECT_NE(copy, app);
  EXPECT_TRUE(WinDestroyPointer(copy));
  EXPECT_FALSE(WinDestroyPointer(app));
  EXPECT_NE(PointerTable::Instance().Find(app), nullptr);
}

TEST_F(FileIconTest, SystemPointersCarryTheirOwnArt) {
  struct Case {
    LONG iptr;
    LONG side;
  } const cases[] = {{SPTR_ARROW, 16},   {SPTR_TEXT, 16},     {SPTR_WAIT, 16},          {SPTR_SIZE, 16},
                     {SPTR_MOVE, 16},    {SPTR_SIZENWSE, 16}, {SPTR_SIZENESW, 16},      {SPTR_SIZEWE, 16},
                     {SPTR_SIZENS, 16},  {SPTR_APPICON, 32},  {SPTR_ICONINFORMATION, 32}, {SPTR_ICONQUESTION, 32},
                     {SPTR_ICONERROR, 32}, {SPTR_ICONWARNING, 32}, {SPTR_HAND, 16}};
  // A set keeps equal pictures once, so two icons sharing the same pixels would leave fewer than
  // five. Only the 32-pixel images are compared this way.
  std::set<std::vector<uint32_t>> icons;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iptr);
    const PointerInfo* info = PointerTable::Instance().Find(WinQuerySysPointer(HWND_DESKTOP, c.iptr, FALSE));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->Pixels(), nullptr);
    EXPECT_EQ(info->cx, c.side);
    EXPECT_EQ(info->cy, c.side);
    const std::vector<uint32_t> pixels(info->Pixels(), info->Pixels() + c.side * c.side);
    // Masked and opaque pixels both occur, nothing in between.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint32_t px) { return px >> 24 == 0; }));
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t px) { return px >> 24 == 0 || px >> 24 == 0xFF; }));
    if (c.side == 32) icons.insert(pixels);
  }
  EXPECT_EQ(icons.size(), 5u) << "the application icon and the four message icons differ";
  // 0 and SPTR_LAST + 1 lie just outside the range of pointer numbers on either side; both give a
  // null handle.
  EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 0, FALSE), 0u);
  EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, SPTR_LAST + 1, FALSE), 0u);
}

// A mouse pointer points with its hot spot: the arrow with its tip, the hand with its
// fingertip, the others with the middle of their shape. The hot spot is always on the shape.
TEST_F(FileIconTest, MousePointersPointWithTheirHotSpot) {
  enum class Where { kTip, kTop, kMiddle };
  struct Case {
    LONG iptr;
    Where where;
  } const cases[] = {{SPTR_ARROW, Where::kTip},       {SPTR_HAND, Where::kTop},        {SPTR_TEXT, Where::kMiddle},
                     {SPTR_WAIT, Where::kMiddle},     {SPTR_MOVE, Where::kMiddle},     {SPTR_SIZE, Where::kMiddle},
                     {SPTR_SIZENWSE, Where::kMiddle}, {SPTR_SIZENESW, Where::kMiddle}, {SPTR_SIZEWE, Where::kMiddle},
                     {SPTR_SIZENS, Where::kMiddle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iptr);
    const PointerInfo* info = PointerTable::Instance().Find(WinQuerySysPointer(HWND_DESKTOP, c.iptr, FALSE));
    ASSERT_NE(info, nullptr);
    const uint32_t* px = info->Pixels();
    // The bounds of the visible shape start inside out, so the first pixel that is not transparent
    // sets all four of them.
    LONG minX = info->cx, minY = info->cy, maxX = -1, maxY = -1;
    for (LONG y = 0; y < info->cy; ++y) {
      for (LONG x = 0; x < info->cx; ++x) {
        if (px[y * info->cx + x] >> 24 == 0) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
    const LONG hx = info->xHotspot, hy = info->yHotspot;
    // This has to end the test on failure, because the next check uses the hot spot as an index
    // into the pixels.
    ASSERT_TRUE(hx >= 0 && hx < info->cx && hy >= 0 && hy < info->cy);
    EXPECT_NE(px[hy * info->cx + hx] >> 24, 0u) << "on the shape";
    switch (c.where) {
      case Where::kTip:
        // The tip is the top left corner of the shape's bounds, and the check above has already
        // found a visible pixel there.
        EXPECT_EQ(hx, minX);
        EXPECT_EQ(hy, minY);
        break;
      case Where::kTop:
        EXPECT_EQ(hy, minY) << "the topmost row: the fingertip";
        break;
      case Where::kMiddle:
        // Both sides are doubled to avoid half pixels, so 2 allows one pixel off the middle. For a
        // shape in columns 3 to 12 the sum is 15: a hot spot at 7 or 8 differs by 1 and passes, 9
        // differs by 3 and fails.
        EXPECT_LE(std::abs(2 * hx - (minX + maxX)), 2);
        EXPECT_LE(std::abs(2 * hy - (minY + maxY)), 2);
        break;
    }
    // A copy points the same way.
    const HPOINTER copy = WinQuerySysPointer(HWND_DESKTOP, c.iptr, TRUE);
    const PointerInfo* copied = PointerTable::Instance().Find(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->xHotspot, hx);
    EXPECT_EQ(copied->yHotspot, hy);
    WinDestroyPointer(copy);
  }
  // An image of the program's own points with its middle unless told otherwise.
  PointerTable& table = PointerTable::Instance();
  const std::vector<uint32_t> image(8 * 6, 0xFF000000u);
  // The middle of 8 x 6 is (4, 3). The spot (1, 5) is in the last row and is kept. In (8, 0) x is
  // one past the last column, and the whole spot is dropped: y becomes 3 as well, although 0 was
  // in range.
  for (auto [hot, x, y] : {std::tuple<std::optional<POINTL>, LONG, LONG>{std::nullopt, 4, 3},
                           {POINTL{1, 5}, 1, 5},
                           {POINTL{8, 0}, 4, 3}}) {
    const HPOINTER h = table.Create(8, 6, 16, image, hot);
    ASSERT_NE(table.Find(h), nullptr);
    EXPECT_EQ(table.Find(h)->xHotspot, x);
    EXPECT_EQ(table.Find(h)->yHotspot, y);
    table.Destroy(h);
  }
}

}  // namespace
}  // namespace pm::testing
