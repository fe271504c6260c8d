// Fixed metrics of the window system: the default font's cell, the sizes of frame parts
// and scroll bars. Everything that depends on them reads them from here.
#pragma once

#include "platform/os2_types.h"

namespace pm::metrics {

// The default font: average character width and height in pixels. Dialog units follow from
// them: a horizontal unit is a quarter of the width, a vertical unit an eighth of the height.
inline constexpr LONG kCharWidth = 8;
inline constexpr LONG kCharHeight = 16;
inline constexpr LONG kDialogUnitX = kCharWidth / 4;
inline constexpr LONG kDialogUnitY = kCharHeight / 8;

inline constexpr LONG kTitleBarHeight = 22;    // SV_CYTITLEBAR; also the width of each frame button.
inline constexpr LONG kMenuHeight = 20;        // SV_CYMENU
inline constexpr LONG kHorzScrollHeight = 16;  // SV_CYHSCROLL
inline constexpr LONG kVertScrollWidth = 16;   // SV_CXVSCROLL
inline constexpr LONG kThinBorder = 1;         // SV_CXBORDER, SV_CYBORDER
inline constexpr LONG kDialogBorder = 3;       // SV_CXDLGFRAME, SV_CYDLGFRAME
inline constexpr LONG kSizeBorder = 4;         // SV_CXSIZEBORDER, SV_CYSIZEBORDER
inline constexpr LONG kIconSize = 32;          // SV_CXICON, SV_CYICON
inline constexpr LONG kCursorRateMs = 500;     // SV_CURSORRATE: caret shown, then hidden, this long

// Pixels for a length in dialog units.
inline constexpr LONG DialogUnitsToPixelsX(LONG du) { return du * kDialogUnitX; }
inline constexpr LONG DialogUnitsToPixelsY(LONG du) { return du * kDialogUnitY; }

}  // namespace pm::metrics
