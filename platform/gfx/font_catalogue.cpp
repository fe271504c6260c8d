// The font catalogue: parses classic font names, resolves them through Fontconfig with a
// checked preference list per kind of face, and owns every font it has opened.
#include "platform/gfx/font_catalogue.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>

namespace gfx {
namespace {

// Turns a classic font name into an opened Font. Open parses the name into size, face and weight,
// maps the face to a kind, and walks that kind's preferred families until Fontconfig confirms one
// is installed. It then creates the font together with its fallback list. resolved_ remembers the
// file found for each kind and weight, misses included, and fonts_ owns each opened font, so the
// pointers Open returns must not outlive the catalogue.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Strips spaces only, not tabs. The result is a view into the caller's text, and text that is all
// spaces becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<FontRequest> ParseFontName(std::string_view name) {
  const std::size_t dot = name.find('.');
  // The size needs one to three digits before the first dot, as in "10.Courier"; this limit also
  // keeps points from overflowing below.
  if (dot == 0 || dot == std::string_view::npos || dot > 3) return std::nullopt;
  int points = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    points = points * 10 + (name[i] - '0');
  }
  if (points < 1 || points > 144) return std::nullopt;
  std::string_view face = Trim(name.substr(dot + 1));
  bool bold = false;
  constexpr std::string_view kBold = "Bold";
  // Strictly longer, so a face called just "Bold" remains a face name.
  if (face.size() > kBold.size() && SameName(face.substr(face.size() - kBold.size()), kBold)) {
    const char before = face[face.size() - kBold.size() - 1];
    // A separator is required, so "10.Courier Bold" and "10.Courier.Bold" both ask for bold
    // Courier, while "SemiBold" stays part of the name.
    if (before == ' ' || before == '.') {
      bold = true;
      face = Trim(face.substr(0, face.size() - kBold.size() - 1));
    }
  }
  // Catches names with nothing left after trimming, such as "10. ", or after the suffix is taken
  // off, such as "10..Bold".
  if (face.empty()) return std::nullopt;
  return FontRequest{points, std::string(face), bold};
}

FaceKind KindOfFace(std::string_view face) {
  static constexpr std::array<std::string_view, 4> kMono{"Courier", "Courier New", "System Monospaced",
                                                         "System VIO"};
  static constexpr std::array<std::string_view, 4> kSerif{"Tms Rmn", "Times", "Times New Roman",
                                                          "Times Roman"};
  for (const auto name : kMono) {
    if (SameName(face, name)) return FaceKind::kMonospaced;
  }
  for (const auto name : kSerif) {
    if (SameName(face, name)) return FaceKind::kSerif;
  }
  // Whole names are compared, ignoring case, so any name not listed above counts as proportional.
  return FaceKind::kProportional;
}

const std::vector<std::string>& FamilyPreferences::For(FaceKind kind) const {
  switch (kind) {
    case FaceKind::kMonospaced: return monospaced;
    case FaceKind::kSerif: return serif;
    case FaceKind::kProportional: break;
  }
  return proportional;
}

const std::vector<std::string>& FamilyPreferences::FallbacksFor(FaceKind kind) const {
  // Serif and proportional fonts share one fallback list.
  return kind == FaceKind::kMonospaced ? monospacedFallbacks : otherFallbacks;
}

FontCatalogue::FontCatalogue(FamilyPreferences preferences) : preferences_(std::move(preferences)) {
  FT_Library library = nullptr;
  // library_ is set only on success; Open checks it before creating a font.
  if (FT_Init_FreeType(&library) == 0) library_ = library;
  // This loads a configuration of the catalogue's own, without making it Fontconfig's current one,
  // so it is passed explicitly to each call and destroyed with the catalogue.
  config_ = FcInitLoadConfigAndFonts();
}

FontCatalogue::~FontCatalogue() {
  fonts_.clear();  // Faces go before the library they came from.
  if (library_ != nullptr) FT_Done_FreeType(library_);
  if (config_ != nullptr) FcConfigDestroy(config_);
}

std::optional<FaceFile> FontCatalogue::Lookup(const std::string& family, bool bold) {
  if (config_ == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Fontconfig requires both substitutions, in this order, before matching: the first applies the
  // configuration's rules, the second fills in what is still unset.
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config_, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;

  // The match is some font whatever was asked: accept it only when it is the family itself.
  std::optional<FaceFile> found;
  FcChar8* value = nullptr;
  // A font can carry several family names, for instance in different languages, so each is
  // compared.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (SameName(reinterpret_cast<const char*>(value), family)) {
      found = FaceFile{};
      found->family = reinterpret_cast<const char*>(value);
      break;
    }
  }
  FcChar8* file = nullptr;
  if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The strings belong to match, so they are copied into found before match is destroyed.
    found->path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found->index = index;
    FcChar8* style = nullptr;
    if (FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch) {
      found->style = reinterpret_cast<const char*>(style);
    }
    // The default stays if the match states no weight, so a bold request is then emboldened.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // The family may have no bold face, in which case a lighter one is matched and the outlines
    // are thickened instead.
    found->embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
  } else {
    found.reset();
  }
  FcPatternDestroy(match);
  return found;
}

std::optional<FaceFile> FontCatalogue::Resolve(FaceKind kind, bool bold) {
  const auto key = std::make_tuple(kind, bold);
  // A stored empty result is a hit too, so a kind with no installed family is searched for once
  // per weight.
  if (const auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  std::optional<FaceFile> face;
  for (const std::string& family : preferences_.For(kind)) {
    face = Lookup(family, bold);
    if (face) break;
  }
  resolved_[key] = face;
  return face;
}

std::vector<FaceFile> FontCatalogue::FallbacksFor(FaceKind kind, const FaceFile& primary) {
  std::vector<FaceFile> fallbacks;
  for (const std::string& family : preferences_.FallbacksFor(kind)) {
    // Always the regular weight; a bold Font emboldens its fallbacks itself.
    std::optional<FaceFile> face = Lookup(family, false);
    // The primary's own file is left out, since it has already been searched for the character.
    if (face && face->path != primary.path) fallbacks.push_back(std::move(*face));
  }
  return fallbacks;
}

const Font* FontCatalogue::Open(std::string_view name, int scale) {
  if (scale != 1 && scale != 2) scale = 1;
  std::optional<FontRequest> request = ParseFontName(name);
  // The request is dereferenced right after this, so kDefaultFontName must itself be a name that
  // parses.
  if (!request) request = ParseFontName(kDefaultFontName);
  const FaceKind kind = KindOfFace(request->face);
  // Keyed by kind, not face name, so "10.Courier" and "10.System VIO" share one font.
  const auto key = std::make_tuple(kind, request->bold, request->points, scale);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (library_ == nullptr) return nullptr;

  // The kind asked for first; when none of its families is installed, any other kind.
  std::unique_ptr<Font> font;
  // The asked kind appears again later in the list; if it had no family, the repeat costs only a
  // lookup in resolved_.
  for (const FaceKind tryKind : {kind, FaceKind::kProportional, FaceKind::kMonospaced, FaceKind::kSerif}) {
    std::optional<FaceFile> face = Resolve(tryKind, request->bold);
    if (!face) continue;
    font = Font::Create(library_, *face, FallbacksFor(tryKind, *face), request->points, scale,
                        request->bold);
    if (font) break;
  }
  // Failure is not stored in fonts_, so the next call for this name tries again.
  if (!font) return nullptr;
  const Font* result = font.get();
  // Filed under the kind asked for, even when another kind supplied the font, so the next request
  // finds it at once. Moving the unique_ptr leaves the Font in place, so result stays valid.
  fonts_[key] = std::move(font);
  return result;
}

}  // namespace gfx
