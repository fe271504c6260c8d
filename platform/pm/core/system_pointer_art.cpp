// Art of the system pointers: icons of 32 x 32 in the sixteen classic colours and mouse
// pointers of 16 x 16 in black and white, with '.' where the background shows.
#include "platform/pm/core/system_pointer_art.h"

#include "platform/pm/core/pixel_art.h"

namespace pm {
namespace {

using pixel_art::kClassic16;
using pixel_art::Paint;

// The generic application icon: a window with a title bar and a few lines of content.
constexpr const char* kAppIconArt[32] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KbbbbbbbbbbbbbbbbbbbbbbbbbbK..",
    "..KbSSSSbbbbbbbbbbbbbbbbSSSSbKD.",
    "..KbSSSSbbbbbbbbbbbbbbbbSSSSbKD.",
    "..KbSSSSbbbbbbbbbbbbbbbbSSSSbKD.",
    "..KbbbbbbbbbbbbbbbbbbbbbbbbbbKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWDDDDDDDDDDDDDDWWWWWWWWWWKD.",
    "..KWWDDDDDDDDDDDDDDWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWDDDDDDDDDDDDDDDDDDWWWWWWKD.",
    "..KWWDDDDDDDDDDDDDDDDDDWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWDDDDDDDDDDWWWWWWWWWWWWWWKD.",
    "..KWWDDDDDDDDDDWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKD.",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKKD.",
    "....DDDDDDDDDDDDDDDDDDDDDDDDDDD.",
    "................................",
    "................................",
};

// Information: a white "i" on a blue disc.
constexpr const char* kInformationArt[32] = {
    "................................",
    "................................",
    "...........KKKKKKKKKK...........",
    ".........KKBBBBBBBBBBKK.........",
    ".......KKBBBBBBBBBBBBBBKK.......",
    "......KKBBBBBBBBBBBBBBBBKK......",
    ".....KBBBBBBBBBBBBBBBBBBBBK.....",
    "....KKBBBBBBBBWWWWBBBBBBBBKK....",
    "....KBBBBBBBBBWWWWBBBBBBBBBK....",
    "...KBBBBBBBBBBWWWWBBBBBBBBBBK...",
    "...KBBBBBBBBBBWWWWBBBBBBBBBBK...",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..",
    "..KBBBBBBBBBWWWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBWWWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..",
    "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..",
    "...KBBBBBBBBBBWWWWBBBBBBBBBBK...",
    "...KBBBBBBBBBBWWWWBBBBBBBBBBK...",
    "....KBBBBBBBBBWWWWBBBBBBBBBK....",
    "....KKBBBBBBWWWWWWWWBBBBBBKK....",
    ".....KBBBBBBWWWWWWWWBBBBBBK.....",
    "......KKBBBBBBBBBBBBBBBBKK......",
    ".......KKBBBBBBBBBBBBBBKK.......",
    ".........KKBBBBBBBBBBKK.........",
    "...........KKKKKKKKKK...........",
    "................................",
    "................................",
};

// Warning: a black exclamation mark in a yellow triangle.
constexpr const char* kWarningArt[32] = {
    "................................",
    "................................",
    "...............KK...............",
    "...............KK...............",
    "..............KKKK..............",
    "..............KYYK..............",
    ".............KKYYKK.............",
    ".............KYYYYK.............",
    "............KKYYYYKK............",
    "............KYYYYYYK............",
    "...........KKYYYYYYKK...........",
    "...........KYYYYYYYYK...........",
    "..........KKYYYKKYYYKK..........",
    "..........KYYYKKKKYYYK..........",
    ".........KKYYYKKKKYYYKK.........",
    "........KKYYYYKKKKYYYYK.........",
    "........KYYYYYKKKKYYYYYK........",
    ".......KKYYYYYKKKKYYYYYKK.......",
    ".......KYYYYYYKKKKYYYYYYK.......",
    "......KKYYYYYYYKKYYYYYYYKK......",
    "......KYYYYYYYYKKYYYYYYYYK......",
    ".....KKYYYYYYYYKKYYYYYYYYKK.....",
    ".....KYYYYYYYYYYYYYYYYYYYYK.....",
    "....KKYYYYYYYYYYYYYYYYYYYYKK....",
    "....KYYYYYYYYYYKKYYYYYYYYYYK....",
    "...KKYYYYYYYYYKKKKYYYYYYYYYKK...",
    "...KYYYYYYYYYYKKKKYYYYYYYYYYK...",
    "..KKYYYYYYYYYYYKKYYYYYYYYYYYKK..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "................................",
    "................................",
    "................................",
};

// Question: a white question mark on a green disc.
constexpr const char* kQuestionArt[32] = {
    "................................",
    "................................",
    "...........KKKKKKKKKK...........",
    ".........KKggggggggggKK.........",
    ".......KKggggggggggggggKK.......",
    "......KKggggggggggggggggKK......",
    ".....KggggggggggggggggggggK.....",
    "....KKgggggggWWWWWWgggggggKK....",
    "....KgggggggWWWWWWWWgggggggK....",
    "...KgggggggWWWggggWWWgggggggK...",
    "...KgggggggWWggggggWWgggggggK...",
    "..KggggggggggggggggWWggggggggK..",
    "..KggggggggggggggWWWgggggggggK..",
    "..KgggggggggggggWWWggggggggggK..",
    "..KggggggggggggWWWgggggggggggK..",
    "..KggggggggggggWWggggggggggggK..",
    "..KggggggggggggWWggggggggggggK..",
    "..KggggggggggggggggggggggggggK..",
    "..KggggggggggggWWggggggggggggK..",
    "..KggggggggggggWWggggggggggggK..",
    "..KggggggggggggggggggggggggggK..",
    "...KggggggggggggggggggggggggK...",
    "...KggggggggggggggggggggggggK...",
    "....KggggggggggggggggggggggK....",
    "....KKggggggggggggggggggggKK....",
    ".....KggggggggggggggggggggK.....",
    "......KKggggggggggggggggKK......",
    ".......KKggggggggggggggKK.......",
    ".........KKggggggggggKK.........",
    "...........KKKKKKKKKK...........",
    "................................",
    "................................",
};

// Error: a white cross on a red octagon.
constexpr const char* kErrorArt[32] = {
    "................................",
    ".........KKKKKKKKKKKKK..........",
    "........KKRRRRRRRRRRRRK.........",
    ".......KKRRRRRRRRRRRRRRK........",
    "......KKRRRRRRRRRRRRRRRRK.......",
    ".....KKRRRRRRRRRRRRRRRRRRK......",
    "....KKRRRRRRRRRRRRRRRRRRRRK.....",
    "...KKRRRRRRRRRRRRRRRRRRRRRRK....",
    "..KKRRRRRRRRRRRRRRRRRRRRRRRRK...",
    ".KKRRRRRRRRRRRRRRRRRRRRRRRRRRK..",
    ".KRRRRRRRRWWWRRRRRRRWWWRRRRRRRK.",
    ".KRRRRRRRRWWWWRRRRRWWWWRRRRRRRK.",
    ".KRRRRRRRRWWWWWRRRWWWWWRRRRRRRK.",
    ".KRRRRRRRRRWWWWWRWWWWWRRRRRRRRK.",
    ".KRRRRRRRRRRWWWWWWWWWRRRRRRRRRK.",
    ".KRRRRRRRRRRRWWWWWWWRRRRRRRRRRK.",
    ".KRRRRRRRRRRRRWWWWWRRRRRRRRRRRK.",
    ".KRRRRRRRRRRRWWWWWWWRRRRRRRRRRK.",
    ".KRRRRRRRRRRWWWWWWWWWRRRRRRRRRK.",
    ".KRRRRRRRRRWWWWWRWWWWWRRRRRRRRK.",
    ".KRRRRRRRRWWWWWRRRWWWWWRRRRRRRK.",
    ".KRRRRRRRRWWWWRRRRRWWWWRRRRRRRK.",
    ".KKRRRRRRRWWWRRRRRRRWWWRRRRRRK..",
    "..KKRRRRRRRRRRRRRRRRRRRRRRRRK...",
    "...KKRRRRRRRRRRRRRRRRRRRRRRK....",
    "....KKRRRRRRRRRRRRRRRRRRRRK.....",
    ".....KKRRRRRRRRRRRRRRRRRRK......",
    "......KKRRRRRRRRRRRRRRRRK.......",
    ".......KKRRRRRRRRRRRRRRK........",
    "........KKRRRRRRRRRRRRK.........",
    ".........KKKKKKKKKKKKK..........",
    "................................",
};

// Mouse pointers. The arrow points with its tip (the top-left pixel), the hand with its
// fingertip; the I-beam, the hourglass and the sizing arrows centre on their middle.
constexpr const char* kArrowArt[16] = {
    "K...............",
    "KK..............",
    "KWK.............",
    "KWWK............",
    "KWWWK...........",
    "KWWWWK..........",
    "KWWWWWK.........",
    "KWWWWWWK........",
    "KWWWWWWWK.......",
    "KWWWWWKKKK......",
    "KWWKWWK.........",
    "KWK.KWWK........",
    "KK..KWWK........",
    "K....KWWK.......",
    ".....KWWK.......",
    "......KK........",
};

// I-beam for text. The stem is column 7, rows 1 to 14, and the two end rows leave column 7 clear
// so that the serifs fork around it. The hot spot (7, 7) in kImages sits on that stem, so moving
// the stem sideways means moving the hot spot too. The rows are plain C strings whose length the
// array type does not check: keep each at 16 characters and keep all 16 rows, since a dropped row
// would leave a null pointer at the end.
constexpr const char* kTextArt[16] = {
    "....KKK.KKK.....",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    ".......K........",
    "....KKK.KKK.....",
};

// Hourglass. The outline spans columns 2 to 13, an even width, so its middle falls between two
// pixels: the waist in row 7 is the pair at columns 7 and 8, and the hot spot takes the left one.
// Unlike the other mouse shapes it uses a third letter, Y, for the sand.
constexpr const char* kWaitArt[16] = {
    "..KKKKKKKKKKKK..",
    "..KWWWWWWWWWWK..",
    "...KWWWWWWWWK...",
    "...KWYYYYYYWK...",
    "....KWYYYYWK....",
    ".....KWYYWK.....",
    "......KWWK......",
    ".......KK.......",
    "......KWWK......",
    ".....KWWYWK.....",
    "....KWWWYWWK....",
    "...KWWWYYWWWK...",
    "...KWWYYYYWWK...",
    "..KWYYYYYYYYWK..",
    "..KWWWWWWWWWWK..",
    "..KKKKKKKKKKKK..",
};

// Four-headed arrow. It covers only columns and rows 0 to 14 and leaves the last of each empty,
// because an odd span has a true centre pixel: (0 + 14) / 2 = 7, where the two white shafts cross
// and where the hot spot lies. Two table entries share this shape, so an edit here changes both.
constexpr const char* kMoveArt[16] = {
    ".......K........",
    "......KWK.......",
    ".....KWWWK......",
    "....KKKWKKK.....",
    "...K...W...K....",
    "..KK...W...KK...",
    ".KWK...W...KWK..",
    "KWWWWWWWWWWWWWK.",
    ".KWK...W...KWK..",
    "..KK...W...KK...",
    "...K...W...K....",
    "....KKKWKKK.....",
    ".....KWWWK......",
    "......KWK.......",
    ".......K........",
    "................",
};

// Double arrow from top left to bottom right. The white shaft runs where column equals row, for
// example (5, 5) and (10, 10), with a black pixel on either side to keep it visible on a light
// background. It fills all 16 columns and rows, so it has no single centre pixel.
constexpr const char* kSizeNwseArt[16] = {
    "KKKKKK..........",
    "KWWWK...........",
    "KWWK............",
    "KWKWK...........",
    "KK.KWK..........",
    "K...KWK.........",
    ".....KWK........",
    "......KWK.......",
    ".......KWK......",
    "........KWK.....",
    ".........KWK...K",
    "..........KWK.KK",
    "...........KWKWK",
    "............KWWK",
    "...........KWWWK",
    "..........KKKKKK",
};

// The same double arrow mirrored left to right, column c becoming 15 - c, so the white shaft runs
// where column + row is 15, for example (9, 6) and (8, 7). Change both diagonals together to keep
// them a matching pair.
constexpr const char* kSizeNeswArt[16] = {
    "..........KKKKKK",
    "...........KWWWK",
    "............KWWK",
    "...........KWKWK",
    "..........KWK.KK",
    ".........KWK...K",
    "........KWK.....",
    ".......KWK......",
    "......KWK.......",
    ".....KWK........",
    "K...KWK.........",
    "KK.KWK..........",
    "KWKWK...........",
    "KWWK............",
    "KWWWK...........",
    "KKKKKK..........",
};

// Horizontal double arrow. The heads reach columns 0 and 14 and the shape takes rows 4 to 10, so
// both directions centre on 7. The empty rows above and below keep the image at the full 16 x 16
// that its table entry declares.
constexpr const char* kSizeWeArt[16] = {
    "................",
    "................",
    "................",
    "................",
    "...K.......K....",
    "..KK.......KK...",
    ".KWK.......KWK..",
    "KWWWWWWWWWWWWWK.",
    ".KWK.......KWK..",
    "..KK.......KK...",
    "...K.......K....",
    "................",
    "................",
    "................",
    "................",
    "................",
};

// Vertical double arrow: the horizontal one with rows and columns exchanged. It therefore leaves
// row 15 empty instead of column 15, and keeps the same centre (7, 7).
constexpr const char* kSizeNsArt[16] = {
    ".......K........",
    "......KWK.......",
    ".....KWWWK......",
    "....KKKWKKK.....",
    ".......W........",
    ".......W........",
    ".......W........",
    ".......W........",
    ".......W........",
    ".......W........",
    ".......W........",
    "....KKKWKKK.....",
    ".....KWWWK......",
    "......KWK.......",
    ".......K........",
    "................",
};

// Hand: the pointing hand shown over a link.
constexpr const char* kHandArt[16] = {
    ".....KK.........",
    "....KWWK........",
    "....KWWK........",
    "....KWWK........",
    "....KWWKKK......",
    "....KWWKWWKKK...",
    "....KWWKWWKWWKK.",
    ".KKKKWWKWWKWWKWK",
    "KWWKKWWWWWWWWKWK",
    "KWWWKWWWWWWWWWWK",
    ".KWWWWWWWWWWWWWK",
    "..KWWWWWWWWWWWWK",
    "...KWWWWWWWWWWK.",
    "....KWWWWWWWWWK.",
    ".....KWWWWWWWK..",
    ".....KKKKKKKKK..",
};

// The character art is turned into pixels at compile time, so nothing has to run before the first
// lookup. Each result is a named constant at namespace scope because kImages stores only its
// data() pointer: the pixels must last as long as the program, which a temporary would not.
constexpr auto kAppIcon = Paint<32, 32>(kAppIconArt, kClassic16);
constexpr auto kInformation = Paint<32, 32>(kInformationArt, kClassic16);
constexpr auto kWarning = Paint<32, 32>(kWarningArt, kClassic16);
constexpr auto kQuestion = Paint<32, 32>(kQuestionArt, kClassic16);
constexpr auto kError = Paint<32, 32>(kErrorArt, kClassic16);
// The mouse shapes are painted with the same palette as the icons, which is why their table
// entries also give 16 colours although the art uses two or three.
constexpr auto kArrow = Paint<16, 16>(kArrowArt, kClassic16);
constexpr auto kText = Paint<16, 16>(kTextArt, kClassic16);
constexpr auto kWait = Paint<16, 16>(kWaitArt, kClassic16);
// Painted once and used for both SPTR_SIZE and SPTR_MOVE.
constexpr auto kMove = Paint<16, 16>(kMoveArt, kClassic16);
constexpr auto kSizeNwse = Paint<16, 16>(kSizeNwseArt, kClassic16);
constexpr auto kSizeNesw = Paint<16, 16>(kSizeNeswArt, kClassic16);
constexpr auto kSizeWe = Paint<16, 16>(kSizeWeArt, kClassic16);
constexpr auto kSizeNs = Paint<16, 16>(kSizeNsArt, kClassic16);
constexpr auto kHand = Paint<16, 16>(kHandArt, kClassic16);

// Pairs a system pointer id with its image. The image is held by value, so its address inside the
// static table is what a lookup can hand out.
struct Entry {
  LONG iptr;
  SystemPointerImage image;
};

// The fields are width, height, colour count, pixels, then hot spot column and row. The size must
// match the Paint call, since readers take cx * cy pixels from a bare pointer: the pixel at (7, 7)
// of a 16-wide shape is number 7 * 16 + 7 = 119. Hot spots count from 0 and must stay inside the
// image. Icons use 32 / 2 = 16; the diagonals, having no exact centre, both use (8, 7); the arrow
// uses its tip (0, 0) and the hand the top of its finger (5, 0). Order is free, because entries
// are found by id.
constexpr Entry kImages[] = {
    {SPTR_ARROW, {16, 16, 16, kArrow.data(), 0, 0}},
    {SPTR_TEXT, {16, 16, 16, kText.data(), 7, 7}},
    {SPTR_WAIT, {16, 16, 16, kWait.data(), 7, 7}},
    {SPTR_SIZE, {16, 16, 16, kMove.data(), 7, 7}},
    {SPTR_MOVE, {16, 16, 16, kMove.data(), 7, 7}},
    {SPTR_SIZENWSE, {16, 16, 16, kSizeNwse.data(), 8, 7}},
    {SPTR_SIZENESW, {16, 16, 16, kSizeNesw.data(), 8, 7}},
    {SPTR_SIZEWE, {16, 16, 16, kSizeWe.data(), 7, 7}},
    {SPTR_SIZENS, {16, 16, 16, kSizeNs.data(), 7, 7}},
    {SPTR_APPICON, {32, 32, 16, kAppIcon.data(), 16, 16}},
    {SPTR_ICONINFORMATION, {32, 32, 16, kInformation.data(), 16, 16}},
    {SPTR_ICONQUESTION, {32, 32, 16, kQuestion.data(), 16, 16}},
    {SPTR_ICONERROR, {32, 32, 16, kError.data(), 16, 16}},
    {SPTR_ICONWARNING, {32, 32, 16, kWarning.data(), 16, 16}},
    {SPTR_HAND, {16, 16, 16, kHand.data(), 5, 0}},
};

}  // namespace

// The result points into the constant table: callers must not free it, and it stays valid for the
// whole run. SPTR_SIZE and SPTR_MOVE give different records with the same pArgb, so compare ids,
// not pixel pointers, to tell them apart. The pictures that SystemIconImage draws for the four
// message icons are separate and are not consulted here.
const SystemPointerImage* FindSystemPointerImage(LONG iptr) {
  // Bound by reference on purpose: with a copy, the address returned below would be that of a
  // local that ends with the loop. A linear scan is enough for 15 entries.
  for (const Entry& e : kImages) {
    // The first match wins, so a second entry with the same id would never be reached.
    if (e.iptr == iptr) return &e.image;
  }
  // An id without art here gives null, so callers must test the result before reading its size or
  // pixels.
  return nullptr;
}

}  // namespace pm
