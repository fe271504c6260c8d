// Writes listing entries to a file descriptor through one large buffer, either as the
// raw bytes or as the UTF-8 of their code page 437 characters.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "browser/listing.h"

enum class EntryEncoding {
  Raw,     // the entry bytes as they are
  Glyphs,  // every byte as the UTF-8 of its code page 437 character
};

// A sink that appends every entry and a separator byte to a buffer of fixed size and
// writes the buffer out whenever it fills, so memory stays constant whatever is listed.
class EntryWriter final : public ListingSink {
 public:
  EntryWriter(int fd, EntryEncoding encoding, char chSeparator);

  // Stops the listing (returns false) once a write has failed.
  bool Entry(std::string_view text, bool fSelected) override;
  // Writes out what the buffer holds. Returns false when a write has failed.
  bool Flush();
  // The errno value of the first failed write, else 0.
  int Error() const { return error_; }

 private:
  bool Reserve(size_t cb);

  int fd_;                           // where the entries go; not owned
  EntryEncoding encoding_;           // how each byte is written
  char chSeparator_;                 // written after every entry
  // UTF-8 of every byte for Glyphs, padded to four bytes so each is one fixed copy.
  struct Glyph {
    char utf8[4];
    size_t cb;
  };
  std::array<Glyph, 256> glyphs_;
  std::unique_ptr<char[]> pBuffer_;  // kCbBuffer bytes of pending output
  size_t cbUsed_ = 0;                // bytes pending in the buffer
  int error_ = 0;                    // first write failure
};
