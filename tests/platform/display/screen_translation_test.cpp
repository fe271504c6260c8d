// The SDL screen's pure arithmetic and tables: host keys and typed text to virtual keys and
// code page 437, the y flip between the two screens, the scale choice, and the tone shape.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/sdl/key_map.h"
#include "platform/display/sdl/screen_geometry.h"
#include "platform/display/sdl/tone_player.h"

namespace pm::sdl {
namespace {

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 mod;
  KeyStroke want;
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, Translates) {
  const KeyCase& c = GetParam();
  KeyStroke got = TranslateKey(c.key, c.mod);
  EXPECT_EQ(got.vk, c.want.vk);
  EXPECT_EQ(got.ch, c.want.ch);
  EXPECT_EQ(got.modifiers, c.want.modifiers);
  EXPECT_EQ(got.forward, c.want.forward);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"Enter", SDLK_RETURN, 0, {VK_NEWLINE, '\r', 0, true}},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, 0, {VK_ENTER, '\r', 0, true}},
        KeyCase{"Esc", SDLK_ESCAPE, 0, {VK_ESC, 0x1B, 0, true}},
        KeyCase{"Space", SDLK_SPACE, 0, {VK_SPACE, ' ', 0, true}},
        KeyCase{"Backspace", SDLK_BACKSPACE, 0, {VK_BACKSPACE, 0x08, 0, true}},
        KeyCase{"Tab", SDLK_TAB, 0, {VK_TAB, '\t', 0, true}},
        KeyCase{"ShiftTabIsBacktab", SDLK_TAB, KMOD_LSHIFT, {VK_BACKTAB, '\t', KC_SHIFT, true}},
        KeyCase{"CtrlDown", SDLK_DOWN, KMOD_RCTRL, {VK_DOWN, 0, KC_CTRL, true}},
        KeyCase{"PageUp", SDLK_PAGEUP, 0, {VK_PAGEUP, 0, 0, true}},
        KeyCase{"Delete", SDLK_DELETE, 0, {VK_DELETE, 0, 0, true}},
        KeyCase{"F1", SDLK_F1, 0, {VK_F1, 0, 0, true}},
        KeyCase{"F4", SDLK_F4, KMOD_LALT, {VK_F4, 0, KC_ALT, true}},
        KeyCase{"F10", SDLK_F10, 0, {VK_F10, 0, 0, true}},
        KeyCase{"LoneAlt", SDLK_LALT, KMOD_LALT, {VK_ALT, 0, KC_ALT, true}},
        KeyCase{"RightShift", SDLK_RSHIFT, KMOD_RSHIFT, {VK_SHIFT, 0, KC_SHIFT, true}},
        // Plain letters come as typed text; with Ctrl or Alt the key carries its letter.
        KeyCase{"PlainLetterWaitsForText", SDLK_a, KMOD_LSHIFT, {0, 0, KC_SHIFT, false}},
        KeyCase{"AltLetterIsAMnemonic", SDLK_f, KMOD_LALT, {0, 'f', KC_ALT, true}},
        KeyCase{"CtrlLetterIsAnAccelerator", SDLK_c, KMOD_LCTRL, {0, 'c', KC_CTRL, true}},
        KeyCase{"UnknownKeyIsDropped", SDLK_PRINTSCREEN, 0, {0, 0, 0, false}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(TextToCp437, KeepsWhatTheCodePageHasAndDropsTheRest) {
  using Bytes = std::vector<unsigned char>;
  EXPECT_EQ(TextToCp437("aZ~"), (Bytes{'a', 'Z', '~'}));
  EXPECT_EQ(TextToCp437("\xC3\xA4\xC3\x9F\xE2\x94\x80"), (Bytes{0x84, 0xE1, 0xC4}));  // ä ß ─
  EXPECT_EQ(TextToCp437("x\xE2\x82\xACy"), (Bytes{'x', 'y'}));                       // No euro sign.
  EXPECT_EQ(TextToCp437("\xFF\xC3q"), (Bytes{'q'}));                                 // Broken UTF-8.
  EXPECT_EQ(TextToCp437("\x01\t"), Bytes{});                                          // Control bytes.
}

TEST(ScreenGeometry, FlipsAndScalesBetweenTheScreens) {
  // A 1280 x 1000 usable area starting 24 pixels down (a panel above it).
  ScreenGeometry g(HostRect{0, 24, 1280, 1000}, 1);
  EXPECT_EQ(g.Width(), 1280);
  EXPECT_EQ(g.Height(), 1000);
  const RECTL rcl{100, 200, 500, 500};  // 400 x 300, bottom 200, top 500.
  EXPECT_EQ(g.ToHost(rcl), (HostRect{100, 24 + 500, 400, 300}));
  RECTL back = g.FromHost(g.ToHost(rcl));
  EXPECT_EQ((std::vector<LONG>{back.xLeft, back.yBottom, back.xRight, back.yTop}),
            (std::vector<LONG>{100, 200, 500, 500}));
  // The top-left host pixel of the area is the screen's top row; the last its bottom row.
  EXPECT_EQ(g.PointFromHost(0, 24).y, 999);
  EXPECT_EQ(g.PointFromHost(1279, 1023).y, 0);
  EXPECT_EQ(g.PointFromHost(5, 23).y, 1000);  // Above the area: off the screen's top.

  ScreenGeometry hi(HostRect{0, 0, 2560, 1600}, 2);
  EXPECT_EQ(hi.Width(), 1280);
  EXPECT_EQ(hi.Height(), 800);
  EXPECT_EQ(hi.ToHost(rcl), (HostRect{200, 2 * (800 - 500), 800, 600}));
  POINTL p = hi.PointFromHost(201, 601);
  EXPECT_EQ((std::pair<LONG, LONG>{p.x, p.y}), (std::pair<LONG, LONG>{100, 800 - 1 - 300}));
  p = hi.PointFromHost(-3, 0);  // Left of the screen rounds away from it.
  EXPECT_EQ(p.x, -2);
}

TEST(ScreenGeometry, ScaleComesFromTheSettingElseTheDensity) {
  struct Case {
    float dpi;
    const char* setting;
    int want;
  };
  for (Case c : {Case{96, nullptr, 1}, Case{143.9f, nullptr, 1}, Case{144, nullptr, 2}, Case{0, nullptr, 1},
                 Case{96, "2", 2}, Case{200, "1", 1}, Case{200, "3", 2}, Case{96, "", 1}}) {
    EXPECT_EQ(ChooseScale(c.dpi, c.setting), c.want) << c.dpi << " " << (c.setting ? c.setting : "unset");
  }
}

TEST(SquareTone, HasTheFrequencyAndLengthAskedFor) {
  std::vector<std::int16_t> tone = SquareTone(600, 100, 44100);
  ASSERT_EQ(tone.size(), 4410u);
  int crossings = 0;
  for (size_t i = 1; i < tone.size(); ++i) crossings += (tone[i - 1] < 0) != (tone[i] < 0);
  EXPECT_NEAR(crossings, 2 * 60 - 1, 1);  // 60 periods in 100 ms.
  // Faded edges do not click: the first and last samples are near silence.
  EXPECT_LT(std::abs(tone.front()), 100);
  EXPECT_LT(std::abs(tone.back()), 100);
  // Out-of-range frequencies are not played; overlong tones are cut.
  EXPECT_TRUE(SquareTone(20, 100, 44100).empty());
  EXPECT_TRUE(SquareTone(40000, 100, 44100).empty());
  EXPECT_EQ(SquareTone(440, 0xFFFFFFFFu, 8000).size(), 8000u * kMaxToneMs / 1000);
}

}  // namespace
}  // namespace pm::sdl
