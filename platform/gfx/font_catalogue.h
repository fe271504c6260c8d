// The font catalogue: turns presentation-parameter font names ("10.Helv", "8.Courier Bold")
// into loaded fonts through a fixed preference list of installed families, and owns them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/gfx/font.h"

struct _FcConfig;

namespace gfx {

// The font a window gets when neither it nor its owners name one.
inline constexpr std::string_view kDefaultFontName = "10.System Proportional";

// The three kinds of face the classic names stand for.
enum class FaceKind {
  kProportional,  // Helv, Helvetica, System Proportional; also any name not known.
  kMonospaced,    // Courier, System Monospaced, System VIO.
  kSerif,         // Tms Rmn, Times, Times New Roman.
};

// A parsed font name "<points>.<face>[ Bold]" (also "<points>.<face>.Bold").
struct FontRequest {
  int points = 0;     // 1..144.
  std::string face;   // The face as written, e.g. "Tms Rmn".
  bool bold = false;  // The name ended in "Bold".
};

// Parses a font name; nothing when it has no point size in range or no face.
std::optional<FontRequest> ParseFontName(std::string_view name);

// The kind of face a classic face name means (case ignored).
FaceKind KindOfFace(std::string_view face);

// The installed families the catalogue asks Fontconfig for, in order of preference.
struct FamilyPreferences {
  std::vector<std::string> proportional{"Liberation Sans", "DejaVu Sans"};   // Primary faces
  std::vector<std::string> monospaced{"Liberation Mono", "DejaVu Sans Mono"};  // by kind.
  std::vector<std::string> serif{"Liberation Serif", "DejaVu Serif"};
  std::vector<std::string> monospacedFallbacks{"DejaVu Sans Mono", "DejaVu Sans"};  // Lend glyphs
  std::vector<std::string> otherFallbacks{"DejaVu Sans", "DejaVu Sans Mono"};       // a face lacks.

  const std::vector<std::string>& For(FaceKind kind) const;
  const std::vector<std::string>& FallbacksFor(FaceKind kind) const;
};

class FontCatalogue {
 public:
  // Starts FreeType and a Fontconfig configuration of the catalogue's own. A catalogue that
  // could not start gives no fonts (Open returns null) but is otherwise safe to use.
  explicit FontCatalogue(FamilyPreferences preferences = {});
  ~FontCatalogue();
  FontCatalogue(const FontCatalogue&) = delete;
  FontCatalogue& operator=(const FontCatalogue&) = delete;

  // The font for a presentation-parameter name, rasterised at `scale` (1 or 2; anything else
  // counts as 1). A name that does not parse gives the default font. The catalogue keeps the
  // font for its own lifetime, so the pointer stays valid and a second call is cheap. Null
  // only when no family of the preference list (nor of any other kind) is installed.
  const Font* Open(std::string_view name, int scale = 1);

  // The font of kDefaultFontName.
  const Font* OpenDefault(int scale = 1) { return Open(kDefaultFontName, scale); }

  // The installed face for a kind and weight: the first family of the preference list that
  // Fontconfig really has (its answer's family is checked, since it substitutes silently).
  // Nothing when none is installed.
  std::optional<FaceFile> Resolve(FaceKind kind, bool bold);

 private:
  // The face of exactly this family and weight, or nothing when Fontconfig's answer is
  // another family (a bold request answered by a regular face is marked for emboldening).
  std::optional<FaceFile> Lookup(const std::string& family, bool bold);
  std::vector<FaceFile> FallbacksFor(FaceKind kind, const FaceFile& primary);

  FamilyPreferences preferences_;      // What Resolve and the fallbacks ask for.
  FT_LibraryRec_* library_ = nullptr;  // Owned FreeType instance; null when it failed.
  _FcConfig* config_ = nullptr;         // Owned Fontconfig configuration; null when it failed.
  std::map<std::tuple<FaceKind, bool>, std::optional<FaceFile>> resolved_;  // Resolve's answers.
  std::map<std::tuple<FaceKind, bool, int, int>, std::unique_ptr<Font>> fonts_;  // By kind, bold,
                                                                                 // points, scale.
};

}  // namespace gfx
