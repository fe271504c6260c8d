// Host cursors from pointer images: scaled by whole pixels, hot spot carried over, cached
// per handle. A handle the pointer table no longer knows loses its cursor on the next change.
#include "platform/display/sdl/pointer_cursors.h"

#include <algorithm>
#include <memory>

namespace pm::sdl {

namespace {

// At most this many cursors are kept; a program that makes pointer after pointer starts the
// cache afresh instead of growing it.
constexpr size_t kMaxCursors = 64;

SDL_Cursor* CreateColourCursor(const CursorImage& image) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  if (!surface) return nullptr;
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < image.width; ++x) row[x] = image.argb[static_cast<size_t>(y) * image.width + x];
  }
  // SDL copies the pixels; the surface may go at once.
  return SDL_CreateColorCursor(surface.get(), image.xHotspot, image.yHotspot);
}

}  // namespace

std::optional<CursorImage> MakeCursorImage(const PointerInfo& pointer, int scale) {
  const uint32_t* pixels = pointer.Pixels();
  if (pixels == nullptr || pointer.cx <= 0 || pointer.cy <= 0 || scale < 1 || scale > 4) return std::nullopt;
  if (!pointer.argb.empty() && pointer.argb.size() < static_cast<size_t>(pointer.cx) * pointer.cy) return std::nullopt;
  CursorImage image;
  image.width = pointer.cx * scale;
  image.height = pointer.cy * scale;
  image.argb.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.argb[static_cast<size_t>(y) * image.width + x] = pixels[(y / scale) * pointer.cx + x / scale];
    }
  }
  image.xHotspot = std::clamp<int>(pointer.xHotspot, 0, pointer.cx - 1) * scale + (scale - 1) / 2;
  image.yHotspot = std::clamp<int>(pointer.yHotspot, 0, pointer.cy - 1) * scale + (scale - 1) / 2;
  return image;
}

PointerCursors::~PointerCursors() {
  Clear();
  if (fallback_ != nullptr) SDL_FreeCursor(fallback_);
}

void PointerCursors::Clear() {
  for (auto& [hptr, cursor] : made_) SDL_FreeCursor(cursor);
  made_.clear();
}

SDL_Cursor* PointerCursors::CursorFor(HPOINTER hptr, int scale) {
  PointerTable& table = PointerTable::Instance();
  if (hptr == NULLHANDLE) hptr = table.System(SPTR_ARROW);
  if (scale != scale_ || made_.size() >= kMaxCursors) {
    Clear();
    scale_ = scale;
  }
  auto it = made_.find(hptr);
  if (it != made_.end()) return it->second;
  const PointerInfo* info = table.Find(hptr);
  std::optional<CursorImage> image = info != nullptr ? MakeCursorImage(*info, scale) : std::nullopt;
  SDL_Cursor* cursor = image ? CreateColourCursor(*image) : nullptr;
  if (cursor != nullptr) {
    made_.emplace(hptr, cursor);
    return cursor;
  }
  if (fallback_ == nullptr) fallback_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  return fallback_;
}

}  // namespace pm::sdl
