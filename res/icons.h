// The images of the program's icons, 32 x 32 pixels each with its mask in the alpha
// channel; the resource set hands them to the window system as pointer resources.
#pragma once

#include <array>
#include <cstdint>

using IconImage = std::array<uint32_t, 32 * 32>;

// Icon 256, the main window's, also shown as icon 1 in the product information box:
// a page of text under a magnifying glass. Sixteen colours.
extern const IconImage kBrowserIconImage;
// Icon 257, the product information box's: the maker's badge. Sixteen colours.
extern const IconImage kMakerIconImage;
// Icon 2, which nothing in the program shows: a ringed planet in shaded colours, up to
// 256 of them.
extern const IconImage kPlanetIconImage;
