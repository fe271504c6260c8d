// The program's icons are images of 32 x 32 with a mask and the colour depth the set
// states, and the icon file shipped for the product information box reads as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/pm/core/ico_reader.h"
#include "platform/pm/core/pointers.h"
#include "res/ids.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace pm::testing {
namespace {

// The icons are loaded as real pointers here, so the tests need the window system and the
// registered resources that PmTest sets up.
class IconsTest : public PmTest {};

// Needs an info whose Pixels() is not null; the caller asserts that first.
std::vector<uint32_t> PixelsOf(const PointerInfo& info) {
  return {info.Pixels(), info.Pixels() + static_cast<size_t>(info.cx) * info.cy};
}

TEST_F(IconsTest, EachIconIsA32By32ImageWithMaskAndItsColourDepth) {
  // cColors is both the depth the icon must report and the upper limit for the distinct colours
  // found in its opaque pixels.
  struct Case {
    ULONG id;
    ULONG cColors;
  } const cases[] = {{1, 16}, {2, 256}, {IDD_MAIN, 16}, {IDD_ABOUT, 16}};
  std::vector<std::vector<uint32_t>> images;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, c.id);
    const PointerInfo* info = PointerTable::Instance().Find(hptr);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->Pixels(), nullptr);
    EXPECT_EQ(info->cx, 32);
    EXPECT_EQ(info->cy, 32);
    EXPECT_EQ(info->cColors, c.cColors);
    const std::vector<uint32_t> pixels = PixelsOf(*info);
    std::set<uint32_t> colours;
    size_t masked = 0;
    for (uint32_t px : pixels) {
      // The top byte is the opacity. An icon with a one-bit mask has pixels that are fully clear
      // or fully solid, and nothing between.
      ASSERT_TRUE(px >> 24 == 0 || px >> 24 == 0xFF) << std::hex << px;
      if (px >> 24 == 0) {
        // Masked pixels are counted apart, so whatever colour they hold does not use up the icon's
        // palette.
        ++masked;
      } else {
        colours.insert(px);
      }
    }
    EXPECT_GT(masked, 0u) << "the mask lets the background through";
    // Together with the line above: some pixels are clear but not the whole image.
    EXPECT_LT(masked, pixels.size());
    EXPECT_LE(colours.size(), c.cColors);
    if (c.cColors == 256) {
      EXPECT_GT(colours.size(), 16u) << "more than sixteen colours need the deeper icon";
    }
    // A copy, because the pointer is destroyed next. The order is that of cases, so images[0] is
    // icon 1 and images[2] the main window's.
    images.push_back(pixels);
    WinDestroyPointer(hptr);
  }
  EXPECT_EQ(images[0], images[2]) << "icon 1 is the main window's icon";
  EXPECT_NE(images[2], images[3]);
  EXPECT_NE(images[1], images[2]);
}

TEST_F(IconsTest, ShippedIconFileHasA32BitAndA16ColourEntry) {
  std::ifstream in(ZORIVA_SOURCE_DIR "/res/MIRDO.ICO", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<IconDirEntry> entries;
  ASSERT_TRUE(ReadIconDirectory(bytes.data(), bytes.size(), &entries));
  // Looks for a square entry of the given side and bit depth, wherever it stands in the directory.
  auto has = [&](int side, int cBits) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const IconDirEntry& e) { return e.cx == side && e.cy == side && e.cBits == cBits; });
  };
  EXPECT_TRUE(has(32, 32));
  EXPECT_TRUE(has(16, 4));

  FileIconImage image;
  ASSERT_TRUE(DecodeIconFile(bytes.data(), bytes.size(), &image));
  // 16777216 is 2 to the power 24, one for each colour that three 8-bit channels can make.
  EXPECT_EQ(image.cColors, 16777216u) << "the 32-bit entry is the best";
  EXPECT_TRUE(std::any_of(image.argb.begin(), image.argb.end(), [](uint32_t px) { return px >> 24 == 0; }));
  EXPECT_TRUE(std::any_of(image.argb.begin(), image.argb.end(), [](uint32_t px) { return px >> 24 == 0xFF; }));
  EXPECT_TRUE(std::any_of(image.argb.begin(), image.argb.end(),
                          [](uint32_t px) { return px >> 24 != 0 && px >> 24 != 0xFF; }))
      << "its shadow is partly transparent";

  // The small entry alone: the directory cut to the second entry.
  std::vector<uint8_t> small = bytes;
  // The number of images is a 16-bit value at offset 4, low byte first, so this leaves a directory
  // of one.
  small[4] = 1;
  // The header takes 6 bytes and an entry 16, so the second entry lies at 6 + 16 = 22 up to 38. It
  // moves over the first, at 6. The picture data can stay where it is, since an entry gives its
  // offset from the start of the file.
  std::copy(bytes.begin() + 22, bytes.begin() + 38, small.begin() + 6);
  ASSERT_TRUE(DecodeIconFile(small.data(), small.size(), &image));
  EXPECT_EQ(image.cColors, 16u);
  // The entry is 16 by 16, yet the decoded image has 32 x 32 = 1024 pixels, not 256.
  EXPECT_EQ(image.argb.size(), 32u * 32u);
}

}  // namespace
}  // namespace pm::testing
