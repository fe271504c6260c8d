// Art of the program's icons: one character per pixel, top row first, '.' where the
// background shows. The sixteen-colour icons use the classic colours by letter.
#include "res/icons.h"

#include "platform/pm/core/pixel_art.h"

namespace {

using pixel_art::Flat;
using pixel_art::Ink;
using pixel_art::kClassic16;
using pixel_art::Paint;
using pixel_art::Ramp;

// Turns drawings made of text into pixel arrays while the program is compiled. Each drawing is 32
// strings of 32 characters, and Paint looks up the letters in a set of inks: the shared classic
// sixteen colours for two icons, a set of shaded inks for the third. The finished arrays at the
// end are what the resource set points to; the drawings and inks stay private here. A row left out
// would leave a null pointer at the end of its array, and the array type does not check the length
// of a row, so keep both at 32 when editing.
constexpr const char* kBrowserArt[32] = {
    "................................",
    ".....KKKKKKKKKKKKKKKK...........",
    ".....KWWWWWWWWWWWWWWKK..........",
    ".....KWWWWWWWWWWWWWWWKK.........",
    ".....KWWDDDDDDDDDDWWWKSK........",
    ".....KWWWWWWWWWWWWWWWKSSK.......",
    ".....KWWWWWWWWWWWWWWWKSSSK......",
    ".....KWWDDDDDDDDDDWWWKKKKKK.....",
    ".....KWWWWWWWKKKKKWWWWWWWWK.....",
    ".....KWWWWWKKKKKKKKKWWWWWWK.....",
    ".....KWWDDKKCCCCCCCKKWWWWWK.....",
    ".....KWWWKKCCCCCCCCCKKWWWWK.....",
    ".....KWWWKCCWWWCCCCCCKWWWWK.....",
    ".....KWWKCCWWWWCCCCCCCKDWWK.....",
    ".....KWWKCCWWWWCCCCCCCKWWWK.....",
    ".....KWWKCCCWWWCCCCCCCKWWWK.....",
    ".....KWWKCCCCCCCCCCCCCKWWWK.....",
    ".....KWWKCCCCCCCCCCCCCKWWWK.....",
    ".....KWWKCCCCCCCCCCCCCKWWWK.....",
    ".....KWWDKCCCCCCCCCCCKDDWWK.....",
    ".....KWWWKKCCCCCCCCCKKWWWWK.....",
    ".....KWWWWKKCCCCCCCKKKKKWWK.....",
    ".....KWWDDDKKKKKKKKKDKyKKWK.....",
    ".....KWWWWWWWKKKKKWWWKKyKKK.....",
    ".....KWWWWWWWWWWWWWWWWKKyKK.....",
    ".....KWWDDDDDDDDDDDDDDDKKyKK....",
    ".....KWWWWWWWWWWWWWWWWWWKKyKK...",
    ".....KWWWWWWWWWWWWWWWWWWWKKyKK..",
    ".....KWWWWWWWWWWWWWWWWWWWWKKyKK.",
    ".....KKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "............................KKK.",
    "................................",
};

// Upper and lower case are different inks: 'Y' fills the broad outer rim and 'y' the thin line
// inside it, next to the 'R' field. The 'M' pixels lie along the upper left and the 'S' pixels
// along edges of the white shape, so a change to that shape has to move them as well.
constexpr const char* kMakerArt[32] = {
    "................................",
    "...........KKKKKKKKKK...........",
    "........KKKYYYYYYYYYYKKK........",
    ".......KKYYYYYYYYYYYYYYKK.......",
    "......KYYYYyyyyyyyyyyYYYYK......",
    ".....KYYYyyRRRRRRRRRRyyYYYK.....",
    "....KYYYyyRRRRRRRRRRRRyyYYYK....",
    "...KYYYyRRRMMMMRRRRRRRRRyYYYK...",
    "..KKYYyRRRMMMMMMRRRRRRRRRyYYKK..",
    "..KYYyyRRSSSSSSSSSSSSSSRRyyYYK..",
    "..KYYyRRRWWWWWWWWWWWWWWRRRyYYK..",
    ".KYYyRRRRWWWWWWWWWWWWWWRRRRyYYK.",
    ".KYYyRRRRWWWWWWWWWWWWWWRRRRyYYK.",
    ".KYYyRRRRRMMMMWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRMMMWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRRRRWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRRRRWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRRRRWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRRRRWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRRRRWWWWRRRRRRRRRyYYK.",
    ".KYYyRRRRRRRRRWWWWRRRRRRRRRyYYK.",
    "..KYYyRRRRRRRRWWWWRRRRRRRRyYYK..",
    "..KYYyyRRRRRRRWWWWRRRRRRRyyYYK..",
    "..KKYYyRRRRRRRWWWWRRRRRRRyYYKK..",
    "...KYYYyRRRRRRSSSSRRRRRRyYYYK...",
    "....KYYYyyRRRRRRRRRRRRyyYYYK....",
    ".....KYYYyyRRRRRRRRRRyyYYYK.....",
    "......KYYYYyyyyyyyyyyYYYYK......",
    ".......KKYYYYYYYYYYYYYYKK.......",
    "........KKKYYYYYYYYYYKKK........",
    "...........KKKKKKKKKK...........",
    "................................",
};

// The planet's bands and its ring shade from top to bottom, so the icon needs far more
// than sixteen colours.
constexpr Ink kPlanetInks[] = {
    Ramp('a', 0xFFE8A0, 0x804000),  // pale band
    Ramp('b', 0xFFB060, 0x603010),  // orange band
    Ramp('c', 0xFFF0D0, 0x806040),  // cream band
    Ramp('d', 0xE07040, 0x702010),  // rust band
    Ramp('h', 0xFFFFE0, 0xFFE0A0),  // light on the planet
    Ramp('s', 0xE0E0FF, 0x6060A0),  // the ring
    Flat('W', 0xFFFFFF),            // the brightest spot
};

// Every letter used here needs an entry in kPlanetInks. The 'a' belts near the top and near the
// bottom share one ramp, so changing its end colours changes both. The ring's 's' pixels stand
// apart from the body in the two middle rows, where a '.' on each side lets the background
// through, and cross in front of the body lower down.
constexpr const char* kPlanetArt[32] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "............aaaaaaaa............",
    "..........aaaaaaaaaaaa..........",
    ".........aaaaaaaaaaaaaa.........",
    "........bbhhhhbbbbbbbbbb........",
    ".......bbhWWWhhbbbbbbbbbb.......",
    "......bbbhWWWhhbbbbbbbbbbb......",
    "......bbbhWWWhhbbbbbbbbbbb......",
    ".....bbbbhhhhhhbbbbbbbbbbbb.....",
    "....sccccchhhhcccccccccccccs....",
    "..sssccccccccccccccccccccccsss..",
    ".ssssccccccccccccccccccccccssss.",
    ".sss.cccccccccccccccccccccc.sss.",
    ".sss.dddddddddddddddddddddd.sss.",
    ".ssssddddddddddddddddddddddssss.",
    "..ssssddddddddddddddddddddssss..",
    "....sssssddddddddddddddsssss....",
    "......dssssssssssssssssssd......",
    ".......aaaaaaaaaaaaaaaaaa.......",
    "........aaaaaaaaaaaaaaaa........",
    ".........aaaaaaaaaaaaaa.........",
    "..........aaaaaaaaaaaa..........",
    "............bbbbbbbb............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

}  // namespace

// icons.h has to be included above: its extern declaration gives this constant external linkage. A
// constexpr variable at namespace scope would otherwise be private to its source file, and the
// resource set could not link to it. The resource set lists this one array under two icon numbers,
// so a change to the art shows in both.
constexpr IconImage kBrowserIconImage = Paint<32, 32>(kBrowserArt, kClassic16);
// Paint's two sizes and the result must agree with IconImage, which holds 32 * 32 = 1024 values.
constexpr IconImage kMakerIconImage = Paint<32, 32>(kMakerArt, kClassic16);
// Painted with its own inks instead of kClassic16; its record in the resource set accordingly says
// 256 where the other icons say 16.
constexpr IconImage kPlanetIconImage = Paint<32, 32>(kPlanetArt, kPlanetInks);
