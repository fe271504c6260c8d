// Colour tables: the system colours every control paints with and the sixteen classic
// indexes. Values are 0x00RRGGBB.
#include "platform/pm/paint/sys_colors.h"

#include <array>

namespace pm {

namespace {

constexpr LONG kPaleGray = 0xCCCCCC;
constexpr LONG kDarkGray = 0x808080;
constexpr LONG kWhite = 0xFFFFFF;
constexpr LONG kBlack = 0x000000;
constexpr LONG kTitleBlue = 0x000080;

// SYSCLR_SHADOWHILITEBGND (-50) up to SYSCLR_HELPHILITE (-10), in that order.
constexpr std::array<LONG, 41> kSystemColors = {
    kDarkGray,   // SHADOWHILITEBGND
    kWhite,      // SHADOWHILITEFGND
    kDarkGray,   // SHADOWTEXT
    kWhite,      // ENTRYFIELD
    kDarkGray,   // MENUDISABLEDTEXT
    kWhite,      // MENUHILITE
    kTitleBlue,  // MENUHILITEBGND
    kWhite,      // PAGEBACKGROUND
    kWhite,      // FIELDBACKGROUND
    kWhite,      // BUTTONLIGHT
    kPaleGray,   // BUTTONMIDDLE
    kDarkGray,   // BUTTONDARK
    kBlack,      // BUTTONDEFAULT
    kDarkGray,   // TITLEBOTTOM
    kDarkGray,   // SHADOW
    kBlack,      // ICONTEXT
    kPaleGray,   // DIALOGBACKGROUND
    kWhite,      // HILITEFOREGROUND
    kTitleBlue,  // HILITEBACKGROUND
    kDarkGray,   // INACTIVETITLETEXTBGND
    kTitleBlue,  // ACTIVETITLETEXTBGND
    kPaleGray,   // INACTIVETITLETEXT
    kWhite,      // ACTIVETITLETEXT
    kBlack,      // OUTPUTTEXT
    kBlack,      // WINDOWSTATICTEXT
    0xE0E0E0,    // SCROLLBAR
    0x408080,    // BACKGROUND (the desktop)
    kTitleBlue,  // ACTIVETITLE
    kDarkGray,   // INACTIVETITLE
    kPaleGray,   // MENU
    kWhite,      // WINDOW
    kBlack,      // WINDOWFRAME
    kBlack,      // MENUTEXT
    kBlack,      // WINDOWTEXT
    kWhite,      // TITLETEXT
    kPaleGray,   // ACTIVEBORDER
    kPaleGray,   // INACTIVEBORDER
    kPaleGray,   // APPWORKSPACE
    kWhite,      // HELPBACKGROUND
    kBlack,      // HELPTEXT
    kTitleBlue,  // HELPHILITE
};
static_assert(SYSCLR_HELPHILITE - SYSCLR_SHADOWHILITEBGND + 1 == kSystemColors.size());

// CLR_BACKGROUND (0) up to CLR_PALEGRAY (15).
constexpr std::array<LONG, 16> kIndexColors = {
    kWhite,    0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, kBlack,
    kDarkGray, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, kPaleGray,
};

}  // namespace

std::optional<LONG> SystemColor(LONG sysclr) {
  if (sysclr < SYSCLR_SHADOWHILITEBGND || sysclr > SYSCLR_HELPHILITE) return std::nullopt;
  return kSystemColors[static_cast<size_t>(sysclr - SYSCLR_SHADOWHILITEBGND)];
}

std::optional<LONG> IndexColor(LONG clr) {
  if (clr == CLR_WHITE) return kWhite;
  if (clr == CLR_BLACK) return kBlack;
  if (clr < CLR_BACKGROUND || clr > CLR_PALEGRAY) return std::nullopt;
  return kIndexColors[static_cast<size_t>(clr)];
}

}  // namespace pm

LONG WinQuerySysColor(HWND /*hwndDesktop*/, LONG clr, LONG /*lReserved*/) {
  if (auto rgb = pm::SystemColor(clr)) return *rgb;
  if (auto rgb = pm::IndexColor(clr)) return *rgb;
  if (clr == CLR_DEFAULT) return 0x000000;
  return CLR_ERROR;
}
